/*
 * Drives the burning dialog, its progress dialog and the main window's ways of opening them, all
 * in one process, with message boxes and file dialogs answered by installed handlers instead of a
 * user. init records every message box request in m_boxes and, when a Success box appears, queues
 * a click on the visible progress dialog's OK button so a modal run can return; cleanup removes
 * that handler. Modal dialogs are inspected and closed from zero-delay timers, which fire once the
 * dialog's own event loop is running. burningDialogRuns sets up a recording tool named xorriso,
 * whose recorded arguments show the speed handed to the writer.
 */
#include "Widgets/commands.h"
#include "Widgets/mainwindow.h"
#include "Widgets/videoconvertwidget.h"
#include "burn/burningdialog.h"
#include "burn/burningprogressdlg.h"
#include "burn/burnthread.h"
#include "config/videouserconfig.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"

#include "recordingtool.h"
#include "testenvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Two minutes, in milliseconds, for a real burn in progressRunsToSuccess to end.
constexpr int BurnTimeout = 120000;

// Returns null when the dialog has no progress bar with that object name.
QProgressBar *bar(QWidget *dialog, const char *name)
{
    return dialog->findChild<QProgressBar *>(QLatin1String(name));
}

// Clicks OK on each visible progress dialog among the top-level widgets; it is queued on a
// zero-delay timer so the click lands after the message box handler has returned.
void clickVisibleProgressOk()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *progress = qobject_cast<BurningProgressDlg *>(widget);
        if (progress && progress->isVisible())
            progress->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    }
}

} // namespace

class TestBurnDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsAreNamed();
    void progressRunsToSuccess();
    void burningDialogRuns_data();
    void burningDialogRuns();
    void mainWindowOpensBurningDialog();
    void burnDvdFromTheToolsMenu();
    void startRefusesWithoutADvdFile();

private:
    // Every message box request seen in the current test function, in order; init clears it.
    QList<AppMessageBox::Request> m_boxes;
};

void TestBurnDialogs::init()
{
    m_boxes.clear();
    AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
        m_boxes << request;
        // Only a Success box queues the OK click; Error and Warning boxes just answer Ok.
        if (request.title == QLatin1String("Success"))
            QTimer::singleShot(0, &clickVisibleProgressOk);
        return QMessageBox::Ok;
    });
}

void TestBurnDialogs::cleanup()
{
    // Resets the handler set by init or by a test, because those lambdas capture this.
    AppMessageBox::setHandler({});
}

void TestBurnDialogs::controlsAreNamed()
{
    BurningDialog burning;
    BurningProgressDlg progress;
    // Every button, line edit, combo box and progress bar in both dialogs must have an accessible
    // name; a failure reports the control's class name.
    for (QWidget *dialog : std::initializer_list<QWidget *>{&burning, &progress}) {
        for (QWidget *control : dialog->findChildren<QWidget *>()) {
            if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
                qobject_cast<QComboBox *>(control) || qobject_cast<QProgressBar *>(control))
                QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        }
    }
    QCOMPARE(burning.findChild<QLineEdit *>(QStringLiteral("diskLabel"))->text(),
             QStringLiteral("DISC(Video_DVD)"));
    // Any converted DVD file may be chosen, typed or browsed for.
    QVERIFY(burning.findChild<QLineEdit *>(QStringLiteral("filepath"))->isEnabled());
    QVERIFY(!burning.findChild<QLineEdit *>(QStringLiteral("filepath"))->isReadOnly());
    // targetFor leaves a device path and an argument starting with '-' unchanged, and prefixes a
    // file path with 'stdio:', keeping its spaces.
    QCOMPARE(BurnThread::targetFor(QStringLiteral("/dev/sr0")), QStringLiteral("/dev/sr0"));
    QCOMPARE(BurnThread::targetFor(QStringLiteral("/tmp/a b.iso")), QStringLiteral("stdio:/tmp/a b.iso"));
    QCOMPARE(BurnThread::targetFor(QStringLiteral("-x")), QStringLiteral("-x"));
}

void TestBurnDialogs::progressRunsToSuccess()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString image = work.path() + QStringLiteral("/disc.iso");
    // OK is clicked by the test itself here, after looking at the finished dialog.
    AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
    BurningProgressDlg dialog;
    dialog.show();
    // The target is already in 'stdio:' form, as targetFor makes it for an image file.
    dialog.begin(tc::fixture(QStringLiteral("pal3.mpg")), QStringLiteral("stdio:") + image, 1,
                 QStringLiteral("DISC(Video_DVD)"));
    QCOMPARE(bar(&dialog, "progressCreateISO")->value(), 0);
    QCOMPARE(bar(&dialog, "progressBurnDisc")->value(), 0);
    // Neither Escape nor OK ends a running burn.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    // Both keys were ignored: the dialog is still shown and the burn still runs.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.isBurning());

    // Keeps processing events until the burn ends or BurnTimeout passes.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBurning(), BurnTimeout);
    // Exactly one box, Success, and both bars at 100, all before the dialog is closed.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Success"));
    QCOMPARE(bar(&dialog, "progressCreateISO")->value(), 100);
    QCOMPARE(bar(&dialog, "progressBurnDisc")->value(), 100);
    QVERIFY(dialog.isVisible());
    QVERIFY(QFileInfo(image).size() > 0);
    // With the burn over, OK now closes the dialog as accepted.
    dialog.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestBurnDialogs::burningDialogRuns_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text"); // how it starts
    QTest::newRow("success at 4x, OK closes")
        << "ntsc3.mpg"
        << "4"
        << "Success" << int(QMessageBox::Information) << "Burn successful.";
    // The writer's reason follows on a second line.
    QTest::newRow("failure closes both, and says why")
        << "clip10.mp4"
        << "1"
        << "Error" << int(QMessageBox::Critical) << "burn Failed\nvideo is h264, not MPEG-2";
    // 'huge' is not a fixture name; burningDialogRuns builds that file itself.
    QTest::newRow("no room in the temporary folder: refused, nothing starts")
        << "huge"
        << "1"
        << "Error" << int(QMessageBox::Warning) << "The temporary folder ";
}

void TestBurnDialogs::burningDialogRuns()
{
    QFETCH(QString, fixture);
    QFETCH(QString, speed);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The image name holds a space and a non-ASCII letter to test how the target path is passed
    // on.
    const QString image = work.path() + QStringLiteral("/disc \u00fc.iso");
    const QString temp = work.path() + QStringLiteral("/temp");
    QVERIFY(QDir().mkpath(temp));
    // Points the temporary folder at an empty folder inside work, so the last check can see that
    // it is empty again.
    VideoUserConfig::instance()->setTempFolder(temp);
    const tc::RecordingTool writer(work.path(), QStringLiteral("xorriso"));
    QString source = tc::fixture(fixture);
    if (fixture == QLatin1String("huge")) {
        // A sparse file larger than half of the disk the temporary folder is on.
        source = work.path() + QStringLiteral("/huge.mpg");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // For example, with 10 GiB free under temp the file is 5 GiB plus 1 MiB.
        QVERIFY(file.resize(QStorageInfo(temp).bytesAvailable() / 2 + 1024 * 1024));
    }

    BurningDialog dialog;
    dialog.setFilePath(source);
    dialog.show();
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("filepath"))->text(), source);
    // An image path typed into the drive box makes the burn write that file.
    dialog.findChild<QComboBox *>(QStringLiteral("cbDriver"))->setEditText(image);
    auto *speeds = dialog.findChild<QComboBox *>(QStringLiteral("cbspeed"));
    // Speed items carry their multiplier as item data, so "4" selects the 4x entry.
    speeds->setCurrentIndex(speeds->findData(speed.toInt()));
    // Start returns once the progress dialog has closed.
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, title);
    QCOMPARE(int(m_boxes.first().icon), icon);
    QVERIFY2(m_boxes.first().text.startsWith(text), qPrintable(m_boxes.first().text));
    // Only the refused huge case leaves the burning dialog open; success and failure both close
    // it.
    QCOMPARE(dialog.isVisible(), fixture == QLatin1String("huge"));
    // The image exists only after a successful burn.
    QCOMPARE(QFileInfo::exists(image), title == QLatin1String("Success"));
    if (title == QLatin1String("Success"))
        QVERIFY2(writer.arguments().contains(QStringLiteral("speed=") + speed),
                 qPrintable(writer.arguments().join(' ')));
    // The DVD folder and the image were made in the temporary folder, and are gone.
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Tools > Burn DVD... works at any time, the list empty: it offers the last DVD file converted,
// speeds in DVD units, a Browse for the file and one for an image file to write instead of a disc.
void TestBurnDialogs::burnDvdFromTheToolsMenu()
{
    const QString last = tc::fixture(QStringLiteral("pal3.mpg"));
    // The recorded last DVD file becomes the dialog's default file.
    VideoUserConfig::instance()->setLastDvdFile(last);
    MainWindow window;
    // The command must be enabled with no files in the list and must appear in the Tools menu.
    QAction *burn = window.commands()->action(Commands::Id::BurnDvd);
    QVERIFY(burn->isEnabled());
    QCOMPARE(burn->text(), QStringLiteral("Burn DVD..."));
    const QList<QMenu *> menus = window.findChildren<QMenu *>();
    QVERIFY(std::any_of(menus.cbegin(), menus.cend(), [burn](const QMenu *menu) {
        return menu->title() == QLatin1String("Tools") && menu->actions().contains(burn);
    }));

    QStringList shown;
    QList<AppFileDialog::Request> asked;
    // A save request gets a path with no extension and an open request another video; the expected
    // results show '.iso' added to the saved name.
    AppFileDialog::setHandler([&asked](const AppFileDialog::Request &request) {
        asked << request;
        return QStringList{request.kind == AppFileDialog::Kind::SaveFile
                               ? QStringLiteral("/discs/holiday")
                               : QStringLiteral("/videos/other.mpg")};
    });
    // Runs once the dialog opened by trigger is in its event loop; records the title, the file,
    // the first and current speed texts and the DVD unit label, then uses both Browse buttons and
    // Close.
    QTimer::singleShot(0, [&shown] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<BurningDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filepath"));
            auto *drive = dialog->findChild<QComboBox *>(QStringLiteral("cbDriver"));
            auto *speeds = dialog->findChild<QComboBox *>(QStringLiteral("cbspeed"));
            shown << dialog->windowTitle() << file->text() << speeds->itemText(0) << speeds->currentText();
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->text().startsWith(QLatin1String("(DVD")))
                    shown << label->text();
            dialog->findChild<QPushButton *>(QStringLiteral("btnBrowseImage"))->click();
            shown << drive->currentText();
            dialog->findChild<QPushButton *>(QStringLiteral("btnBrowseFile"))->click();
            shown << file->text();
            dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
        }
    });
    burn->trigger();
    AppFileDialog::setHandler({});
    // 1x is 1,385 kB/s, written as the user's language writes numbers.
    const QLocale locale;
    // 1x is 1385 kB/s and 4x is 4 × 1385 = 5540 kB/s; the fourth entry shows that 4x is the speed
    // selected at the start.
    QCOMPARE(shown, (QStringList{"Burn DVD", last, "1x (" + locale.toString(1385) + " kB/s)",
                                 "4x (" + locale.toString(5540) + " kB/s)",
                                 "(DVD 1x = " + locale.toString(1385) + " kB/s)", "/discs/holiday.iso",
                                 "/videos/other.mpg"}));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).kind, AppFileDialog::Kind::SaveFile);
    QCOMPARE(asked.at(1).kind, AppFileDialog::Kind::OpenFile);
    // The open dialog starts in the folder of the last DVD file.
    QCOMPARE(asked.at(1).directory, QFileInfo(last).absolutePath());
}

// Starting without a file, or with one that is gone, says so and burns nothing.
void TestBurnDialogs::startRefusesWithoutADvdFile()
{
    // With no last DVD file recorded, a new dialog starts with an empty file path.
    VideoUserConfig::instance()->setLastDvdFile(QString());
    BurningDialog dialog;
    QCOMPARE(dialog.filePath(), QString());
    dialog.findChild<QComboBox *>(QStringLiteral("cbDriver"))->setEditText(QStringLiteral("/tmp/disc.iso"));
    // The first Start has no file and the second a path that does not exist; each one must give
    // exactly one box.
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    dialog.setFilePath(QStringLiteral("/videos/gone.mpg"));
    dialog.findChild<QPushButton *>(QStringLiteral("btnStart"))->click();
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(0).text, QStringLiteral("Please choose a file converted with the DVD profile."));
    QCOMPARE(m_boxes.at(1).text, QStringLiteral("The DVD file /videos/gone.mpg does not exist."));
}

void TestBurnDialogs::mainWindowOpensBurningDialog()
{
    MainWindow window;
    QString shownPath;
    // Reads the path shown by the modal dialog, then closes it so that the emit below can return.
    QTimer::singleShot(0, [&shownPath] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<BurningDialog *>(widget);
            if (dialog && dialog->isVisible()) {
                shownPath = dialog->findChild<QLineEdit *>(QStringLiteral("filepath"))->text();
                dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
            }
        }
    });
    // Returns once the dialog has been closed.
    emit window.findChild<VideoConvertWidget *>()->burnRequested(QStringLiteral("/videos/a b.mpg"));
    QCOMPARE(shownPath, QStringLiteral("/videos/a b.mpg"));
}

TC_TEST_MAIN(TestBurnDialogs)
#include "tst_burndialogs.moc"
