/*
 * Qt Test suite covering four things: the video profile menu, the Advanced and Customize dialogs,
 * the text shown for stored encoding values, and profile icon paths. Every test shares the
 * singleton VideoProfileUserConfig and RunState::current(). The user file is seeded once in
 * initTestCase, and later tests see what earlier ones wrote. Dialogs and the menu change profiles
 * through their own handlers. The tinyxml2 helpers then re-read the file on disk, so the checks
 * cover what was persisted and not only the in-memory copy.
 */
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/advanceddialog.h"
#include "dialogs/customizedialog.h"
#include "edit/fontstylerow.h"
#include "profiles/categoryinfo.h"
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/encodingvaluetext.h"
#include "profiles/formatinfo.h"
#include "profiles/profileicons.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <tinyxml2.h>

namespace {

// Every helper and test goes through this one shared instance, so a value one test stores is what
// the next test reads.
VideoProfileUserConfig *config()
{
    return VideoProfileUserConfig::instance();
}

// Walks the three groups in order and returns the first profile with a matching id, passing true
// as the second argument of profiles(). With no match it returns a default-constructed profile,
// which callers reject through isValid().
VideoProfileFormatUserConfig profileById(const QString &id)
{
    for (const char *group : {"DVDProfiles", "FormatsProfiles", "DeviceProfiles"}) {
        for (const CategoryInfo &category : config()->allCategories(group)) {
            for (const VideoProfileFormatUserConfig &profile : config()->profiles(category.name, true)) {
                if (profile.id() == id)
                    return profile;
            }
        }
    }
    return {};
}

// Nine values in a fixed order, so whole profiles can be compared with one QCOMPARE. The output
// size is split into separate width and height strings.
QStringList values(const VideoProfileFormatUserConfig &p)
{
    const QSize size = p.outputSize();
    return {p.videoEncoder(),
            QString::number(size.width()),
            QString::number(size.height()),
            p.frameRate(),
            p.videoBitrate(),
            p.audioEncoder(),
            p.sampleRate(),
            p.channels(),
            p.audioBitrate()};
}

// Raw bytes of the config's file, or an empty array if it cannot be opened. This lets a test
// compare the file byte for byte before and after an action.
QByteArray userFile()
{
    QFile file(config()->fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the file on disk rather than the in-memory config. It visits every Category under
// UserProfiles, keeps only the one titled "Recent", and collects its Format ids in file order.
// value(0) is therefore the first Recent entry.
QStringList recentIds()
{
    QStringList ids;
    tinyxml2::XMLDocument doc;
    doc.Parse(userFile().constData());
    const tinyxml2::XMLElement *users = doc.RootElement()->FirstChildElement("UserProfiles");
    for (const tinyxml2::XMLElement *c = users->FirstChildElement("Category"); c;
         c = c->NextSiblingElement()) {
        if (QLatin1String(c->Attribute("title")) != QLatin1String("Recent"))
            continue;
        for (const tinyxml2::XMLElement *f = c->FirstChildElement("Format"); f; f = f->NextSiblingElement())
            ids << f->Attribute("id");
    }
    return ids;
}

// Skip flags of one category as the file on disk has them.
QStringList skipFlags(const QString &title)
{
    // Gathers the skip attribute of each Format, in file order, from every category with this
    // title across the three groups. One string is returned per profile in the file.
    QStringList flags;
    tinyxml2::XMLDocument doc;
    doc.Parse(userFile().constData());
    for (const char *group : {"DVDProfiles", "FormatsProfiles", "DeviceProfiles"}) {
        for (const tinyxml2::XMLElement *c =
                 doc.RootElement()->FirstChildElement(group)->FirstChildElement("Category");
             c; c = c->NextSiblingElement()) {
            if (title != QLatin1String(c->Attribute("title")))
                continue;
            for (const tinyxml2::XMLElement *f = c->FirstChildElement("Format"); f;
                 f = f->NextSiblingElement())
                flags << QString::fromUtf8(f->Attribute("skip"));
        }
    }
    return flags;
}

// Category titles in another language, as a translation file would give them.
class TitleTranslator : public QTranslator
{
public:
    // Returns a prefixed title only for the VideoProfileUserConfig context. Every other context
    // gets an empty result, so Qt falls back to the source text there.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QLatin1String(context) == QLatin1String("VideoProfileUserConfig"))
            return QStringLiteral("Übersetzt: ") + QString::fromUtf8(sourceText);
        return {};
    }
    // No .qm file is loaded into this translator, so isEmpty is overridden to report false.
    bool isEmpty() const override { return false; }
};

// Linear search by column-0 text that returns the first match, or nullptr when no top-level item
// has that text.
QTreeWidgetItem *topItem(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// setCheckState alone emits no click, so the signal is emitted here by hand. The dialog's click
// handling is what updates parents and children, and the tests check that result.
void clickCheck(QTreeWidget *tree, QTreeWidgetItem *item, Qt::CheckState state)
{
    item->setCheckState(0, state);
    emit tree->itemClicked(item, 0);
}

} // namespace

// Slots run in declaration order against one shared user file. For example, picks made here leave
// 1009 and then 1200 at the front of Recent, and profile 3006 is left with channels "2".
class TestProfileMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The user's file is seeded from the one the build ships, as on a first start.
        QVERIFY(VideoProfileUserConfig::seedUserFile(VideoProfileUserConfig::userFileName(),
                                                     tc::binDir() + "/upc.xml"));
        // Every later helper reads the file this loaded configuration came from.
        QVERIFY(config()->isLoaded());
    }

    // Each row is a stored value, the text shown for it, and the value parsed back from that text;
    // the round trip must return the stored value exactly. Frame rates are stored in thousandths,
    // so 29970 shows as "29.97 fps", 25000 as "25 fps" and 12500 as "12.5 fps". Bitrates are bits
    // per second shown in kbps: 1200000 becomes "1200 kbps". A zero rate, sample rate or channel
    // count shows "Keep original", while a 0*0 size stays "0*0".
    void valueTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("rate keep") << "rate"
                                   << "0"
                                   << "Keep original"
                                   << "0";
        QTest::newRow("rate 29.97") << "rate"
                                    << "29970"
                                    << "29.97 fps"
                                    << "29970";
        QTest::newRow("rate 23.97") << "rate"
                                    << "23970"
                                    << "23.97 fps"
                                    << "23970";
        QTest::newRow("rate 25") << "rate"
                                 << "25000"
                                 << "25 fps"
                                 << "25000";
        QTest::newRow("rate 12.5") << "rate"
                                   << "12500"
                                   << "12.5 fps"
                                   << "12500";
        QTest::newRow("bitrate") << "bitrate"
                                 << "1200000"
                                 << "1200 kbps"
                                 << "1200000";
        QTest::newRow("bitrate 25M") << "bitrate"
                                     << "25000000"
                                     << "25000 kbps"
                                     << "25000000";
        QTest::newRow("sample rate") << "sample"
                                     << "44100"
                                     << "44100 Hz"
                                     << "44100";
        QTest::newRow("mono") << "channels"
                              << "1"
                              << "1 Channel Mono"
                              << "1";
        QTest::newRow("stereo") << "channels"
                                << "2"
                                << "2 Channels Stereo"
                                << "2";
        QTest::newRow("six") << "channels"
                             << "6"
                             << "6 Channels"
                             << "6";
        QTest::newRow("sample keep") << "sample"
                                     << "0"
                                     << "Keep original"
                                     << "0";
        QTest::newRow("channels keep") << "channels"
                                       << "0"
                                       << "Keep original"
                                       << "0";
        QTest::newRow("size") << "size"
                              << "640*480"
                              << "640*480"
                              << "640*480";
        QTest::newRow("size keep") << "size"
                                   << "0*0"
                                   << "0*0"
                                   << "0*0";
    }

    void valueTexts()
    {
        using namespace EncodingValueText;
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        QString display;
        QString back;
        if (kind == "rate") {
            display = frameRateText(stored);
            back = frameRateValue(display);
        } else if (kind == "bitrate") {
            display = bitrateText(stored);
            back = bitrateValue(display);
        } else if (kind == "sample") {
            display = sampleRateText(stored);
            back = sampleRateValue(display);
        } else if (kind == "channels") {
            display = channelsText(stored);
            back = channelsValue(display);
        } else {
            // Size rows are stored as "w*h": "640*480" splits into ["640","480"], giving
            // QSize(640, 480).
            const QStringList wh = stored.split('*');
            display = resolutionText(QSize(wh.at(0).toInt(), wh.at(1).toInt()));
            back = resolutionValue(display);
        }
        QCOMPARE(display, shown);
        QCOMPARE(back, written);
    }

    // Menu texts do not always have a blank before the unit. "25000kbps" must parse the same as
    // "25000 kbps". "Keep Original" for a size must give 0*0, even though 0*0 itself displays as
    // "0*0".
    void textsWithoutBlankParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("kbps glued") << "25000kbps"
                                    << "25000000";
        QTest::newRow("kbps spaced") << "15000 kbps"
                                     << "15000000";
        QTest::newRow("keep original size") << "Keep Original"
                                            << "0*0";
    }

    void textsWithoutBlankParse()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        // The parser is picked by the "kbps" substring. "25000kbps" goes to bitrateValue and
        // yields 25000000; everything else here is a size.
        const QString value = text.contains("kbps") ? EncodingValueText::bitrateValue(text)
                                                    : EncodingValueText::resolutionValue(text);
        QCOMPARE(value, written);
        // The stored 15000000 shows as "15000 kbps", which selects the glued list entry.
        QCOMPARE(EncodingValueText::choiceIndex({"8000 kbps", "15000kbps"}, "15000 kbps", true), 1);
    }

    // Collects the icon path of every category and profile in all four groups, then of every
    // catalogue record. Each path must name a file that loads as an image.
    void everyNamedIconExistsAndLoads()
    {
        QStringList missing;
        QStringList names;
        for (const char *group : {"UserProfiles", "DVDProfiles", "FormatsProfiles", "DeviceProfiles"}) {
            for (const CategoryInfo &category : config()->allCategories(group)) {
                names << ProfileIcons::categoryIconPath(category.icon);
                for (const VideoProfileFormatUserConfig &profile : config()->profiles(category.name, true))
                    names << ProfileIcons::profileIconPath(profile.icon());
            }
        }
        // Every catalogue record, listed in the user file or not.
        QFile catalogue(":/res/Format.dat");
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        // Captures the numeric id of each FormatInfo record in the catalogue text. Each id must
        // resolve through the info manager, or the test fails at the QVERIFY.
        const QRegularExpression id(QStringLiteral("<FormatInfo id=\"(\\d+)\""));
        auto it = id.globalMatch(QString::fromUtf8(catalogue.readAll()));
        while (it.hasNext()) {
            const FormatInfo *info =
                CVideoProfileInfoManager::instance()->getFormatInfo(it.next().captured(1));
            QVERIFY(info);
            names << ProfileIcons::profileIconPath(info->icon());
        }
        // After removing duplicates at least 232 distinct paths must remain, so a listing that
        // yields too few paths fails here.
        names.removeDuplicates();
        QVERIFY(names.size() >= 232);
        // The paths name the program's folder; the build puts the icons beside the program.
        for (QString path : names) {
            path.replace(QCoreApplication::applicationDirPath(), tc::binDir());
            // An empty path, meaning the name was refused, and an image that will not load are
            // both reported in the failure message.
            if (path.isEmpty() || QImage(path).isNull())
                missing << path;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // A name is usable only as a plain file name. A slash, a backslash, "..", even inside a name
    // like "a..b", or an empty string must all yield an empty path.
    void iconNamesAreBareFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("plain") << "MenuApple" << true;
        QTest::newRow("slash") << "formats/IconMp4" << false;
        QTest::newRow("up") << ".." << false;
        QTest::newRow("up inside") << "a..b" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("empty") << "" << false;
    }

    void iconNamesAreBareFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        // Category and profile icons follow the same rule: a non-empty path exactly when the name
        // is usable.
        QCOMPARE(!ProfileIcons::categoryIconPath(name).isEmpty(), usable);
        QCOMPARE(!ProfileIcons::profileIconPath(name).isEmpty(), usable);
    }

    // Showing twice, then hiding and showing again, must not add device entries: the count after
    // the second show equals the first.
    void hoverListsProfilesAndPickBecomesCurrentAndRecent()
    {
        VideoProfileMenuWidget menu;
        menu.show();
        menu.show();
        QVERIFY(menu.deviceList()->count() > 0);
        const int devices = menu.deviceList()->count();
        menu.hide();
        menu.show();
        QCOMPARE(menu.deviceList()->count(), devices);

        // A device entry lists its category's profiles.
        QListWidgetItem *apple = menu.deviceList()->findItems("Apple", Qt::MatchExactly).value(0);
        QVERIFY(apple);
        // itemEntered is emitted directly to stand in for the mouse hovering over the Apple entry.
        emit menu.deviceList()->itemEntered(apple);
        QVERIFY(!menu.profileList()->findItems("iPod classic", Qt::MatchExactly).isEmpty());

        // Entering a format button lists that category; a click on a profile picks it.
        QToolButton *video = menu.categoryButton("Common Video");
        QVERIFY(video && video->isVisible());
        // The Enter event is sent synchronously, so the profile list is filled before the lookup
        // on the next line.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(video, &enter);
        QListWidgetItem *dv = menu.profileList()->findItems("DV", Qt::MatchExactly).value(0);
        QVERIFY(dv);
        // qOverload selects the QString overload of currentProfileChanged for the spy.
        QSignalSpy picked(RunState::current(), qOverload<const QString &>(&RunState::currentProfileChanged));
        const QRect rect = menu.profileList()->visualItemRect(dv);
        // A real click at the item's centre goes through the viewport, so the list's own click
        // handling runs. It must emit once, make 1009 current, put 1009 first in Recent on disk,
        // and close the menu.
        QTest::mouseClick(menu.profileList()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(picked.size(), 1);
        QCOMPARE(RunState::current()->currentProfile().id(), QString("1009"));
        QCOMPARE(recentIds().value(0), QString("1009"));
        QVERIFY(!menu.isVisible());
    }

    void translatedTitlesStillListProfiles()
    {
        // The installed translator prefixes every category and device title. Lookups by the
        // untranslated name must still reach the profiles.
        TitleTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        {
            VideoProfileMenuWidget menu;
            menu.show();
            QToolButton *audio = menu.categoryButton("Common Audio");
            QVERIFY(audio);
            QCOMPARE(audio->text(), QString("Übersetzt: Common Audio"));
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(audio, &enter);
            // The button shows the translated title, but its list must hold exactly the profiles
            // returned for the untranslated name with false as the second argument.
            QCOMPARE(menu.profileList()->count(), config()->profiles("Common Audio", false).size());
            QVERIFY(menu.profileList()->count() > 0);
            QListWidgetItem *nokia =
                menu.deviceList()->findItems("Übersetzt: Nokia", Qt::MatchExactly).value(0);
            QVERIFY(nokia);
            emit menu.deviceList()->itemEntered(nokia);
            QVERIFY(menu.profileList()->count() > 0);

            // The Customize tree shows the translated title, and the category must still carry its
            // profile children.
            CustomizeDialog dialog;
            QTreeWidgetItem *entry = topItem(dialog.tree(), "Übersetzt: Common Audio");
            QVERIFY(entry);
            QVERIFY(entry->childCount() > 0);
        }
        // The menu and dialog are destroyed by the inner scope before the local translator is
        // removed and then goes out of scope.
        QCoreApplication::removeTranslator(&translator);
    }

    // Rows cover a plain video profile, two 15 Mbit/s bitrates, a keep-original frame rate and an
    // audio-only profile.
    void advancedOkWithoutChangeKeepsValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("DV") << "1009";
        QTest::newRow("TRP 15 Mbit/s") << "1101";
        QTest::newRow("1104 15 Mbit/s") << "1104";
        QTest::newRow("MP4 keep original rate") << "1004";
        QTest::newRow("MP3 audio only") << "1200";
    }

    void advancedOkWithoutChangeKeepsValues()
    {
        QFETCH(QString, id);
        const VideoProfileFormatUserConfig profile = profileById(id);
        QVERIFY(profile.isValid());
        const QStringList before = values(profile);
        AdvancedDialog dialog;
        dialog.setProfile(profile);
        dialog.show();
        dialog.findChildren<QPushButton *>().size();
        // The OK button is found by its text and clicked. Accepting with nothing changed must
        // leave all nine stored values as they were.
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == "OK")
                button->click();
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(values(profileById(id)), before);
    }

    // In German the menu's category names, the "keep" entries, the channel names and the
    // colour names read in German; the values they stand for stay the catalogue's.
    void germanChoices_data()
    {
        // Each row names the place to look (menu, channel list or colour list) and a German text
        // that must appear there.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("german");
        QTest::newRow("category") << "menu"
                                  << "Gängige Videoformate";
        QTest::newRow("recent profiles") << "menu"
                                         << "Zuletzt verwendet";
        QTest::newRow("maker's name kept") << "menu"
                                           << "Samsung";
        QTest::newRow("keep original") << "channels"
                                       << "Original beibehalten";
        QTest::newRow("mono") << "channels"
                              << "1 Kanal Mono";
        QTest::newRow("stereo") << "channels"
                                << "2 Kanäle Stereo";
        QTest::newRow("six") << "channels"
                             << "6 Kanäle";
        QTest::newRow("colour") << "colours"
                                << "weiß";
        QTest::newRow("another colour") << "colours"
                                        << "gelb";
    }

    void germanChoices()
    {
        QFETCH(QString, where);
        QFETCH(QString, german);
        QTranslator translator;
        QVERIFY(translator.load(tc::binDir() + "/languages/videoconverter_de.qm"));
        QApplication::installTranslator(&translator);
        // The guard removes the translator on every exit from the test, including the early return
        // of a failed QVERIFY, so English tests that follow are unaffected.
        const auto removal = qScopeGuard([&translator] { QApplication::removeTranslator(&translator); });
        QStringList shown;
        if (where == "menu") {
            VideoProfileMenuWidget menu;
            menu.show(); // lists the device makers
            // Collects the text of every tool button and every item of the child list named
            // deviceList.
            for (QToolButton *button : menu.findChildren<QToolButton *>())
                shown << button->text();
            for (int i = 0; i < menu.findChild<QListWidget *>("deviceList")->count(); ++i)
                shown << menu.findChild<QListWidget *>("deviceList")->item(i)->text();
        } else if (where == "channels") {
            AdvancedDialog dialog;
            // Profile 3006 is opened so the channels combo holds the translated channel entries.
            dialog.setProfile(profileById("3006"));
            dialog.show();
            QComboBox *channels = dialog.findChild<QComboBox *>("channels");
            for (int i = 0; i < channels->count(); ++i)
                shown << channels->itemText(i);
        } else {
            QWidget parent;
            // FontStyleRow is given a parent widget; its color combo provides the colour names.
            FontStyleRow row(&parent);
            for (int i = 0; i < row.color->count(); ++i)
                shown << row.color->itemText(i);
        }
        // On failure every collected text is printed, showing what the German build produced
        // instead.
        QVERIFY2(shown.contains(german), qPrintable(shown.join(", ")));
    }

    // The German entry chosen writes the catalogue's value, as the English one does.
    void germanChoiceWritesTheValue()
    {
        QTranslator translator;
        QVERIFY(translator.load(tc::binDir() + "/languages/videoconverter_de.qm"));
        QApplication::installTranslator(&translator);
        const auto removal = qScopeGuard([&translator] { QApplication::removeTranslator(&translator); });
        AdvancedDialog dialog;
        dialog.setProfile(profileById("3006"));
        dialog.show();
        QComboBox *channels = dialog.findChild<QComboBox *>("channels");
        // Choosing the German keep entry and pressing OK must store "0", exactly as the English
        // entry does.
        channels->setCurrentText("Original beibehalten");
        dialog.onBtnOKClicked();
        QCOMPARE(profileById("3006").channels(), QString("0"));
        // Reloading the same dialog from the stored profile must select the German text for "0".
        // Stereo then stores "2", and that value stays in the file for later tests.
        dialog.setProfile(profileById("3006"));
        dialog.show();
        QCOMPARE(channels->currentText(), QString("Original beibehalten"));
        channels->setCurrentText("2 Kanäle Stereo");
        dialog.onBtnOKClicked();
        QCOMPARE(profileById("3006").channels(), QString("2"));
    }

    void advancedWritesChosenValuesAndSplit()
    {
        const VideoProfileFormatUserConfig profile = profileById("1101");
        AdvancedDialog dialog;
        dialog.setProfile(profile);
        dialog.show();
        auto box = [&](const char *name) { return dialog.findChild<QComboBox *>(name); };
        // Texts are set as the menus show them. "23.97 fps" stores 23970, "Keep Original" stores
        // 0*0, and the glued "15000kbps" entry stores 15000000.
        box("frameRate")->setCurrentText("23.97 fps");
        box("channels")->setCurrentText("6 Channels");
        box("resolution")->setCurrentText("Keep Original");
        box("videoBitrate")->setCurrentText("15000kbps");
        dialog.findChild<QGroupBox *>("splitGroup")->setChecked(true);
        // Checks the second radio button found in the dialog; the assertions below expect that
        // choice to be stored as split mode 2.
        dialog.findChildren<QRadioButton *>().at(1)->setChecked(true);

        // Only digits reach the split boxes, typed or pasted.
        QLineEdit *time = box("splitTime")->lineEdit();
        time->clear();
        // Typing "1a0x0" keeps only the digits, giving "100". Pasting "7b" is refused as a whole:
        // the text stays "100" rather than becoming "1007".
        QTest::keyClicks(time, "1a0x0");
        QCOMPARE(time->text(), QString("100"));
        QApplication::clipboard()->setText("7b");
        time->paste();
        QCOMPARE(time->text(), QString("100"));

        dialog.onBtnOKClicked();
        const VideoProfileFormatUserConfig stored = profileById("1101");
        QCOMPARE(stored.frameRate(), QString("23970"));
        QCOMPARE(stored.channels(), QString("6"));
        QCOMPARE(stored.outputSize(), QSize(0, 0));
        QCOMPARE(stored.videoBitrate(), QString("15000000"));
        // The split mode and time are stored in RunState, not in the profile.
        QCOMPARE(RunState::current()->splitMode(), 2);
        QCOMPARE(RunState::current()->splitTime(), 100);

        // Shown again, the dialog selects what was stored.
        AdvancedDialog again;
        again.setProfile(stored);
        again.show();
        QCOMPARE(again.findChild<QComboBox *>("resolution")->currentText(), QString("Keep Original"));
        QCOMPARE(again.findChild<QComboBox *>("frameRate")->currentText(), QString("23.97 fps"));
        QCOMPARE(again.findChild<QComboBox *>("splitTime")->currentText(), QString("100"));
    }

    // Edit Profile's values belong to the profile: picked again from Recent, current after a
    // restart (the first Recent entry), or set there, they are the same everywhere.
    void editedValuesStayWithTheProfile()
    {
        // Picking MP3 (id 1200) from Common Audio makes it current and puts it first in Recent on
        // disk.
        VideoProfileMenuWidget menu;
        menu.show();
        QToolButton *audio = menu.categoryButton("Common Audio");
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(audio, &enter);
        QListWidgetItem *mp3 = menu.profileList()->findItems("MP3", Qt::MatchExactly).value(0);
        QVERIFY(mp3);
        QTest::mouseClick(menu.profileList()->viewport(), Qt::LeftButton, {},
                          menu.profileList()->visualItemRect(mp3).center());
        QCOMPARE(recentIds().value(0), QString("1200"));

        AdvancedDialog dialog;
        dialog.setProfile(RunState::current()->currentProfile());
        dialog.show();
        // "320 kbps" must be stored as 320000 on the current profile.
        dialog.findChild<QComboBox *>("audioBitrate")->setCurrentText("320 kbps");
        dialog.onBtnOKClicked();

        // The first Recent entry carries the edit. A second VideoProfileUserConfig read from the
        // same file, as after a restart, gives 1200 with 320000 as its default profile.
        VideoProfileFormatUserConfig recent = config()->profiles("Recent", true).value(0);
        QCOMPARE(recent.id(), QString("1200"));
        QCOMPARE(recent.audioBitrate(), QString("320000"));
        VideoProfileUserConfig restarted(config()->fileName());
        QCOMPARE(restarted.defaultProfile().id(), QString("1200"));
        QCOMPARE(restarted.defaultProfile().audioBitrate(), QString("320000"));

        // Set on the Recent copy without any dialog, the new bitrate is what profileById returns
        // for 1200.
        recent.setAudioBitrate("192000");
        QCOMPARE(profileById("1200").audioBitrate(), QString("192000"));

        // A profile that enters Recent brings the values it was given in the menu.
        VideoProfileFormatUserConfig wav = profileById("1206");
        // 1206 is edited before it is in Recent. addRecent must put it first with its sample rate
        // of 22050.
        wav.setSampleRate("22050");
        QVERIFY(!recentIds().contains("1206"));
        config()->addRecent("1206");
        QCOMPARE(config()->profiles("Recent", true).value(0).sampleRate(), QString("22050"));
    }

    // A DVD holds one title and a merge writes one file: the split is not offered there.
    void splitOfferedWhereItApplies_data()
    {
        // Rows are a profile id, whether a merge is on, and whether the split group should be
        // enabled.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<bool>("offered");
        QTest::newRow("a video file") << "1004" << false << true;
        QTest::newRow("the DVD") << "1023" << false << false;
        QTest::newRow("a merge") << "1004" << true << false;
    }

    void splitOfferedWhereItApplies()
    {
        QFETCH(QString, id);
        QFETCH(bool, merge);
        QFETCH(bool, offered);
        // The merge flag must be set before the dialog is built. It is reset at the end so later
        // tests see no merge.
        RunState::current()->setMerge(merge);
        AdvancedDialog dialog;
        dialog.setProfile(profileById(id));
        dialog.show();
        auto *split = dialog.findChild<QGroupBox *>("splitGroup");
        // An enabled group carries no tooltip; a disabled one must carry one.
        QCOMPARE(split->isEnabled(), offered);
        QCOMPARE(split->toolTip().isEmpty(), offered);
        RunState::current()->setMerge(false);
    }

    void customizeCancelLeavesFileUntouched()
    {
        const QByteArray before = userFile();
        CustomizeDialog dialog;
        dialog.show();
        // Everything is unchecked and then cancelled: the file bytes must not change, and
        // reopening shows Common Video checked again.
        dialog.unCheckAll();
        dialog.reject();
        QCOMPARE(userFile(), before);
        // Reopened, it shows the stored states again.
        dialog.show();
        QCOMPARE(topItem(dialog.tree(), "Common Video")->checkState(0), Qt::Checked);
    }

    void customizeUncheckedCategoryIsHidden()
    {
        CustomizeDialog dialog;
        dialog.show();
        QTreeWidget *tree = dialog.tree();
        QTreeWidgetItem *video = topItem(tree, "Common Video");
        // Unchecking one child leaves its parent partly checked, and rechecking it restores the
        // full check.
        clickCheck(tree, video->child(0), Qt::Unchecked);
        QCOMPARE(video->checkState(0), Qt::PartiallyChecked);
        clickCheck(tree, video->child(0), Qt::Checked);
        QCOMPARE(video->checkState(0), Qt::Checked);

        QTreeWidgetItem *audio = topItem(tree, "Common Audio");
        QVERIFY(audio);
        // Unchecking the parent must also uncheck its children; the last child is checked as a
        // sample.
        clickCheck(tree, audio, Qt::Unchecked);
        QCOMPARE(audio->child(audio->childCount() - 1)->checkState(0), Qt::Unchecked);
        // logCustomize writes the skip flags. All 14 Common Audio profiles must read "true" on
        // disk, and none of Common Video's.
        dialog.logCustomize();

        QCOMPARE(skipFlags("Common Audio"), QStringList(14, "true"));
        QVERIFY(!skipFlags("Common Video").contains("true"));
        VideoProfileMenuWidget menu;
        menu.show();
        // A category whose profiles are all skipped gets no visible button in a newly built menu.
        QVERIFY(!menu.categoryButton("Common Audio")->isVisible());
        QVERIFY(menu.categoryButton("Common Video")->isVisible());

        // Check All brings every profile back.
        dialog.show();
        // Check All followed by logCustomize sets all 14 flags back to "false", leaving the file
        // as the tests found it.
        dialog.checkAll();
        dialog.logCustomize();
        QCOMPARE(skipFlags("Common Audio"), QStringList(14, "false"));
    }
};

// The test class is declared in this .cpp file, so its moc output is included at the end.
TC_TEST_MAIN(TestProfileMenu)
#include "tst_profilemenu.moc"
