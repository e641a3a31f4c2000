/*
 * Exercises MainWindow and the parts it builds: window hit-testing, resizing and moving, command
 * enabling across every surface, list editing with undo, dialogs, the tray, the exit paths and
 * resource checks. The tests share the VideoInfoManager and RunState singletons: addItem fills the
 * list, and cleanup() empties it and resets merge and tray availability after each test. Modal
 * dialogs block inside exec(), so onNextModal must be armed before the command that opens one.
 * Tests that start a conversion stop it, or let the exit path stop it, before the window goes.
 */
#include "Widgets/ceventhandler.h"
#include "Widgets/clickabletoggles.h"
#include "Widgets/commandrules.h"
#include "Widgets/commands.h"
#include "Widgets/mainwindow.h"
#include "Widgets/plaintooltip.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistpopupmenu.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videomenubarwidget.h"
#include "Widgets/videoplayerwidget.h"
#include "Widgets/videotitlebarwidget.h"
#include "Widgets/videotoolbarwidget.h"
#include "Widgets/welcomewidget.h"
#include "Widgets/widgetenhancer.h"
#include "app/listkeeper.h"
#include "app/runningjobs.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "convert/convertjobsetup.h"
#include "convert/videoconvertwrapper.h"
#include "dialogs/advanceddialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/customizedialog.h"
#include "media/savedlist.h"
#include "media/videoinfomanager.h"
#include "messageboxwatch.h"
#include "platform/helplinks.h"
#include "platform/urlopener.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "profiles/videoprofilemenuwidget.h"
#include "testenvironment.h"

#include <QAccessible>
#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSemaphore>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <tinyxml2.h>

#include <functional>

using Region = WidgetEnhancer::Region;
// Registers Region with the meta-type system so that it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(WidgetEnhancer::Region)

namespace {
// "MP4 Video" made small, so that a job is quick to set up and to stop.
struct SmallMp4Profile
{
    // The document owns the created element, so keeping it as a member keeps the element alive as
    // long as the struct.
    tinyxml2::XMLDocument doc;
    VideoProfileFormatUserConfig value;
    SmallMp4Profile()
    {
        tinyxml2::XMLElement *element = doc.NewElement("Format");
        doc.InsertEndChild(element);
        element->SetAttribute("id", "1004");
        element->SetAttribute("width", "320");
        element->SetAttribute("height", "240");
        // The profile is built from a one-element XML fragment, with a 320 by 240 frame size.
        value = VideoProfileFormatUserConfig(element);
    }
};

// Builds an item from the file's basic info, fails with the path in the message if the file is not
// a valid item, and appends it to the shared manager. A failing check returns from this helper
// only, and QtTest records the failure.
void addItem(const QString &path)
{
    VideoInfo item{VideoBasicInfo(path)};
    QVERIFY2(item.isValid(), qPrintable(path));
    VideoInfoManager::instance()->appendLoaded({item});
}

// Runs `answer` on the next modal dialog as soon as it is up (the command blocks in exec()).
void onNextModal(std::function<void(QWidget *)> answer)
{
    // The timer is parented to qApp, not to a test object, so it keeps polling every 20 ms from
    // inside the dialog's own event loop. It stops and schedules its own deletion before calling
    // answer, so answer runs for one modal only.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

void pressRow(VideoListWidget *list, int row)
{
    // Clicks the centre of the row's cell in column 1, on the viewport, because the list's mouse
    // handling receives the viewport's events.
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// Starts a real conversion of clip10.mp4 on the panel's thread.
void startConversion(VideoConvertWidget *panel, const SmallMp4Profile &profile, const QString &folder)
{
    VideoInfo item{VideoBasicInfo(tc::fixture("clip10.mp4"))};
    QVERIFY(item.isValid());
    // prepareConversion only sets up the panel's thread for clip10.mp4, writing out.mp4 into
    // folder. The start() that follows makes the panel busy. Callers must stop the job later, for
    // example with stopAndWait.
    QVERIFY(ConvertJobSetup::prepareConversion(*panel->convertThread(), profile.value, item,
                                               folder + "/out.mp4", folder));
    panel->convertThread()->start();
    QVERIFY(panel->isBusy());
}

// Target for QDesktopServices::setUrlHandler, which calls the handler by method name, so open must
// be a slot. Each URL it receives is kept in order.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test function. It empties the shared item list, turns merging
    // off and puts tray availability back to -1, so no test sees another's items or tray setting.
    void cleanup()
    {
        VideoInfoManager::instance()->clear();
        RunState::current()->setMerge(false);
        CEventHandler::setTrayAvailability(-1);
    }

    // Dialogs without a parent of their own centre on the window the run state names: a window
    // names itself while it lives and never outlives its entry.
    void namesItselfInTheRunStateWhileItLives()
    {
        RunState *state = RunState::current();
        // Clearing the entry first makes the checks below independent of any window left named by
        // an earlier test.
        state->setMainWindow(nullptr);
        {
            MainWindow first;
            QCOMPARE(state->mainWindow(), &first);
            // A second window made while the first lives must not take over the entry.
            MainWindow second;
            QCOMPARE(state->mainWindow(), &first);
        }
        // Both windows are destroyed at the end of the scope, the second first. Once the first is
        // gone, the entry must be null, not left pointing at it.
        QCOMPARE(state->mainWindow(), nullptr);
    }

    void hitRegions_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<Region>("region");
        // An 800x600 widget: W = 799, H = 599.
        QTest::newRow("corner before top edge") << QPoint(3, 1) << WidgetEnhancer::TopLeft;
        // (10, 3) lies in neither the top band nor the inside, so it gives None, while (5, 5) is
        // already Inside. A corner reaches further than an edge: (3, 1) is TopLeft and (797, 4) is
        // TopRight.
        QTest::newRow("between top band and inside") << QPoint(10, 3) << WidgetEnhancer::None;
        QTest::newRow("top") << QPoint(400, 0) << WidgetEnhancer::Top;
        QTest::newRow("top-right") << QPoint(797, 4) << WidgetEnhancer::TopRight;
        QTest::newRow("right") << QPoint(799, 300) << WidgetEnhancer::Right;
        // On the right edge one pixel above the bottom row, at (799, 598), Right is expected, not
        // BottomRight. Only (799, 599) gives the corner.
        QTest::newRow("right wins low on the edge") << QPoint(799, 598) << WidgetEnhancer::Right;
        QTest::newRow("bottom-right") << QPoint(799, 599) << WidgetEnhancer::BottomRight;
        QTest::newRow("bottom") << QPoint(400, 599) << WidgetEnhancer::Bottom;
        QTest::newRow("bottom-left") << QPoint(2, 597) << WidgetEnhancer::BottomLeft;
        QTest::newRow("left") << QPoint(0, 300) << WidgetEnhancer::Left;
        QTest::newRow("inside") << QPoint(400, 300) << WidgetEnhancer::Inside;
        QTest::newRow("inside edge") << QPoint(5, 5) << WidgetEnhancer::Inside;
        QTest::newRow("outside") << QPoint(-4, 300) << WidgetEnhancer::None;
    }

    void hitRegions()
    {
        QFETCH(QPoint, pos);
        QFETCH(Region, region);
        // hitRegion is checked without any widget, from a size and a point alone.
        QCOMPARE(WidgetEnhancer::hitRegion(QSize(800, 600), pos), region);
    }

    // In these rows the third argument decides edges: with it true an edge resizes, and with it
    // false the same edge only moves. The inside moves only when the second argument is true, and
    // None never gives an action.
    void actions()
    {
        using E = WidgetEnhancer;
        QCOMPARE(E::actionFor(E::Left, true, true), E::Resize);
        QCOMPARE(E::actionFor(E::Inside, true, true), E::Move);
        QCOMPARE(E::actionFor(E::Inside, false, true), E::NoAction);
        // Dialogs: movable anywhere inside their border, never resized.
        QCOMPARE(E::actionFor(E::Left, true, false), E::Move);
        QCOMPARE(E::actionFor(E::TopLeft, false, false), E::NoAction);
        QCOMPARE(E::actionFor(E::None, true, true), E::NoAction);
    }

    void resizing_data()
    {
        QTest::addColumn<Region>("region");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("expected");
        // Widget at 100,100 size 800x600, minimum 500x400; pressed 2 px inside the edge.
        QTest::newRow("left edge outwards")
            << WidgetEnhancer::Left << QPoint(52, 300) << QRect(50, 100, 850, 600);
        QTest::newRow("left edge below minimum: left stops, right stays")
            << WidgetEnhancer::Left << QPoint(700, 300) << QRect(399, 100, 501, 600);
        // For the right edge the offset from the far corner is (797 - 800) = -3. The right side
        // goes to 1000 + 3 = 1003, a width of 1003 - 100 = 903.
        QTest::newRow("right edge") << WidgetEnhancer::Right << QPoint(1000, 300)
                                    << QRect(100, 100, 903, 600);
        QTest::newRow("bottom below minimum")
            << WidgetEnhancer::Bottom << QPoint(400, 150) << QRect(100, 100, 800, 401);
        // Both edges move: left and top become 92 - 2 = 90 and 82 - 2 = 80. The bottom-right stays
        // at 900,700, which gives 810 by 620.
        QTest::newRow("top-left both edges")
            << WidgetEnhancer::TopLeft << QPoint(92, 82) << QRect(90, 80, 810, 620);
    }

    void resizing()
    {
        QFETCH(Region, region);
        QFETCH(QPoint, pointer);
        QFETCH(QRect, expected);
        const QRect geometry(100, 100, 800, 600);
        // The press point depends on the region, 2 px inside the grabbed edge. The fifth argument
        // is the same press measured from the bottom-right corner, for example (797, 300) - (800,
        // 600) = (-3, -300).
        const QPoint press = region == WidgetEnhancer::Left || region == WidgetEnhancer::TopLeft
                                 ? QPoint(2, 2)
                             : region == WidgetEnhancer::Right ? QPoint(797, 300)
                                                               : QPoint(400, 597);
        const QRect result = WidgetEnhancer::resizedGeometry(geometry, region, pointer, press,
                                                             press - QPoint(800, 600), QSize(500, 400));
        QCOMPARE(result, expected);
    }

    void ninePiecesKeepCornersAndShape()
    {
        // 9x9 image: transparent corners pixel, red border band of 3, blue centre.
        QImage image(9, 9, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        // The loop paints the top three rows and the left three columns red. The rest stays blue
        // apart from the transparent pixel at 0,0.
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 3; ++j) {
                image.setPixelColor(i, j, Qt::red);
                image.setPixelColor(j, i, Qt::red);
            }
        }
        image.setPixelColor(0, 0, Qt::transparent);
        const QPixmap composed =
            WidgetEnhancer::composeNinePieces(QPixmap::fromImage(image), QMargins(3, 3, 3, 3), QSize(40, 30));
        const QImage out = composed.toImage();
        // Stretched to 40 by 30 with 3 px margins, the corner keeps its transparency and the top
        // band stays red along its length. The centre stays blue. The mask is set because the
        // result has a transparent pixel.
        QCOMPARE(out.size(), QSize(40, 30));
        QCOMPARE(out.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(out.pixelColor(1, 0), QColor(Qt::red));
        QCOMPARE(out.pixelColor(20, 1), QColor(Qt::red));
        QCOMPARE(out.pixelColor(20, 15), QColor(Qt::blue));
        QVERIFY(!composed.mask().isNull());

        // A background that does not load leaves the borders at zero.
        QWidget widget;
        // A background path that does not load makes setBackground return false and leaves the
        // borders empty, whatever margins were asked for.
        WidgetEnhancer *enhancer = WidgetEnhancer::create(&widget, true, false);
        QVERIFY(!enhancer->setBackground(":/images/none.png", 1, 2, 3, 4));
        QCOMPARE(enhancer->borders(), QMargins());
        // create returns null when it is given no widget.
        QVERIFY(WidgetEnhancer::create(nullptr, true, true) == nullptr);
    }

    void draggingMovesAndResizes()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect start = window.geometry();
        // Each mouse event carries both the local and the global position. Moves report no
        // button() but still hold the left button in buttons(), which is how a drag arrives.
        auto send = [&window](QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(local), QPointF(window.mapToGlobal(local)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
            QApplication::sendEvent(&window, &event);
        };
        // The left edge dragged far right stops at the minimum; the right edge stays.
        send(QEvent::MouseButtonPress, QPoint(1, 300), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(start.width(), 300), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(start.width(), 300), Qt::NoButton);
        QCOMPARE(window.geometry().right(), start.right());
        QCOMPARE(window.width(), window.minimumWidth() + 1);

        // A press inside drags the whole window.
        const QRect before = window.geometry();
        // The press at (300, 300) is inside, so the same drag moves the whole window by the
        // pointer's travel of (40, 20).
        send(QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton);
        send(QEvent::MouseMove, QPoint(340, 320), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(340, 320), Qt::NoButton);
        QCOMPARE(window.geometry(), before.translated(40, 20));
    }

    void playRules()
    {
        using CommandRules::PlayControls;
        // The triples read in the same order as the Play, Pause and Stop checks in enablingRules:
        // status 1 gives Pause and Stop, status 2 gives Play and Stop, and status 3 gives Play
        // alone or nothing, depending on the flag. Status 0 gives all off.
        QCOMPARE(CommandRules::afterPlayState(1, true), (PlayControls{false, true, true}));
        QCOMPARE(CommandRules::afterPlayState(2, false), (PlayControls{true, false, true}));
        QCOMPARE(CommandRules::afterPlayState(3, true), (PlayControls{true, false, false}));
        QCOMPARE(CommandRules::afterPlayState(3, false), (PlayControls{false, false, false}));
        QCOMPARE(CommandRules::afterPlayState(0, true), (PlayControls{}));
        // Row -1 with the flag false clears all controls, while with the flag true it keeps the
        // previous ones. Row 2 from all off turns on only the first control. Row 0 keeps an
        // existing set.
        QCOMPARE(CommandRules::afterCurrentRow({true, false, false}, -1, false), (PlayControls{}));
        QCOMPARE(CommandRules::afterCurrentRow({true, false, true}, -1, true),
                 (PlayControls{true, false, true}));
        QCOMPARE(CommandRules::afterCurrentRow({}, 2, false), (PlayControls{true, false, false}));
        QCOMPARE(CommandRules::afterCurrentRow({false, true, true}, 0, false),
                 (PlayControls{false, true, true}));
    }

    // One walk through the enabling rules with real items.
    void enablingRules()
    {
        // MessageBoxWatch records each message box, its title and text, in seen, and answers it
        // with answer, so commands that warn do not block.
        MessageBoxWatch boxes;
        MainWindow window;
        VideoMenuBarWidget *menu = window.videoMenuBar();
        VideoToolBarWidget *tools = window.toolBar();
        VideoListPopupMenu *popup = window.listPopupMenu();
        VideoListWidget *list = window.listWidget();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto menuOn = [menu](const char *label) { return menu->action(label)->isEnabled(); };
        auto toolOn = [tools](const char *caption) { return tools->button(caption)->isEnabled(); };

        // With an empty list, item commands and playback are off on both the menu and the tool
        // bar, while adding, downloading and Exit are on.
        for (const char *label : {"File Information", "Duplicate", "Clip", "Video Edit", "Remove",
                                  "Clear All", "Rename", "Merge Into One File", "Play", "Pause", "Stop"})
            QVERIFY2(!menuOn(label), label);
        for (const char *caption : {"Delete", "Effect", "Clip", "Merge", "Start", "Pause", "Stop"})
            QVERIFY2(!toolOn(caption), caption);
        for (const char *label : {"Add File", "Download Video", "Add Folder", "Exit"})
            QVERIFY2(menuOn(label), label);

        // An audio-only item: the list has something, but nothing to edit.
        addItem(tc::fixture("tone.mp3"));
        QVERIFY(menuOn("Clear All"));
        QVERIFY(!menuOn("Video Edit"));
        QVERIFY(!toolOn("Effect"));
        QVERIFY(!menuOn("Merge Into One File"));

        // A video: merging and editing come alive.
        addItem(tc::fixture("clip5.avi"));
        QVERIFY(menuOn("Video Edit") && toolOn("Effect"));
        QVERIFY(menuOn("Merge Into One File") && toolOn("Merge"));
        // The tool-bar button and the menu item share one merge state: the click sets RunState's
        // merge and checks the menu item.
        tools->button("Merge")->click();
        QVERIFY(RunState::current()->isMerge());
        QVERIFY(menu->action("Merge Into One File")->isChecked());

        // Pressing a row: single-item commands and Play.
        pressRow(list, 0);
        QCOMPARE(list->currentRow(), 0);
        for (const char *label : {"File Information", "Duplicate", "Remove", "Rename", "Clip", "Play"})
            QVERIFY2(menuOn(label), label);
        QVERIFY(toolOn("Delete") && toolOn("Clip") && toolOn("Start"));
        // With row 0 current, Move Up is off and Move Down is on. Pressing row 1 below reverses
        // them.
        QVERIFY(!popup->action("Move Up")->isEnabled());
        QVERIFY(popup->action("Move Down")->isEnabled());

        // Two rows selected: Clip goes off, the current-row commands stay.
        list->selectAll();
        QCOMPARE(list->selectedRows().size(), 2);
        QVERIFY(!menuOn("Clip") && !toolOn("Clip"));
        QVERIFY(menuOn("Duplicate") && menuOn("Remove") && menuOn("Rename"));
        pressRow(list, 1);
        QVERIFY(popup->action("Move Up")->isEnabled());
        QVERIFY(!popup->action("Move Down")->isEnabled());

        // The player's states drive play, pause and stop on both surfaces.
        emit window.playerWidget()->playStatusChanged(1);
        QVERIFY(!menuOn("Play") && menuOn("Pause") && menuOn("Stop"));
        QVERIFY(!toolOn("Start") && toolOn("Pause") && toolOn("Stop"));
        emit window.playerWidget()->playStatusChanged(2);
        QVERIFY(menuOn("Play") && !menuOn("Pause") && menuOn("Stop"));
        emit window.playerWidget()->playStatusChanged(3);
        QVERIFY(menuOn("Play") && !menuOn("Pause") && !menuOn("Stop"));

        // Delete while a conversion runs: refused with the warning, nothing removed.
        SmallMp4Profile profile;
        QTemporaryDir out;
        startConversion(window.convertWidget(), profile, out.path());
        // The remove is refused while the panel is busy. The job is stopped before the checks, so
        // the count of 2 shows that nothing was removed, not that removal was slow.
        window.eventHandler()->onMenuEditRemove();
        window.convertWidget()->stopAndWait();
        QCOMPARE(VideoInfoManager::instance()->count(), 2);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, QString("Warning"));
        QCOMPARE(boxes.seen.first().text,
                 QString("Convert In Progress. Files could not be removed until convert finished."));

        // One of two removed: merging goes off and both surfaces show it.
        window.eventHandler()->onMenuEditRemove();
        QCOMPARE(VideoInfoManager::instance()->count(), 1);
        QVERIFY(!RunState::current()->isMerge());
        QVERIFY(!menuOn("Merge Into One File") && !toolOn("Merge"));
        QVERIFY(!menu->action("Merge Into One File")->isChecked());
        QVERIFY(!tools->button("Merge")->isChecked());
        QVERIFY(!menuOn("Remove") && !toolOn("Delete"));
        QVERIFY(!menuOn("Video Edit"));
    }

    // Every surface that offers a command shows the command's one enabled state, for each kind of
    // list: empty, one item, several, and several while a conversion runs.
    void commandSurfacesAgree_data()
    {
        using Id = Commands::Id;
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("busy");
        // Each row lists the commands expected on beyond the always-enabled set built in
        // commandSurfacesAgree.
        QTest::addColumn<QList<Id>>("enabled"); // beside those always enabled
        const QList<Id> oneRow = {Id::FileInformation, Id::Duplicate,  Id::Remove,
                                  Id::Rename,          Id::PlayItem,   Id::VideoEdit,
                                  Id::ClearAll,        Id::ConvertAll, Id::Play};
        QTest::newRow("empty") << 0 << false << QList<Id>{};
        // A single item also allows Clip, which needs exactly one selected row.
        QTest::newRow("one") << 1 << false << (oneRow + QList<Id>{Id::Clip});
        // With two items and row 0 current, Merge and Move Down come on, and Clip goes off because
        // both rows are selected.
        QTest::newRow("several") << 2 << false << (oneRow + QList<Id>{Id::Merge, Id::MoveDown});
        // A running conversion does not change which commands are enabled. Remove stays on, and
        // the refusal comes as a warning when it is triggered, as enablingRules shows.
        QTest::newRow("busy") << 2 << true << (oneRow + QList<Id>{Id::Merge, Id::MoveDown});
    }

    void commandSurfacesAgree()
    {
        using Id = Commands::Id;
        QFETCH(int, items);
        QFETCH(bool, busy);
        QFETCH(QList<Id>, enabled);
        const QList<Id> always = {Id::AddFile,
                                  Id::AddFolder,
                                  Id::Download,
                                  Id::CloseWindow,
                                  Id::Settings,
                                  Id::CustomizeProfile,
                                  Id::OpenOutputDirectory,
                                  Id::BurnDvd,
                                  Id::OnlineHelp,
                                  Id::Support,
                                  Id::About,
                                  Id::CheckUpdate,
                                  Id::ProductPage,
                                  Id::ShowWindow,
                                  Id::Quit};
        // The tray is forced on so that its Show Window and Quit actions exist. It appears only
        // after the first paint, hence the QTRY_VERIFY below.
        CEventHandler::setTrayAvailability(1);
        MessageBoxWatch boxes;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.eventHandler()->hasTray());
        for (int i = 0; i < items; ++i)
            addItem(tc::fixture("clip5.avi"));
        // Row 0 is made current first, then all rows are selected, which makes the "several" rows'
        // Move Down on and Move Up off.
        if (items > 0)
            window.listWidget()->selectOnlyRow(0);
        if (items > 1)
            window.listWidget()->selectAll();
        SmallMp4Profile profile;
        QTemporaryDir out;
        if (busy)
            startConversion(window.convertWidget(), profile, out.path());

        struct Entry
        {
            QString surface;
            Id id;
            QObject *shown;
        };
        QList<Entry> entries;
        for (Id id : Commands::all()) {
            QAction *command = window.commands()->action(id);
            // Quit and PlayItem are left out of the menu-bar pass; the tray and the context menu
            // below cover them. For the rest, the menu must hold the very QAction the command
            // registry owns.
            if (QAction *inMenu = window.videoMenuBar()->action(command->objectName());
                inMenu && id != Id::Quit && id != Id::PlayItem) {
                // The menu shows the command itself, not a copy of it.
                QCOMPARE(inMenu, command);
                entries << Entry{"menu bar", id, inMenu};
            }
        }
        const std::pair<const char *, Id> tools[] = {
            {"Add", Id::AddFile},      {"Download", Id::Download}, {"Delete", Id::Remove},
            {"Effect", Id::VideoEdit}, {"Clip", Id::Clip},         {"Merge", Id::Merge},
            {"Start", Id::Play},       {"Pause", Id::Pause},       {"Stop", Id::Stop}};
        for (const auto &[caption, id] : tools)
            entries << Entry{QString("tool bar ") + caption, id, window.toolBar()->button(caption)};
        // The add menu's first two actions are taken by position, so their order is part of what
        // is checked.
        entries << Entry{"add menu", Id::AddFile, window.toolBar()->addMenu()->actions().value(0)}
                << Entry{"add menu", Id::AddFolder, window.toolBar()->addMenu()->actions().value(1)};
        const std::pair<const char *, Id> popup[] = {{"Play", Id::PlayItem},
                                                     {"Clip", Id::Clip},
                                                     {"Edit Effect", Id::VideoEdit},
                                                     {"Clear All", Id::ClearAll},
                                                     {"File Information", Id::FileInformation},
                                                     {"Move Up", Id::MoveUp},
                                                     {"Move Down", Id::MoveDown},
                                                     {"Convert All", Id::ConvertAll},
                                                     {"Open Output Folder", Id::OpenItemOutput}};
        for (const auto &[label, id] : popup)
            entries << Entry{QString("context menu ") + label, id, window.listPopupMenu()->action(label)};
        entries << Entry{"title bar", Id::Settings,
                         window.titleBar()->findChild<QPushButton *>("settingsButton")}
                << Entry{"title bar", Id::CloseWindow, window.titleBar()->closeButton()}
                << Entry{"welcome", Id::AddFile,
                         window.listWidget()->welcomeWidget()->findChild<QPushButton *>("addFileButton")}
                << Entry{"welcome", Id::AddFolder,
                         window.listWidget()->welcomeWidget()->findChild<QPushButton *>("addFolderButton")}
                << Entry{"conversion panel", Id::OpenOutputDirectory, window.convertWidget()->openButton()};
        const QList<QAction *> tray = window.eventHandler()->trayIcon()->contextMenu()->actions();
        entries << Entry{"tray", Id::ShowWindow, tray.value(0)} << Entry{"tray", Id::Quit, tray.value(1)};

        // A surface is either an action or a widget. The null check in the loop runs before this
        // is called, so a missing control fails with a message instead of being dereferenced.
        const auto isEnabled = [](QObject *shown) {
            if (auto *act = qobject_cast<QAction *>(shown))
                return act->isEnabled();
            return qobject_cast<QWidget *>(shown)->isEnabled();
        };
        // The registry itself is checked first, then each surface against the same expectation. A
        // surface that disagrees is reported with its name and the command's object name.
        for (Id id : Commands::all()) {
            const bool expected = always.contains(id) || enabled.contains(id);
            QCOMPARE(window.commands()->action(id)->isEnabled(), expected);
        }
        for (const Entry &entry : entries) {
            const QString what = entry.surface + ": " + window.commands()->action(entry.id)->objectName();
            QVERIFY2(entry.shown, qPrintable(what + " is missing"));
            QVERIFY2(isEnabled(entry.shown) == (always.contains(entry.id) || enabled.contains(entry.id)),
                     qPrintable(what));
        }
        // A running job is stopped before the window is destroyed.
        if (busy)
            window.convertWidget()->stopAndWait();
    }

    void recentFilesInAddMenu()
    {
        MainWindow window;
        QStringList files;
        for (int i = 0; i < 7; ++i)
            files << QString("/videos/clip %1 & more.mp4").arg(i);
        // Seven files are added oldest first; files also hold a blank and an ampersand.
        for (const QString &file : files)
            VideoUserConfig::instance()->addRecentFiles({file});
        window.toolBar()->onMenuAdd();
        const QList<QAction *> recent = window.toolBar()->recentActions();
        // Only the newest five are listed, newest first, so entry i holds files[6 - i]: clip 6
        // down to clip 2.
        QCOMPARE(recent.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QVERIFY(recent.at(i)->isVisible());
            QCOMPARE(recent.at(i)->data().toString(), files.at(6 - i));
            // Shown literally: '&' is no mnemonic.
            QCOMPARE(recent.at(i)->text(), QString(files.at(6 - i)).replace("&", "&&"));
        }
        window.toolBar()->addMenu()->hide();
    }

    void renameWithF2()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        addItem(tc::fixture("clip5.avi"));
        pressRow(window.listWidget(), 0);
        // Armed before F2 because the rename dialog blocks in exec(). Inside it, the edit starts
        // with the file name and Return accepts the new name.
        onNextModal([](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            QVERIFY(edit);
            QCOMPARE(edit->text(), QString("clip5.avi"));
            edit->setText("my holiday");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::keyClick(&window, Qt::Key_F2);
        QCOMPARE(VideoInfoManager::instance()->displayName(0), QString("my holiday"));
    }

    void fileInformationOfHostileName()
    {
        QTemporaryDir dir;
        // The name mixes %-number markers, an HTML tag and an ampersand, any of which could be
        // reinterpreted when the text is built. The shown Name line must match it character for
        // character.
        const QString path = dir.path() + "/a%3<b>&c%1.avi";
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), path));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        addItem(path);
        pressRow(window.listWidget(), 0);
        QString shown;
        // The information dialog is modal, so the text is captured and the dialog closed from
        // inside its event loop.
        onNextModal([&shown](QWidget *dialog) {
            auto *text = dialog->findChild<QPlainTextEdit *>();
            QVERIFY(text);
            shown = text->toPlainText();
            dialog->close();
        });
        window.eventHandler()->onMenuFileFileProperty();
        QVERIFY2(shown.startsWith("Name:a%3<b>&c%1.avi\n"), qPrintable(shown));
        QVERIFY(shown.contains("Duration:00:00:05"));
        QVERIFY(shown.contains("Sample Rate:44100 Hz"));
    }

    // The command shows what the file is made of: its container, each stream's codec, and which
    // bit rate is the picture's and which the sound's; a song shows no picture lines.
    void fileInformationNamesContainerAndCodecs_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("lines"); // in this order, among the others
        QTest::addColumn<QStringList>("absent");
        // "Video Bit Rate:" is only checked to be present, with no value, because its number
        // depends on the clip's encoding.
        QTest::newRow("MP4") << "clip10.mp4"
                             << QStringList{"Container:MPEG-4 (MP4)", "Video Codec:h264",
                                            "Video Bit Rate:", "Audio Codec:aac", "Audio Bit Rate:128 kbps"}
                             << QStringList{"Bit Rate:"};
        QTest::newRow("AVI") << "clip5.avi"
                             << QStringList{"Container:AVI (Audio Video Interleaved)", "Video Codec:mpeg4",
                                            "Audio Codec:mp3", "Channels:2"}
                             << QStringList{"Bit Rate:"};
        QTest::newRow("Matroska with several tracks")
            << "tracks.mkv"
            << QStringList{"Container:Matroska / WebM", "Video Codec:h264", "Audio Codec:aac",
                           "Sound tracks:", "  Stream 3: subrip, eng"}
            << QStringList{"Bit Rate:"};
        QTest::newRow("a song") << "tone.mp3"
                                << QStringList{"Container:MP2/3 (MPEG audio layer 2/3)", "Audio Codec:mp3"}
                                << QStringList{
                                       "Video Codec:", "Resolution:", "Video Bit Rate:", "Frame Rate:"};
    }

    void fileInformationNamesContainerAndCodecs()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, absent);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        addItem(tc::fixture(fixture));
        pressRow(window.listWidget(), 0);
        QString shown;
        onNextModal([&shown](QWidget *dialog) {
            auto *text = dialog->findChild<QPlainTextEdit *>();
            QVERIFY(text);
            shown = text->toPlainText();
            dialog->close();
        });
        window.commands()->action(Commands::Id::FileInformation)->trigger();
        const QStringList shownLines = shown.split('\n');
        int at = 0;
        for (const QString &line : lines) {
            // Each expected line is searched for from just after the previous match, so the lines
            // must appear in the listed order. Other lines may come between them.
            const auto found = std::find_if(shownLines.begin() + at, shownLines.end(),
                                            [&line](const QString &l) { return l.startsWith(line); });
            QVERIFY2(found != shownLines.end(), qPrintable(line + " not in order in:\n" + shown));
            at = int(found - shownLines.begin()) + 1;
        }
        // The check is a prefix test, so the absent "Bit Rate:" catches only a bare bit-rate line.
        // "Video Bit Rate:" and "Audio Bit Rate:" do not start with it.
        for (const QString &line : absent) {
            for (const QString &l : shownLines)
                QVERIFY2(!l.startsWith(line), qPrintable(line + " in:\n" + shown));
        }
    }

    void closeWithoutTray()
    {
        MessageBoxWatch boxes;
        // Tray availability 0 means there is no tray, so closing has to ask instead of hiding.
        CEventHandler::setTrayAvailability(0);
        MainWindow window;
        QVERIFY(!window.eventHandler()->hasTray());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // During a conversion the close asks; No keeps the window and the job.
        SmallMp4Profile profile;
        QTemporaryDir out;
        startConversion(window.convertWidget(), profile, out.path());
        boxes.answer = QMessageBox::No;
        window.eventHandler()->onCloseMainWindow();
        QVERIFY(window.isVisible());
        QVERIFY(window.convertWidget()->isBusy());
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, QString("Convert is in progress, stop it?"));

        // Yes stops the job, closes the window and ends the event loop.
        boxes.answer = QMessageBox::Yes;
        // With Yes the close ends the event loop, so it is run from inside exec(). The 30 s timer
        // exits with 99 so a close that never ends the loop fails instead of hanging. exec()
        // returning 0 means the close ended it.
        QTimer::singleShot(0, window.eventHandler(), &CEventHandler::onCloseMainWindow);
        QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.convertWidget()->isBusy());
        QCOMPARE(window.convertWidget()->convertThread()->transcoder().lastStatus(), 3);
    }

    // Escape puts the window out of the way and never ends the program: minimised without a
    // tray, hidden in it with one.
    void escapeMinimisesOrHides_data()
    {
        QTest::addColumn<int>("tray");
        QTest::newRow("no tray") << 0;
        QTest::newRow("tray") << 1;
    }
    void escapeMinimisesOrHides()
    {
        QFETCH(int, tray);
        MessageBoxWatch boxes;
        CEventHandler::setTrayAvailability(tray);
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The tray check is repeated until it settles, because the tray is set up only after the
        // window is shown.
        QTRY_COMPARE(window.eventHandler()->hasTray(), tray == 1);
        QSignalSpy quit(qApp, &QCoreApplication::aboutToQuit);
        QTest::keyClick(window.listWidget(), Qt::Key_Escape);
        if (tray)
            QVERIFY(!window.isVisible());
        else
            QVERIFY(window.isMinimized() && window.isVisible());
        QVERIFY(boxes.seen.isEmpty());
        // No aboutToQuit means Escape never started an exit in either case.
        QCOMPARE(quit.size(), 0);
        // File > Exit is no longer Escape.
        QVERIFY(window.videoMenuBar()->action("Exit")->shortcut().isEmpty());
        // Resets the tray setting here as well as in cleanup().
        CEventHandler::setTrayAvailability(-1);
    }

    // Move Up keeps the moved item selected and current: three presses move it three rows.
    void moveUpAndDownFollowTheItem()
    {
        MainWindow window;
        window.show();
        for (const char *name : {"clip5.avi", "tone.mp3", "ntsc2997.mp4", "film23976.mp4"})
            addItem(tc::fixture(name));
        VideoListWidget *list = window.listWidget();
        pressRow(list, 3);
        QAction *up = window.listPopupMenu()->action("Move Up");
        QAction *down = window.listPopupMenu()->action("Move Down");
        // Starting order is clip5, tone, ntsc2997, film23976. Three Move Ups bring film23976 from
        // row 3 to row 0, and it stays selected and current, so Move Up turns off.
        for (int i = 0; i < 3; ++i)
            up->trigger();
        QCOMPARE(VideoInfoManager::instance()->filePath(0), tc::fixture("film23976.mp4"));
        QCOMPARE(list->selectedRows(), QList<int>({0}));
        QCOMPARE(list->currentIndex().row(), 0);
        QVERIFY(!up->isEnabled());
        // Two Move Downs from row 0 give clip5, tone, film23976, ntsc2997. film23976 ends at row 2
        // and clip5 is back at row 0.
        down->trigger();
        down->trigger();
        QCOMPARE(VideoInfoManager::instance()->filePath(2), tc::fixture("film23976.mp4"));
        QCOMPARE(list->selectedRows(), QList<int>({2}));
        QCOMPARE(VideoInfoManager::instance()->filePath(0), tc::fixture("clip5.avi"));
    }

    // Delete and Clear All can be undone: the items come back into their rows with their names
    // and edits, selected; the saved list follows each step.
    void removalsCanBeUndone()
    {
        QTemporaryDir dir;
        const QString saved = dir.filePath("list.json");
        // The keeper writes the list to list.json in the temporary folder. Writing is not
        // immediate, hence the QTRY checks on the saved count.
        ListKeeper keeper(nullptr, saved);
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList names = {"clip5.avi", "tone.mp3", "ntsc2997.mp4", "film23976.mp4"};
        for (const QString &name : names)
            addItem(tc::fixture(name));
        VideoInfoManager *manager = VideoInfoManager::instance();
        // One item gets a display name and another gets edits, so the undo can be seen to bring
        // back more than the paths.
        manager->item(1)->displayName = "Song";
        manager->item(2)->editSettings.brightness = 20;
        manager->item(2)->editSettings.effectModified = true;
        manager->announceEdits();
        const auto paths = [manager] {
            QStringList shown;
            for (int row = 0; row < manager->count(); ++row)
                shown << QFileInfo(manager->filePath(row)).fileName();
            return shown;
        };
        const auto savedCount = [saved] { return SavedList::read(saved).size(); };
        QTRY_COMPARE(savedCount(), 4);

        QAction *undo = window.videoMenuBar()->action("Undo");
        QVERIFY(undo && !undo->isEnabled());
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        VideoListWidget *list = window.listWidget();
        list->setFocus();
        // Rows 1 and 2 are removed together with the Delete key, so undo must put both back into
        // their old rows.
        list->selectRows({1, 2});
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(paths(), QStringList({"clip5.avi", "film23976.mp4"}));
        QTRY_COMPARE(savedCount(), 2);
        QVERIFY(undo->isEnabled());

        // Ctrl+Z reaches the command through the standard Undo shortcut checked above. A single
        // undo brings the whole removal back, with names, edits and selection, and leaves nothing
        // more to undo.
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(paths(), names);
        QCOMPARE(manager->displayName(1), QString("Song"));
        QCOMPARE(manager->item(2)->editSettings.brightness, 20);
        QCOMPARE(list->selectedRows(), QList<int>({1, 2}));
        QTRY_COMPARE(savedCount(), 4);
        QCOMPARE(SavedList::read(saved).at(1).name, QString("Song"));
        QVERIFY(!undo->isEnabled());

        // Clear All is undone the same way, with all four items and their edits restored.
        window.videoMenuBar()->action("Clear All")->trigger();
        QCOMPARE(manager->count(), 0);
        QTRY_COMPARE(savedCount(), 0);
        undo->trigger();
        QCOMPARE(paths(), names);
        QTRY_COMPARE(savedCount(), 4);
        QCOMPARE(manager->item(2)->editSettings.brightness, 20);
    }

    // A screen reader's toggle of the Merge switch does what a click does, not only the look.
    void switchesToggleThroughAccessibility()
    {
        // Installed before the window is made.
        ClickableToggles::install();
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Two videos are added so that Merge is enabled.
        addItem(tc::fixture("clip5.avi"));
        addItem(tc::fixture("clip10.mp4"));
        QPushButton *merge = window.toolBar()->button("Merge");
        QVERIFY(merge->isCheckable() && merge->isEnabled());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(merge);
        QVERIFY(face && face->actionInterface());
        const QString toggle = QAccessibleActionInterface::toggleAction();
        QCOMPARE(face->actionInterface()->actionNames().value(0), toggle);
        QCOMPARE(face->role(), QAccessible::CheckBox);
        QCOMPARE(face->text(QAccessible::Name), merge->accessibleName());
        // The toggle goes through the accessibility action, not a click. The merge state, the
        // button's check and the merge-name field must all follow it, and a second toggle turns
        // merging off again.
        face->actionInterface()->doAction(toggle);
        QTRY_VERIFY(RunState::current()->isMerge());
        QVERIFY(merge->isChecked() && face->state().checked);
        QVERIFY(window.convertWidget()->mergeNameEdit()->isVisible());
        face->actionInterface()->doAction(toggle);
        QTRY_VERIFY(!RunState::current()->isMerge());
        QVERIFY(!merge->isChecked());
    }

    void closeWithTrayHides()
    {
        CEventHandler::setTrayAvailability(1);
        MainWindow window;
        // The tray comes after the first paint: the desktop's answer must not hold up the window.
        QVERIFY(!window.eventHandler()->hasTray());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.eventHandler()->hasTray());
        // The title bar's close button hides; the program goes on.
        QTimer::singleShot(0, window.titleBar()->closeButton(), &QPushButton::click);
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(5); });
        QCOMPARE(QCoreApplication::exec(), 5);
        QVERIFY(!window.isVisible());
        // "Show Window" brings it back, centred.
        window.move(0, 0);
        window.eventHandler()->onShowWindow();
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    }

    void trayExitStopsRunningConversion()
    {
        MessageBoxWatch boxes;
        MainWindow window;
        SmallMp4Profile profile;
        QTemporaryDir out;
        startConversion(window.convertWidget(), profile, out.path());
        // Exit with a conversion running must stop the job and end the loop with 0, without
        // asking. The 30 s timer exits with 99 if the loop never ends.
        QTimer::singleShot(0, window.eventHandler(), &CEventHandler::onExitApp);
        QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window.convertWidget()->isBusy());
        QCOMPARE(window.convertWidget()->convertThread()->transcoder().lastStatus(), 3);
        QVERIFY(boxes.seen.isEmpty());
    }

    void exitRefusedWhileADiscIsWritten()
    {
        MessageBoxWatch boxes;
        MainWindow window;
        // A job that cannot be stopped (a disc being written) only ever is waited for.
        QSemaphore release;
        // The thread blocks on the semaphore until the test releases it. Registered as a job named
        // "burn", it cannot be stopped, only waited for.
        std::unique_ptr<QThread> burn(QThread::create([&release] { release.acquire(); }));
        burn->start();
        RunningJobs::instance()->add(burn.get(), {}, "burn");
        QTimer::singleShot(0, window.eventHandler(), &CEventHandler::onExitApp);
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
        // exec() returning 7 from the fallback timer means the exit did not end the loop. It
        // showed a single warning instead, and the thread is still running.
        QCOMPARE(QCoreApplication::exec(), 7);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, QString("Warning"));
        QVERIFY(burn->isRunning());
        // The thread is released and joined before the unique_ptr destroys it, since destroying a
        // running QThread is fatal. It is removed from RunningJobs after that.
        release.release();
        burn->wait();
        RunningJobs::instance()->remove(burn.get());
    }

    void closingADialogWhileHiddenKeepsRunning()
    {
        MainWindow window;
        // Checked with the main window made but never shown. Closing the only visible window, the
        // dialog, must not end the loop, so exec() returns the timer's 3.
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        QDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTimer::singleShot(0, &dialog, &QDialog::close);
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(3); });
        QCOMPARE(QCoreApplication::exec(), 3);
    }

    void idleWindowDoesNotRepaint()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A focused line edit blinks its cursor; that is not the window repainting itself.
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        QTest::qWait(200);
        struct PaintCounter : QObject
        {
            int paints = 0;
            // The filter sees only events sent to the window itself, not to its children. It
            // counts paint and update-request events and returns false so they are still handled.
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
                    ++paints;
                return false;
            }
        } counter;
        window.installEventFilter(&counter);
        QTest::qWait(500);
        QCOMPARE(counter.paints, 0);
    }

    void foldersOpenAsFileUrls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "out";
        // The names hold characters that have a meaning in URLs: #, ?, a %-escape and a blank.
        // Each must come back unchanged through the file URL's toLocalFile.
        QTest::newRow("hash question percent blank") << "a#b?c%41 d";
        QTest::newRow("backslash") << "back\\slash";
    }

    void foldersOpenAsFileUrls()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/" + name;
        QVERIFY(QDir().mkpath(folder));
        UrlCatcher catcher;
        // Routes every file: URL to catcher.open. The handler is removed right after the click,
        // before any check can return early and leave it set.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        MainWindow window;
        VideoUserConfig::instance()->setConvertOutputDirectory(folder);
        window.convertWidget()->openButton()->click();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toLocalFile(), folder);
        QVERIFY(QFileInfo(catcher.urls.first().toLocalFile()).isDir());
    }

    // Without a file manager or a browser that can be started, the box says where the folder
    // or the page is, so that the user can go there another way.
    void openersSayWhereWhenNothingStarts_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        // The placeholders are replaced at run time, because the temporary folder and the
        // program's folder are known only then.
        QTest::addColumn<QString>("where"); // @OUT@: the output folder; @GUIDE@: the installed guide
        QTest::newRow("open output folder")
            << int(Commands::Id::OpenOutputDirectory) << "Open Folder"
            << "No file manager could be started to show the folder.\nThe folder is: @OUT@";
        QTest::newRow("online help")
            << int(Commands::Id::OnlineHelp) << "Help"
            << "No web browser could be started to show the page.\nThe page is: @GUIDE@";
        QTest::newRow("support") << int(Commands::Id::Support) << "Help"
                                 << "No web browser could be started to show the page.\nThe page is: @GUIDE@";
    }

    void openersSayWhereWhenNothingStarts()
    {
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QString, where);
        // When the build's help domain is not empty, the help commands open a web page instead of
        // the installed guide, so those rows are skipped.
        if (!HelpLinks::domain().isEmpty() && title == "Help")
            QSKIP("this build opens a web site, whose address the box names instead");
        QTemporaryDir out;
        VideoUserConfig::instance()->setConvertOutputDirectory(out.path());
        where.replace("@OUT@", out.path()).replace("@GUIDE@", tc::binDir() + "/guide/index.html");
        QList<QUrl> asked;
        // The handler records each URL and returns false, which the openers take as nothing having
        // started, so they show the message box being tested.
        UrlOpener::setHandler([&asked](const QUrl &url) {
            asked << url;
            return false;
        });
        MainWindow window;
        MessageBoxWatch boxes;
        // The help commands open the guide beside the program; the tests' program lies elsewhere.
        if (title == "Help")
            HelpLinks::openPage(Commands::Id(command) == Commands::Id::Support ? HelpLinks::Page::Support
                                                                               : HelpLinks::Page::OnlineHelp,
                                tc::binDir());
        else
            window.commands()->action(Commands::Id(command))->trigger();
        // Restores the default handler before the checks, so a failing check does not leave this
        // one installed.
        UrlOpener::setHandler({});
        QCOMPARE(asked.size(), 1);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, title);
        QCOMPARE(boxes.seen.first().text, where);
    }

    void everyNamedImageLoads()
    {
        // Every ":/images/" path the code and its style sheets name, and every rendered image.
        QStringList paths;
        // Matches ":/images/" paths ending in .png or .ico as they are written in sources and
        // style sheets.
        const QRegularExpression pattern(QStringLiteral(":/images/[A-Za-z0-9_./-]+\\.(png|ico)"));
        QDirIterator sources(TC_SOURCE_DIR, {"*.cpp", "*.h", "*.qss"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            const QString file = sources.next();
            // Only files under /src/ or /resources/styles/ are scanned, so tests and other folders
            // do not add paths.
            if (!file.contains("/src/") && !file.contains("/resources/styles/"))
                continue;
            QFile source(file);
            QVERIFY(source.open(QIODevice::ReadOnly));
            auto matches = pattern.globalMatch(QString::fromUtf8(source.readAll()));
            while (matches.hasNext())
                paths << matches.next().captured(0);
        }
        QDirIterator rendered(":/images", QDir::Files, QDirIterator::Subdirectories);
        while (rendered.hasNext())
            paths << rendered.next();
        // One path named in many places is loaded once.
        paths.removeDuplicates();
        // More than 60 paths guards against a scan that found almost nothing, such as a wrong
        // source folder, and would pass trivially.
        QVERIFY(paths.size() > 60);
        for (const QString &path : paths) {
            QImage image(path);
            QVERIFY2(!image.isNull() && image.width() > 0, qPrintable(path));
        }
        // The tray icon must carry three sizes.
        QCOMPARE(QIcon(":/images/tray.ico").availableSizes().size(), 3);
    }

    void namesShowLiterally()
    {
        const QString tip = plainToolTip("<b>x</b> & y.avi");
        // The tip is made to look like rich text, so Qt renders it as HTML. Rendering it back
        // gives the original name, tag and ampersand included.
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument document;
        document.setHtml(tip);
        QCOMPARE(document.toPlainText(), QString("<b>x</b> & y.avi"));
    }

    // What can wait is not built before the first paint; once built, it is wired as before.
    void popUpsAndDialogsWaitForFirstUse()
    {
        MainWindow window;
        // None of these are built when the window is constructed.
        QVERIFY(window.findChildren<VideoProfileMenuWidget *>().isEmpty());
        QVERIFY(window.findChildren<AdvancedDialog *>().isEmpty());
        QVERIFY(window.findChildren<CustomizeDialog *>().isEmpty());

        int customisations = 0;
        // Armed before the signal because the customize dialog blocks in exec(). The dialog is
        // counted only if it really is a CustomizeDialog, then rejected.
        onNextModal([&customisations](QWidget *modal) {
            customisations += qobject_cast<CustomizeDialog *>(modal) != nullptr;
            static_cast<QDialog *>(modal)->reject();
        });
        emit window.convertWidget()->advancedDialog()->profileMenu()->clickedCustemized();
        QCOMPARE(customisations, 1);
        QVERIFY(window.profileMenu()->isHidden());
        // Two profile menus now exist, one reached through the advanced dialog and one through
        // window.profileMenu(), and the advanced dialog exists once.
        QCOMPARE(window.findChildren<VideoProfileMenuWidget *>().size(), 2);
        QCOMPARE(window.findChildren<AdvancedDialog *>().size(), 1);
    }

    void everyControlHasAName()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            // Only buttons visible within the window count. Each must have either text or an
            // accessible name, and a failure names the button by its object name.
            if (!button->isVisibleTo(&window))
                continue;
            QVERIFY2(!button->text().isEmpty() || !button->accessibleName().isEmpty(),
                     qPrintable(button->objectName()));
        }
        for (QMenu *menu : window.videoMenuBar()->menus()) {
            // Every menu entry that is not a separator must carry text.
            for (QAction *act : menu->actions())
                QVERIFY(act->isSeparator() || !act->text().isEmpty());
        }
    }
};

TC_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
