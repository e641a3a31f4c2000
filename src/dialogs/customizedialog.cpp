/*
 * Builds a checkable two-level tree of categories over their profiles from the user profile
 * configuration. Each profile row is tied to its user XML element through a stored pointer. Check
 * marks are read from each profile's skipped flag whenever the dialog is shown, and clicks keep
 * parents and children in step. OK writes every row back as the skipped flag and then saves the
 * file once. Categories with the same shown title in different groups share one row.
 */
#include "dialogs/customizedialog.h"

#include "dialogs/dialogchrome.h"
#include "profiles/categoryinfo.h"
#include "profiles/profileicons.h"
#include "profiles/videoprofileuserconfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tinyxml2.h>

namespace {
// This role holds the address of a profile's user XML element as a 64-bit integer.
constexpr int ElementRole = Qt::UserRole;

// Rebuilds a profile wrapper from the element address that updateList stored. The address points
// into the configuration's XML, which the tree does not own.
VideoProfileFormatUserConfig profileOf(const QTreeWidgetItem *item)
{
    return VideoProfileFormatUserConfig(
        reinterpret_cast<tinyxml2::XMLElement *>(quintptr(item->data(0, ElementRole).toULongLong())));
}

// Derives a category's box from its children: 0 of 3 checked gives Unchecked, 3 of 3 gives
// Checked, and 2 of 3 gives PartiallyChecked. With no children it returns Unchecked, so callers
// skip empty categories.
Qt::CheckState commonState(const QTreeWidgetItem *parent)
{
    int checked = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->checkState(0) == Qt::Checked)
            ++checked;
    }
    if (checked == 0)
        return Qt::Unchecked;
    return checked == parent->childCount() ? Qt::Checked : Qt::PartiallyChecked;
}
} // namespace

CustomizeDialog::CustomizeDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("customizeDialog"));
    auto *checkAllButton = new QPushButton(tr("Check All"), this);
    auto *uncheckAllButton = new QPushButton(tr("Uncheck All"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    for (QPushButton *button : {checkAllButton, uncheckAllButton, ok, cancel})
        button->setAccessibleName(button->text());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(checkAllButton);
    buttons->addWidget(uncheckAllButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QVBoxLayout *body = DialogChrome::install(this, tr("Customize Profile"), buttons);

    auto *caption = new QLabel(tr("Customize"), this);
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: #17304f;"));
    body->addWidget(caption);
    m_tree->setObjectName(QStringLiteral("profileTree"));
    m_tree->setAccessibleName(tr("Customize"));
    m_tree->setHeaderHidden(true);
    m_tree->setIconSize(QSize(24, 24));
    body->addWidget(m_tree, 1);

    connect(m_tree, &QTreeWidget::itemClicked, this, &CustomizeDialog::changeItemCheck);
    connect(checkAllButton, &QPushButton::clicked, this, &CustomizeDialog::checkAll);
    connect(uncheckAllButton, &QPushButton::clicked, this, &CustomizeDialog::unCheckAll);
    connect(ok, &QPushButton::clicked, this, &CustomizeDialog::logCustomize);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 520);
    // The tree is filled once here. Check marks wait for showEvent, because they follow the stored
    // skipped flags.
    updateList();
}

void CustomizeDialog::updateList()
{
    m_tree->clear();
    const VideoProfileUserConfig *config = VideoProfileUserConfig::instance();
    // Groups are walked in this order. A title that appears in several groups stays where it first
    // appeared, and profiles from later groups are appended under it.
    for (const char *group : {"DVDProfiles", "FormatsProfiles", "DeviceProfiles"}) {
        for (const CategoryInfo &category : config->allCategories(group)) {
            QTreeWidgetItem *entry = nullptr;
            for (int i = 0; i < m_tree->topLevelItemCount() && !entry; ++i) {
                if (m_tree->topLevelItem(i)->text(0) == category.title)
                    entry = m_tree->topLevelItem(i);
            }
            if (!entry) {
                entry = new QTreeWidgetItem(m_tree, {category.title});
                entry->setIcon(0, QIcon(ProfileIcons::categoryIconPath(category.icon)));
                entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                entry->setCheckState(0, Qt::Unchecked);
            }
            // Looked up by the untranslated name: the shown title differs in other languages.
            for (const VideoProfileFormatUserConfig &profile : config->profiles(category.name, true)) {
                auto *child = new QTreeWidgetItem(entry, {profile.name().trimmed()});
                child->setIcon(0, QIcon(ProfileIcons::profileIconPath(profile.icon())));
                child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                // The element pointer is widened to quint64 so that QVariant can hold it on any
                // platform; profileOf reverses this.
                child->setData(0, ElementRole, QVariant::fromValue(quint64(quintptr(profile.userElement()))));
                child->setCheckState(0, Qt::Unchecked);
            }
        }
    }
}

void CustomizeDialog::showEvent(QShowEvent *event)
{
    // Marks are refreshed before the base class shows the dialog, so clicks from an earlier
    // cancelled showing are discarded.
    showStoredStates();
    QDialog::showEvent(event);
}

void CustomizeDialog::showStoredStates()
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *category = m_tree->topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem *child = category->child(j);
            // A profile row is checked exactly when its profile is not skipped.
            child->setCheckState(0, profileOf(child).isSkipped() ? Qt::Unchecked : Qt::Checked);
        }
        if (category->childCount() > 0)
            category->setCheckState(0, commonState(category));
    }
}

void CustomizeDialog::changeItemCheck(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (!item)
        return;
    // Reads the item's current state. A child's change updates its category's summary, and a
    // category's change is copied to all its children.
    if (QTreeWidgetItem *parent = item->parent())
        parent->setCheckState(0, commonState(parent));
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setCheckState(0, item->checkState(0));
}

void CustomizeDialog::setAllStates(Qt::CheckState state)
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *category = m_tree->topLevelItem(i);
        category->setCheckState(0, state);
        for (int j = 0; j < category->childCount(); ++j)
            category->child(j)->setCheckState(0, state);
    }
}

void CustomizeDialog::checkAll()
{
    m_tree->expandAll();
    setAllStates(Qt::Checked);
}

void CustomizeDialog::unCheckAll()
{
    setAllStates(Qt::Unchecked);
}

void CustomizeDialog::logCustomize()
{
    // Every entry is written, then the file is saved once.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *category = m_tree->topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem *child = category->child(j);
            // An unchecked row is marked skipped and a checked row unskipped. Category rows, the
            // only ones that can be partially checked, are not written.
            profileOf(child).setSkipped(child->checkState(0) == Qt::Unchecked, false);
        }
    }
    VideoProfileUserConfig::instance()->save();
    // The dialog accepts only after save has been called, so the caller sees Accepted after the
    // file was written.
    accept();
}
