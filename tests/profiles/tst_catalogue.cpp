/*
 * Checks the shipped format catalogue and category table in two independent ways: by reading the
 * resource files directly with tinyxml2 and raw byte searches, and through
 * CVideoProfileInfoManager. The manager's shared instance serves the real catalogue, while
 * managers built from a path read small files written into a QTemporaryDir. catalogueEntries gives
 * the file order and ids that the manager's lookups are compared against. entryText gives the raw
 * text of one entry, so tests can see what the XML parser hides, such as blank codec text. A
 * lookup of an unknown id logs a debug line, and the tests must announce it with ignoreMessage.
 */
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/formatinfo.h"
#include "testenvironment.h"

#include <mediaengine/codecnames.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <tinyxml2.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing resource looks like empty
// data and fails the emptiness and parse checks.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// One entry as the raw reader sees it. All three fields are kept as strings, so a trailing blank
// in a name survives for the comparisons in categoryCounts.
struct Entry
{
    QString id;
    QString name;
    QString categoryId;
};

// The catalogue's entries in file order, read independently of the program's reader.
QList<Entry> catalogueEntries()
{
    const QByteArray data = readAll(QStringLiteral(":/res/Format.dat"));
    tinyxml2::XMLDocument document;
    QList<Entry> entries;
    // A document that does not parse yields an empty list, which then fails the count comparisons
    // in every caller.
    if (document.Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS)
        return entries;
    for (const tinyxml2::XMLElement *e = document.RootElement()->FirstChildElement("FormatInfo"); e;
         e = e->NextSiblingElement("FormatInfo")) {
        // A missing name child or an element without text both become an empty name rather than a
        // null dereference.
        const tinyxml2::XMLElement *name = e->FirstChildElement("name");
        entries.append({QString::fromUtf8(e->Attribute("id")),
                        QString::fromUtf8(name && name->GetText() ? name->GetText() : ""),
                        QString::fromUtf8(e->Attribute("categoryid"))});
    }
    return entries;
}

// The text of one catalogue entry as it stands in the file.
QByteArray entryText(const QByteArray &file, const QByteArray &id)
{
    // Finds the opening tag by exact text, so this relies on id being the first attribute, written
    // with double quotes. The search for the closing tag starts at that match, so the slice ends
    // at this entry's own close. Example: id 1023 returns everything from its opening tag up to,
    // but not including, its closing tag.
    const int start = file.indexOf("<FormatInfo id=\"" + id + "\"");
    const int end = file.indexOf("</FormatInfo>", start);
    // If either search fails the result is empty, which makes every contains() check in the caller
    // fail.
    return start < 0 || end < 0 ? QByteArray() : file.mid(start, end - start);
}

// Returns the path even when the open failed, so a failed write shows up later as a missing or
// empty catalogue rather than here.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

} // namespace

class CatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void filesFollowTheTextConventions_data();
    void filesFollowTheTextConventions();
    void entriesAreGroupedByCategory();
    void categoryCounts_data();
    void categoryCounts();
    void categoryTable();
    void tellingEntries_data();
    void tellingEntries();
    void everyCodecAndExtensionWorksInTheEngine();
    void unknownIdFailsWithoutGrowingTheMap();
    void readers_data();
    void readers();
    void laterEntryOfTheSameIdWins();
    void brokenCatalogueIsEmpty();
};

// Both resource files must follow the same byte rules; each row names the root tag the file has to
// start with.
void CatalogueTest::filesFollowTheTextConventions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("root");
    QTest::newRow("Format.dat") << ":/res/Format.dat" << QByteArray("<Product>");
    QTest::newRow("Profile.dat") << ":/res/Profile.dat" << QByteArray("<profile>");
}

void CatalogueTest::filesFollowTheTextConventions()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, root);
    const QByteArray data = readAll(path);
    QVERIFY(!data.isEmpty());
    // The root tag must be the very first bytes, followed by CRLF. An XML declaration or a
    // byte-order mark in front of it fails this check.
    QVERIFY2(data.startsWith(root + "\r\n"), "no declaration, the root first");
    for (const char c : data)
        QVERIFY2(uchar(c) < 0x80, "plain ASCII");
    // Together with the next line, these counts mean every LF is preceded by a CR and every CR is
    // followed by an LF, so only CRLF line endings pass.
    QCOMPARE(data.count("\n"), data.count("\r\n"));
    QCOMPARE(data.count("\r"), data.count("\r\n"));
    // Splitting on LF leaves a CR at the end of each line; that does not disturb the check below,
    // which counts only leading spaces.
    const QList<QByteArray> lines = data.split('\n');
    for (const QByteArray &line : lines) {
        int leading = 0;
        while (leading < line.size() && line.at(leading) == ' ')
            ++leading;
        // Indentation goes in steps of two spaces, up to three levels. For example, 0, 2, 4 or 6
        // leading spaces pass, while 3 or 8 fail, and the failing line is printed.
        QVERIFY2(leading % 2 == 0 && leading <= 6, line.constData());
        QVERIFY2(!line.contains('\t'), line.constData());
    }
}

void CatalogueTest::entriesAreGroupedByCategory()
{
    const QList<Entry> entries = catalogueEntries();
    // The 214 classic profiles, then the current targets.
    QCOMPARE(entries.size(), 214 + 8);
    // The manager keeps one entry per id, as laterEntryOfTheSameIdWins shows, so an equal count
    // here agrees with the uniqueness check below.
    QCOMPARE(CVideoProfileInfoManager::instance()->formatCount(), 214 + 8);

    QSet<QString> ids;
    QStringList groups;
    for (const Entry &entry : entries) {
        QVERIFY2(!ids.contains(entry.id), qPrintable(entry.id));
        ids.insert(entry.id);
        const int id = entry.id.toInt();
        // Category 22 must use ids 3000 to 3007, and every other category must stay within 1000 to
        // 2910. A non-numeric id converts to 0 and fails both ranges.
        QVERIFY(entry.categoryId == "22" ? id >= 3000 && id <= 3007 : id >= 1000 && id <= 2910);
        // A new group starts whenever the category differs from the previous entry's. Meeting a
        // category that was already seen means its entries are split: categories 1, 1, 3, 1 give
        // groups 1 and 3, then fail on the second 1.
        if (groups.isEmpty() || groups.last() != entry.categoryId) {
            QVERIFY2(!groups.contains(entry.categoryId), "each category is one block");
            groups.append(entry.categoryId);
        }
    }
    // The order of the blocks is compared as one joined string, so a failure prints the whole
    // sequence.
    QCOMPARE(groups.join(','), QStringLiteral("1,1003,3,2,10,11,15,13,14,5,7,12,6,9,8,4,16,18,19,20,21,22"));
}

void CatalogueTest::categoryCounts_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("count");
    // The first and last entry of each category pin its order; the names with a trailing
    // blank must keep it.
    QTest::addColumn<QStringList>("firstAndLast");
    // Takes the two ends as a QStringList, so each row below can give them as a braced pair.
    const auto row = [](const char *tag, const char *category, int count, QStringList ends) {
        QTest::newRow(tag) << category << count << ends;
    };
    // A category with a single entry has the same first and last entry.
    row("DVD", "1003", 1, {"1023 DVD", "1023 DVD"});
    row("Common Video", "1", 14, {"1000 ASF", "1016 DVD-Video"});
    row("Common Audio", "2", 14, {"1200 MP3", "1214 M4R"});
    row("HD Video", "3", 8, {"1107 MKV", "1106 MOV"});
    row("3D Video", "21", 10, {"2901 MP4", "2910 Youtube Video HD"});
    row("Online Video", "4", 9, {"2408 Vimeo", "2407 Vkontakte.ru Video"});
    row("Apple", "5", 15, {"1800 iPod touch", "1811 Apple TV HD"});
    row("HTC", "6", 21, {"2132 Flyer", "2114 Android OS"});
    row("Motorola", "7", 15, {"1919 XOOM", "1910 Quench"});
    row("Nokia", "8", 15, {"2310 N8", "2309 N73"});
    row("LG", "18", 13, {"2601 Prime", "2614 Incite CT810"});
    row("BlackBerry", "9", 13, {"2212 PlayBook", "2210 Pearl 8100"});
    row("Samsung", "19", 17, {"2756 Galaxy S X", "2706 Galaxy Spica"});
    row("Sony Ericsson", "20", 3, {"2801 XPERIA x10", "2803 Vivaz"});
    row("Game Hardware", "10", 7, {"1300 PSP", "1306 NDS"});
    row("Mobile Phones", "12", 9, {"2018 Dell Venue Pro", "2007 Palm Pixi"});
    row("Microsoft Zune", "11", 2, {"1400 Zune", "1401 Zune HD"});
    row("Creative ZEN", "14", 7, {"1705 Creative ZiiO 10", "1704 Creative MX"});
    row("Archos", "13", 13, {"1608 101 internet tablet", "1607 Player"});
    row("Sandisk Sansa", "15", 3, {"1500 E200 serise", "1502 Fuze"});
    row("Media Players", "16", 5, {"2500 SONY Walkman", "2504 iRiver E100"});
    row("Current Devices and Web", "22", 8, {"3000 H.264 Mobile", "3007 Opus Audio"});
}

void CatalogueTest::categoryCounts()
{
    QFETCH(QString, category);
    QFETCH(int, count);
    QFETCH(QStringList, firstAndLast);
    QStringList entries;
    // Entries are gathered in file order, so first() and last() are the category's first and last
    // in the file. Joining id and name with one space keeps any trailing blank in the name.
    for (const Entry &entry : catalogueEntries()) {
        if (entry.categoryId == category)
            entries.append(entry.id + ' ' + entry.name);
    }
    QCOMPARE(entries.size(), count);
    // The count comparison above returns first when nothing matched, so first() never runs on an
    // empty list here.
    QCOMPARE(QStringList({entries.first(), entries.last()}), firstAndLast);

    // Category 19 also pins two names whose trailing blank must stay; the first-and-last
    // comparison cannot see them.
    if (category == QLatin1String("19")) {
        QVERIFY(entries.contains(QStringLiteral("2708 Epic 4G ")));
        QVERIFY(entries.contains(QStringLiteral("2717 Focus ")));
    }
}

void CatalogueTest::categoryTable()
{
    const QByteArray data = readAll(QStringLiteral(":/res/Profile.dat"));
    tinyxml2::XMLDocument document;
    QCOMPARE(document.Parse(data.constData(), size_t(data.size())), tinyxml2::XML_SUCCESS);
    QStringList ids;
    QStringList classes;
    int skipped = 0;
    for (const tinyxml2::XMLElement *e = document.RootElement()->FirstChildElement("category"); e;
         e = e->NextSiblingElement("category")) {
        ids.append(QString::fromUtf8(e->Attribute("id")));
        classes.append(QString::fromUtf8(e->Attribute("class")));
        // Attribute with a second argument is non-null only when the attribute exists with exactly
        // that value, so only skip="True" is counted.
        skipped += e->Attribute("skip", "True") ? 1 : 0;
        QVERIFY(e->Attribute("title") && e->Attribute("type") && e->Attribute("icon"));
        QVERIFY(e->Attribute("BackColor") && e->Attribute("FontColor"));
    }
    // The classic table and, after the DVD, the current targets (22).
    QCOMPARE(ids.size(), 25 + 1);
    QCOMPARE(ids.join(','),
             QStringLiteral("1000,1001,1003,22,1,2,3,21,4,5,6,7,8,18,9,19,20,10,12,11,14,13,15,16,17,1002"));
    // Counts the categories whose class is Device. The fourth category, id 22 in the order above,
    // must be a Format category.
    QCOMPARE(classes.count(QStringLiteral("Device")), 16);
    QCOMPARE(classes.at(3), QStringLiteral("Format"));
    QCOMPARE(skipped, 21 + 1);
}

void CatalogueTest::tellingEntries_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("videoEncoder"); // as written in the file
    QTest::addColumn<QString>("frameRate");
    QTest::addColumn<QString>("videoBitrate");
    QTest::addColumn<QByteArray>("audioEncoder");
    QTest::addColumn<QString>("sampleRate");
    QTest::addColumn<QString>("audioBitrate");
    // Fourteen spaces: the blank codec text that the file holds where an entry has no video or
    // audio codec. The test trims it when comparing the manager's value and keeps it for the raw
    // text check.
    const QByteArray blanks(14, ' ');
    QTest::newRow("ASF") << "1000"
                         << "ASF"
                         << ".asf"
                         << "1" << QSize(640, 480) << QByteArray("msmpeg4") << "0"
                         << "1200000" << QByteArray("wmav2") << "44100"
                         << "128000";
    QTest::newRow("DVD") << "1023"
                         << "DVD"
                         << ".mpg"
                         << "1003" << QSize(720, 576) << QByteArray("mpeg2video") << "25000"
                         << "6000000" << QByteArray("ac3") << "48000"
                         << "448000";
    QTest::newRow("MKV HD") << "1107"
                            << "MKV"
                            << ".mkv"
                            << "3" << QSize(1280, 720) << QByteArray("libx264") << "24000"
                            << "10000000" << QByteArray("ac3") << "48000"
                            << "192000";
    // An audio-only entry has a 0x0 size, a blank video codec and zero for frame rate and video
    // bitrate.
    QTest::newRow("MP3") << "1200"
                         << "MP3"
                         << ".mp3"
                         << "2" << QSize(0, 0) << blanks << "0"
                         << "0" << QByteArray("mp3") << "44100"
                         << "128000";
    QTest::newRow("iPod classic") << "1802"
                                  << "iPod classic"
                                  << ".mp4"
                                  << "5" << QSize(320, 240) << QByteArray("m4v") << "30000"
                                  << "512000" << QByteArray("libvo_aacenc") << "44100"
                                  << "128000";
    // The only row with a blank audio codec; everyCodecAndExtensionWorksInTheEngine allows this
    // for category 21 alone.
    QTest::newRow("MP4 3D anaglyph") << "2901"
                                     << "MP4"
                                     << ".mp4"
                                     << "21" << QSize(1280, 720) << QByteArray("HAVC") << "24000"
                                     << "10000000" << blanks << "48000"
                                     << "192000";
}

void CatalogueTest::tellingEntries()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, category);
    QFETCH(QSize, size);
    QFETCH(QByteArray, videoEncoder);
    QFETCH(QString, frameRate);
    QFETCH(QString, videoBitrate);
    QFETCH(QByteArray, audioEncoder);
    QFETCH(QString, sampleRate);
    QFETCH(QString, audioBitrate);

    const FormatInfo *info = CVideoProfileInfoManager::instance()->getFormatInfo(id);
    // A null result stops the test here, before any member is read through the pointer.
    QVERIFY(info);
    QCOMPARE(info->name(), name);
    QCOMPARE(info->outputExtension(), extension);
    QCOMPARE(QSize(info->width(), info->height()), size);
    QCOMPARE(info->frameRate(), frameRate);
    QCOMPARE(info->videoBitrate(), videoBitrate);
    QCOMPARE(info->sampleRate(), sampleRate);
    QCOMPARE(info->audioBitrate(), audioBitrate);
    // The XML library drops text made only of blanks: a blank codec reads as empty.
    QCOMPARE(info->videoEncoder(), QString::fromLatin1(videoEncoder.trimmed()));
    QCOMPARE(info->audioEncoder(), QString::fromLatin1(audioEncoder.trimmed()));

    // The raw text is checked as well, because the manager's values cannot show the category id,
    // the exact blanks in codec text, or the skip and FourCC attributes.
    const QByteArray text = entryText(readAll(QStringLiteral(":/res/Format.dat")), id.toLatin1());
    QVERIFY(text.contains("categoryid=\"" + category.toLatin1() + "\""));
    QVERIFY(text.contains("<VideoEncoder>" + videoEncoder + "</VideoEncoder>"));
    QVERIFY(text.contains("<AudioEncoder>" + audioEncoder + "</AudioEncoder>"));
    // Among these rows, only entry 1802 may carry skip="False". The comparison fails both when it
    // is missing there and when it appears on another row.
    QCOMPARE(text.contains("skip=\"False\""), id == QLatin1String("1802"));
    if (id == QLatin1String("1023"))
        QVERIFY(text.contains("FourCC=\"BURN\""));
}

void CatalogueTest::everyCodecAndExtensionWorksInTheEngine()
{
    using mediaengine::CodecKind;
    // Monkey's Audio has no encoder in FFmpeg: the entry stays, a conversion to it fails cleanly.
    const QSet<QString> cannotWork = {QStringLiteral("1208")};
    // Collects every entry that has any problem. The test passes only when this set equals
    // cannotWork, so both a newly failing entry and a listed one that starts working make it fail.
    QSet<QString> failing;
    for (const Entry &entry : catalogueEntries()) {
        const FormatInfo *info = CVideoProfileInfoManager::instance()->getFormatInfo(entry.id);
        QVERIFY(info);
        QStringList problems;
        // A codec that is empty after trimming is accepted only when blankAllowed is set. Any
        // other codec name must resolve to an engine encoder of the given kind.
        const auto check = [&](const QString &codec, CodecKind kind, bool blankAllowed) {
            if (codec.trimmed().isEmpty()) {
                if (!blankAllowed)
                    problems << QStringLiteral("blank codec");
                return;
            }
            if (mediaengine::resolveEncoderName(codec.toStdString(), kind).empty())
                problems << QStringLiteral("codec '%1'").arg(codec);
        };
        // Zero width and height mark an audio-only entry, which may leave its main video codec
        // blank; id 1200, for example, has 0x0 and a blank video codec.
        const bool audioOnly = info->width() == 0 && info->height() == 0;
        check(info->videoEncoder(), CodecKind::Video, audioOnly);
        // Only category 21 may leave its audio codec blank, as the 2901 row in tellingEntries
        // shows.
        check(info->audioEncoder(), CodecKind::Audio, entry.categoryId == QLatin1String("21"));
        // Every alternative in the codec lists must resolve; a blank list item is never allowed.
        for (const QString &codec : info->videoEncoderList())
            check(codec, CodecKind::Video, false);
        for (const QString &codec : info->audioEncoderList())
            check(codec, CodecKind::Audio, false);
        if (audioOnly)
            QVERIFY2(info->videoEncoderList().isEmpty(), qPrintable(entry.id));
        if (!mediaengine::canWriteExtension(info->outputExtension().toStdString()))
            problems << QStringLiteral("extension %1").arg(info->outputExtension());
        // An entry in cannotWork still counts as failing but is not printed, so the warnings show
        // only unexpected problems.
        if (!problems.isEmpty()) {
            failing.insert(entry.id);
            if (!cannotWork.contains(entry.id))
                qWarning("%s %s: %s", qPrintable(entry.id), qPrintable(entry.name),
                         qPrintable(problems.join(", ")));
        }
    }
    QCOMPARE(failing, cannotWork);
}

void CatalogueTest::unknownIdFailsWithoutGrowingTheMap()
{
    CVideoProfileInfoManager *catalogue = CVideoProfileInfoManager::instance();
    const int before = catalogue->formatCount();
    // Covers an id absent from the catalogue, an empty id, a known id with a trailing blank, and
    // plain text. Each one must miss.
    for (const char *id : {"999", "", "1000 ", "abc"}) {
        // Every miss logs a debug line. The pattern accepts any id, and ignoreMessage makes the
        // test fail if the line is never logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^getFormatInfo Failed\\. formatID = "));
        QVERIFY(!catalogue->getFormatInfo(QString::fromLatin1(id)));
    }
    // The exact text shows that the id is printed between square brackets.
    QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [999]");
    QVERIFY(!catalogue->getFormatInfo(QStringLiteral("999")));
    // Failed lookups must not insert entries for the missing ids, which the unchanged count
    // proves.
    QCOMPARE(catalogue->formatCount(), before);
}

void CatalogueTest::readers_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("audioEncoder");
    QTest::addColumn<QStringList>("frameRates");
    QTest::addColumn<QStringList>("channels");

    // Slashes in the icon become hyphens, empty items of a comma list are dropped, and an empty
    // element gives an empty list. The audio codec keeps its trailing blank.
    QTest::newRow("slash in icon, two commas, empty list")
        << QByteArray("<FormatInfo id=\"1\" icon=\"IconArchos504/604\"><EncParam><Width>480</Width>"
                      "<Height>272</Height><AudioEncoder>mp3 </AudioEncoder></EncParam>"
                      "<FrameRate>Keep original,,25 fps,</FrameRate><Channel/></FormatInfo>")
        << "IconArchos504-604" << QSize(480, 272) << "mp3 " << QStringList{"Keep original", "25 fps"}
        << QStringList();
    // Without EncParam the size reads 0x0 and the codec is empty. List items keep their leading
    // blanks: empty items are dropped, but the others are not trimmed.
    QTest::newRow("no EncParam")
        << QByteArray("<FormatInfo id=\"1\" icon=\"a/b/c\"><FrameRate> 12 fps, 15 fps</FrameRate>"
                      "<Channel>1 Channel Mono</Channel></FormatInfo>")
        << "a-b-c" << QSize(0, 0) << "" << QStringList{" 12 fps", " 15 fps"} << QStringList{"1 Channel Mono"};
    // Width "64O" and height "-" are not numbers and read as 0. With no icon attribute, the icon
    // is empty.
    QTest::newRow("numbers that are not")
        << QByteArray("<FormatInfo id=\"1\"><EncParam><Width>64O</Width><Height>-</Height></EncParam>"
                      "</FormatInfo>")
        << "" << QSize(0, 0) << "" << QStringList() << QStringList();
}

void CatalogueTest::readers()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, icon);
    QFETCH(QSize, size);
    QFETCH(QString, audioEncoder);
    QFETCH(QStringList, frameRates);
    QFETCH(QStringList, channels);

    QTemporaryDir dir;
    // A manager built from a path reads that file alone, apart from the shared instance. The entry
    // is wrapped in the same Product root that the shipped file uses.
    const CVideoProfileInfoManager catalogue(writeFile(dir, "f.dat", "<Product>" + entry + "</Product>"));
    const FormatInfo *info = catalogue.getFormatInfo(QStringLiteral("1"));
    QVERIFY(info);
    QCOMPARE(info->icon(), icon);
    QCOMPARE(QSize(info->width(), info->height()), size);
    QCOMPARE(info->audioEncoder(), audioEncoder);
    QCOMPARE(info->frameRateList(), frameRates);
    QCOMPARE(info->channelList(), channels);
    // None of the rows has a video codec list, so it must come back empty.
    QCOMPARE(info->videoEncoderList(), QStringList());
}

// The Other element must be ignored, and the second FormatInfo with id 7 replaces the first,
// leaving one entry named second.
void CatalogueTest::laterEntryOfTheSameIdWins()
{
    QTemporaryDir dir;
    const CVideoProfileInfoManager catalogue(
        writeFile(dir, "f.dat",
                  "<Product><FormatInfo id=\"7\"><name>first</name></FormatInfo>"
                  "<Other id=\"8\"/><FormatInfo id=\"7\"><name>second</name></FormatInfo></Product>"));
    QCOMPARE(catalogue.formatCount(), 1);
    QCOMPARE(catalogue.getFormatInfo(QStringLiteral("7"))->name(), QStringLiteral("second"));
}

// Both a truncated document and a path that does not exist must give an empty manager whose
// lookups fail with the usual debug line.
void CatalogueTest::brokenCatalogueIsEmpty()
{
    QTemporaryDir dir;
    for (const QString &path :
         {writeFile(dir, "broken.dat", "<Product><FormatInfo id=\"1\">"), dir.filePath("missing.dat")}) {
        const CVideoProfileInfoManager catalogue(path);
        QCOMPARE(catalogue.formatCount(), 0);
        QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [1]");
        QVERIFY(!catalogue.getFormatInfo(QStringLiteral("1")));
    }
}

TC_TEST_CORE_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
