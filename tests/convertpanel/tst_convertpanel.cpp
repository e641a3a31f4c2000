/*
 * Drives the main window's conversion panel end to end under Qt Test. Items are appended to the
 * VideoInfoManager singleton, a profile is picked through the profile menu with synthesized mouse
 * and enter events, and Start, Stop, Convert All, Browse and the list's context menu are pressed
 * as a user would press them. Message boxes, file dialogs, desktop URL opening and the D-Bus power
 * call go through replaceable handlers, so a test records what would have been shown instead of
 * blocking on it. Real ffmpeg and ffprobe runs then check the files written. Shared state lives in
 * singletons (VideoUserConfig, RunState, VideoInfoManager): init points output at the test's
 * folder, and cleanup resets the list, merge switch, after-convert action and bus caller before
 * the next test.
 */
#include "Widgets/mainwindow.h"
#include "Widgets/profileedit.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistmodel.h"
#include "Widgets/videolistpopupmenu.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videomenubarwidget.h"
#include "config/runstate.h"
#include "config/userfolders.h"
#include "config/videouserconfig.h"
#include "convert/batchqueue.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/convertcompleteddlg.h"
#include "ffprobe.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "messageboxwatch.h"
#include "otheruser.h"
#include "platform/systempower.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records every message box request made while it lives and answers each with Ok, so no box waits
// for a click. The handler is installed by the constructor and removed by the destructor, so a
// Boxes is created just before the action that raises the boxes and must live until they have been
// checked.
struct Boxes
{
    // Requests in arrival order; tests count boxes by its size and read title, text and icon from
    // its entries.
    QList<AppMessageBox::Request> seen;
    Boxes()
    {
        // The lambda captures this, so the handler writes into this object until the destructor
        // replaces it. Returning Ok stands for the user pressing Ok, whatever buttons the box
        // offers.
        AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
            seen << request;
            return QMessageBox::Ok;
        });
    }
    // An empty handler is set back, so boxes raised after this object is gone are not recorded
    // into it.
    ~Boxes() { AppMessageBox::setHandler({}); }
    // Gives an empty string when no box came, so a comparison with an expected text fails instead
    // of reading past an empty list.
    QString lastText() const { return seen.isEmpty() ? QString() : seen.last().text; }
};

// Takes over file: URLs given to QDesktopServices while it lives, collecting them instead of
// opening a file manager. Q_OBJECT and the public slot are needed because setUrlHandler calls the
// method named "open" through the meta-object system.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every file: URL opened, in order; tests compare the local path with the output folder.
    QList<QUrl> urls;
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // The scheme is released, so later openings are not caught by an object that no longer exists.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
public slots:
    void open(const QUrl &url) { urls << url; }
};

// Builds an item for the path, with start and end left at -1 unless given, and appends it to the
// manager as already loaded. QVERIFY2 returns from this helper when the item is invalid and
// records the failure for the running test.
void addItem(const QString &path, qint64 start = -1, qint64 end = -1)
{
    VideoInfo item{VideoBasicInfo(path, start, end)};
    QVERIFY2(item.isValid(), qPrintable(path));
    VideoInfoManager::instance()->appendLoaded({item});
}

// Clicks the centre of the row's cell in column 1 of the viewport, so the row is selected through
// the same mouse path as a user's click.
void selectRow(VideoListWidget *list, int row)
{
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

// Runs `answer` on the next modal dialog as soon as it is up (the caller blocks in exec()).
void onNextModal(std::function<void(QWidget *)> answer)
{
    // The timer is parented to the application so it outlives this call; it must, because the
    // caller goes on to block in the dialog's exec() and only a timer event can reach the dialog
    // then.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // activeModalWidget is null until the dialog is up, so the timer keeps firing every 20 ms
        // until the first modal appears.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped and scheduled for deletion before answer runs, so an answer that opens a
            // further modal (the burn tests nest onNextModal) is not handled again by this timer;
            // deleteLater is used because this runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

// Clicks the first descendant push button whose text equals the given text exactly; QFAIL returns
// from this helper when none matches.
void clickButton(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable("no button " + text));
}

// Picks a profile the way a user does: the field opens the menu, the mouse enters the
// category's button, a click on the profile.
void pickProfile(MainWindow &window, const QString &category, const QString &profile)
{
    // The click on the profile field opens the profile menu; the check below requires it to be
    // visible.
    QTest::mouseClick(window.convertWidget()->profileEdit(), Qt::LeftButton);
    VideoProfileMenuWidget *menu = window.profileMenu();
    QVERIFY(menu->isVisible());
    QToolButton *button = menu->categoryButton(category);
    QVERIFY(button && button->isVisible());
    // An Enter event is sent straight to the category button in place of moving a real mouse, so
    // the list shows that category's profiles.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    // value(0) gives null when no item carries exactly this name, which QVERIFY2 reports with the
    // name.
    QListWidgetItem *item = menu->profileList()->findItems(profile, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(profile));
    // The click lands on the centre of the item's rectangle in the list's viewport; afterwards the
    // menu must have closed and the field must show the picked name.
    QTest::mouseClick(menu->profileList()->viewport(), Qt::LeftButton, {},
                      menu->profileList()->visualItemRect(item).center());
    QVERIFY(!menu->isVisible());
    QCOMPARE(window.convertWidget()->profileEdit()->text(), profile);
}

// Looked up by object name each time; the same button reads "Stop Convert" while a job runs and
// pressing it then stops the job.
QPushButton *startButton(MainWindow &window)
{
    return window.convertWidget()->findChild<QPushButton *>("startConvertButton");
}

// The picture of a file at a time, as the ffmpeg program decodes it.
QImage frameAt(const QString &path, double seconds)
{
    // "-ss" before "-i" seeks in the input; one frame is written as PNG to standard output and
    // read back as an image.
    QProcess process;
    process.start("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", path, "-frames:v", "1",
                             "-f", "image2", "-c:v", "png", "pipe:1"});
    // A run that does not end within 60 s gives a null image, as does output that is not a PNG;
    // callers check isNull.
    if (!process.waitForFinished(60000))
        return {};
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

// ffprobe prints avg_frame_rate as a fraction, e.g. "25/1" gives 25 and "30000/1001" gives about
// 29.97.
double frameRate(const QString &path)
{
    QProcess process;
    process.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                              "stream=avg_frame_rate", "-of", "default=nw=1:nk=1", path});
    if (!process.waitForFinished(60000))
        return 0;
    // The trimmed output is split at the slash into numerator and denominator.
    const QStringList parts = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split('/');
    // Zero unless there are exactly two parts and a positive denominator, so "0/0" or no output
    // gives 0 instead of a division by zero.
    return parts.size() == 2 && parts.at(1).toDouble() > 0 ? parts.at(0).toDouble() / parts.at(1).toDouble()
                                                           : 0;
}

// Milliseconds, three minutes: the upper bound for each wait on a conversion or its box.
constexpr int JobTimeout = 180000;

// Reads the status column of a row through the list view's model; the role lets tests read the
// tool tip and the accessible texts as well as the shown status.
QString statusOf(MainWindow &window, int row, int role = Qt::DisplayRole)
{
    const QAbstractItemModel *model = window.listWidget()->model();
    return model->index(row, VideoListModel::StatusColumn).data(role).toString();
}

// A batch's own output folder, so that its names carry no numbers from earlier tests.
struct BatchFolder : QTemporaryDir
{
    // Points the store at this temporary folder as it is made; QTemporaryDir removes the folder
    // when the test's object goes out of scope, and init points the store back at m_out before the
    // next test.
    BatchFolder() { VideoUserConfig::instance()->setConvertOutputDirectory(path()); }
};

// The list a batch test starts from: the files, all selected, with a small MP4 profile.
void prepareBatch(MainWindow &window, const QStringList &files)
{
    // Each file is appended as a loaded item before the profile is picked.
    for (const QString &file : files)
        addItem(file);
    pickProfile(window, "Common Video", "MP4 Video");
    // A 320*240 picture keeps each job short; the size is set on the current profile after it was
    // picked, so it applies to this batch.
    RunState::current()->currentProfile().setOutputSize("320*240");
    // Every row is selected, so Start takes them all.
    window.listWidget()->selectAll();
}

} // namespace

// Each private slot is one test; Qt Test runs initTestCase once, then init, the test and cleanup
// around each test and each data row.
class TestConvertPanel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;
    // Temp folder set once for all tests; the merge test swaps it for a subfolder and sets it
    // back.
    QTemporaryDir m_temp;

private slots:
    // The user profile file is seeded from upc.xml beside the test binary before any window is
    // built, so the profile menu holds the categories the tests pick from.
    void initTestCase()
    {
        QVERIFY(VideoProfileUserConfig::seedUserFile(VideoProfileUserConfig::userFileName(),
                                                     tc::binDir() + "/upc.xml"));
        // Both folders must exist before their paths are handed to the store.
        QVERIFY(m_out.isValid() && m_temp.isValid());
        VideoUserConfig::instance()->setTempFolder(m_temp.path());
    }

    // Every test starts with output going to m_out, whatever an earlier test stored.
    void init() { VideoUserConfig::instance()->setConvertOutputDirectory(m_out.path()); }

    // Runs after each test, also after a failed one, so the singletons' state does not leak into
    // the next test.
    void cleanup()
    {
        // Empties the list, so row numbers in the next test start from 0 again.
        VideoInfoManager::instance()->clear();
        RunState::current()->setMerge(false);
        RunState::current()->setAfterConvertAction(AfterConvertNothing);
        // An empty bus caller removes the fake power call set by refusedShutdownStillReports.
        SystemPower::setBusCaller({});
    }

    // Each row breaks exactly one precondition of Start; the message column is the text of the
    // single warning box expected, with @FILE@ filled in by the test.
    void refusals_data()
    {
        QTest::addColumn<bool>("withProfile");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("no profile") << false << 1 << true << true << "Please Select a format first.";
        // With no items there is no row to select, so selected is false as well.
        QTest::newRow("no files") << true << 0 << false << true << "Please Add File First.";
        QTest::newRow("no selection") << true << 1 << false << true << "Please Select a File First.";
        // The folder the store names is a file: Start says so and starts nothing.
        QTest::newRow("output folder is a file") << true << 1 << true << false << "@FILE@ is not a folder.";
    }

    // Every row expects one "Error" warning with the row's text and no job started.
    void refusals()
    {
        QFETCH(bool, withProfile);
        QFETCH(int, items);
        QFETCH(bool, selected);
        QFETCH(bool, withFolder);
        QFETCH(QString, message);
        MainWindow window;
        window.show();
        // Zero or one copy of the clip5.avi fixture, as the row says.
        for (int i = 0; i < items; ++i)
            addItem(tc::fixture("clip5.avi"));
        if (selected)
            selectRow(window.listWidget(), 0);
        // The current profile is kept before the "no profile" row clears it, and set back right
        // after the click, before any check can end the test.
        const VideoProfileFormatUserConfig kept = RunState::current()->currentProfile();
        if (!withProfile)
            RunState::current()->setCurrentProfile(VideoProfileFormatUserConfig());
        // A path under m_out that the "output folder is a file" row turns into an empty regular
        // file and stores as the output folder.
        const QString file = m_out.path() + "/plain";
        if (!withFolder) {
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            VideoUserConfig::instance()->setConvertOutputDirectory(file);
        }
        // Created just before the click, so only the boxes Start raises are counted.
        Boxes boxes;
        startButton(window)->click();
        RunState::current()->setCurrentProfile(kept);
        // The file is removed before the checks, so a failed comparison does not leave it in m_out
        // for later tests.
        QFile::remove(file);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().title, QString("Error"));
        // The message template gets the file's path in place of @FILE@, e.g. "<m_out>/plain is not
        // a folder.".
        QCOMPARE(boxes.seen.first().text, QString(message).replace("@FILE@", file));
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
        QVERIFY(!window.convertWidget()->isBusy());
    }

    // A folder that has gone since it was chosen is refused; nothing goes to the home folder.
    void refusesAnOutputFolderThatHasGone()
    {
        // The folder is made, stored, then removed before the window is built, so the store names
        // a path that no longer exists.
        const QString gone = m_out.path() + "/stick";
        QVERIFY(QDir().mkpath(gone));
        VideoUserConfig::instance()->setConvertOutputDirectory(gone);
        QVERIFY(QDir(gone).removeRecursively());
        MainWindow window;
        window.show();
        // The field still shows the stored path, though it is gone.
        QCOMPARE(window.convertWidget()->findChild<QLineEdit *>("outputEdit")->text(), gone);
        addItem(tc::fixture("clip5.avi"));
        selectRow(window.listWidget(), 0);
        // The home folder's files are listed before Start, so the check below proves that no
        // output fell back there.
        const QStringList homeBefore = QDir::home().entryList(QDir::Files);
        Boxes boxes;
        startButton(window)->click();
        QCOMPARE(boxes.seen.size(), 1);
        // The only box names the missing folder; nothing is started and the folder is not made
        // again.
        QCOMPARE(boxes.lastText(), "The folder " + gone + " does not exist.");
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
        QVERIFY(!window.convertWidget()->isBusy());
        QCOMPARE(QDir::home().entryList(QDir::Files), homeBefore);
        QVERIFY(!QFileInfo::exists(gone));
    }

    // A folder typed into the Output field (Enter, or leaving the field) or chosen with Browse is
    // taken when files can be written there; otherwise a box says why and the folder stays.
    void outputFolderTypedOrBrowsed_data()
    {
        // How the folder reaches the panel: keys in the Output field or the Browse button.
        QTest::addColumn<QString>("how");    // "typed" or "browsed"
        QTest::addColumn<QString>("folder"); // @OUT@: the test's folder, made beforehand unless "missing"
        QTest::addColumn<QString>("kind");   // "folder", "missing", "file", "read-only"
        QTest::addColumn<QString>("taken");  // what the store then holds; empty: refused
        QTest::addColumn<QString>("reason"); // the box's first line
        // A plain existing folder is taken as typed.
        QTest::newRow("typed folder") << "typed"
                                      << "@OUT@/typed"
                                      << "folder"
                                      << "@OUT@/typed"
                                      << "";
        // Blanks around the text and a trailing slash are dropped: the store then holds
        // "@OUT@/typed".
        QTest::newRow("typed with a slash and blanks") << "typed"
                                                       << "  @OUT@/typed/  "
                                                       << "folder"
                                                       << "@OUT@/typed"
                                                       << "";
        // "~" stands for the home folder; the test makes "~/typed-home" in the real home and
        // removes it afterwards.
        QTest::newRow("home shorthand") << "typed"
                                        << "~/typed-home"
                                        << "folder"
                                        << "@HOME@/typed-home"
                                        << "";
        // Nothing is made for "missing" rows, so the folder does not exist when it is checked.
        QTest::newRow("missing") << "typed"
                                 << "@OUT@/nowhere"
                                 << "missing"
                                 << ""
                                 << "The folder @OUT@/nowhere does not exist.";
        // A regular file at the path is refused with its own reason.
        QTest::newRow("a file") << "typed"
                                << "@OUT@/file.txt"
                                << "file"
                                << ""
                                << "@OUT@/file.txt is not a folder.";
        // A relative name is refused even though no such folder is made.
        QTest::newRow("relative") << "typed"
                                  << "Videos"
                                  << "missing"
                                  << ""
                                  << "Videos is not a full path: it must begin with /.";
        // The folder exists but the checking user may not write there.
        QTest::newRow("typed, no permission")
            << "typed"
            << "@OUT@/locked"
            << "read-only"
            << ""
            << "You have no permission to write into the folder @OUT@/locked.";
        // Browse returns the folder through the file-dialog handler in place of a real dialog.
        QTest::newRow("browsed folder") << "browsed"
                                        << "@OUT@/chosen"
                                        << "folder"
                                        << "@OUT@/chosen"
                                        << "";
        QTest::newRow("browsed, no permission")
            << "browsed"
            << "@OUT@/locked"
            << "read-only"
            << ""
            << "You have no permission to write into the folder @OUT@/locked.";
    }

    // An empty taken column means a refusal: one warning whose first line is the reason and whose
    // second line names the folder still in use.
    void outputFolderTypedOrBrowsed()
    {
        QFETCH(QString, how);
        QFETCH(QString, folder);
        QFETCH(QString, kind);
        QFETCH(QString, taken);
        QFETCH(QString, reason);
        // A fresh folder per row, so one row's folders never meet another's.
        QTemporaryDir out;
        // The text is taken by value, so the replacements change a copy; @OUT@ becomes this row's
        // folder and @HOME@ the home path.
        const auto fill = [&out](QString text) {
            return text.replace("@OUT@", out.path()).replace("@HOME@", QDir::homePath());
        };
        folder = fill(folder);
        taken = fill(taken);
        reason = fill(reason);
        // The path to prepare is computed from the row's text with UserFolders::fromUserInput, so
        // the "~" and padded rows name the folder the test makes.
        const QString path = UserFolders::fromUserInput(folder);
        // Both "folder" and "read-only" rows need the folder to exist; "file" rows need an empty
        // file there instead.
        if (kind == "folder" || kind == "read-only")
            QVERIFY(QDir().mkpath(path));
        if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Only read-only rows change permissions; the owner's read, write and execute bits are set
        // back after the check, so QTemporaryDir can remove the folder.
        if (kind == "read-only") {
            tc::OtherUser::allOpen(out.path());
            tc::OtherUser::readOnly(path);
        }
        VideoUserConfig *config = VideoUserConfig::instance();
        // The folder in use before the attempt; a refusal must leave both the store and the field
        // showing it.
        const QString before = config->chosenConvertOutputDirectory();
        MainWindow window;
        window.show();
        // The window must be exposed before focus and key events reach the field.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *field = window.convertWidget()->findChild<QLineEdit *>("outputEdit");
        Boxes boxes;
        {
            // The check writes as the user would: root may write anywhere.
            std::optional<tc::OtherUser> asUser;
            // The optional holds a tc::OtherUser for read-only rows only, and the surrounding
            // braces end it before the permissions are set back.
            if (kind == "read-only")
                asUser.emplace();
            if (how == "typed") {
                // Focus, then select all, so the typed keys replace the field's text; Return
                // commits it.
                field->setFocus(Qt::TabFocusReason);
                field->selectAll();
                QTest::keyClicks(field, folder);
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                // Folder requests are answered with this row's folder and any other kind with an
                // empty list; the handler is cleared right after the click.
                AppFileDialog::setHandler([&folder](const AppFileDialog::Request &request) {
                    return request.kind == AppFileDialog::Kind::Folder ? QStringList{folder} : QStringList{};
                });
                window.convertWidget()->findChild<QPushButton *>("browseButton")->click();
                AppFileDialog::setHandler({});
            }
        }
        if (kind == "read-only")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The home shorthand row made a folder in the real home, which is removed so the home is
        // left as found.
        if (kind == "folder" && folder.startsWith('~'))
            QDir(taken).removeRecursively();
        if (taken.isEmpty()) {
            QCOMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
            // section('\n', 0, 0) is the first line only; section('\n', 1) is everything after the
            // first line break.
            QCOMPARE(boxes.seen.first().text.section('\n', 0, 0), reason);
            QCOMPARE(boxes.seen.first().text.section('\n', 1), "Converted files still go to " + before + ".");
            QCOMPARE(config->chosenConvertOutputDirectory(), before);
            QCOMPARE(field->text(), before);
        } else {
            // On success no box may have come; a stray one is printed with the failure.
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.lastText()));
            QCOMPARE(config->chosenConvertOutputDirectory(), taken);
            QCOMPARE(field->text(), taken);
        }
    }

    // Nothing is made at start-up; the desktop's Videos folder is made when the first
    // conversion goes there.
    void defaultOutputFolderMadeOnFirstUse()
    {
        // The default output folder is removed first, so the test sees whether start-up makes it.
        const QString videos = UserFolders::defaultOutput();
        QDir(videos).removeRecursively();
        // An empty stored folder makes the panel use the default one.
        VideoUserConfig::instance()->setConvertOutputDirectory(QString());
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The field names the default folder even though it does not exist yet.
        QCOMPARE(window.convertWidget()->findChild<QLineEdit *>("outputEdit")->text(), videos);
        QVERIFY(!QFileInfo::exists(videos));
        addItem(tc::fixture("clip5.avi"));
        pickProfile(window, "Common Video", "MP4 Video");
        selectRow(window.listWidget(), 0);
        Boxes boxes;
        startButton(window)->click();
        // The finished box is the sign the job ended; until then the folder must have been made by
        // the conversion.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        // The output carries the source's base name with the MP4 profile's extension, inside the
        // default folder.
        QCOMPARE(window.convertWidget()->outputPath(), videos + "/clip5.mp4");
        QVERIFY(ffprobe(videos + "/clip5.mp4").ok);
        // The folder is removed again, so the real home is left as it was.
        QDir(videos).removeRecursively();
    }

    // A failed job says why, on the line under the stated text, in words the user can act on.
    void failureSaysWhy_data()
    {
        // A word naming the damage the test does to the item or its settings after it was added.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason"); // the second line starts so; @SOURCE@ and @OUT@ are filled in
        QTest::newRow("the source is gone") << "gone"
                                            << "The source file no longer exists: @SOURCE@";
        QTest::newRow("the source is no longer a media file") << "text"
                                                              << "The source is not a media file: @SOURCE@";
        // Never opened: the job would wait in open() for a writer, where Stop cannot reach it.
        QTest::newRow("the source is now a named pipe") << "pipe"
                                                        << "@SOURCE@ is a named pipe, not a file.";
        // The subtitle path names a file that is never made, under m_out.
        QTest::newRow("the subtitle file cannot be read")
            << "subtitle"
            << "The subtitle file cannot be read: @OUT@/missing.srt";
        // The profile's encoder is replaced by a name no encoder has.
        QTest::newRow("an encoder this computer lacks")
            << "nosuchcodec"
            << "The encoder nosuchcodec is not available on this computer.";
        // The encoder h261 is set while the profile keeps the source's 640x480 picture, which the
        // expected reason says H.261 refuses.
        QTest::newRow("an encoder refuses a value and says what it takes")
            << "h261"
            << "The encoder h261 refused the settings: The specified picture size of 640x480 is not valid "
               "for the "
               "H.261 codec.";
        // Refused before anything starts, with the reason (an "Error" warning, not a failure).
        QTest::newRow("the output folder is not writable")
            << "readonly"
            << "You have no permission to write into the folder @OUT@.";
        // Only the start of the reason is compared; the line may go on.
        QTest::newRow("the file grows larger than the disk allows")
            << "toolarge"
            << "The output file grew larger than its disk allows";
    }

    // The job's source is a copy in a work folder, so it can be removed, replaced or overwritten
    // without touching the fixture.
    void failureSaysWhy()
    {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString source = work.filePath("clip.avi");
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), source));
        QString out = m_out.path();
        if (cause == "readonly") {
            // root writes through permission bits; /sys refuses new files even to root.
            out = work.filePath("readonly");
            QVERIFY(QDir().mkpath(out));
            // The folder keeps read and execute for its owner and loses write.
            QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner));
            // For root the permission bits do not stop writes, so /sys/kernel is used as the
            // unwritable folder instead.
            if (geteuid() == 0)
                out = "/sys/kernel";
            VideoUserConfig::instance()->setConvertOutputDirectory(out);
        }

        MainWindow window;
        window.show();
        // The item is built while the copy is still a valid video; the damage below comes after it
        // is in the list and the profile is picked, so the failure shows only when the job runs.
        VideoInfo item{VideoBasicInfo(source)};
        QVERIFY(item.isValid());
        if (cause == "subtitle") {
            // The subtitle is switched on and marked changed, pointing at a file that does not
            // exist.
            item.editSettings.subtitle.modified = true;
            item.editSettings.subtitle.enabled = 1;
            item.editSettings.subtitle.filePath = m_out.path() + "/missing.srt";
        }
        VideoInfoManager::instance()->appendLoaded({item});
        selectRow(window.listWidget(), 0);
        pickProfile(window, "Common Video", "MP4 Video");
        VideoProfileFormatUserConfig profile = RunState::current()->currentProfile();
        // The profile's encoder is kept so it can be set back after the box arrives.
        const QString encoder = profile.videoEncoder();
        if (cause == "nosuchcodec" || cause == "h261")
            profile.setVideoEncoder(cause);
        if (cause == "gone" || cause == "pipe")
            QVERIFY(QFile::remove(source));
        // A FIFO with owner-only rights takes the removed source's place.
        if (cause == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        // The copy is cut to zero and given one line of text, so the path exists but holds no
        // media.
        if (cause == "text") {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("This is not a video any more.\n");
        }
        // A 100 kB file size limit stands in for a disk whose file system holds no larger file.
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        // The current limits are read first so they can be restored unchanged.
        getrlimit(RLIMIT_FSIZE, &old);
        if (cause == "toolarge") {
            rlimit limited = old;
            // Only the soft limit is lowered, to 100 * 1024 = 102400 bytes; the hard limit stays
            // as it was.
            limited.rlim_cur = 100 * 1024;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        }

        Boxes boxes;
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        // Limit, signal and encoder are set back as soon as the box arrives, before any check
        // below can end the test.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousSignal);
        profile.setVideoEncoder(encoder);

        // Placeholders are filled with this run's source path and output folder.
        reason.replace("@SOURCE@", source).replace("@OUT@", out);
        // An unwritable folder is refused at Start: the box is an "Error" warning with exactly the
        // reason, and no job runs.
        if (cause == "readonly") {
            QCOMPARE(boxes.seen.first().title, QString("Error"));
            QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
            QCOMPARE(boxes.lastText(), reason);
            QVERIFY(!window.convertWidget()->isBusy());
            return;
        }
        QCOMPARE(boxes.seen.first().title, QString("Convert Failed"));
        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
        // A failed job's box has two lines: the fixed "Convert Failed." and a reason that starts
        // with the expected text.
        const QStringList lines = boxes.lastText().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QString("Convert Failed."));
        QVERIFY2(lines.at(1).startsWith(reason), qPrintable(lines.at(1)));
        QVERIFY(!window.convertWidget()->isBusy());
    }

    void convertsWithAdvancedValues_data()
    {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("fps");
        // Expected results per row: the chosen size and rate, or the source's own 640x480 at 25
        // fps when both are kept.
        QTest::newRow("320*240 at 15 fps") << "320*240"
                                           << "15 fps" << QSize(320, 240) << 15.0;
        QTest::newRow("source size and rate") << "Keep Original"
                                              << "Keep original" << QSize(640, 480) << 25.0;
    }

    // Sets resolution, frame rate and bitrate in the profile editor, converts clip10.mp4 and
    // checks the written file with ffprobe.
    void convertsWithAdvancedValues()
    {
        QFETCH(QString, resolution);
        QFETCH(QString, rate);
        QFETCH(QSize, size);
        QFETCH(double, fps);
        MainWindow window;
        window.show();
        addItem(tc::fixture("clip10.mp4"));
        selectRow(window.listWidget(), 0);
        pickProfile(window, "Common Video", "MP4 Video");

        // The answer is registered before the click, because the click blocks in the editor's
        // exec() until the answer presses OK.
        onNextModal([&](QWidget *dialog) {
            // Combo boxes are found by object name; setCurrentText selects the entry with that
            // text.
            dialog->findChild<QComboBox *>("resolution")->setCurrentText(resolution);
            dialog->findChild<QComboBox *>("frameRate")->setCurrentText(rate);
            dialog->findChild<QComboBox *>("videoBitrate")->setCurrentText("256 kbps");
            clickButton(dialog, "OK");
        });
        window.convertWidget()->findChild<QPushButton *>("editProfileButton")->click();

        Boxes boxes;
        // Every busy-state change is recorded; the first must report busy and the last idle.
        QSignalSpy status(window.convertWidget(), &VideoConvertWidget::convertStatusChanged);
        startButton(window)->click();
        auto *progress = window.convertWidget()->findChild<QProgressBar *>();
        // Progress must be seen above zero during the run, not only at the end.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, JobTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        QCOMPARE(boxes.seen.last().title, QString("Convert Finished"));
        // After the finished box the bar reads 100, the label "100%" and the button reads Start
        // again.
        QCOMPARE(progress->value(), 100);
        QCOMPARE(window.convertWidget()->findChild<QLabel *>("percentLabel")->text(), QString("100%"));
        QCOMPARE(startButton(window)->text(), QString("Start Convert"));
        QCOMPARE(status.first().first().toBool(), true);
        QCOMPARE(status.last().first().toBool(), false);

        const QString output = window.convertWidget()->outputPath();
        // The output lies directly in m_out; both sides are made absolute before comparing.
        QCOMPARE(QFileInfo(output).absolutePath(), QFileInfo(m_out.path()).absoluteFilePath());
        const ProbeResult probe = ffprobe(output);
        QVERIFY(probe.ok);
        QCOMPARE(probe.videoCodec, QString("h264"));
        QCOMPARE(QSize(probe.width, probe.height), size);
        // Rates are compared as whole numbers, so a rate read as 14.99 still equals 15.
        QCOMPARE(qRound(frameRate(output)), qRound(fps));
        // The ten-second clip must come out within half a second of its length.
        QVERIFY(qAbs(probe.duration - 10.0) < 0.5);
    }

    void stopGivesAbortedAndPlayablePartialFile()
    {
        MainWindow window;
        window.show();
        addItem(tc::fixture("clip10.mp4"));
        selectRow(window.listWidget(), 0);
        pickProfile(window, "Common Video", "MP4 Video");
        // A larger picture keeps the job running long enough to be stopped half-way.
        RunState::current()->currentProfile().setOutputSize("1280*720");
        // A high bitrate, with the large picture, keeps the encoder busy longer.
        RunState::current()->currentProfile().setVideoBitrate("3000000");

        Boxes boxes;
        startButton(window)->click();
        auto *progress = window.convertWidget()->findChild<QProgressBar *>();
        // Far enough in that the encoder has written pictures.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 20, JobTimeout);
        // While a job runs the Start button reads "Stop Convert" and a second click stops it.
        QCOMPARE(startButton(window)->text(), QString("Stop Convert"));
        startButton(window)->click();
        // The panel is idle right after the click, before the box arrives.
        QVERIFY(!window.convertWidget()->isBusy());
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        // A stopped job resets the bar to 0.
        QCOMPARE(progress->value(), 0);

        const QString output = window.convertWidget()->outputPath();
        const ProbeResult probe = ffprobe(output);
        QVERIFY(probe.ok);
        QCOMPARE(probe.videoCodec, QString("h264"));
        // The partial file plays and holds less than the whole ten seconds.
        QVERIFY(probe.duration > 0 && probe.duration < 10.0);
        // The box names the file left and how much of the clip it holds.
        const QStringList lines = boxes.lastText().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QString("Convert Aborted."));
        // The second line names the kept file and its length as hh:mm:ss in brackets; group 1 is
        // the path, groups 2 to 4 the hours, minutes and seconds.
        const QRegularExpression kept(
            "^The part converted until then is kept: (.+) \\((\\d\\d):(\\d\\d):(\\d\\d)\\)$");
        const QRegularExpressionMatch match = kept.match(lines.at(1));
        QVERIFY2(match.hasMatch(), qPrintable(lines.at(1)));
        QCOMPARE(match.captured(1), output);
        // Only the seconds group is compared, as the part is shorter than a minute.
        const int seconds = match.captured(4).toInt();
        QVERIFY2(qAbs(seconds - probe.duration) <= 1.0, qPrintable(lines.at(1)));
        // Its name says it is a part: how far it got, never the whole clip's name.
        const QRegularExpression partName(R"(^clip10(\(\d+\))? \(until 00-00-(\d\d)\)\.mp4$)");
        const QRegularExpressionMatch named = partName.match(QFileInfo(output).fileName());
        QVERIFY2(named.hasMatch(), qPrintable(output));
        QCOMPARE(named.captured(2).toInt(), seconds);
        // The row's status reads "Stopped" after the stop.
        QCOMPARE(statusOf(window, 0), QString("Stopped"));
    }

    void mergeJoinsItemsInItsOwnFolder()
    {
        MainWindow window;
        window.show();
        addItem(tc::fixture("clip10.mp4"));
        addItem(tc::fixture("clip5.avi"));
        pickProfile(window, "Common Video", "MP4 Video");
        RunState::current()->currentProfile().setOutputSize("320*240");
        RunState::current()->setMerge(true);
        // A backslash is an ordinary character in a folder name and must stay one.
        const QString temp = m_temp.path() + "/back\\slash";
        QVERIFY(QDir().mkpath(temp));
        VideoUserConfig::instance()->setTempFolder(temp);

        Boxes boxes;
        startButton(window)->click();
        // The job must already be running, so its work folder exists to be checked.
        QVERIFY(window.convertWidget()->isBusy());
        // The merge works in a folder of its own, readable by its owner alone.
        const QStringList folders = QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        // Neither group nor others may read the merge's work folder.
        QCOMPARE(QFile::permissions(temp + "/" + folders.first()) & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        // After the job, the temp folder is empty again and m_temp holds only the backslash folder
        // itself.
        QVERIFY(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList("back\\slash"));
        VideoUserConfig::instance()->setTempFolder(m_temp.path());

        const ProbeResult probe = ffprobe(window.convertWidget()->outputPath());
        QVERIFY(probe.ok);
        QCOMPARE(probe.videoCodec, QString("h264"));
        // The merged file lasts about the sum of its parts: 10 s of clip10 and 5 s of clip5 give
        // 15.
        QVERIFY2(qAbs(probe.duration - 15.0) < 1.0, qPrintable(QString::number(probe.duration)));
    }

    // A song in a merge with films shows its cover while it plays, or the program's sound
    // picture when it has none; never a black screen.
    void mergedSongShowsItsCoverOrTheSoundPicture()
    {
        QTemporaryDir songs;
        // The name has a blank in it, passed to ffmpeg as one argument.
        const QString withCover = songs.path() + "/with cover.mp3";
        // ffmpeg -i tone.mp3 -i logo.png -map 0:a -map 1 -c copy -disposition:v:0 attached_pic
        QProcess ffmpeg;
        // "-map 0:a" keeps the tone's sound, "-map 1" adds the picture, "-c copy" keeps both
        // streams as they are, and the attached_pic disposition marks the picture as the song's
        // cover.
        ffmpeg.start("ffmpeg",
                     {"-v", "error", "-i", tc::fixture("tone.mp3"), "-i", tc::fixture("logo.png"), "-map",
                      "0:a", "-map", "1", "-c", "copy", "-disposition:v:0", "attached_pic", withCover});
        // The cover file must be made before the list is built from it.
        QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        BatchFolder out;
        MainWindow window;
        window.show();
        // A film, the song with a cover and the plain tone, merged in this order.
        prepareBatch(window, {tc::fixture("clip5.avi"), withCover, tc::fixture("tone.mp3")});
        RunState::current()->setMerge(true);
        Boxes boxes;
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        const QString output = window.convertWidget()->outputPath();
        QVERIFY2(qAbs(ffprobe(output).duration - 15.0) < 1.0, qPrintable(output));

        // The frame at 7.5 s is taken as the covered song's; its centre must be strongly red: red
        // above 180, green and blue below 70.
        const QImage cover = frameAt(output, 7.5);
        QVERIFY(!cover.isNull());
        const QColor middle = cover.pixelColor(cover.width() / 2, cover.height() / 2);
        QVERIFY2(middle.red() > 180 && middle.green() < 70 && middle.blue() < 70, qPrintable(middle.name()));

        // The sound picture: a light card with a blue note, not black.
        const QImage sound = frameAt(output, 12.5);
        QVERIFY(!sound.isNull());
        // Counts pixels whose grey value is above 180.
        qint64 light = 0;
        for (int y = 0; y < sound.height(); ++y) {
            for (int x = 0; x < sound.width(); ++x)
                light += qGray(sound.pixel(x, y)) > 180 ? 1 : 0;
        }
        // More than a third of the frame must be light, e.g. above 25600 of a 320x240 frame's
        // 76800 pixels, which a black screen never reaches.
        QVERIFY2(light > sound.width() * sound.height() / 3, qPrintable(QString::number(light)));
    }

    void refusedShutdownStillReports()
    {
        bool asked = false;
        // The fake bus call records that it was made and returns false, standing for a refused
        // shutdown.
        SystemPower::setBusCaller([&asked](const QDBusMessage &) {
            asked = true;
            return false;
        });
        // Shutdown is the action after the job; cleanup sets it back to nothing.
        RunState::current()->setAfterConvertAction(AfterConvertShutdown);
        MainWindow window;
        window.show();
        addItem(tc::fixture("clip5.avi"));
        selectRow(window.listWidget(), 0);
        pickProfile(window, "Common Video", "MP4 Video");
        RunState::current()->currentProfile().setOutputSize("320*240");

        Boxes boxes;
        QSignalSpy status(window.convertWidget(), &VideoConvertWidget::convertStatusChanged);
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        // The shutdown was asked for, yet the finished box still came.
        QVERIFY(asked);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        // The panel is back to idle: the last status change reports not busy, the button reads
        // Start, and the profile editor button is enabled again.
        QCOMPARE(status.last().first().toBool(), false);
        QCOMPARE(startButton(window)->text(), QString("Start Convert"));
        QVERIFY(window.convertWidget()->findChild<QPushButton *>("editProfileButton")->isEnabled());
    }

    // A source cut off after half its bytes is saved, and the box says how much of it there was.
    void finishedBoxSaysWhatTheSourceLacked()
    {
        MainWindow window;
        window.show();
        // The cutoff.mp4 fixture holds only part of its stated length.
        addItem(tc::fixture("cutoff.mp4"));
        selectRow(window.listWidget(), 0);
        pickProfile(window, "Common Video", "MP4 Video");

        Boxes boxes;
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.seen.last().title, QString("Convert Finished"));
        // The second line gives what was converted against the stated length, as mm:ss.
        QCOMPARE(
            boxes.lastText(),
            QString("Convert Finished. 1 file converted.\nThe source ends early: 00:02 of 00:04 converted."));
        // The output keeps the source's name in m_out.
        QVERIFY(QFileInfo(m_out.filePath("cutoff.mp4")).isFile());
    }

    void exitProgramEndsTheLoopAfterTheJob()
    {
        // Exit is the action after the job, so the test runs its own event loop and expects the
        // program to end it.
        RunState::current()->setAfterConvertAction(AfterConvertExit);
        MainWindow window;
        window.show();
        addItem(tc::fixture("clip5.avi"));
        selectRow(window.listWidget(), 0);
        pickProfile(window, "Common Video", "MP4 Video");
        RunState::current()->currentProfile().setOutputSize("320*240");

        Boxes boxes;
        // The click is queued so it happens inside exec() below.
        QTimer::singleShot(0, startButton(window), &QPushButton::click);
        // A fallback exits with 99 after JobTimeout, so exec() returning 0 shows the program's own
        // exit ended the loop, not the fallback.
        QTimer::singleShot(JobTimeout, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // Set back at once, so no later conversion in this test ends the loop again.
        RunState::current()->setAfterConvertAction(AfterConvertNothing);
        // With Exit chosen no finished box is shown, and the non-empty output shows the job ran to
        // its end.
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(!window.convertWidget()->isBusy());
        QVERIFY(QFileInfo(window.convertWidget()->outputPath()).size() > 0);
    }

    void dvdProfileOffersCompletionDialog_data()
    {
        QTest::addColumn<QString>("answer");
        // Each row presses one button of the completion dialog.
        QTest::newRow("open folder") << "Open Folder";
        QTest::newRow("burn") << "Burn DVD";
    }

    void dvdProfileOffersCompletionDialog()
    {
        QFETCH(QString, answer);
        MainWindow window;
        window.show();
        // The item is trimmed with start 0 and end 2000.
        addItem(tc::fixture("clip5.avi"), 0, 2000);
        selectRow(window.listWidget(), 0);
        pickProfile(window, "DVD", "DVD");

        Boxes boxes;
        // Catches the folder opening the "Open Folder" answer causes.
        UrlCatcher urls;
        QSignalSpy burn(window.convertWidget(), &VideoConvertWidget::burnRequested);
        bool dialogSeen = false;
        bool burningSeen = false;
        // The completion dialog is answered when it comes up; it replaces the finished message box
        // for a DVD profile, so no box is expected.
        onNextModal([&](QWidget *dialog) {
            dialogSeen = qobject_cast<ConvertCompletedDlg *>(dialog) != nullptr;
            // A burn request opens the burning dialog: see it, then leave it.
            if (answer != "Open Folder") {
                // Clicking Burn DVD opens a further modal inside the click, so its answer must be
                // registered before the click.
                onNextModal([&](QWidget *burning) {
                    // The burning dialog is recognised by class name, then rejected to close it.
                    burningSeen = burning->inherits("BurningDialog");
                    qobject_cast<QDialog *>(burning)->reject();
                });
            }
            clickButton(dialog, answer);
        });
        startButton(window)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialogSeen, JobTimeout);
        // After the dialog the panel must turn idle within QTRY_VERIFY's default timeout.
        QTRY_VERIFY(!window.convertWidget()->isBusy());
        QVERIFY(boxes.seen.isEmpty());
        const QString output = window.convertWidget()->outputPath();
        QVERIFY(ffprobe(output).ok);
        if (answer == "Open Folder") {
            QCOMPARE(urls.urls.size(), 1);
            // Open Folder opens the output's folder and requests no burn.
            QCOMPARE(urls.urls.first().toLocalFile(), QFileInfo(output).absolutePath());
            QCOMPARE(burn.size(), 0);
        } else {
            QCOMPARE(burn.size(), 1);
            // A burn request carries the output's path.
            QCOMPARE(burn.first().first().toString(), output);
            QVERIFY(burningSeen);
        }
    }

    // A DVD batch offers the disc once, for its last output, after the summary of the whole batch.
    void dvdBatchOffersTheDiscForTheLastOutput()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        QTemporaryDir sources;
        // A copy that is added while valid and removed before Start, so the middle job fails.
        const QString gone = sources.filePath("gone.avi");
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), gone));
        // All three items are trimmed with start 0 and end 1000.
        addItem(tc::fixture("clip5.avi"), 0, 1000);
        addItem(gone, 0, 1000);
        addItem(tc::fixture("ntsc2997.mp4"), 0, 1000);
        QVERIFY(QFile::remove(gone));
        pickProfile(window, "DVD", "DVD");
        window.listWidget()->selectAll();

        Boxes boxes;
        QSignalSpy burn(window.convertWidget(), &VideoConvertWidget::burnRequested);
        int dialogs = 0;
        int boxesBeforeDialog = -1;
        // Counts completion dialogs and notes how many boxes had come when the dialog appeared;
        // every modal seen gets Burn DVD, and the burning dialog that follows is rejected.
        onNextModal([&](QWidget *dialog) {
            if (qobject_cast<ConvertCompletedDlg *>(dialog)) {
                ++dialogs;
                boxesBeforeDialog = boxes.seen.size();
            }
            onNextModal([](QWidget *burning) { qobject_cast<QDialog *>(burning)->reject(); });
            clickButton(dialog, "Burn DVD");
        });
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs, 1, JobTimeout);
        QTRY_VERIFY(!window.convertWidget()->isBusy());
        // The failed middle item is told in the one summary, which comes before the offer.
        QCOMPARE(boxesBeforeDialog, 1);
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.lastText().startsWith("2 of 3 files converted."), qPrintable(boxes.lastText()));
        QCOMPARE(burn.size(), 1);
        const QString last = burn.first().first().toString();
        // The offer is for the last item, written as MPEG-2 in an .mpg file.
        QCOMPARE(QFileInfo(last).fileName(), QString("ntsc2997.mpg"));
        QCOMPARE(ffprobe(last).videoCodec, QString("mpeg2video"));
        QCOMPARE(dialogs, 1);
    }

    // Several selected rows: each converts in list order; the broken middle one fails with its
    // reason while the others convert, and one summary names it.
    void batchOfSelectedRowsReportsOnce()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        QTemporaryDir sources;
        const QString gone = sources.filePath("gone.avi");
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), gone));
        prepareBatch(window, {tc::fixture("clip5.avi"), gone, tc::fixture("ntsc2997.mp4")});
        // The middle item's source is removed after it was added, so that job fails at run time.
        QVERIFY(QFile::remove(gone));

        Boxes boxes;
        QStringList positions;
        auto *position = window.convertWidget()->findChild<QLabel *>("positionLabel");
        // The position label's text is noted each time the queue moves to another item.
        connect(window.convertWidget()->batchQueue(), &BatchQueue::itemChanged, position,
                [&] { positions << position->text(); });
        startButton(window)->click();
        // Right after Start, the first row is converting and the third waits.
        QCOMPARE(statusOf(window, 0), QString("Converting 0%"));
        QCOMPARE(statusOf(window, 2), QString("Waiting"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        // The label showed the second item's place during the run.
        QVERIFY(positions.contains("2 of 3"));

        QCOMPARE(boxes.seen.first().icon, QMessageBox::Critical);
        const QString summary = boxes.lastText();
        // The summary starts with the count, then "Failed:" and the failed file's name before its
        // reason; the reason contains the full path.
        QVERIFY2(summary.startsWith("2 of 3 files converted.\nFailed:\ngone.avi: "), qPrintable(summary));
        QVERIFY2(summary.contains(gone), qPrintable(summary));
        QCOMPARE(statusOf(window, 0), QString("Done: clip5.mp4"));
        QCOMPARE(statusOf(window, 1), QString("Failed"));
        QCOMPARE(statusOf(window, 2), QString("Done: ntsc2997.mp4"));
        // The reason is the failed row's tool tip and what a screen reader reads beside its status.
        QVERIFY(statusOf(window, 1, Qt::ToolTipRole).contains("gone.avi"));
        QCOMPARE(statusOf(window, 1, Qt::AccessibleTextRole), QString("Failed"));
        QVERIFY(!statusOf(window, 1, Qt::AccessibleDescriptionRole).isEmpty());
        for (const char *name : {"clip5.mp4", "ntsc2997.mp4"})
            QVERIFY2(ffprobe(out.filePath(name)).videoCodec == "h264", name);

        // The context menu opens a finished row's folder, and offers nothing for the failed one.
        VideoListPopupMenu *menu = window.listPopupMenu();
        // aboutToShow is emitted without opening the menu, so the actions' enabled state is
        // computed for the selected row.
        window.listWidget()->selectOnlyRow(1);
        emit menu->aboutToShow();
        QVERIFY(!menu->action("Open Output Folder")->isEnabled());
        window.listWidget()->selectOnlyRow(2);
        emit menu->aboutToShow();
        QVERIFY(menu->action("Open Output Folder")->isEnabled());
        UrlCatcher urls;
        // The action opens the folder of the selected finished row, which is the batch folder.
        menu->action("Open Output Folder")->trigger();
        QCOMPARE(urls.urls.size(), 1);
        QCOMPARE(urls.urls.first().toLocalFile(), out.path());
    }

    // Convert All takes every item, selected or not; a new batch clears the old statuses.
    void convertAllTakesEveryItem()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window,
                     {tc::fixture("clip5.avi"), tc::fixture("tone.wav"), tc::fixture("ntsc2997.mp4")});
        // Only row 1 is selected, yet Convert All must take all three rows.
        window.listWidget()->selectOnlyRow(1);
        QAction *convertAll = window.videoMenuBar()->action("Convert All");
        QVERIFY(convertAll->isEnabled());
        QCOMPARE(convertAll->shortcut(), QKeySequence(Qt::Key_F5));

        Boxes boxes;
        convertAll->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 3 files converted."));
        for (int row = 0; row < 3; ++row)
            QVERIFY2(statusOf(window, row).startsWith("Done: "), qPrintable(statusOf(window, row)));
        QCOMPARE(ffprobe(out.filePath("clip5.mp4")).videoCodec, QString("h264"));
        QCOMPARE(ffprobe(out.filePath("tone.mp4")).audioCodec, QString("aac"));
        QCOMPARE(ffprobe(out.filePath("ntsc2997.mp4")).videoCodec, QString("h264"));

        // One row again: the single conversion's own box, and only that row's status changes.
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 2, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        QCOMPARE(statusOf(window, 1), QString("Done: tone(1).mp4"));
        // Row 0 keeps the status of the earlier batch.
        QCOMPARE(statusOf(window, 0), QString("Done: clip5.mp4"));
    }

    // Rename names the output: as typed, less the source's extension when kept, and never a
    // path out of the output folder. A merge is named in its field before Start.
    void outputsAreNamedAsTheUserSaid()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window, {tc::fixture("tone.wav"), tc::fixture("tone.wav"), tc::fixture("tone.wav"),
                              tc::fixture("tone.mp3")});
        VideoInfoManager *manager = VideoInfoManager::instance();
        // Expected names, row by row: "Beach day" stays as typed; "Sunset.WAV" loses the source's
        // extension whatever its case, giving "Sunset.mp4"; "../../escaped" has its slashes turned
        // to underscores, giving ".._.._escaped.mp4"; an empty name keeps the source's,
        // "tone.mp4".
        const QStringList names = {"Beach day", "Sunset.WAV", "../../escaped", ""};
        for (int row = 0; row < names.size(); ++row)
            manager->rename(row, names.at(row));
        Boxes boxes;
        window.videoMenuBar()->action("Convert All")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 4 files converted."));
        for (const char *file : {"Beach day.mp4", "Sunset.mp4", ".._.._escaped.mp4", "tone.mp4"})
            QVERIFY2(ffprobe(out.filePath(file)).ok, file);
        // Hidden files are listed too, so exactly four files means no other name was written in
        // the folder.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);

        // The merge's name field comes with the switch, says the first item's name, and is taken.
        QLineEdit *name = window.convertWidget()->mergeNameEdit();
        // The merge name field is hidden until the switch is on and carries an accessible name.
        QVERIFY(!name->isVisible());
        QVERIFY(!name->accessibleName().isEmpty());
        RunState::current()->setMerge(true);
        QVERIFY(name->isVisible());
        QCOMPARE(name->text(), QString("Beach day"));
        name->selectAll();
        // The typed name replaces the selected text; its slash becomes an underscore, giving
        // "Both_halves.mp4".
        QTest::keyClicks(name, "Both/halves");
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 2, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        QCOMPARE(window.convertWidget()->outputPath(), out.filePath("Both_halves.mp4"));
        QVERIFY(ffprobe(out.filePath("Both_halves.mp4")).ok);
        RunState::current()->setMerge(false);
        // Switching merge off hides the field again.
        QVERIFY(!name->isVisible());
    }

    // Convert All leaves the rows already done alone unless the user asks to convert them again;
    // the finished box offers their folder.
    void convertAllAsksBeforeConvertingAgain()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window, {tc::fixture("tone.wav"), tc::fixture("tone.mp3"), tc::fixture("clip5.avi")});
        window.listWidget()->selectOnlyRow(1);
        // answer is set before each step to the button the watch reports as pressed on the
        // following boxes.
        MessageBoxWatch boxes;
        // Open on the finished box opens the output folder, caught by UrlCatcher.
        boxes.answer = QMessageBox::Open;
        UrlCatcher urls;
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        // The single job's finished box offers Open, labelled "Open Folder", next to Ok.
        QCOMPARE(boxes.seen.last().buttons, QMessageBox::Open | QMessageBox::Ok);
        QCOMPARE(boxes.seen.last().buttonTexts.value(QMessageBox::Open), QString("Open Folder"));
        QCOMPARE(urls.urls.value(0).toLocalFile(), out.path());
        QCOMPARE(statusOf(window, 1), QString("Done: tone.mp4"));

        // "Skip Them": the two others convert, the done one is not touched.
        boxes.answer = QMessageBox::No;
        window.videoMenuBar()->action("Convert All")->trigger();
        // Three boxes by now: the first finished box, the question about the done row, and this
        // batch's summary.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 3, JobTimeout);
        QCOMPARE(boxes.seen.at(1).text, QString("1 item has been converted already. Convert it again?"));
        QCOMPARE(boxes.seen.at(1).buttonTexts.value(QMessageBox::No), QString("Skip Them"));
        QCOMPARE(boxes.seen.last().text, QString("Convert Finished. 2 files converted."));
        QCOMPARE(statusOf(window, 1), QString("Done: tone.mp4"));
        // Row 0 is written as "tone(1).mp4" because row 1 already wrote "tone.mp4"; with clip5.mp4
        // that makes three files.
        QCOMPARE(statusOf(window, 0), QString("Done: tone(1).mp4"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 3);

        // Every row done: Cancel converts nothing, "Convert Again" all of them.
        boxes.answer = QMessageBox::Cancel;
        window.videoMenuBar()->action("Convert All")->trigger();
        // Cancel ends it at the question at once: the count goes up by one and nothing runs.
        QCOMPARE(boxes.seen.size(), 4);
        QCOMPARE(boxes.seen.last().text, QString("3 items have been converted already. Convert them again?"));
        // When every row is done only Convert Again (Yes) and Cancel are offered.
        QCOMPARE(boxes.seen.last().buttons, QMessageBox::Yes | QMessageBox::Cancel);
        QVERIFY(!window.convertWidget()->isBusy());
        boxes.answer = QMessageBox::Yes;
        window.videoMenuBar()->action("Convert All")->trigger();
        // Two more boxes, the question and the summary; three more files make six.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 6, JobTimeout);
        QCOMPARE(boxes.seen.last().text, QString("Convert Finished. 3 files converted."));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 6);
    }

    // Rows that move while a batch runs change nothing about which files are converted: each
    // status lands on its own item's row, wherever that row went.
    void movedRowsKeepTheirJobs()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window,
                     {tc::fixture("clip5.avi"), tc::fixture("tone.wav"), tc::fixture("ntsc2997.mp4")});
        VideoInfoManager *manager = VideoInfoManager::instance();
        BatchQueue *queue = window.convertWidget()->batchQueue();
        bool moved = false;
        // Once the first item runs, the list is turned round: ntsc2997, tone, clip5.
        connect(queue, &BatchQueue::itemChanged, &window, [&] {
            if (moved || queue->startedCount() != 1)
                return;
            moved = true;
            // Traced from clip5, tone, ntsc2997: moveDown(0) gives tone, clip5, ntsc2997;
            // moveDown(1) gives tone, ntsc2997, clip5; moveUp(1) gives ntsc2997, tone, clip5.
            manager->moveDown(0);
            manager->moveDown(1);
            manager->moveUp(1);
        });
        Boxes boxes;
        window.videoMenuBar()->action("Convert All")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QVERIFY(moved);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 3 files converted."));
        // The moves took effect, and each status below is on its own item's new row.
        QCOMPARE(manager->filePath(0), tc::fixture("ntsc2997.mp4"));
        QCOMPARE(manager->filePath(2), tc::fixture("clip5.avi"));
        QCOMPARE(statusOf(window, 0), QString("Done: ntsc2997.mp4"));
        QCOMPARE(statusOf(window, 1), QString("Done: tone.mp4"));
        QCOMPARE(statusOf(window, 2), QString("Done: clip5.mp4"));
        QCOMPARE(ffprobe(out.filePath("clip5.mp4")).videoCodec, QString("h264"));
        QCOMPARE(ffprobe(out.filePath("tone.mp4")).audioCodec, QString("aac"));
        QCOMPARE(ffprobe(out.filePath("ntsc2997.mp4")).videoCodec, QString("h264"));
    }

    // Stop during the second item ends it and cancels the third, which never starts.
    void stopDuringTheSecondLeavesTheThirdUnstarted()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window,
                     {tc::fixture("clip5.avi"), tc::fixture("clip10.mp4"), tc::fixture("ntsc2997.mp4")});
        Boxes boxes;
        BatchQueue *queue = window.convertWidget()->batchQueue();
        bool pressed = false;
        // When the second item has started, Stop is pressed once; the click is queued so it does
        // not run inside the queue's own signal.
        connect(queue, &BatchQueue::itemChanged, startButton(window), [&] {
            if (queue->startedCount() == 2 && !pressed) {
                pressed = true;
                QTimer::singleShot(0, startButton(window), &QPushButton::click);
            }
        });
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        // One done, and the summary lists the items not converted because of the stop.
        QVERIFY2(boxes.lastText().startsWith("1 of 3 files converted.\nNot converted, stopped: 2"),
                 qPrintable(boxes.lastText()));
        QCOMPARE(statusOf(window, 0), QString("Done: clip5.mp4"));
        QCOMPARE(statusOf(window, 1), QString("Stopped"));
        QCOMPARE(statusOf(window, 2), QString("Stopped"));
        // The third item never wrote its output, and the button reads Start again.
        QVERIFY(!QFileInfo::exists(out.filePath("ntsc2997.mp4")));
        QCOMPARE(startButton(window)->text(), QString("Start Convert"));
    }

    // "Exit Program" waits for the last item of a batch, not the first.
    void exitProgramRunsAfterTheLastItem()
    {
        RunState::current()->setAfterConvertAction(AfterConvertExit);
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window, {tc::fixture("clip5.avi"), tc::fixture("ntsc2997.mp4")});
        Boxes boxes;
        // As in exitProgramEndsTheLoopAfterTheJob, the queued click runs inside exec() and the 99
        // fallback only ends a loop the program did not end.
        QTimer::singleShot(0, startButton(window), &QPushButton::click);
        QTimer::singleShot(JobTimeout, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), 0);
        RunState::current()->setAfterConvertAction(AfterConvertNothing);
        QVERIFY(boxes.seen.isEmpty());
        // Both items are done before the program ended the loop, and no box came.
        QCOMPARE(statusOf(window, 0), QString("Done: clip5.mp4"));
        QCOMPARE(statusOf(window, 1), QString("Done: ntsc2997.mp4"));
        QVERIFY(ffprobe(out.filePath("ntsc2997.mp4")).ok);
    }

    // With the merge switch on, Start merges the selected rows when there are several, and the
    // panel says beforehand how many and how long.
    void mergeTakesTheSelectedRows()
    {
        BatchFolder out;
        MainWindow window;
        window.show();
        prepareBatch(window,
                     {tc::fixture("clip5.avi"), tc::fixture("clip10.mp4"), tc::fixture("ntsc2997.mp4")});
        RunState::current()->setMerge(true);
        auto *position = window.convertWidget()->findChild<QLabel *>("positionLabel");
        // With all three rows selected the label counts them and their total length.
        QCOMPARE(position->text(), QString("Merge: 3 items, 00:00:18"));
        window.listWidget()->clearSelection();
        // After clearing, one row is selected again; a single selected row still shows all three
        // items.
        window.listWidget()->selectionModel()->select(window.listWidget()->model()->index(0, 0),
                                                      QItemSelectionModel::Select |
                                                          QItemSelectionModel::Rows);
        QCOMPARE(position->text(), QString("Merge: 3 items, 00:00:18"));
        window.listWidget()->selectionModel()->select(window.listWidget()->model()->index(2, 0),
                                                      QItemSelectionModel::Select |
                                                          QItemSelectionModel::Rows);
        // Rows 0 and 2 give two items of 8 s together, the length the merged output must have.
        QCOMPARE(position->text(), QString("Merge: 2 items, 00:00:08"));

        Boxes boxes;
        startButton(window)->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.lastText(), QString("Convert Finished. 1 file converted."));
        const ProbeResult probe = ffprobe(window.convertWidget()->outputPath());
        QVERIFY2(qAbs(probe.duration - 8.0) < 1.0, qPrintable(QString::number(probe.duration)));
    }

    // Linux has no iTunes: its button is not shown, for any profile, nor reached by Tab.
    void noItunesButtonWhereItCannotWork()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The button exists in the panel but is hidden.
        auto *itunes = window.convertWidget()->findChild<QPushButton *>("itunesButton");
        QVERIFY(itunes);
        QVERIFY(!itunes->isVisible());
        const QList<VideoProfileFormatUserConfig> apple =
            VideoProfileUserConfig::instance()->profiles(QStringLiteral("Apple"), false);
        QVERIFY(!apple.isEmpty());
        const VideoProfileFormatUserConfig kept = RunState::current()->currentProfile();
        // Hidden also with an Apple profile current; the profile kept before is set back
        // afterwards.
        RunState::current()->setCurrentProfile(apple.first());
        QVERIFY(!itunes->isVisible());
        RunState::current()->setCurrentProfile(kept);
    }

    void outputFieldFollowsStoreAndOpenShowsRealFolder()
    {
        // The window is not shown; the field still follows the store.
        MainWindow window;
        auto *field = window.convertWidget()->findChild<QLineEdit *>("outputEdit");
        QTemporaryDir other;
        // A change to the store after the window was built shows in the field.
        VideoUserConfig::instance()->setConvertOutputDirectory(other.path());
        QCOMPARE(field->text(), other.path());

        // A folder that does not exist is not where files go: Open shows the one they go to.
        field->setText(other.path() + "/missing");
        UrlCatcher urls;
        window.convertWidget()->openButton()->click();
        QCOMPARE(urls.urls.size(), 1);
        // Open shows the store's folder, which exists, not the field's missing path.
        QCOMPARE(urls.urls.first().toLocalFile(), VideoUserConfig::instance()->convertOutputDirectory());
        QVERIFY(QFileInfo(urls.urls.first().toLocalFile()).isDir());
    }
};

TC_TEST_MAIN(TestConvertPanel)
#include "tst_convertpanel.moc"
