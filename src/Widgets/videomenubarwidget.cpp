/*
 * Builds the main window's menu bar from the shared command actions, grouped into File, Edit,
 * Tools, Actions and Help with separators. Every placed action is recorded under its object name
 * for lookup by action(). The only entries the bar creates itself are the three checkable
 * post-task choices in one exclusive group, and each reports its value through
 * afterConvertActionChosen when the user triggers it.
 */
#include "Widgets/videomenubarwidget.h"

#include "Widgets/commands.h"
#include "Widgets/customizedmenu.h"
#include "Widgets/stylesheets.h"

#include <QActionGroup>

VideoMenuBarWidget::VideoMenuBarWidget(Commands *commands, QWidget *parent) : QMenuBar(parent)
{
    using Id = Commands::Id;
    setObjectName(QStringLiteral("menuBar"));
    setStyleSheet(loadStyleSheet(QStringLiteral("menubar")));
    // A non-native bar keeps the style sheet and custom menus in effect on every platform.
    setNativeMenuBar(false);
    const auto placeAll = [this, commands](QMenu *menu, std::initializer_list<Id> ids) {
        for (Id id : ids)
            place(menu, commands->action(id));
    };

    QMenu *file = addCustomizedMenu(tr("File"));
    placeAll(file, {Id::AddFile, Id::Download, Id::AddFolder, Id::FileInformation});
    file->addSeparator();
    placeAll(file, {Id::CloseWindow});

    QMenu *edit = addCustomizedMenu(tr("Edit"));
    placeAll(edit, {Id::Undo});
    edit->addSeparator();
    placeAll(edit, {Id::Duplicate, Id::Clip, Id::VideoEdit});
    edit->addSeparator();
    placeAll(edit, {Id::Remove, Id::ClearAll, Id::Rename});
    edit->addSeparator();
    placeAll(edit, {Id::Merge});

    QMenu *tools = addCustomizedMenu(tr("Tools"));
    placeAll(tools, {Id::Settings});
    tools->addSeparator();
    placeAll(tools, {Id::CustomizeProfile, Id::OpenOutputDirectory});
    tools->addSeparator();
    placeAll(tools, {Id::BurnDvd});

    QMenu *actions = addCustomizedMenu(tr("Actions"));
    placeAll(actions, {Id::Play, Id::Pause, Id::Stop});
    actions->addSeparator();
    placeAll(actions, {Id::ConvertAll});
    auto *postTask = new CustomizedMenu(tr("Post Task Actions"), actions);
    actions->addMenu(postTask);
    m_postTaskGroup = new QActionGroup(this);
    m_postTaskGroup->setExclusive(true);
    addChoice(postTask, "Do Nothing", tr("Do Nothing"), AfterConvertNothing);
    addChoice(postTask, "Exit Program", tr("Exit Program"), AfterConvertExit);
    addChoice(postTask, "Shutdown Computer", tr("Shutdown Computer"), AfterConvertShutdown);
    // Checking the default programmatically does not trigger the action, so no choice is announced
    // at start-up.
    setAfterConvertAction(AfterConvertNothing);

    QMenu *help = addCustomizedMenu(tr("Help"));
    placeAll(help, {Id::OnlineHelp, Id::Support, Id::About, Id::CheckUpdate, Id::ProductPage});
}

QMenu *VideoMenuBarWidget::addCustomizedMenu(const QString &title)
{
    auto *menu = new CustomizedMenu(title, this);
    addMenu(menu);
    m_menus << menu;
    return menu;
}

void VideoMenuBarWidget::place(QMenu *menu, QAction *act)
{
    menu->addAction(act);
    // Shared actions are keyed by their object name, while the post-task choices are keyed by the
    // label given to addChoice.
    m_actions.insert(act->objectName(), act);
}

QAction *VideoMenuBarWidget::addChoice(QMenu *menu, const QString &label, const QString &translated,
                                       AfterConvertAction value)
{
    QAction *act = menu->addAction(translated);
    act->setObjectName(label);
    act->setCheckable(true);
    // The exclusive group means checking one choice unchecks the other two.
    m_postTaskGroup->addAction(act);
    m_actions.insert(label, act);
    m_afterConvert.insert(value, act);
    connect(act, &QAction::triggered, this, [this, value] { emit afterConvertActionChosen(value); });
    return act;
}

QAction *VideoMenuBarWidget::action(const QString &label) const
{
    return m_actions.value(label);
}

void VideoMenuBarWidget::setAfterConvertAction(AfterConvertAction action)
{
    // A value with no choice action finds a null pointer and changes nothing.
    if (QAction *act = m_afterConvert.value(action))
        act->setChecked(true);
}
