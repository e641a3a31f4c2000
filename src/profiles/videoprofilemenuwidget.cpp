/*
 * Builds and runs the pop-up from which an output profile is picked. The constructor makes one
 * button for every category of the user, DVD and format groups, stacked in three columns, plus a
 * device category list, with the profile pick list on the right. Each time the menu shows,
 * updateList hides every button and shows only those whose untranslated name is among the
 * categories now shown. It also refills the device list and lists the first user category.
 * Hovering or pressing a button or device entry calls changeCategory, which refills the pick list
 * with items that carry their user file element as a number. A pick turns that element back into a
 * profile, makes it current, records it as recent and hides the menu.
 */
#include "profiles/videoprofilemenuwidget.h"

#include "Widgets/keyboardaccess.h"
#include "Widgets/stylesheets.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "profiles/categoryinfo.h"
#include "profiles/profileicons.h"
#include "profiles/profilepicklist.h"
#include "profiles/videoprofileuserconfig.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tinyxml2.h>

namespace {
// Width of every category button and of the device list, so the left side lines up; ButtonHeight
// also sets the height of each device row.
constexpr int ColumnWidth = 188;
constexpr int ButtonHeight = 25;
// The device list grows to at most this height. Both scroll bars are off, so rows beyond it are
// reached by the arrow buttons or the keyboard.
constexpr int DeviceListHeight = 165;
constexpr int ProfileListWidth = 275;
// The untranslated category name rides along with every button and device entry.
const char *const kNameProperty = "categoryName";
// Device entries keep the untranslated name under this role; profile items use Qt::UserRole itself
// for their element address.
constexpr int NameRole = Qt::UserRole + 1;

// The object name lets the profile menu style sheet give every section caption the same look.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("sectionCaption"));
    return label;
}
} // namespace

// Qt::Popup makes the menu a top-level window that closes when the user clicks outside it.
VideoProfileMenuWidget::VideoProfileMenuWidget(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("MenuWidget"));
    // A pop-up window of its own: screen readers announce it by this name.
    setAccessibleName(tr("Profile Menu"));
    setWindowTitle(accessibleName());
    // Without this attribute a plain QWidget does not paint the background its style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(loadStyleSheet(QStringLiteral("profilemenu")));

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    // The user group gets no caption; the Format caption stands above the DVD and format columns
    // together.
    m_userColumn = buildColumn("UserProfiles", left);
    left->addSpacing(6);
    left->addWidget(caption(tr("Format"), this));
    m_dvdColumn = buildColumn("DVDProfiles", left);
    m_formatColumn = buildColumn("FormatsProfiles", left);
    left->addSpacing(6);

    m_deviceBox = new QWidget(this);
    auto *deviceLayout = new QVBoxLayout(m_deviceBox);
    deviceLayout->setContentsMargins(0, 0, 0, 0);
    deviceLayout->setSpacing(2);
    auto *deviceHeader = new QHBoxLayout;
    deviceHeader->addWidget(caption(tr("Device"), m_deviceBox));
    deviceHeader->addStretch();
    QPushButton *up = smallButton(QStringLiteral("\u25B2"), tr("Scroll Up"));
    QPushButton *down = smallButton(QStringLiteral("\u25BC"), tr("Scroll Down"));
    deviceHeader->addWidget(up);
    deviceHeader->addWidget(down);
    deviceLayout->addLayout(deviceHeader);
    m_deviceList = new QListWidget(m_deviceBox);
    m_deviceList->setObjectName(QStringLiteral("deviceList"));
    m_deviceList->setAccessibleName(tr("Device"));
    m_deviceList->setFixedWidth(ColumnWidth);
    m_deviceList->setMaximumHeight(DeviceListHeight);
    m_deviceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_deviceList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_deviceList->setDragEnabled(false);
    // itemEntered fires on plain hovering only while mouse tracking is on, so moving over a device
    // entry switches the profiles without a click.
    m_deviceList->setMouseTracking(true);
    m_deviceList->setIconSize(QSize(20, 20));
    deviceLayout->addWidget(m_deviceList);
    left->addWidget(m_deviceBox);
    left->addStretch();

    auto *customize = new QPushButton(tr("Customize"), this);
    customize->setObjectName(QStringLiteral("customizeButton"));
    customize->setAccessibleName(customize->text());
    customize->setFixedSize(70, 19);
    KeyboardAccess::makeKeyboardButton(customize);
    left->addWidget(customize, 0, Qt::AlignLeft);

    m_profileList = new ProfilePickList(this);
    m_profileList->setObjectName(QStringLiteral("profileList"));
    m_profileList->setAccessibleName(tr("Profiles"));
    m_profileList->setFixedWidth(ProfileListWidth);
    m_profileList->setViewMode(QListView::IconMode);
    // Cells are 12 pixels wider than the 68-pixel item hint set in changeCategory, which keeps
    // wrapped names apart; in the 275-pixel list three 80-pixel cells fit on a row.
    m_profileList->setGridSize(QSize(68 + 12, 90));
    m_profileList->setIconSize(QSize(48, 48));
    m_profileList->setSpacing(0);
    m_profileList->setMovement(QListView::Static);
    // Adjust lays the icons out again whenever the list is resized, and Static keeps the user from
    // dragging them around.
    m_profileList->setResizeMode(QListView::Adjust);
    m_profileList->setWordWrap(true);
    m_profileList->setDragEnabled(false);
    m_profileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(left);
    layout->addWidget(m_profileList);
    setMinimumHeight(460);

    connect(m_deviceList, &QListWidget::itemEntered, this,
            &VideoProfileMenuWidget::onDeviceCategoryItemEntered);
    connect(m_deviceList, &QListWidget::itemClicked, this,
            &VideoProfileMenuWidget::onDeviceCategoryItemEntered);
    // The arrow keys and a screen reader's selection choose a device category as the mouse does.
    connect(m_deviceList, &QListWidget::currentItemChanged, this,
            &VideoProfileMenuWidget::onDeviceCategoryItemEntered);
    // value(0) yields null when the selection empties, and onDeviceCategoryItemEntered ignores
    // null.
    connect(m_deviceList, &QListWidget::itemSelectionChanged, this,
            [this] { onDeviceCategoryItemEntered(m_deviceList->selectedItems().value(0)); });
    connect(m_profileList, &ProfilePickList::picked, this, &VideoProfileMenuWidget::onProfileSelected);
    connect(up, &QPushButton::clicked, this, &VideoProfileMenuWidget::deviceScrollUp);
    connect(down, &QPushButton::clicked, this, &VideoProfileMenuWidget::deviceScrollDown);
    // Slots run in the order they were connected, so the menu is already hidden when receivers of
    // clickedCustemized run.
    connect(customize, &QPushButton::clicked, this, &VideoProfileMenuWidget::hide);
    connect(customize, &QPushButton::clicked, this, &VideoProfileMenuWidget::clickedCustemized);
}

// Tooltip and accessible name share the text because the button itself shows only an arrow glyph;
// it is a child of m_deviceBox, which must exist before this is called.
QPushButton *VideoProfileMenuWidget::smallButton(const QString &text, const QString &toolTip)
{
    auto *button = new QPushButton(text, m_deviceBox);
    button->setObjectName(QStringLiteral("scrollButton"));
    button->setFixedSize(15, 15);
    KeyboardAccess::makeKeyboardButton(button, Qt::TabFocus);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

// allCategories does not filter by skip flags, so a category hidden now still has a button ready
// for a later show. Buttons of all columns collect in m_buttons, the one list that categoryButton
// and updateList search.
QWidget *VideoProfileMenuWidget::buildColumn(const char *groupName, QVBoxLayout *into)
{
    // Every category gets its button once; which are visible is decided on each show.
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const CategoryInfo &category : VideoProfileUserConfig::instance()->allCategories(groupName)) {
        auto *button = new QToolButton(column);
        button->setObjectName(category.title);
        button->setProperty(kNameProperty, category.name);
        button->setText(category.title);
        button->setAccessibleName(category.title);
        button->setIcon(QIcon(ProfileIcons::categoryIconPath(category.icon)));
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedSize(ColumnWidth, ButtonHeight);
        KeyboardAccess::makeKeyboardButton(button);
        button->setAutoRaise(true);
        // The menu watches each button for Enter events, so hovering one switches the listed
        // profiles.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, &VideoProfileMenuWidget::onToolButtonClicked);
        layout->addWidget(button);
        m_buttons.append(button);
    }
    into->addWidget(column);
    return column;
}

// Linear search over all buttons; with two categories of the same name the first one built is
// returned.
QToolButton *VideoProfileMenuWidget::categoryButton(const QString &name) const
{
    for (QToolButton *button : m_buttons) {
        if (button->property(kNameProperty).toString() == name)
            return button;
    }
    return nullptr;
}

void VideoProfileMenuWidget::popupFor(const QWidget *anchor)
{
    // Runs first because it ends with adjustSize, so the width and height used below are those of
    // the refilled menu; show() runs it once more through showEvent.
    updateList();
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    QPoint place = below;
    if (QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // Example: anchor bottom at y 1000, available area ending at 1079, menu 460 high: 1460
        // passes the bottom, so the menu is moved up to end at the anchor's top edge.
        if (place.y() + height() > area.bottom())
            place.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        // qMax keeps the upper bound from falling below the lower one when the menu is wider or
        // taller than the screen, so qBound then pins it to the left or top edge.
        place.setX(qBound(area.left(), place.x(), qMax(area.left(), area.right() - width())));
        place.setY(qBound(area.top(), place.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(place);
    show();
    // Keys go to the profiles on show: the arrows and Enter pick one at once, Escape closes.
    m_profileList->setFocus(Qt::PopupFocusReason);
    // NoUpdate makes row 0 current without selecting it, so the keyboard has a starting point.
    if (!m_profileList->currentItem() && m_profileList->count() > 0)
        m_profileList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Every show refills the menu, so categories whose skip flags changed since the last show appear
// or vanish.
void VideoProfileMenuWidget::showEvent(QShowEvent *event)
{
    updateList();
    QWidget::showEvent(event);
}

// The event is passed on, not consumed, so the button still receives its own Enter event.
bool VideoProfileMenuWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (auto *button = qobject_cast<QToolButton *>(watched))
            changeCategory(button->property(kNameProperty).toString());
    }
    return QWidget::eventFilter(watched, event);
}

// Starts from everything hidden so each show reflects the file as it is now. The user column
// itself is never hidden, only its buttons. With no user category, the profile list keeps what it
// listed last.
void VideoProfileMenuWidget::updateList()
{
    for (QToolButton *button : m_buttons)
        button->hide();
    m_dvdColumn->hide();
    m_formatColumn->hide();
    m_deviceBox->hide();
    m_deviceList->clear();

    const VideoProfileUserConfig *config = VideoProfileUserConfig::instance();
    const QList<CategoryInfo> dvd = config->dvdCategories();
    const QList<CategoryInfo> formats = config->formatCategories();
    const QList<CategoryInfo> devices = config->deviceCategories();
    qDebug("dvdCount = [%d], formatCount = [%d], deviceCount = [%d]", int(dvd.size()), int(formats.size()),
           int(devices.size()));
    // A group column shows only when that group has at least one category with a shown profile.
    m_dvdColumn->setVisible(!dvd.isEmpty());
    m_formatColumn->setVisible(!formats.isEmpty());
    m_deviceBox->setVisible(!devices.isEmpty());

    // Matched by the untranslated name: titles differ in every language but English.
    const QList<CategoryInfo> users = config->userCategories();
    // Names of every category now shown; user categories come unfiltered, and device categories
    // have no buttons, so their names match none.
    QStringList shown;
    for (const QList<CategoryInfo> &list : {users, dvd, formats, devices}) {
        for (const CategoryInfo &category : list)
            shown << category.name;
    }
    for (QToolButton *button : m_buttons)
        button->setVisible(shown.contains(button->property(kNameProperty).toString()));

    for (const CategoryInfo &category : devices) {
        const QString iconPath = ProfileIcons::categoryIconPath(category.icon);
        qDebug("device category, title = [%s], iconPath = [%s]", qPrintable(category.title),
               qPrintable(iconPath));
        auto *item = new QListWidgetItem(QIcon(iconPath), category.title, m_deviceList);
        item->setData(NameRole, category.name);
        item->setSizeHint(QSize(ColumnWidth, ButtonHeight));
    }
    // The recent profiles show until the mouse picks another category.
    if (!users.isEmpty())
        changeCategory(users.first().name);
    // Fits the pop-up to the columns now visible before popupFor measures it.
    adjustSize();
}

// sender() is null when the slot is called directly rather than through a signal, so the cast
// fails and nothing happens.
void VideoProfileMenuWidget::onToolButtonClicked()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    changeCategory(button->property(kNameProperty).toString());
    // Pressed from the keyboard, the arrows and Enter go on in the profiles at once.
    if (button->hasFocus()) {
        m_profileList->setFocus(Qt::OtherFocusReason);
        // Row 0 is made current without selecting it, as in popupFor.
        if (m_profileList->count() > 0)
            m_profileList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
}

void VideoProfileMenuWidget::onDeviceCategoryItemEntered(QListWidgetItem *item)
{
    if (item)
        changeCategory(item->data(NameRole).toString());
}

// profiles(name, false) leaves out skipped entries and those whose id the catalogue lacks; an
// unknown name gives an empty list.
void VideoProfileMenuWidget::changeCategory(const QString &name)
{
    m_profileList->clear();
    for (const VideoProfileFormatUserConfig &profile :
         VideoProfileUserConfig::instance()->profiles(name, false)) {
        auto *item = new QListWidgetItem(QIcon(ProfileIcons::profileIconPath(profile.icon())),
                                         profile.name().trimmed(), m_profileList);
        // The element address is stored as a 64-bit number through quintptr so it fits a QVariant
        // on any pointer width. addRecent parks entries rather than deleting them, so the address
        // still points at a live element when picked.
        item->setData(Qt::UserRole, QVariant::fromValue(quint64(quintptr(profile.userElement()))));
        item->setToolTip(profile.name().trimmed());
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Matches the grid cell height and is 12 pixels narrower than the cell.
        item->setSizeHint(QSize(68, 90));
    }
}

// Rebuilds the profile from the stored element; one whose id the catalogue no longer knows is
// ignored and the menu stays open.
void VideoProfileMenuWidget::onProfileSelected(QListWidgetItem *item)
{
    if (!item)
        return;
    auto *element =
        reinterpret_cast<tinyxml2::XMLElement *>(quintptr(item->data(Qt::UserRole).toULongLong()));
    const VideoProfileFormatUserConfig profile(element);
    if (!profile.isValid())
        return;
    // Set before addRecent. That call may move this element to the front of Recent, or add a
    // separate Recent entry that copies its overrides; the current profile keeps the picked
    // element either way.
    RunState::current()->setCurrentProfile(profile);
    VideoProfileUserConfig::instance()->addRecent(profile.id());
    hide();
}

void VideoProfileMenuWidget::deviceScrollUp()
{
    QScrollBar *bar = m_deviceList->verticalScrollBar();
    // In the per-item scroll mode list views use by default, one step is one row; setValue clamps
    // at the ends, so extra presses do nothing.
    bar->setValue(bar->value() - 1);
}

void VideoProfileMenuWidget::deviceScrollDown()
{
    QScrollBar *bar = m_deviceList->verticalScrollBar();
    bar->setValue(bar->value() + 1);
}
