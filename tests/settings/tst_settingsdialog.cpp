/*
 * Drives the settings and about dialogs without a user, through their named child widgets, and
 * checks what reaches the persistent store, the message boxes, the folder choosers and the URL
 * openers. Boxes and Chooser replace the AppMessageBox and AppFileDialog handlers for as long as
 * they live, so no modal window blocks a test. UrlCatcher stands in as the QDesktopServices
 * handler for one scheme at a time. init empties the store before every test and every data row,
 * and makes a software encoder the only hardware candidate, so each test starts from defaults with
 * GPU encoding on offer. Stored values are read back through a separate QSettings object, so
 * assertions see what the dialogs wrote rather than what their widgets show.
 */
#include "Widgets/browselineedit.h"
#include "app/languages.h"
#include "config/videouserconfig.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/settingsdialog.h"
#include "engine/hardwareencodercheck.h"
#include "mediaengine/hardwareencoders.h"
#include "platform/helplinks.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// Records each message box request instead of showing it and answers every one with Ok. The
// handler captures this, so an instance must outlive each dialog call that may raise a box. The
// destructor resets the handler so it never points at a destroyed instance.
struct Boxes
{
    // Kept in the order the boxes were raised; tests count these to show that a notice appeared
    // once, or not at all.
    QList<AppMessageBox::Request> seen;
    Boxes()
    {
        AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
            seen << request;
            return QMessageBox::Ok;
        });
    }
    ~Boxes() { AppMessageBox::setHandler({}); }
    // Flattens each request to "title|text", so a box with an empty title reads "|text", which is
    // the form the restart notice checks expect.
    QStringList texts() const
    {
        QStringList list;
        for (const AppMessageBox::Request &request : seen)
            list << request.title + "|" + request.text;
        return list;
    }
};

// Answers every folder chooser with `folder` and remembers where it started.
struct Chooser
{
    QString folder;
    // Each request keeps its kind and starting directory, which the tests inspect after the click.
    QList<AppFileDialog::Request> seen;
    explicit Chooser(const QString &answer) : folder(answer)
    {
        // An empty answer returns an empty list, which the dialog takes as a cancelled chooser
        // (see cancelledChooserKeepsField).
        AppFileDialog::setHandler([this](const AppFileDialog::Request &request) {
            seen << request;
            return folder.isEmpty() ? QStringList() : QStringList{folder};
        });
    }
    ~Chooser() { AppFileDialog::setHandler({}); }
};

// Receives the URLs QDesktopServices would otherwise pass to the desktop. It is registered by
// scheme with the slot name "open", so open must stay a slot for that string lookup to find it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// What the store holds on disk, read through a settings object of its own.
QVariant stored(const QString &key)
{
    // Uses the same format, scope and names that init clears, and builds a new object for each
    // read, separate from any settings object the code under test holds.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tarvane Software", "Tarvane Corvalis");
    return settings.value(key);
}

// Looks up a dialog child by object name. On a miss it warns with the name and returns null;
// callers dereference the result at once, so a renamed widget shows up as this warning followed by
// a crash.
template <typename T> T *child(QWidget &dialog, const QString &name)
{
    T *widget = dialog.findChild<T *>(name);
    if (!widget)
        qWarning("no child %s", qPrintable(name));
    return widget;
}

void click(QWidget &dialog, const QString &button)
{
    // QAbstractButton::click emits clicked before it returns, so the assertions after a click see
    // what the button's directly connected slots did.
    child<QPushButton>(dialog, button)->click();
}

QStringList shippedLanguages()
{
    // Languages found beside the test binary; languageChangeShowsRestartNoticeOnce expects exactly
    // de and en here, so it depends on what the build installs there.
    return availableLanguagesIn(tc::binDir());
}

QString documents()
{
    // init creates this folder before every test, so it exists even on a fresh test account.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
} // namespace

// Each private slot is a test, run in declaration order with init before it; a slot ending in
// _data feeds its namesake one row at a time, and init runs again before each row.
class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Clears every stored key so that no test sees values another test wrote through the
        // dialogs or through VideoUserConfig.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tarvane Software", "Tarvane Corvalis")
            .clear();
        QDir().mkpath(documents());
        // A software stand-in for a hardware encoder, found before any dialog asks: GPU encoding
        // is offered, whatever this computer has.
        HardwareEncoders::setCandidates({{"h264", "libx264rgb", "", 0}});
        // probe must succeed here, or every test that expects the GPU box to be offered would fail
        // for a reason that has nothing to do with it.
        QVERIFY(HardwareEncoders::probe());
    }

    // GPU encoding is offered once a trial encode found a hardware encoder, never before.
    void gpuOfferedOnlyWithAWorkingEncoder_data()
    {
        // The rows differ only in the candidate's encoder name: one software encoder, and one
        // hardware name that the test expects to fail its trial encode on the test machine.
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<bool>("found");
        QTest::newRow("one works") << "libx264rgb" << true;
        QTest::newRow("none works") << "h264_v4l2m2m" << false;
    }

    void gpuOfferedOnlyWithAWorkingEncoder()
    {
        QFETCH(QString, encoder);
        QFETCH(bool, found);
        // Replaces the candidates init probed, so the dialog's check runs against this row's
        // encoder alone.
        HardwareEncoders::setCandidates({{"h264", encoder.toStdString(), "", 0}});
        // Stores the wish for GPU use first, so the checked state after the check shows that the
        // dialog keeps the stored choice only when an encoder was found.
        VideoUserConfig::instance()->setUseGpu(true);
        SettingsDialog dialog(nullptr, shippedLanguages());
        auto *box = child<QCheckBox>(dialog, "chkUseGPU");
        // The answer comes from another thread; meanwhile the box waits.
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->toolTip(), QString("Looking for a hardware encoder..."));
        // Waits on the check's own state for up to a minute, since a trial encode can be slow; the
        // polling macro also processes events, which lets a result sent from the other thread
        // reach the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(HardwareEncoderCheck::instance()->state() != HardwareEncoderCheck::Running,
                                 60000);
        // A found encoder both enables the box and restores the stored choice; when none is found
        // the box stays disabled and unchecked, and the tooltip says why.
        QCOMPARE(box->isEnabled(), found);
        QCOMPARE(box->isChecked(), found);
        QCOMPARE(box->toolTip(),
                 found ? QString() : QString("No hardware encoder was found on this computer."));
    }

    void folderCheckKeepsDialogOpen_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // A path under the temp folder that no row creates. The empty rows show that a blank field
        // counts as missing too.
        const QString missing = QDir::tempPath() + "/no such folder";
        QTest::newRow("output missing")
            << "editOutputFolder" << missing << "Convert Output Directory not exist.";
        QTest::newRow("output empty") << "editOutputFolder"
                                      << ""
                                      << "Convert Output Directory not exist.";
        QTest::newRow("snapshot missing")
            << "editSnapshotFolder" << missing << "Snapshot Directory not exist.";
        QTest::newRow("snapshot empty") << "editSnapshotFolder"
                                        << ""
                                        << "Snapshot Directory not exist.";
        QTest::newRow("download missing")
            << "editDownloadFolder" << missing << "Download Directory not exist.";
        QTest::newRow("temp missing") << "editTempDirectory" << missing << "Temp Directory not exist.";
        QTest::newRow("temp empty") << "editTempDirectory"
                                    << ""
                                    << "Temp Directory not exist.";
    }

    void folderCheckKeepsDialogOpen()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Boxes boxes;
        SettingsDialog dialog(nullptr, shippedLanguages());
        dialog.show();
        // Moves to the second tab and ticks GPU use there, so the checks below can show that a
        // failed folder check drops a change made on a tab other than the faulty one.
        child<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(1);
        child<QCheckBox>(dialog, "chkUseGPU")->setChecked(true);
        child<BrowseLineEdit>(dialog, field)->setText(value);

        // OK runs the folder check before anything is stored; one bad field must raise exactly one
        // box, titled Error.
        click(dialog, "btnOK");
        QCOMPARE(boxes.texts(), QStringList{"Error|" + message});
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that has not yet closed, so this together with
        // isVisible shows that OK did not accept.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The user is taken to the field at fault, and nothing of either tab is stored.
        QCOMPARE(child<QTabWidget>(dialog, "tabWidget")->currentIndex(), 0);
        QVERIFY(!stored("UseGpu").isValid());
        QVERIFY(!stored("ConvertOutputFolder").isValid());
    }

    void applyAndOkStoreBothTabs_data()
    {
        // Each button is tried from each tab, to show that what gets stored does not depend on
        // which tab is showing.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Apply on General") << "btnApply" << 0 << false;
        QTest::newRow("Apply on Processing") << "btnApply" << 1 << false;
        QTest::newRow("OK on General") << "btnOK" << 0 << true;
        QTest::newRow("OK on Processing") << "btnOK" << 1 << true;
    }

    void applyAndOkStoreBothTabs()
    {
        QFETCH(QString, button);
        QFETCH(int, tab);
        QFETCH(bool, closes);
        // Four real folders under a temporary directory, so the folder check passes; they are
        // deleted when the test ends.
        QTemporaryDir folders;
        const QStringList names{"out", "snap", "down", "temp"};
        for (const QString &name : names)
            QVERIFY(QDir(folders.path()).mkpath(name));

        Boxes boxes;
        SettingsDialog dialog(nullptr, shippedLanguages());
        dialog.show();
        const QStringList browse{"btnBrowserOutputFolder", "btnBrowseSnapshotFolder",
                                 "btnBrowseDownloadFolder", "btnBrowseTempDirectory"};
        // Each browse button gets its own Chooser, alive only for that click and answering with
        // the matching folder. The loop pairs browse[i] with names[i], so the two lists must stay
        // in the same order.
        for (int i = 0; i < browse.size(); ++i) {
            Chooser chooser(folders.path() + "/" + names[i]);
            click(dialog, browse[i]);
            QCOMPARE(chooser.seen.size(), 1);
            // Every browse button asks for a folder, not a file.
            QCOMPARE(chooser.seen.first().kind, AppFileDialog::Kind::Folder);
        }
        child<QComboBox>(dialog, "cbSnapshotFormat")->setCurrentText("bmp");
        auto *language = child<QComboBox>(dialog, "cbLanguage");
        // Items carry language codes as data. If de were missing, findData would return -1, which
        // clears the selection and fails the stored check below.
        language->setCurrentIndex(language->findData("de"));
        auto *cores = child<QComboBox>(dialog, "cbCpuCoreNumber");
        // The last entry, checked below against the last of VideoUserConfig::cpuCoreNumbers, so
        // the combo is expected to list the counts in that order.
        cores->setCurrentIndex(cores->count() - 1);
        child<QCheckBox>(dialog, "chkUseGPU")->setChecked(true);
        // Browsing alone stores nothing.
        QVERIFY(!stored("ConvertOutputFolder").isValid());

        child<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(tab);
        click(dialog, button);
        QCOMPARE(dialog.isVisible(), !closes);
        if (closes)
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Changing the language raises the restart notice exactly once, with an empty title, and
        // no other box may appear.
        QCOMPARE(boxes.texts(), QStringList{"|Please restart application to apply settings."});
        QCOMPARE(stored("ConvertOutputFolder").toString(), folders.path() + "/out");
        QCOMPARE(stored("SnapShotDir").toString(), folders.path() + "/snap");
        QCOMPARE(stored("VideoDownloadFolder").toString(), folders.path() + "/down");
        QCOMPARE(stored("TempFolder").toString(), folders.path() + "/temp");
        QCOMPARE(stored("SnapShotFormat").toString(), QString("bmp"));
        QCOMPARE(stored("language").toString(), QString("de"));
        QCOMPARE(stored("CpuCoreNumber").toInt(), VideoUserConfig::cpuCoreNumbers().last());
        QCOMPARE(stored("UseGpu").toBool(), true);
    }

    void cancelledChooserKeepsField()
    {
        SettingsDialog dialog;
        auto *edit = child<BrowseLineEdit>(dialog, "editOutputFolder");
        const QString before = edit->text();
        // An empty answer stands for a cancelled chooser.
        Chooser chooser({});
        click(dialog, "btnBrowserOutputFolder");
        // The chooser opens where the field points, and cancelling leaves the field unchanged.
        QCOMPARE(chooser.seen.first().directory, before);
        QCOMPARE(edit->text(), before);
    }

    void languageChangeShowsRestartNoticeOnce()
    {
        Boxes boxes;
        SettingsDialog dialog(nullptr, shippedLanguages());
        auto *language = child<QComboBox>(dialog, "cbLanguage");
        QStringList codes;
        for (int i = 0; i < language->count(); ++i)
            codes << language->itemData(i).toString();
        codes.sort();
        // Sorted, because only which codes the combo offers is checked, not their order.
        QCOMPARE(codes, (QStringList{"de", "en"}));
        QCOMPARE(language->currentData().toString(), QString("en"));
        // Items show a native language name and keep the code as item data.
        QCOMPARE(language->itemText(language->findData("de")), QString("Deutsch (Deutschland)"));

        language->setCurrentIndex(language->findData("de"));
        click(dialog, "btnApply");
        // A second Apply with the same language must not repeat the notice, since the language it
        // would store is already stored.
        click(dialog, "btnApply");
        QCOMPARE(boxes.texts(), QStringList{"|Please restart application to apply settings."});
        // And back to English without Reset Default.
        language->setCurrentIndex(language->findData("en"));
        click(dialog, "btnOK");
        QCOMPARE(stored("language").toString(), QString("en"));
        // Switching back to en raises a second notice because the stored language changed again,
        // so two boxes in all.
        QCOMPARE(boxes.seen.size(), 2);
    }

    void unmatchedStoredValuesStayStored()
    {
        // Stores values that the dialog's lists are not built from; the dialog gets only de and en
        // as languages, so fr cannot come from that list.
        VideoUserConfig::instance()->setLanguage("fr");
        VideoUserConfig::instance()->setCpuCoreNumber(999);
        VideoUserConfig::instance()->setSoundLanguage("eo");
        Boxes boxes;
        SettingsDialog dialog(nullptr, {"de", "en"});
        // The dialog shows each stored value it has no item for as a selectable item instead of
        // falling back to a default, so the item data reads back unchanged.
        QCOMPARE(child<QComboBox>(dialog, "cbLanguage")->currentData().toString(), QString("fr"));
        QCOMPARE(child<QComboBox>(dialog, "cbCpuCoreNumber")->currentData().toInt(), 999);
        QCOMPARE(child<QComboBox>(dialog, "cbSoundLanguage")->currentData().toString(), QString("eo"));
        // Apply with nothing changed raises no restart notice and writes the same values back.
        click(dialog, "btnApply");
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(stored("language").toString(), QString("fr"));
        QCOMPARE(stored("CpuCoreNumber").toInt(), 999);
        QCOMPARE(stored("soundLanguage").toString(), QString("eo"));
    }

    // The sound language follows the program's until one is chosen, and again once "Program
    // language" is chosen back.
    void soundLanguageFollowsTheProgramUntilChosen()
    {
        VideoUserConfig *config = VideoUserConfig::instance();
        config->setLanguage("de");
        {
            SettingsDialog dialog(nullptr, shippedLanguages());
            auto *sound = child<QComboBox>(dialog, "cbSoundLanguage");
            // Index 0 is the Program language entry. With no choice stored, the effective sound
            // language is the program's own, here de.
            QCOMPARE(sound->currentIndex(), 0);
            QCOMPARE(sound->currentText(), QString("Program language"));
            QCOMPARE(sound->accessibleName(), QString("Sound language:"));
            QCOMPARE(sound->accessibleDescription(),
                     QString("For outputs with one sound track, when the source marks none as default."));
            QCOMPARE(config->soundLanguage(), QString("de"));

            // The dialog lives in this inner block, so it is destroyed before the second one is
            // built from the stored values.
            sound->setCurrentIndex(sound->findData("en"));
            QCOMPARE(sound->currentText(), QString("English"));
            click(dialog, "btnOK");
        }
        QCOMPARE(stored("soundLanguage").toString(), QString("en"));
        QCOMPARE(config->soundLanguage(), QString("en"));

        SettingsDialog dialog(nullptr, shippedLanguages());
        auto *sound = child<QComboBox>(dialog, "cbSoundLanguage");
        QCOMPARE(sound->currentData().toString(), QString("en"));
        // Choosing index 0 again clears the stored choice instead of storing de, so a later change
        // of program language is followed once more.
        sound->setCurrentIndex(0);
        click(dialog, "btnApply");
        // soundLanguageChoice is what was chosen, empty meaning none, while soundLanguage is the
        // effective value that falls back to the program language.
        QVERIFY(config->soundLanguageChoice().isEmpty());
        QCOMPARE(config->soundLanguage(), QString("de"));
        // Reset Default goes back to following the program without storing.
        sound->setCurrentIndex(sound->findData("ja"));
        click(dialog, "btnResetDefault");
        QCOMPARE(sound->currentIndex(), 0);
        // Cancel after Reset Default stores nothing, so the choice the Apply above cleared stays
        // cleared.
        click(dialog, "btnCancel");
        QVERIFY(config->soundLanguageChoice().isEmpty());
    }

    void resetDefaultRefillsWithoutStoring()
    {
        QTemporaryDir folder;
        VideoUserConfig *config = VideoUserConfig::instance();
        // Moves every setting off its default first, so each refilled field below shows that Reset
        // Default changed it.
        config->setConvertOutputDirectory(folder.path());
        QVERIFY(config->setSnapshotDirectory(folder.path()));
        config->setVideoDownloadFolder(folder.path());
        config->setTempFolder(folder.path());
        config->setSnapshotFormat("bmp");
        config->setLanguage("de");
        config->setCpuCoreNumber(2);
        config->setUseGpu(true);
        // A snapshot of every stored key, taken before the dialog opens, to compare against after
        // Cancel.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tarvane Software",
                           "Tarvane Corvalis");
        QMap<QString, QVariant> before;
        for (const QString &key : settings.allKeys())
            before[key] = settings.value(key);

        SettingsDialog dialog(nullptr, shippedLanguages());
        click(dialog, "btnResetDefault");
        // The desktop's own folders.
        QCOMPARE(child<BrowseLineEdit>(dialog, "editOutputFolder")->text(), QDir::homePath() + "/Videos");
        QCOMPARE(child<BrowseLineEdit>(dialog, "editSnapshotFolder")->text(), QDir::homePath() + "/Pictures");
        QCOMPARE(child<BrowseLineEdit>(dialog, "editDownloadFolder")->text(),
                 QDir::homePath() + "/Downloads");
        QCOMPARE(child<BrowseLineEdit>(dialog, "editTempDirectory")->text(), QDir::tempPath());
        QCOMPARE(child<QComboBox>(dialog, "cbSnapshotFormat")->currentText(), QString("jpg"));
        QCOMPARE(child<QComboBox>(dialog, "cbLanguage")->currentData().toString(), QString("en"));
        // The default core count is the machine's ideal thread count, with qMax keeping it at 1 or
        // more.
        QCOMPARE(child<QComboBox>(dialog, "cbCpuCoreNumber")->currentData().toInt(),
                 qMax(1, QThread::idealThreadCount()));
        QVERIFY(!child<QCheckBox>(dialog, "chkUseGPU")->isChecked());
        click(dialog, "btnCancel");

        // The same values and the same number of keys after Cancel: Reset Default only refills the
        // widgets.
        for (const QString &key : settings.allKeys())
            QCOMPARE(settings.value(key), before.value(key));
        QCOMPARE(settings.allKeys().size(), before.size());
    }

    // On a fresh account the default folders need not exist: Apply takes them without a word and
    // makes none of them; the first use (here Open) makes the one it needs.
    void defaultFoldersWorkOnAFreshAccount()
    {
        const QString pictures = QDir::homePath() + "/Pictures";
        // Deletes the home folders the defaults point at, so the rest runs as on a new account;
        // this removes real folders under the home folder the test runs with.
        for (const char *name : {"/Videos", "/Pictures", "/Downloads"})
            QDir(QDir::homePath() + name).removeRecursively();
        Boxes boxes;
        SettingsDialog dialog(nullptr, shippedLanguages());
        click(dialog, "btnResetDefault");
        QCOMPARE(child<BrowseLineEdit>(dialog, "editSnapshotFolder")->text(), pictures);
        click(dialog, "btnApply");
        // On failure, the message lists whatever boxes did appear.
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.texts().join('\n')));
        // Apply stores the path even though the folder does not exist yet.
        QCOMPARE(VideoUserConfig::instance()->snapshotDirectory(), pictures);
        for (const char *name : {"/Videos", "/Pictures", "/Downloads"})
            QVERIFY2(!QFileInfo::exists(QDir::homePath() + name), name);
        UrlCatcher catcher;
        // Catches file URLs so no real file manager opens; it is unset right after the click, so
        // the handler never outlives catcher.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        click(dialog, "btnOpenSnapshotFolder");
        QDesktopServices::unsetUrlHandler("file");
        // Open created the snapshot folder, and Videos is still absent, so Open makes only the
        // folder it opens.
        QVERIFY(QFileInfo(pictures).isDir());
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(pictures)});
        QVERIFY(!QFileInfo::exists(QDir::homePath() + "/Videos"));
    }

    void openButtons_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("output") << "editOutputFolder"
                                << "btnOpenOutputFolder"
                                << "Convert Output Directory not exist.";
        QTest::newRow("snapshot") << "editSnapshotFolder"
                                  << "btnOpenSnapshotFolder"
                                  << "Snapshot Directory not exist.";
        QTest::newRow("download") << "editDownloadFolder"
                                  << "btnOpenDownloadFolder"
                                  << "Download Directory not exist.";
    }

    void openButtons()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // A folder name holding characters that carry meaning in URLs, to check that the opened
        // URL maps back to exactly this path.
        const QString folder = dir.path() + "/a#b?c%41 d";
        QVERIFY(QDir().mkpath(folder));
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        Boxes boxes;
        SettingsDialog dialog;
        auto *edit = child<BrowseLineEdit>(dialog, field);
        edit->setText(folder);
        // The first click, with a real folder, opens it; after the field points at a missing
        // subfolder, the second click must open nothing and raise an error box instead.
        click(dialog, button);
        edit->setText(folder + "/gone");
        click(dialog, button);
        QDesktopServices::unsetUrlHandler("file");

        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toLocalFile(), folder);
        QCOMPARE(boxes.texts(), QStringList{"Error|" + message});
    }

    void helpUrls_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("url");
        // Any site named when building; without one the guide stands in (helpWithoutASite).
        const QString domain = QStringLiteral("tarvane.example");
        const int help = int(HelpLinks::Page::OnlineHelp);
        // en maps to the www host, while a code of two or three lowercase letters becomes the host
        // prefix. The later rows, with an underscore, a slash, an at sign or upper case, all fall
        // back to www, so the language can never change the host beyond that prefix.
        QTest::newRow("en help") << "en" << help << "http://www." + domain + "/help/videoconverter/";
        QTest::newRow("de help") << "de" << help << "http://de." + domain + "/help/videoconverter/";
        QTest::newRow("de support") << "de" << int(HelpLinks::Page::Support)
                                    << "http://de." + domain + "/support.php";
        QTest::newRow("de product") << "de" << int(HelpLinks::Page::ProductPage)
                                    << "http://de." + domain + "/product_converter.php";
        QTest::newRow("three letters") << "fil" << help << "http://fil." + domain + "/help/videoconverter/";
        QTest::newRow("pt_BR") << "pt_BR" << help << "http://www." + domain + "/help/videoconverter/";
        QTest::newRow("another site")
            << "evil.example/" << help << "http://www." + domain + "/help/videoconverter/";
        QTest::newRow("user name") << "x@evil.example#" << help
                                   << "http://www." + domain + "/help/videoconverter/";
        QTest::newRow("upper case") << "DE" << help << "http://www." + domain + "/help/videoconverter/";
    }

    void helpUrls()
    {
        QFETCH(QString, language);
        QFETCH(int, page);
        QFETCH(QString, url);
        const QUrl built =
            HelpLinks::pageUrl(HelpLinks::Page(page), language, QStringLiteral("tarvane.example"));
        QCOMPARE(built, QUrl(url));
        QCOMPARE(built.host(), QUrl(url).host());
        // openPage is checked only in builds that name a site, since without one it opens the
        // offline guide instead (see helpWithoutASite).
        if (HelpLinks::domain().isEmpty())
            return;
        VideoUserConfig::instance()->setLanguage(language);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        HelpLinks::openPage(HelpLinks::Page(page));
        QDesktopServices::unsetUrlHandler("http");
        // openPage takes the language from the config and the site from the build, so it must
        // match pageUrl called with just the language.
        QCOMPARE(catcher.urls, QList<QUrl>{HelpLinks::pageUrl(HelpLinks::Page(page), language)});
    }

    // A build that names no site opens the guide installed beside the program, offline.
    void helpWithoutASite_data()
    {
        // Each page maps to a part of the offline guide: Support to the help section, ProductPage
        // to about, and OnlineHelp to the top with no fragment.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("section");
        QTest::newRow("help") << int(HelpLinks::Page::OnlineHelp) << "";
        QTest::newRow("support") << int(HelpLinks::Page::Support) << "help";
        QTest::newRow("product") << int(HelpLinks::Page::ProductPage) << "about";
    }

    void helpWithoutASite()
    {
        QFETCH(int, page);
        QFETCH(QString, section);
        // Runs in every build, since the empty site is passed directly.
        QCOMPARE(HelpLinks::pageUrl(HelpLinks::Page(page), "de", QString()).fragment(), section);
        if (!HelpLinks::domain().isEmpty())
            QSKIP("this build names a help site");
        const QString guide = tc::binDir() + "/guide/index.html";
        QVERIFY2(QFile::exists(guide), qPrintable(guide));
        // The part a page stands for is there to be found.
        QFile file(guide);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each fragment must match an element id in the guide, so a page's link lands on its part.
        QVERIFY(section.isEmpty() || file.readAll().contains("id=\"" + section.toUtf8() + "\""));

        Boxes boxes;
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        // openPage returns whether the guide exists under the given folder. The temporary folder
        // has none, so that call must return false and raise one error naming the path it looked
        // for.
        QVERIFY(HelpLinks::openPage(HelpLinks::Page(page), tc::binDir()));
        QTemporaryDir elsewhere;
        QVERIFY(!HelpLinks::openPage(HelpLinks::Page(page), elsewhere.path()));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls.size(), 1);
        // Only the call with the installed guide reached the handler, with the guide's absolute
        // path and the page's fragment.
        QCOMPARE(catcher.urls.first().toLocalFile(), QFileInfo(guide).absoluteFilePath());
        QCOMPARE(catcher.urls.first().fragment(), section);
        QCOMPARE(boxes.texts(), QStringList{"Error|The user guide " + elsewhere.path() +
                                            "/guide/index.html is not installed."});
    }

    void updater_data()
    {
        // stub is an executable script; plain is the same script without the execute bit; missing
        // has no file at all.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("starts");
        QTest::newRow("stub") << "stub" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("not executable") << "plain" << false;
    }

    void updater()
    {
        QFETCH(QString, kind);
        QFETCH(bool, starts);
        QTemporaryDir program;
        // The updater is looked for at update/update under the program folder set below.
        const QString updater = program.path() + "/update/update";
        const QString marker = program.path() + "/ran";
        if (kind != "missing") {
            QVERIFY(QDir(program.path()).mkpath("update"));
            QFile file(updater);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The script writes its argument count to a file one folder above its own, which
            // proves it ran and shows how it was called.
            file.write("#!/bin/sh\necho \"$#\" > \"$(dirname \"$0\")/../ran\"\n");
            file.close();
            if (kind == "stub")
                QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        Boxes boxes;
        AboutDialog dialog;
        dialog.setProgramFolder(program.path());
        click(dialog, "btnCheckForUpdates");
        if (starts) {
            // Polls, because the updater runs as a separate process and may write its file after
            // the click returns.
            QTRY_VERIFY(QFileInfo(marker).size() > 0);
            QFile ran(marker);
            QVERIFY(ran.open(QIODevice::ReadOnly));
            QCOMPARE(ran.readAll().trimmed(), QByteArray("0")); // started without arguments
            QVERIFY(boxes.seen.isEmpty());
        } else if (kind == "missing") {
            // No updater shipped: the user learns where updates come from.
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().startsWith("Check for Updates|") &&
                         boxes.texts().first().contains("package manager"),
                     qPrintable(boxes.texts().first()));
        } else {
            // A file that exists but cannot be run gives an error naming its full path.
            QCOMPARE(boxes.texts(), QStringList{"Error|Start " + updater + " Failed."});
        }
    }

    void aboutShowsTheBuildVersion()
    {
        AboutDialog dialog;
        // Both the static version and the label text are compared with TC_EXPECTED_VERSION, which
        // the test build supplies.
        QCOMPARE(AboutDialog::version(), QString(TC_EXPECTED_VERSION));
        QCOMPARE(child<QLabel>(dialog, "lbInformation")->text(),
                 QString("Tarvane Corvalis %1\n").arg(TC_EXPECTED_VERSION));
        // Named by the title it shows, for screen readers.
        QCOMPARE(dialog.windowTitle(), QString("About"));
    }

    void closeImagesReject_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("settings") << false;
        QTest::newRow("about") << true;
    }

    void closeImagesReject()
    {
        QFETCH(bool, about);
        // Held through the base type so one body serves both dialogs; only the close button's name
        // differs.
        std::unique_ptr<QDialog> dialog;
        if (about)
            dialog = std::make_unique<AboutDialog>();
        else
            dialog = std::make_unique<SettingsDialog>();
        dialog->show();
        // Clicking the dialog's own close button must hide it with the Rejected result.
        child<QPushButton>(*dialog, about ? "btnExit" : "btnWinClose")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    // Every button, combo box, line edit and plain text edit in both dialogs must carry an
    // accessible name; the failure message gives the object name of any control without one.
    void everyControlHasAName()
    {
        SettingsDialog settings(nullptr, shippedLanguages());
        AboutDialog about;
        for (QDialog *dialog : std::initializer_list<QDialog *>{&settings, &about}) {
            for (QWidget *control : dialog->findChildren<QWidget *>()) {
                if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control) ||
                    qobject_cast<QLineEdit *>(control) || qobject_cast<QPlainTextEdit *>(control))
                    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
    }
};

// The moc include below supplies the meta-object code for the two Q_OBJECT classes defined in this
// .cpp, which the test slots and UrlCatcher's open slot need to be found by name.
TC_TEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
