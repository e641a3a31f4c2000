/*
 * Checks that the main window, its dialogs and the profile pop-up can be used by keyboard and
 * screen reader alone, driving them with simulated key presses and accessibility actions. The
 * helpers in the anonymous namespace find a window's enabled controls, walk them by pressing Tab,
 * compare widget grabs taken with and without focus, and read accessible names. checkKeyboardUse
 * combines these checks for every page of every tab widget. Each test slot first shows and
 * activates its window, because focus changes, grabs and key clicks depend on an active, exposed
 * window. The shared VideoInfoManager instance and RunState::current carry state between steps and
 * between tests.
 */
#include "Widgets/mainwindow.h"
#include "Widgets/profileedit.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videotoolbarwidget.h"
#include "Widgets/welcomewidget.h"
#include "burn/burningdialog.h"
#include "burn/burningprogressdlg.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/advanceddialog.h"
#include "dialogs/convertcompleteddlg.h"
#include "dialogs/customizedialog.h"
#include "dialogs/fileinfodialog.h"
#include "dialogs/settingsdialog.h"
#include "dialogs/videorenamedlg.h"
#include "edit/editordialog.h"
#include "edit/videotrimdialog.h"
#include "media/videoinfomanager.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

using DialogMaker = std::function<QDialog *()>;
// Lets a QTest data column hold DialogMaker factories, so each row's dialog is only built when the
// test function calls make().
Q_DECLARE_METATYPE(DialogMaker)

// Every window is used by keyboard alone: Tab reaches each enabled control, each has a name a
// screen reader can say, the focused one is visibly marked, and dialogs are named by their
// visible titles.
namespace {
// Returns true when any ancestor is a spin box, combo box or tab bar, so their internal subwidgets
// (a combo box's line edit, a tab bar's scroll buttons) are not counted as separate controls.
bool isPartOfAnother(const QWidget *widget)
{
    // Starts at the parent, not the widget itself, so a combo box or spin box is never excluded by
    // its own type.
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QTabBar *>(p))
            return true;
    }
    return false;
}

bool isControl(const QWidget *w)
{
    // QScrollBar is a QAbstractSlider and QHeaderView is a QAbstractItemView, so both must be
    // rejected before the type test below would accept them.
    if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QHeaderView *>(w) || isPartOfAnother(w))
        return false;
    // QAbstractButton covers push, tool, check and radio buttons alike.
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTabBar *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w);
}

// The control a focused widget belongs to (a combo box's line edit belongs to the combo box).
QWidget *ownerOf(QWidget *focus)
{
    // Starts at the focus widget itself, so a focused control maps to itself; a spin box's inner
    // line edit fails isControl and the loop climbs to the spin box.
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (isControl(w))
            return w;
    }
    // With no controlling ancestor, the focus widget itself stands for the Tab stop, so the walk
    // still records it.
    return focus;
}

QList<QWidget *> enabledControls(QWidget *window)
{
    QList<QWidget *> controls;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // The window() test drops widgets in child top-level windows such as pop-ups; isVisible
        // drops controls on hidden tab pages, which is why those pages are walked separately.
        if (w->window() == window && isControl(w) && w->isVisible() && w->isEnabled())
            controls << w;
    }
    return controls;
}

// Whitespace-only names trim to empty and so fail the name check; a widget with no accessibility
// interface also yields an empty name.
QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

QString describe(const QWidget *w)
{
    // Produces failure text such as QPushButton "okButton".
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

// Presses Tab from `start` (or the first control) until the focus comes round again; the controls
// met, in order.
QList<QWidget *> tabWalk(QWidget *window, QWidget *start = nullptr)
{
    QList<QWidget *> seen;
    const QList<QWidget *> controls = enabledControls(window);
    if (controls.isEmpty())
        return seen;
    // Activating the window first lets QApplication::focusWidget report the focus that setFocus
    // gives.
    window->activateWindow();
    (start ? start : controls.first())->setFocus(Qt::TabFocusReason);
    // The 300-press cap ends the loop if focus cycles through a subset without ever returning to
    // the first owner.
    for (int i = 0; i < 300; ++i) {
        QWidget *focus = QApplication::focusWidget();
        // Stops once focus leaves the window, for example into a pop-up, or when nothing has
        // focus.
        if (!focus || focus->window() != window)
            break;
        QWidget *owner = ownerOf(focus);
        // The round is complete when Tab brings focus back to the first control met.
        if (!seen.isEmpty() && owner == seen.first())
            break;
        // A control whose internal parts take several Tab stops is recorded only once.
        if (!seen.contains(owner))
            seen << owner;
        // The key goes to the focused widget rather than its owner, because that widget is the one
        // that receives it.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return seen;
}

// A control looks different with the focus than without it.
bool looksFocused(QWidget *control, QWidget *elsewhere)
{
    // Leaves the focus on elsewhere afterwards; a control that refuses focus fails hasFocus and
    // counts as unmarked.
    control->setFocus(Qt::TabFocusReason);
    if (!control->hasFocus())
        return false;
    const QImage focused = control->grab().toImage();
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage unfocused = control->grab().toImage();
    // Any pixel difference counts as a focus mark.
    return focused != unfocused;
}

// Walks the window (and each page of its tab widgets) and checks reach, names and marking.
void checkKeyboardUse(QWidget *window)
{
    QList<QTabWidget *> tabWidgets = window->findChildren<QTabWidget *>();
    // The leading null entry checks the window as first shown, before any tab switch. Two tab
    // widgets with 3 and 2 pages give 6 passes in all.
    QList<std::pair<QTabWidget *, int>> pages{{nullptr, 0}};
    for (QTabWidget *tabs : tabWidgets) {
        for (int i = 0; i < tabs->count(); ++i)
            pages.append({tabs, i});
    }
    for (const auto &[tabs, index] : pages) {
        if (tabs)
            tabs->setCurrentIndex(index);
        const QList<QWidget *> walked = tabWalk(window);
        QStringList unmarked;
        for (QWidget *control : enabledControls(window)) {
            // QVERIFY2 returns only from this helper on failure, so callers that continue must
            // check QTest::currentTestFailed.
            QVERIFY2(walked.contains(control), qPrintable(describe(control) + " is not reached by Tab"));
            QVERIFY2(!nameOf(control).isEmpty(), qPrintable(describe(control) + " has no accessible name"));
            // Picks the control after this one in walk order and wraps to the first. For a walk
            // [a, b, c], c's index 2 gives value(3), which is absent, so the default a is used.
            QWidget *other = walked.value(walked.indexOf(control) + 1, walked.value(0));
            // A walk with only one control yields other == control and nowhere else to move focus,
            // so the comparison is skipped.
            if (other != control && !looksFocused(control, other))
                unmarked << describe(control);
        }
        // Unmarked controls are gathered first so a single failure names all of them.
        QVERIFY2(unmarked.isEmpty(), qPrintable("focus not shown on " + unmarked.join(", ")));
    }
}

// Later key clicks and focus changes rely on the window being exposed and active; a failed wait
// returns only from this helper.
void showAndActivate(QWidget *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QString titleShown(QWidget *dialog)
{
    // Dialogs without a child QLabel named titleLabel give an empty string, and the title
    // comparison is skipped for them.
    const auto *label = dialog->findChild<QLabel *>(QStringLiteral("titleLabel"));
    return label ? label->text() : QString();
}
} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The profile menu's categories come from the user's file, seeded as on a first start.
        QVERIFY(VideoProfileUserConfig::seedUserFile(VideoProfileUserConfig::userFileName(),
                                                     tc::binDir() + "/upc.xml"));
    }
    // QtTest runs init before each test function and each data row, so items loaded in one row do
    // not carry into the next.
    void init() { VideoInfoManager::instance()->clear(); }

    void mainWindowTabOrder_data();
    void mainWindowTabOrder();
    void mainWindowFocusIsMarked();
    void enterAndSpacePressButtons();
    void listKeysAfterFocusElsewhere();
    void dialogs_data();
    void dialogs();
    void profileMenuByKeyboard();
    void profileMenuByScreenReader();
};

void TestKeyboard::mainWindowTabOrder_data()
{
    QTest::addColumn<bool>("withItems");
    // One row with an empty list and one with two loaded clips and row 0 current, because the
    // visible panels differ.
    QTest::newRow("empty list") << false;
    QTest::newRow("two items, one selected") << true;
}

void TestKeyboard::mainWindowTabOrder()
{
    QFETCH(bool, withItems);
    MainWindow window;
    showAndActivate(&window);
    if (withItems) {
        for (const char *name : {"clip10.mp4", "clip5.avi"}) {
            VideoInfo item{VideoBasicInfo(tc::fixture(QLatin1String(name)))};
            QVERIFY(item.isValid());
            VideoInfoManager::instance()->appendLoaded({item});
        }
        // The list gets focus first so the Down key lands in it; Down from no current row makes
        // row 0 current.
        window.listWidget()->setFocus();
        QTest::keyClick(window.listWidget(), Qt::Key_Down);
        QCOMPARE(window.listWidget()->currentRow(), 0);
    }
    checkKeyboardUse(&window);

    // The stated order: title bar, tool bar, list, welcome panel, preview, conversion panel.
    const QStringList order{
        "settingsButton", "minButton",       "maxButton",         "closeButton",  "addButton",
        "addMenuButton",  "downloadButton",  "deleteButton",      "effectButton", "clipButton",
        "mergeButton",    "startButton",     "pauseButton",       "stopButton",   "videoList",
        "addFileButton",  "addFolderButton", "sliderProgress",    "btnStart",     "btnStop",
        "btnBack",        "btnForward",      "btnSnapshot",       "btnMore",      "btnSound",
        "sliderVolume",   "profileEdit",     "editProfileButton", "itunesButton", "outputEdit",
        "browseButton",   "openButton",      "startConvertButton"};
    // Renamed after checkKeyboardUse so the list can be matched by the name used in order.
    window.listWidget()->setObjectName(QStringLiteral("videoList"));
    QStringList walked;
    // The walk starts at settingsButton so its first entry lines up with the first name in order.
    for (QWidget *w : tabWalk(&window, window.findChild<QWidget *>("settingsButton")))
        walked << w->objectName();
    QStringList expected;
    // Keeps, in order, only the names with a widget in this window that is visible and enabled,
    // and adds each name once. With items loaded, addFileButton is absent, so expected skips it
    // and the walk must too.
    for (const QString &name : order) {
        const QList<QWidget *> found = window.findChildren<QWidget *>(name);
        for (QWidget *w : found) {
            if (w->window() == &window && w->isVisible() && w->isEnabled() && !expected.contains(name))
                expected << name;
        }
    }
    // Any Tab stop missing from order, or reached out of order, makes the lists differ.
    QCOMPARE(walked, expected);
    QVERIFY(expected.contains("startConvertButton"));
    // addFileButton is shown exactly when the list is empty.
    QCOMPARE(expected.contains("addFileButton"), !withItems);
}

void TestKeyboard::mainWindowFocusIsMarked()
{
    MainWindow window;
    showAndActivate(&window);
    // outputEdit serves as the neutral place to move focus to, so the other controls can be
    // grabbed unfocused.
    QWidget *elsewhere = window.convertWidget()->findChild<QWidget *>("outputEdit");
    for (const char *name : {"settingsButton", "addButton", "addMenuButton", "addFileButton", "sliderVolume",
                             "btnMore", "profileEdit", "browseButton", "startConvertButton"}) {
        auto *control = window.findChild<QWidget *>(QLatin1String(name));
        // Passing the name as the message shows which control failed.
        QVERIFY2(control, name);
        QVERIFY2(looksFocused(control, elsewhere), name);
    }
    // The list and the output field each serve as the other's neutral focus target.
    QVERIFY(looksFocused(window.listWidget(), elsewhere));
    QVERIFY(looksFocused(elsewhere, window.listWidget()));
}

void TestKeyboard::enterAndSpacePressButtons()
{
    MainWindow window;
    showAndActivate(&window);
    for (const char *name : {"clip10.mp4", "clip5.avi"}) {
        VideoInfo item{VideoBasicInfo(tc::fixture(QLatin1String(name)))};
        VideoInfoManager::instance()->appendLoaded({item});
    }
    // Merge is forced off first so the first press can be seen to switch it on.
    RunState::current()->setMerge(false);
    QPushButton *merge = window.toolBar()->button("Merge");
    QVERIFY(merge->isEnabled());
    merge->setFocus(Qt::TabFocusReason);
    QTest::keyClick(merge, Qt::Key_Return);
    QVERIFY(RunState::current()->isMerge());
    QTest::keyClick(merge, Qt::Key_Space);
    QVERIFY(!RunState::current()->isMerge());
    // Key_Enter is the keypad Enter, checked in addition to Return; each press toggles merge
    // again.
    QTest::keyClick(merge, Qt::Key_Enter);
    QVERIFY(RunState::current()->isMerge());
    // RunState::current is shared, so merge is reset for later tests.
    RunState::current()->setMerge(false);

    // The drop-down's menu opens from the keyboard, and Escape closes it.
    QPushButton *addMenu = window.toolBar()->button("AddMenu");
    addMenu->setFocus(Qt::TabFocusReason);
    QTest::keyClick(addMenu, Qt::Key_Return);
    // Polls, because the pop-up need not be open when keyClick returns.
    QTRY_VERIFY(QApplication::activePopupWidget());
    // Escape goes to the pop-up, which holds the keyboard while it is open.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestKeyboard::listKeysAfterFocusElsewhere()
{
    MainWindow window;
    showAndActivate(&window);
    for (const char *name : {"clip10.mp4", "clip5.avi", "tone.wav"}) {
        VideoInfo item{VideoBasicInfo(tc::fixture(QLatin1String(name)))};
        VideoInfoManager::instance()->appendLoaded({item});
    }
    VideoListWidget *list = window.listWidget();
    // Records currentItemChanged so the test can check which row the list reported, not only where
    // it ended up.
    QSignalSpy current(list, &VideoListWidget::currentItemChanged);
    QWidget *output = window.convertWidget()->findChild<QWidget *>("outputEdit");
    output->setFocus(Qt::TabFocusReason);
    // Back to the list by Shift+Tab's partner, the arrows move and announce the row.
    list->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    // Two presses end on row 1, so the first press lands on row 0.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    // The last emission's first argument must be the new row, 1.
    QCOMPARE(current.last().at(0).toInt(), 1);
    QVERIFY(window.toolBar()->button("Delete")->isEnabled());

    // Delete removes the row, F2 renames it, after focus has been elsewhere and come back.
    output->setFocus(Qt::TabFocusReason);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Delete);
    // Polls until the count drops from three to two.
    QTRY_COMPARE(VideoInfoManager::instance()->count(), 2);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->currentRow(), 0);
    // F2 opens a modal dialog whose event loop blocks keyClick. A 20 ms timer runs inside that
    // loop, finds the rename dialog, types the name and accepts it.
    bool renameShown = false;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<VideoRenameDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping first means the dialog is answered only once.
        answer.stop();
        renameShown = true;
        auto *edit = dialog->findChild<QLineEdit *>();
        edit->setText(QStringLiteral("renamed"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    answer.start();
    QTest::keyClick(list, Qt::Key_F2);
    // Proves the dialog actually appeared before the name is checked.
    QVERIFY(renameShown);
    QCOMPARE(VideoInfoManager::instance()->displayName(0), QString("renamed"));
}

void TestKeyboard::dialogs_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("settings") << DialogMaker([] { return new SettingsDialog; });
    QTest::newRow("about") << DialogMaker([] { return new AboutDialog; });
    QTest::newRow("rename") << DialogMaker([] { return new VideoRenameDlg; });
    QTest::newRow("file information") << DialogMaker([] {
        auto *dialog = new FileInfoDialog;
        dialog->setInfoText(QStringLiteral("Name:clip"));
        return dialog;
    });
    QTest::newRow("advanced") << DialogMaker([] { return new AdvancedDialog; });
    QTest::newRow("customize") << DialogMaker([] { return new CustomizeDialog; });
    QTest::newRow("conversion completed")
        << DialogMaker([] { return new ConvertCompletedDlg(QDir::tempPath()); });
    QTest::newRow("burn") << DialogMaker([] { return new BurningDialog; });
    QTest::newRow("burning") << DialogMaker([] { return new BurningProgressDlg; });
    // The editor row loads a clip into the shared manager before construction; init clears it
    // before the next row.
    QTest::newRow("editor") << DialogMaker([] {
        VideoInfo item{VideoBasicInfo(tc::fixture("clip10.mp4"))};
        VideoInfoManager::instance()->appendLoaded({item});
        return new EditorDialog;
    });
    QTest::newRow("trim") << DialogMaker([] {
        auto *dialog = new VideoTrimDialog;
        dialog->setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
        return dialog;
    });
}

void TestKeyboard::dialogs()
{
    QFETCH(DialogMaker, make);
    // The unique_ptr deletes the dialog on every return, including the one after a failed check.
    std::unique_ptr<QDialog> dialog(make());
    showAndActivate(dialog.get());
    checkKeyboardUse(dialog.get());
    // checkKeyboardUse's failures only return from that helper, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    // Screen readers name the dialog by the title the user sees.
    const QString name = nameOf(dialog.get());
    QVERIFY(!name.isEmpty());
    QCOMPARE(name, dialog->windowTitle());
    const QString shown = titleShown(dialog.get());
    // When the dialog shows its own title label, the accessible name must match that text too.
    if (!shown.isEmpty())
        QCOMPARE(name, shown);
    // Generic names, the class name or plain "Dialog", tell a screen-reader user nothing.
    QVERIFY(name != QLatin1String(dialog->metaObject()->className()));
    QVERIFY(name != QLatin1String("Dialog"));
    dialog->reject();
}

void TestKeyboard::profileMenuByKeyboard()
{
    MainWindow window;
    showAndActivate(&window);
    auto *field = window.convertWidget()->findChild<ProfileEdit *>("profileEdit");
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Space);
    VideoProfileMenuWidget *menu = window.profileMenu();
    QTRY_VERIFY(menu->isVisible());
    // The menu is its own window, so the walk and control search are limited to it.
    checkKeyboardUse(menu);

    // Space on a category shows its profiles and goes on in them; the arrows move and Enter picks.
    auto *audio = menu->findChild<QAbstractButton *>("Common Audio");
    QVERIFY(audio);
    audio->setFocus(Qt::TabFocusReason);
    // Space on a category fills the profile list and moves focus into it, with row 0 current and
    // the menu still open.
    QTest::keyClick(audio, Qt::Key_Space);
    QListWidget *profiles = menu->profileList();
    QVERIFY(!profiles->findItems("MP3", Qt::MatchExactly).isEmpty());
    QVERIFY(profiles->hasFocus());
    QCOMPARE(profiles->currentRow(), 0);
    QVERIFY(menu->isVisible());
    // The second item's text is read before the arrow press; Right must move to it without closing
    // the menu.
    const QString second = profiles->item(1)->text();
    QTest::keyClick(profiles, Qt::Key_Right);
    QVERIFY2(menu->isVisible(), "an arrow key only moves");
    // Return picks the current item and closes the menu; the field then shows that item's text.
    QTest::keyClick(profiles, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(field->text().trimmed(), second);
}

void TestKeyboard::profileMenuByScreenReader()
{
    MainWindow window;
    showAndActivate(&window);
    auto *field = window.convertWidget()->findChild<ProfileEdit *>("profileEdit");
    // The field is a picker to a screen reader: its press opens the menu.
    QAccessibleInterface *fieldIface = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(fieldIface->role(), QAccessible::ComboBox);
    QCOMPARE(fieldIface->text(QAccessible::Name), QString("Profile:"));
    QVERIFY(fieldIface->actionInterface());
    // The press action opens the menu just as Space does from the keyboard.
    fieldIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    VideoProfileMenuWidget *menu = window.profileMenu();
    QTRY_VERIFY(menu->isVisible());
    // A pop-up is no window of the tree a reader walks: the field shows it as its child.
    QCOMPARE(fieldIface->childCount(), 1);
    QCOMPARE(fieldIface->child(0)->object(), menu);
    QCOMPARE(fieldIface->child(0)->text(QAccessible::Name), QString("Profile Menu"));

    auto *category = menu->findChild<QAbstractButton *>("Common Video");
    QVERIFY(category);
    QAccessibleInterface *categoryIface = QAccessible::queryAccessibleInterface(category);
    QCOMPARE(categoryIface->role(), QAccessible::Button);
    // A screen reader presses the category button through its action interface instead of a key.
    categoryIface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QListWidget *profiles = menu->profileList();
    QTRY_VERIFY(!profiles->findItems("AVI", Qt::MatchExactly).isEmpty());

    // Selecting an item, as a screen reader does, picks it.
    QAccessibleInterface *listIface = QAccessible::queryAccessibleInterface(profiles);
    QAccessibleInterface *avi = nullptr;
    // Searches the list's accessible children by name; if several share a name, the last match is
    // kept.
    for (int i = 0; i < listIface->childCount(); ++i) {
        if (listIface->child(i)->text(QAccessible::Name) == QLatin1String("AVI"))
            avi = listIface->child(i);
    }
    QVERIFY(avi);
    QVERIFY(avi->actionInterface());
    // Toggling the item, as a screen reader selects, picks AVI and closes the menu; both the
    // field's text and its accessible value then read AVI.
    avi->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(field->text().trimmed(), QString("AVI"));
    QCOMPARE(fieldIface->text(QAccessible::Value), QString("AVI"));

    // The Add drop-down and the preview's snapshot options carry their menus the same way.
    const std::pair<QWidget *, const char *> owners[] = {
        {window.toolBar()->button("AddMenu"), "Add"},
        {window.findChild<QWidget *>("btnMore"), "Snapshot Options"}};
    // Each owner must be a ButtonMenu whose single child is a named, non-empty PopupMenu.
    for (const auto &[owner, menuName] : owners) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(owner);
        QCOMPARE(iface->role(), QAccessible::ButtonMenu);
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->role(), QAccessible::PopupMenu);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), QLatin1String(menuName));
        QVERIFY(iface->child(0)->childCount() > 0);
    }
}

TC_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
