/*
 * Builds the toolbar as three groups of large image buttons. Each button is bound to a Commands id
 * and stored under its untranslated caption, so button() lookups do not depend on the language.
 * Next to Add sits a narrow drop-down holding the add-file and add-folder aliases plus a fixed set
 * of hidden recent-file slots. onMenuAdd refills those slots from the user config each time before
 * it pops the menu up. onRecentFile reads the chosen path from the action's data and emits
 * recentFileChosen.
 */
#include "Widgets/videotoolbarwidget.h"

#include "Widgets/commands.h"
#include "Widgets/customizedmenu.h"
#include "Widgets/imagebutton.h"
#include "Widgets/keyboardaccess.h"
#include "Widgets/popupaccess.h"
#include "Widgets/stylesheets.h"
#include "config/videouserconfig.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
// The number of fixed recent slots; recent files past this count are not shown.
constexpr int kRecentEntries = 5;
// The style sheet's borders and rounded corners around a label.
constexpr int LabelPadding = 12;
// The style sheet's padding above a button's label, where its picture goes.
constexpr int PictureRoom = 36;

// name.png, and name_disabled.png for the button disabled.
ImageButton::Pictures toolBarPictures(const QString &name)
{
    // For example "add" gives ":/images/mainwindow/toolbar/add.png" and "add_disabled.png".
    const QString stem = QStringLiteral(":/images/mainwindow/toolbar/") + name;
    ImageButton::Pictures pictures;
    pictures.normal = stem + QStringLiteral(".png");
    pictures.disabled = stem + QStringLiteral("_disabled.png");
    return pictures;
}

QString menuText(const QString &path)
{
    // A single '&' would become a mnemonic and vanish from the shown path.
    QString text = path;
    // replace() works in place and returns the string, so "a&b" becomes "a&&b", which the menu
    // shows as "a&b".
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

VideoToolBarWidget::VideoToolBarWidget(Commands *commands, QWidget *parent) : QWidget(parent)
{
    using Id = Commands::Id;
    setObjectName(QStringLiteral("toolBar"));
    setStyleSheet(loadStyleSheet(QStringLiteral("toolbar")));

    m_btnAdd = addButton("Add", tr("Add"), "add", 81);
    auto *addMenuButton = new ImageButton(this);
    addMenuButton->setPictures(toolBarPictures(QStringLiteral("dropdown_arrow")));
    // Centred because this button has no label under it.
    addMenuButton->setPlacement(ImageButton::Placement::Centre);
    m_btnAddMenu = addMenuButton;
    m_btnAddMenu->setObjectName(QStringLiteral("addMenuButton"));
    // Shorter than the 60 px labelled buttons; AlignVCenter centres it in the row.
    m_btnAddMenu->setFixedSize(18, 48);
    KeyboardAccess::makeKeyboardButton(m_btnAddMenu, Qt::TabFocus);
    m_btnAddMenu->setToolTip(tr("Add Menu"));
    m_btnAddMenu->setAccessibleName(m_btnAddMenu->toolTip());
    // addButton registers the other buttons itself; this one is added by hand so that
    // button("AddMenu") finds it.
    m_buttons.insert(QStringLiteral("AddMenu"), m_btnAddMenu);
    m_btnDownload = addButton("Download", tr("Download"), "download", 74);
    m_btnDelete = addButton("Delete", tr("Delete"), "delete", 74);
    m_btnEffect = addButton("Effect", tr("Effect"), "effect", 74);
    m_btnClip = addButton("Clip", tr("Clip"), "clip", 74);
    m_btnMerge = addButton("Merge", tr("Merge"), "merge", 74);
    // Checkable, so Merge stays down after a press until it is pressed again.
    m_btnMerge->setCheckable(true);
    m_btnStart = addButton("Start", tr("Play"), "start", 74);
    m_btnPause = addButton("Pause", tr("Pause"), "pause", 74);
    m_btnStop = addButton("Stop", tr("Stop"), "stop", 74);
    // They drive the preview, not the conversion: say so where "Start" would mislead.
    const std::pair<QPushButton *, QString> previewNames[] = {
        {m_btnStart, tr("Play Preview")}, {m_btnPause, tr("Pause Preview")}, {m_btnStop, tr("Stop Preview")}};
    for (const auto &[button, name] : previewNames) {
        button->setToolTip(name);
        button->setAccessibleName(name);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    // Every group, the last one included, is followed by an 18 px gap, and the final stretch
    // pushes all the groups to the left.
    auto addGroup = [layout](std::initializer_list<QPushButton *> buttons) {
        for (QPushButton *button : buttons)
            layout->addWidget(button, 0, Qt::AlignVCenter);
        layout->addSpacing(18);
    };
    addGroup({m_btnAdd, m_btnAddMenu, m_btnDownload, m_btnDelete});
    addGroup({m_btnEffect, m_btnClip, m_btnMerge});
    addGroup({m_btnStart, m_btnPause, m_btnStop});
    layout->addStretch(1);

    m_addMenu = new CustomizedMenu(QString(), this);
    m_addMenu->setObjectName(QStringLiteral("addMenu"));
    m_addMenu->setAccessibleName(tr("Add"));
    PopupAccess::attach(m_btnAddMenu, m_addMenu);
    m_addMenu->addAction(commands->alias(Id::AddFile, tr("Add Files..."), m_addMenu));
    m_addMenu->addAction(commands->alias(Id::AddFolder, tr("Add Folder..."), m_addMenu));
    m_addMenuSeparator = m_addMenu->addSeparator();
    // Hidden until onMenuAdd finds at least one recent file.
    m_addMenuSeparator->setVisible(false);
    for (int i = 0; i < kRecentEntries; ++i) {
        QAction *recent = m_addMenu->addAction(QString());
        recent->setVisible(false);
        // Every slot uses the same handler, which tells them apart by sender().
        connect(recent, &QAction::triggered, this, &VideoToolBarWidget::onRecentFile);
        m_recentActions << recent;
    }

    connect(m_btnAddMenu, &QPushButton::clicked, this, &VideoToolBarWidget::onMenuAdd);
    // The drop-down button is not bound here: it only opens the menu.
    const std::pair<QPushButton *, Id> bound[] = {
        {m_btnAdd, Id::AddFile},      {m_btnDownload, Id::Download}, {m_btnDelete, Id::Remove},
        {m_btnEffect, Id::VideoEdit}, {m_btnClip, Id::Clip},         {m_btnMerge, Id::Merge},
        {m_btnStart, Id::Play},       {m_btnPause, Id::Pause},       {m_btnStop, Id::Stop}};
    for (const auto &[button, id] : bound)
        commands->bind(button, id);
}

QPushButton *VideoToolBarWidget::addButton(const QString &caption, const QString &translated,
                                           const QString &image, int width)
{
    auto *button = new ImageButton(this);
    button->setText(translated);
    button->setObjectName(image + QStringLiteral("Button"));
    // In the room the style sheet's top padding leaves above the label.
    button->setPictures(toolBarPictures(image));
    // The picture goes in the 36 px the style sheet's top padding leaves above the label.
    button->setPlacement(ImageButton::Placement::AboveLabel, PictureRoom);
    // Wider than its usual size when a translation needs it: a label is never clipped.
    button->ensurePolished();
    const int needed = button->fontMetrics().horizontalAdvance(translated) + LabelPadding;
    button->setFixedSize(qMax(width, needed), 60);
    KeyboardAccess::makeKeyboardButton(button, Qt::TabFocus);
    button->setAccessibleName(translated);
    button->setToolTip(translated);
    m_buttons.insert(caption, button);
    return button;
}

QPushButton *VideoToolBarWidget::button(const QString &caption) const
{
    // Returns nullptr for an unknown caption.
    return m_buttons.value(caption);
}

void VideoToolBarWidget::onMenuAdd()
{
    // Hides everything first: if the list drops from 5 files to 2, slots 3 to 5 would otherwise
    // keep showing old paths.
    m_addMenuSeparator->setVisible(false);
    for (QAction *recent : m_recentActions)
        recent->setVisible(false);
    const QStringList files = VideoUserConfig::instance()->recentFiles();
    m_addMenuSeparator->setVisible(!files.isEmpty());
    // Bounded by both counts, so with more than five recent files only the first five are shown.
    for (int i = 0; i < files.size() && i < m_recentActions.size(); ++i) {
        m_recentActions[i]->setText(menuText(files.at(i)));
        // The data keeps the raw path, because the text has its ampersands doubled.
        m_recentActions[i]->setData(files.at(i));
        m_recentActions[i]->setVisible(true);
    }
    // Pops up 5 px below the button's bottom-left corner without blocking.
    m_addMenu->popup(m_btnAddMenu->mapToGlobal(m_btnAddMenu->rect().bottomLeft() + QPoint(0, 5)));
}

void VideoToolBarWidget::onRecentFile()
{
    auto *recent = qobject_cast<QAction *>(sender());
    // sender() is not an action when the slot is called directly, so nothing is emitted then.
    if (!recent)
        return;
    const QString path = recent->data().toString();
    // A slot with no stored path emits nothing.
    if (!path.isEmpty())
        emit recentFileChosen(path);
}
