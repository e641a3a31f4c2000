/*
 * Exercises VideoProfileUserConfig, the per-user profile file, using fixtures written into a fresh
 * temporary directory for each test. Each test loads a file through the path constructor, then
 * reads category lists, profiles and the default, or changes them and reads the file back from
 * disk with tinyxml2 to see what was saved. Profiles are found by category title and get their
 * values from the shared catalogue, whose misses log debug lines that the tests must expect. The
 * helpers build small documents holding a single recent list or a single profile with chosen
 * attributes.
 */
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <tinyxml2.h>

namespace {

// A small user profile file: every rule of the category lists has a category of its own.
const QByteArray kUpc = R"(<Config>
    <UserProfiles>
        <Category title="Recent" icon="MenuRecent">
            <Format id="1200"/>
            <Format id="1000"/>
            <Format id="1004"/>
        </Category>
        <Category title="My Favourites" icon="MenuUserDefined"/>
    </UserProfiles>
    <DVDProfiles>
        <Category title="DVD" icon="MenuBurnDVD">
            <Format id="1023" skip="false"/>
        </Category>
    </DVDProfiles>
    <FormatsProfiles>
        <Category title="Common Video" icon="MenuCommonVideo">
            <Format id="1000" skip="false"/>
            <Format id="1001" skip="TRUE"/>
            <Format id="4242" skip="false"/>
        </Category>
        <Category title="All Hidden" icon="Hidden">
            <Format id="1200" skip="true"/>
            <Format id="1201" skip="True"/>
        </Category>
        <Category title="Empty" icon="Empty"/>
        <Category title="No Flags" icon="NoFlags">
            <Format id="1200"/>
        </Category>
        <Category title="Recent" icon="SecondRecent">
            <Format id="1107" skip="false"/>
        </Category>
    </FormatsProfiles>
    <DeviceProfiles>
        <Category title="Apple" icon="MenuApple">
            <Format id="1802" skip="false"/>
            <Format id="1800" skip="true"/>
        </Category>
    </DeviceProfiles>
</Config>
)";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the path whether or not the write worked, so callers can pass the call straight to a
// constructor.
QString writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// Collects each category's name, which is what the list accessors and profiles() compare against.
QStringList titles(const QList<CategoryInfo> &categories)
{
    QStringList result;
    for (const CategoryInfo &category : categories)
        result << category.name;
    return result;
}

QStringList ids(const QList<VideoProfileFormatUserConfig> &profiles)
{
    QStringList result;
    for (const VideoProfileFormatUserConfig &profile : profiles)
        result << profile.id();
    return result;
}

// The recent list as the file on disk has it.
QStringList recentIdsOnDisk(const QString &path)
{
    // Reads the saved file anew, so the result shows what was written, not what the loaded object
    // holds.
    const QByteArray data = readAll(path);
    tinyxml2::XMLDocument document;
    QStringList result;
    // A document that does not parse gives a marker that no list of ids equals, so comparisons
    // fail with readable output.
    if (document.Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS)
        return {QStringLiteral("<unparsable>")};
    // Takes the first Category under UserProfiles, which in these fixtures is always the recent
    // list.
    const tinyxml2::XMLElement *category =
        document.RootElement()->FirstChildElement("UserProfiles")->FirstChildElement("Category");
    for (const tinyxml2::XMLElement *f = category->FirstChildElement("Format"); f;
         f = f->NextSiblingElement("Format"))
        result << QString::fromUtf8(f->Attribute("id"));
    return result;
}

// Example: {"1200","1000"} gives a Config holding only a Recent category with two Format elements,
// in that order.
QByteArray upcWithRecent(const QStringList &recent)
{
    QByteArray formats;
    for (const QString &id : recent)
        formats += "<Format id=\"" + id.toLatin1() + "\"/>";
    return "<Config><UserProfiles><Category title=\"Recent\" icon=\"MenuRecent\">" + formats +
           "</Category></UserProfiles></Config>";
}

// One profile of a one-category file, for the value readers and writers.
QByteArray upcWithFormat(const QByteArray &attributes)
{
    // Wraps the attributes in one Format inside category C, so tests fetch it with profiles("C",
    // true).value(0).
    return "<Config><FormatsProfiles><Category title=\"C\" icon=\"c\"><Format " + attributes +
           "/></Category></FormatsProfiles></Config>";
}

} // namespace

class UserConfigTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void categoryLists();
    void categoryByTitle_data();
    void categoryByTitle();
    void profilesOfACategory_data();
    void profilesOfACategory();
    void skipFlag_data();
    void skipFlag();
    void valuesReadTheOverrideFirst_data();
    void valuesReadTheOverrideFirst();
    void writersSaveAtOnce();
    void outputSizeWriter_data();
    void outputSizeWriter();
    void defaultProfile_data();
    void defaultProfile();
    void addRecent_data();
    void addRecent();
    void addRecentWithoutRecentCategoryChangesNothing();
    void profilesOfRecentEntriesSurviveTheList();
    void brokenFileIsLeftUntouched_data();
    void brokenFileIsLeftUntouched();
    void documentWithoutRootGetsOne();
    void shippedFileSeedsTheUserFile();
    void olderUserFileGainsNewCategories();
    void deviceProfilesAreKnownByTheirCategory();

private:
    // Always the same file name in the current test's directory, so a second call overwrites the
    // first fixture.
    QString fixture(const QByteArray &content) { return writeFile(m_dir->filePath("upc.xml"), content); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void UserConfigTest::init()
{
    // Runs before every test and gives each one a new empty directory; replacing the pointer
    // deletes the previous directory.
    m_dir = std::make_unique<QTemporaryDir>();
}

void UserConfigTest::categoryLists()
{
    const VideoProfileUserConfig config(fixture(kUpc));
    QVERIFY(config.isLoaded());
    // User categories are all kept, including My Favourites, which has no profiles.
    QCOMPARE(titles(config.userCategories()), QStringList({"Recent", "My Favourites"}));
    QCOMPARE(titles(config.dvdCategories()), QStringList({"DVD"}));
    // All hidden and no explicit "false" are left out; a category without profiles stays.
    QCOMPARE(titles(config.formatCategories()), QStringList({"Common Video", "Empty", "Recent"}));
    QCOMPARE(titles(config.deviceCategories()), QStringList({"Apple"}));
    // The icon and title come straight from the Category attributes.
    QCOMPARE(config.formatCategories().first().icon, QStringLiteral("MenuCommonVideo"));
    QCOMPARE(config.formatCategories().first().title, QStringLiteral("Common Video"));
}

void UserConfigTest::categoryByTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    // Recent appears under UserProfiles and again under FormatsProfiles; the lookup returns the
    // first one, with icon MenuRecent.
    QTest::newRow("the earlier group wins") << "Recent"
                                            << "MenuRecent";
    QTest::newRow("hidden categories are found too") << "All Hidden"
                                                     << "Hidden";
    // Titles are compared with case, so a miss gives an empty icon.
    QTest::newRow("case counts") << "recent"
                                 << "";
    QTest::newRow("unknown") << "Missing"
                             << "";
}

void UserConfigTest::categoryByTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, icon);
    const VideoProfileUserConfig config(fixture(kUpc));
    const CategoryInfo info = config.categoryInfo(title);
    QCOMPARE(info.icon, icon);
    // A miss also leaves the name null, so the expected name follows from whether an icon was
    // expected.
    QCOMPARE(info.name, icon.isEmpty() ? QString() : title);
}

void UserConfigTest::profilesOfACategory_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("includeHidden");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("shown only") << "Common Video" << false << QStringList{"1000"};
    // 1001 is hidden by skip="TRUE" and appears only here. 4242 is not in the catalogue and never
    // appears.
    QTest::newRow("hidden too, unknown id never") << "Common Video" << true << QStringList{"1000", "1001"};
    QTest::newRow("all hidden") << "All Hidden" << false << QStringList();
    QTest::newRow("all hidden, included") << "All Hidden" << true << QStringList{"1200", "1201"};
    // A Format without skip counts as shown, even though its category is left out of
    // formatCategories.
    QTest::newRow("no flag shows the profile") << "No Flags" << false << QStringList{"1200"};
    QTest::newRow("same title, earlier group") << "Recent" << false << QStringList{"1200", "1000", "1004"};
    QTest::newRow("unknown title") << "Missing" << true << QStringList();
}

void UserConfigTest::profilesOfACategory()
{
    QFETCH(QString, title);
    QFETCH(bool, includeHidden);
    QFETCH(QStringList, expected);
    const VideoProfileUserConfig config(fixture(kUpc));
    // Building the Common Video list logs a validity line for each profile left out: 4242 every
    // time, along with its catalogue miss, and 1001 only when hidden profiles are excluded.
    if (title == QLatin1String("Common Video")) {
        if (!includeHidden)
            QTest::ignoreMessage(QtDebugMsg, "Format is not Valid! id = [1001]");
        QTest::ignoreMessage(QtDebugMsg, "Format is not Valid! id = [4242]");
        QTest::ignoreMessage(QtDebugMsg, "getFormatInfo Failed. formatID = [4242]");
    }
    QCOMPARE(ids(config.profiles(title, includeHidden)), expected);
}

void UserConfigTest::skipFlag_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("skipped");
    // Only the word true, in any letter case, hides a profile. Surrounding blanks, other words, 1,
    // an empty value or a missing attribute leave it shown.
    QTest::newRow("True") << QByteArray("skip=\"True\"") << true;
    QTest::newRow("true") << QByteArray("skip=\"true\"") << true;
    QTest::newRow("TRUE") << QByteArray("skip=\"TRUE\"") << true;
    QTest::newRow("tRuE") << QByteArray("skip=\"tRuE\"") << true;
    QTest::newRow("false") << QByteArray("skip=\"false\"") << false;
    QTest::newRow("blank around") << QByteArray("skip=\" true\"") << false;
    QTest::newRow("yes") << QByteArray("skip=\"yes\"") << false;
    QTest::newRow("1") << QByteArray("skip=\"1\"") << false;
    QTest::newRow("empty") << QByteArray("skip=\"\"") << false;
    QTest::newRow("missing") << QByteArray() << false;
}

void UserConfigTest::skipFlag()
{
    QFETCH(QByteArray, attribute);
    QFETCH(bool, skipped);
    const VideoProfileUserConfig config(fixture(upcWithFormat("id=\"1000\" " + attribute)));
    const QList<VideoProfileFormatUserConfig> all = config.profiles(QStringLiteral("C"), true);
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first().isSkipped(), skipped);
}

void UserConfigTest::valuesReadTheOverrideFirst_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("frameRate");
    QTest::addColumn<QString>("videoBitrate");
    QTest::addColumn<QString>("videoEncoder");
    QTest::addColumn<QString>("audioEncoder");
    // With no overrides, id 1200 shows the catalogue's values, including the empty video codec.
    QTest::newRow("audio profile") << QByteArray("id=\"1200\"") << QSize(0, 0) << "0"
                                   << "0"
                                   << ""
                                   << "mp3";
    // A width or a height given alone is ignored and the catalogue's 640x480 stays; both must be
    // present to override the size.
    QTest::newRow("width without height") << QByteArray("id=\"1000\" width=\"320\"") << QSize(640, 480) << "0"
                                          << "1200000"
                                          << "msmpeg4"
                                          << "wmav2";
    QTest::newRow("height without width")
        << QByteArray("id=\"1000\" height=\"240\"") << QSize(640, 480) << "0"
        << "1200000"
        << "msmpeg4"
        << "wmav2";
    // Every override wins over the catalogue, and the audio codec keeps its trailing blank.
    QTest::newRow("all overridden")
        << QByteArray("id=\"1000\" width=\"320\" height=\"240\" frameRate=\"29970\" "
                      "videoBitrate=\"800000\" videoEncoder=\"wmv2\" audioEncoder=\"mp3 \"")
        << QSize(320, 240) << "29970"
        << "800000"
        << "wmv2"
        << "mp3 ";
    // An attribute that exists but is empty overrides the catalogue's msmpeg4 with an empty
    // string.
    QTest::newRow("empty override stays empty")
        << QByteArray("id=\"1000\" videoEncoder=\"\"") << QSize(640, 480) << "0"
        << "1200000"
        << ""
        << "wmav2";
}

void UserConfigTest::valuesReadTheOverrideFirst()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QSize, size);
    QFETCH(QString, frameRate);
    QFETCH(QString, videoBitrate);
    QFETCH(QString, videoEncoder);
    QFETCH(QString, audioEncoder);
    const VideoProfileUserConfig config(fixture(upcWithFormat(attributes)));
    const VideoProfileFormatUserConfig profile = config.profiles(QStringLiteral("C"), true).value(0);
    QVERIFY(profile.isValid());
    QCOMPARE(profile.outputSize(), size);
    QCOMPARE(profile.frameRate(), frameRate);
    QCOMPARE(profile.videoBitrate(), videoBitrate);
    QCOMPARE(profile.videoEncoder(), videoEncoder);
    QCOMPARE(profile.audioEncoder(), audioEncoder);
}

void UserConfigTest::writersSaveAtOnce()
{
    const QString path = fixture(upcWithFormat("id=\"1000\""));
    {
        // Each setter saves at once: the skip attribute is on disk before this scope ends, without
        // any call to save().
        const VideoProfileUserConfig config(path);
        VideoProfileFormatUserConfig profile = config.profiles(QStringLiteral("C"), true).value(0);
        profile.setVideoEncoder(QStringLiteral("wmv1"));
        profile.setFrameRate(QStringLiteral("25000"));
        profile.setVideoBitrate(QStringLiteral("900000"));
        profile.setAudioEncoder(QStringLiteral("wmav1"));
        profile.setSampleRate(QStringLiteral("22050"));
        profile.setChannels(QStringLiteral("1"));
        profile.setAudioBitrate(QStringLiteral("64000"));
        // Width*height is the text form that the size setter accepts.
        profile.setOutputSize(QStringLiteral("320*240"));
        profile.setSkipped(true);
        QVERIFY(readAll(path).contains("skip=\"true\""));
    }
    // A new object reading the same path shows that every setter wrote to the file.
    const VideoProfileUserConfig reread(path);
    const VideoProfileFormatUserConfig profile = reread.profiles(QStringLiteral("C"), true).value(0);
    QCOMPARE(profile.videoEncoder(), QStringLiteral("wmv1"));
    QCOMPARE(profile.frameRate(), QStringLiteral("25000"));
    QCOMPARE(profile.videoBitrate(), QStringLiteral("900000"));
    QCOMPARE(profile.audioEncoder(), QStringLiteral("wmav1"));
    QCOMPARE(profile.sampleRate(), QStringLiteral("22050"));
    QCOMPARE(profile.channels(), QStringLiteral("1"));
    QCOMPARE(profile.audioBitrate(), QStringLiteral("64000"));
    QCOMPARE(profile.outputSize(), QSize(320, 240));
    QVERIFY(profile.isSkipped());
    // The choices stay the catalogue's.
    QCOMPARE(profile.videoEncoderList(), QStringList({"msmpeg4", "wmv1", "wmv2"}));
}

void UserConfigTest::outputSizeWriter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    // The text splits on '*' and empty parts are dropped. Exactly two parts set the size; any
    // other count is refused and the catalogue's 640x480 stays. Example: "*1280**720*" leaves 1280
    // and 720.
    QTest::newRow("width*height") << "320*240" << QSize(320, 240);
    QTest::newRow("empty parts dropped") << "*1280**720*" << QSize(1280, 720);
    QTest::newRow("one part") << "320" << QSize(640, 480);
    QTest::newRow("three parts") << "1*2*3" << QSize(640, 480);
    QTest::newRow("empty") << "" << QSize(640, 480);
}

void UserConfigTest::outputSizeWriter()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const QString path = fixture(upcWithFormat("id=\"1000\""));
    const QByteArray before = readAll(path);
    const VideoProfileUserConfig config(path);
    VideoProfileFormatUserConfig profile = config.profiles(QStringLiteral("C"), true).value(0);
    profile.setOutputSize(text);
    QCOMPARE(profile.outputSize(), size);
    // A refused size must leave the file byte for byte as it was; an accepted one must be read
    // back by a fresh object.
    if (size == QSize(640, 480))
        QCOMPARE(readAll(path), before);
    else
        QCOMPARE(VideoProfileUserConfig(path).profiles(QStringLiteral("C"), true).value(0).outputSize(),
                 size);
}

void UserConfigTest::defaultProfile_data()
{
    QTest::addColumn<QByteArray>("upc");
    QTest::addColumn<QString>("id");
    const QByteArray dvd =
        "<DVDProfiles><Category title=\"DVD\" icon=\"d\"><Format id=\"1023\" skip=\"false\"/>"
        "</Category></DVDProfiles>";
    const QByteArray hiddenDvd =
        "<DVDProfiles><Category title=\"DVD\" icon=\"d\"><Format id=\"1023\" skip=\"true\"/>"
        "</Category></DVDProfiles>";
    // The first profile counts even when hidden, as long as its category is listed.
    const QByteArray formats =
        "<FormatsProfiles><Category title=\"F\" icon=\"f\"><Format id=\"1001\" skip=\"true\"/>"
        "<Format id=\"1000\" skip=\"false\"/></Category></FormatsProfiles>";
    const QByteArray devices =
        "<DeviceProfiles><Category title=\"D\" icon=\"d\"><Format id=\"1802\" skip=\"false\"/>"
        "</Category></DeviceProfiles>";
    const QByteArray recent = "<UserProfiles><Category title=\"Recent\" icon=\"r\"><Format id=\"1200\"/>"
                              "</Category></UserProfiles>";
    const QByteArray emptyRecent = "<UserProfiles><Category title=\"Recent\" icon=\"r\"/></UserProfiles>";
    QTest::newRow("recent first") << "<Config>" + recent + dvd + formats + "</Config>"
                                  << "1200";
    // An empty recent list falls through to the DVD group.
    QTest::newRow("empty recent, DVD") << "<Config>" + emptyRecent + dvd + formats + "</Config>"
                                       << "1023";
    QTest::newRow("no recent, DVD") << "<Config>" + dvd + formats + devices + "</Config>"
                                    << "1023";
    // The DVD category holds only a hidden profile, so it is not listed. The pick moves on to F,
    // whose first profile 1001 is taken although it is hidden.
    QTest::newRow("DVD hidden, formats") << "<Config>" + hiddenDvd + formats + devices + "</Config>"
                                         << "1001";
    // With only devices, the first device profile is the default.
    QTest::newRow("devices only") << "<Config>" + devices + "</Config>"
                                  << "1802";
    QTest::newRow("nothing") << QByteArray("<Config/>") << "";
    // The only candidate is unknown to the catalogue, so the result is invalid and reports an
    // empty id, not 9.
    QTest::newRow("unknown recent id")
        << QByteArray("<Config><UserProfiles><Category title=\"Recent\" icon=\"r\">"
                      "<Format id=\"9\"/></Category></UserProfiles></Config>")
        << "";
}

void UserConfigTest::defaultProfile()
{
    QFETCH(QByteArray, upc);
    QFETCH(QString, id);
    const VideoProfileUserConfig config(fixture(upc));
    const VideoProfileFormatUserConfig profile = config.defaultProfile();
    // Validity must follow whether an id was expected.
    QCOMPARE(profile.isValid(), !id.isEmpty());
    QCOMPARE(profile.id(), id);
    // An invalid profile reads as empty instead of failing.
    if (!profile.isValid()) {
        QCOMPARE(profile.outputSize(), QSize(0, 0));
        QCOMPARE(profile.name(), QString());
        QCOMPARE(profile.videoEncoder(), QString());
    }
}

void UserConfigTest::addRecent_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("after");
    // A full list. The rows below show that ten is the limit.
    const QStringList ten = {"1000", "1001", "1002", "1004", "1005", "1006", "1007", "1008", "1022", "1021"};
    // An id already in the list moves to the front, and the others keep their order.
    QTest::newRow("third moves to the front")
        << QStringList{"1200", "1000", "1004"} << "1004" << QStringList{"1004", "1200", "1000"};
    QTest::newRow("first stays first")
        << QStringList{"1200", "1000"} << "1200" << QStringList{"1200", "1000"};
    QTest::newRow("new goes first") << QStringList{"1200"} << "1023" << QStringList{"1023", "1200"};
    QTest::newRow("into an empty list") << QStringList() << "1023" << QStringList{"1023"};
    // A new id goes in front and the list is cut to ten: 1023 plus the first nine, which drops
    // 1021.
    QTest::newRow("eleventh drops the oldest") << ten << "1023" << QStringList{"1023"} + ten.mid(0, 9);
    QTest::newRow("existing in a full list")
        << ten << "1005"
        << QStringList{"1005", "1000", "1001", "1002", "1004", "1006", "1007", "1008", "1022", "1021"};
    // A file holding twelve ids is also cut to ten on the next add.
    QTest::newRow("overlong file") << ten + QStringList{"1200", "1201"} << "1023"
                                   << QStringList{"1023"} + ten.mid(0, 9);
}

void UserConfigTest::addRecent()
{
    QFETCH(QStringList, before);
    QFETCH(QString, id);
    QFETCH(QStringList, after);
    const QString path = fixture(upcWithRecent(before));
    VideoProfileUserConfig config(path);
    config.addRecent(id);
    // Comparing both the file and the loaded object shows the change is saved at once and the list
    // in memory matches it.
    QCOMPARE(recentIdsOnDisk(path), after);
    QCOMPARE(ids(config.profiles(QStringLiteral("Recent"), true)), after);
}

void UserConfigTest::addRecentWithoutRecentCategoryChangesNothing()
{
    // The only user category is titled lowercase recent, which is not a match because titles are
    // compared with case.
    const QByteArray upc =
        "<Config><UserProfiles><Category title=\"recent\" icon=\"r\"/></UserProfiles>"
        "<DVDProfiles><Category title=\"DVD\" icon=\"d\"><Format id=\"1023\" skip=\"false\"/>"
        "</Category></DVDProfiles></Config>\n";
    const QString path = fixture(upc);
    VideoProfileUserConfig config(path);
    for (const char *id : {"1000", "1200", "1023"})
        config.addRecent(QString::fromLatin1(id));
    // The file must stay byte for byte, trailing newline included, so no add wrote anything.
    QCOMPARE(readAll(path), upc);
    // With no Recent list, the default falls through to the DVD profile.
    QCOMPARE(config.defaultProfile().id(), QStringLiteral("1023"));
}

void UserConfigTest::profilesOfRecentEntriesSurviveTheList()
{
    const QString path = fixture(upcWithRecent({"1200", "1000", "1004"}));
    VideoProfileUserConfig config(path);
    const QList<VideoProfileFormatUserConfig> recent = config.profiles(QStringLiteral("Recent"), true);

    // Picked from the recent list and made current: it moves to the front and stays the entry
    // its changes are saved in.
    VideoProfileFormatUserConfig picked = recent.at(2);
    // The object picked before the add must stay bound to the moved entry, so its change below
    // lands on the front entry that defaultProfile reads.
    config.addRecent(picked.id());
    picked.setFrameRate(QStringLiteral("15000"));
    QCOMPARE(VideoProfileUserConfig(path).defaultProfile().frameRate(), QStringLiteral("15000"));

    // Pushed out of the list: still readable.
    const VideoProfileFormatUserConfig oldest = recent.at(0);
    // Ten more adds push 1200 off the list on disk.
    for (const char *id : {"1001", "1002", "1005", "1006", "1007", "1008", "1022", "1021", "1023", "1201"})
        config.addRecent(QString::fromLatin1(id));
    QVERIFY(!recentIdsOnDisk(path).contains(QStringLiteral("1200")));
    // The copy taken before still answers with its id and catalogue values after its element has
    // left the list.
    QCOMPARE(oldest.id(), QStringLiteral("1200"));
    QCOMPARE(oldest.name(), QStringLiteral("MP3"));
    QCOMPARE(oldest.outputSize(), QSize(0, 0));
}

void UserConfigTest::brokenFileIsLeftUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    // Half of a valid file, so the document is cut off mid-element.
    QTest::newRow("cut short") << kUpc.left(kUpc.size() / 2);
    QTest::newRow("not XML") << QByteArray("\x00\x01garbage", 9);
    QTest::newRow("empty") << QByteArray();
}

void UserConfigTest::brokenFileIsLeftUntouched()
{
    QFETCH(QByteArray, content);
    const QString path = fixture(content);
    {
        VideoProfileUserConfig config(path);
        // A file that does not parse leaves the object unloaded and empty. Its changes are dropped
        // and save() reports failure, so the broken content is never replaced.
        QVERIFY(!config.isLoaded());
        QVERIFY(config.userCategories().isEmpty());
        QVERIFY(config.formatCategories().isEmpty());
        QVERIFY(!config.defaultProfile().isValid());
        config.addRecent(QStringLiteral("1000"));
        QVERIFY(!config.save());
    }
    // The broken file is compared byte for byte after the object is gone.
    QCOMPARE(readAll(path), content);

    // A missing file is not created either.
    const QString missing = m_dir->filePath("missing/upc.xml");
    // Neither the add nor the save may create the file or its directory.
    VideoProfileUserConfig config(missing);
    config.addRecent(QStringLiteral("1000"));
    config.save();
    QVERIFY(!QFile::exists(missing));
}

void UserConfigTest::documentWithoutRootGetsOne()
{
    // A comment alone has no root element. Loading adds a Config root and writes it out, and the
    // object counts as loaded.
    const QString path = fixture("<!-- nothing yet -->\n");
    const VideoProfileUserConfig config(path);
    QVERIFY(config.isLoaded());
    QVERIFY(readAll(path).contains("<Config/>"));
    QVERIFY(config.userCategories().isEmpty());
}

void UserConfigTest::shippedFileSeedsTheUserFile()
{
    const QString shipped = tc::binDir() + QStringLiteral("/upc.xml");
    QVERIFY2(QFile::exists(shipped), qPrintable(shipped));
    // The directories in this nested path do not exist yet; seeding creates them and copies the
    // shipped file byte for byte.
    const QString user = m_dir->filePath("data/Tarvane Software/Tarvane Corvalis/upc.xml");
    QVERIFY(VideoProfileUserConfig::seedUserFile(user, shipped));
    QCOMPARE(readAll(user), readAll(shipped));

    // Laid out as the program saves it, so the first change touches only what changed.
    {
        VideoProfileUserConfig seeded(user);
        // Saving an unchanged file must reproduce the shipped bytes.
        QVERIFY(seeded.save());
    }
    QCOMPARE(readAll(user), readAll(shipped));

    // Never over the user's own file.
    writeFile(user, kUpc);
    // Seeding refuses when the user file already exists and leaves it as it was.
    QVERIFY(!VideoProfileUserConfig::seedUserFile(user, shipped));
    QCOMPARE(readAll(user), kUpc);

    // What the shipped file offers: every catalogue profile once, in its category, shown.
    const VideoProfileUserConfig config(shipped);
    QCOMPARE(titles(config.userCategories()), QStringList({"Recent", "My Favourites"}));
    QCOMPARE(titles(config.dvdCategories()), QStringList({"DVD"}));
    QCOMPARE(titles(config.formatCategories()),
             QStringList({"Current Devices and Web", "Common Video", "Common Audio", "HD Video", "3D Video",
                          "Online Video"}));
    QCOMPARE(config.deviceCategories().size(), 15);
    // The shipped file's default profile must have this name.
    QCOMPARE(config.defaultProfile().name(), QStringLiteral("MP4 Video"));
    QStringList listed;
    for (const auto &group : {config.dvdCategories(), config.formatCategories(), config.deviceCategories()}) {
        for (const CategoryInfo &category : group) {
            // Shown and all-inclusive counts match in every category, so the shipped file hides
            // nothing.
            QCOMPARE(config.profiles(category.name, false).size(),
                     config.profiles(category.name, true).size());
            listed += ids(config.profiles(category.name, false));
        }
    }
    // 222 listings, all distinct and equal to the catalogue's size: every catalogue profile
    // appears exactly once across the DVD, format and device groups.
    QCOMPARE(listed.size(), 214 + 8);
    QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()).size(), 214 + 8);
    QCOMPARE(CVideoProfileInfoManager::instance()->formatCount(), 214 + 8);
}

// A user's file from the version before the current targets: the shipped file of then (today's
// without that category), after the user picked, hid, changed and collected profiles.
void UserConfigTest::olderUserFileGainsNewCategories()
{
    const QString shipped = tc::binDir() + QStringLiteral("/upc.xml");
    tinyxml2::XMLDocument old;
    const QByteArray shippedBytes = readAll(shipped);
    QCOMPARE(old.Parse(shippedBytes.constData(), size_t(shippedBytes.size())), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement *formats = old.RootElement()->FirstChildElement("FormatsProfiles");
    // The first format category of the shipped file must be the current targets category; removing
    // it gives the starting file.
    tinyxml2::XMLElement *current = formats->FirstChildElement("Category");
    QCOMPARE(QByteArray(current->Attribute("title")), QByteArray("Current Devices and Web"));
    formats->DeleteChild(current);
    tinyxml2::XMLElement *users = old.RootElement()->FirstChildElement("UserProfiles");
    tinyxml2::XMLElement *recent = users->FirstChildElement("Category");
    // The recent list is replaced by three picks, one profile goes into the favourites, 1004 gets
    // a bitrate override and 1005 is hidden. This lets the test check that adoption keeps each
    // kind of user change.
    recent->DeleteChildren();
    for (const char *id : {"1023", "1200", "1004"})
        recent->InsertEndChild(old.NewElement("Format"))->ToElement()->SetAttribute("id", id);
    tinyxml2::XMLElement *favourites = recent->NextSiblingElement("Category");
    favourites->InsertEndChild(old.NewElement("Format"))->ToElement()->SetAttribute("id", "1107");
    for (tinyxml2::XMLElement *f = formats->FirstChildElement("Category")->FirstChildElement("Format"); f;
         f = f->NextSiblingElement("Format")) {
        if (QByteArray(f->Attribute("id")) == "1004")
            f->SetAttribute("videoBitrate", "900000");
        if (QByteArray(f->Attribute("id")) == "1005")
            f->SetAttribute("skip", "true");
    }
    tinyxml2::XMLPrinter printer;
    old.Print(&printer);
    const QString user = fixture(QByteArray(printer.CStr()));

    {
        VideoProfileUserConfig config(user);
        // Exactly one category is missing compared with the shipped file. It is added in front of
        // the format categories, where the shipped file has it.
        QCOMPARE(config.adoptMissingCategories(shipped), 1);
        QCOMPARE(titles(config.formatCategories()).first(), QStringLiteral("Current Devices and Web"));
    }
    // The upgraded bytes are kept to prove that a second adoption writes nothing.
    const QByteArray upgraded = readAll(user);
    const VideoProfileUserConfig config(user);
    QCOMPARE(ids(config.profiles(QStringLiteral("Current Devices and Web"), false)),
             QStringList({"3000", "3001", "3002", "3003", "3004", "3005", "3006", "3007"}));
    // The user's recent and favourite lists survive the upgrade in their order.
    QCOMPARE(ids(config.profiles(QStringLiteral("Recent"), true)), QStringList({"1023", "1200", "1004"}));
    QCOMPARE(ids(config.profiles(QStringLiteral("My Favourites"), true)), QStringList({"1107"}));
    const QList<VideoProfileFormatUserConfig> common = config.profiles(QStringLiteral("Common Video"), true);
    for (const VideoProfileFormatUserConfig &profile : common) {
        if (profile.id() == "1004")
            QCOMPARE(profile.videoBitrate(), QStringLiteral("900000"));
        QCOMPARE(profile.isSkipped(), profile.id() == "1005");
    }
    // The other format categories keep their order after the new one.
    QCOMPARE(titles(config.formatCategories()).mid(1),
             QStringList({"Common Video", "Common Audio", "HD Video", "3D Video", "Online Video"}));

    // Once gained, nothing more to add: the file stays as it is.
    VideoProfileUserConfig again(user);
    // Nothing is missing any more, so zero categories are adopted and the file stays the same.
    QCOMPARE(again.adoptMissingCategories(shipped), 0);
    QCOMPARE(readAll(user), upgraded);
}

// A device's profile copied into the recent list is still a device's.
void UserConfigTest::deviceProfilesAreKnownByTheirCategory()
{
    const QByteArray xml =
        "<Config><UserProfiles><Category title=\"Recent\"><Format id=\"1800\"/><Format id=\"1004\"/>"
        "</Category></UserProfiles><FormatsProfiles><Category title=\"Apple\"><Format "
        "id=\"1800\"/></Category>"
        "<Category title=\"Common Video\"><Format id=\"1004\"/></Category><Category title=\"DVD\">"
        "<Format id=\"1023\"/></Category></FormatsProfiles></Config>";
    tinyxml2::XMLDocument document;
    QCOMPARE(document.Parse(xml.constData(), size_t(xml.size())), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement *recent = document.RootElement()
                                       ->FirstChildElement("UserProfiles")
                                       ->FirstChildElement("Category")
                                       ->FirstChildElement();
    // Profiles are built directly from elements. Both Recent entries share one parent, so the
    // difference comes from where the same id is listed elsewhere in the document: 1800 under the
    // device title, 1004 under Common Video.
    QVERIFY(VideoProfileFormatUserConfig(recent).isForDevice());
    QVERIFY(!VideoProfileFormatUserConfig(recent->NextSiblingElement()).isForDevice());
    tinyxml2::XMLElement *dvd = document.RootElement()
                                    ->FirstChildElement("FormatsProfiles")
                                    ->LastChildElement("Category")
                                    ->FirstChildElement();
    // The DVD entry 1023 also does not count as a device's profile.
    QVERIFY(!VideoProfileFormatUserConfig(dvd).isForDevice());
}

TC_TEST_CORE_MAIN(UserConfigTest)

#include "tst_userconfig.moc"
