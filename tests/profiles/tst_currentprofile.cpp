/*
 * Checks the run state's current profile against a user profile file that is written into the home
 * directory before anything reads it. The slots run in declaration order and share the RunState
 * singleton, so the first test sees no current profile and later tests build on earlier choices.
 * Each change emits the name signal and then the profile signal. Setting a profile logs its output
 * size as a debug line that the tests must expect.
 */
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace {

// Written as the user's own file before anything reads the profile configuration.
const QByteArray kUpc = R"(<Config>
    <UserProfiles>
        <Category title="Recent" icon="MenuRecent">
            <Format id="1802"/>
            <Format id="1000"/>
        </Category>
    </UserProfiles>
    <FormatsProfiles>
        <Category title="Common Video" icon="MenuCommonVideo">
            <Format id="1000" skip="false"/>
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

} // namespace

class CurrentProfileTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstUseTakesTheDefaultAndAnnouncesIt();
    void settingAnnouncesInOrder();
    void appleProfiles_data();
    void appleProfiles();
    void itunesNeedsAnAppleProfileAndTheSwitch();
};

void CurrentProfileTest::initTestCase()
{
    // The check keeps the write below inside the home directory. The written file is the one the
    // program reads, so every later test sees kUpc.
    const QString user = VideoProfileUserConfig::userFileName();
    QVERIFY(user.startsWith(QDir::homePath()));
    QVERIFY(QDir().mkpath(QFileInfo(user).absolutePath()));
    QFile file(user);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kUpc);
}

void CurrentProfileTest::firstUseTakesTheDefaultAndAnnouncesIt()
{
    RunState *state = RunState::current();
    // qOverload picks between the two currentProfileChanged signals: one carries the name, the
    // other the profile.
    QSignalSpy names(state, qOverload<const QString &>(&RunState::currentProfileChanged));
    QSignalSpy profiles(state,
                        qOverload<const VideoProfileFormatUserConfig &>(&RunState::currentProfileChanged));

    // Asking whether to add to iTunes does not make a current profile.
    QVERIFY(!state->shouldAddToItunes());
    // The add-flag query above must not create a current profile as a side effect, and must emit
    // no signal.
    QVERIFY(!state->hasCurrentProfile());
    QCOMPARE(names.size(), 0);

    QTest::ignoreMessage(QtDebugMsg, "size = 320,240");
    // The first read picks the default, which is 1802, the first entry of Recent. It logs that
    // profile's size and emits each signal once.
    const VideoProfileFormatUserConfig current = state->currentProfile();
    QCOMPARE(current.id(), QStringLiteral("1802"));
    QVERIFY(state->hasCurrentProfile());
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.first().first().toString(), QStringLiteral("iPod classic"));
    QCOMPARE(profiles.size(), 1);

    // Only the first use sets it.
    QCOMPARE(state->currentProfile().id(), QStringLiteral("1802"));
    QCOMPARE(names.size(), 1);
}

void CurrentProfileTest::settingAnnouncesInOrder()
{
    RunState *state = RunState::current();
    QStringList order;
    const auto byName = connect(state, qOverload<const QString &>(&RunState::currentProfileChanged), this,
                                [&](const QString &name) { order << QStringLiteral("name ") + name; });
    const auto byValue =
        connect(state, qOverload<const VideoProfileFormatUserConfig &>(&RunState::currentProfileChanged),
                this, [&](const VideoProfileFormatUserConfig &profile) {
                    order << QStringLiteral("profile ") + profile.id();
                });
    // The first shown profile of Common Video, which is id 1000 in kUpc.
    const VideoProfileFormatUserConfig asf =
        VideoProfileUserConfig::instance()->profiles(QStringLiteral("Common Video"), false).value(0);
    QTest::ignoreMessage(QtDebugMsg, "size = 640,480");
    state->setCurrentProfile(asf);
    // Disconnected before the checks, so the lambdas, which capture the local list by reference,
    // cannot run after the list is gone.
    disconnect(byName);
    disconnect(byValue);
    // The name signal must arrive before the profile signal.
    QCOMPARE(order, QStringList({"name ASF", "profile 1000"}));
    QCOMPARE(state->currentProfile().id(), QStringLiteral("1000"));
}

void CurrentProfileTest::appleProfiles_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("apple");
    QTest::newRow("shown in Apple") << "Apple" << 0 << true;
    QTest::newRow("hidden in Apple") << "Apple" << 1 << false;
    // 1802 answers true even when it is reached through Recent. 1800 is listed in the device
    // category but hidden, so it answers false.
    QTest::newRow("another category, same id") << "Recent" << 0 << true;
    QTest::newRow("not in Apple") << "Common Video" << 0 << false;
    QTest::newRow("invalid") << "Missing" << 0 << false;
}

void CurrentProfileTest::appleProfiles()
{
    QFETCH(QString, category);
    QFETCH(int, index);
    QFETCH(bool, apple);
    const VideoProfileFormatUserConfig profile =
        VideoProfileUserConfig::instance()->profiles(category, true).value(index);
    QCOMPARE(VideoUserConfig::instance()->isAppleProfile(profile), apple);
}

void CurrentProfileTest::itunesNeedsAnAppleProfileAndTheSwitch()
{
    RunState *state = RunState::current();
    const VideoProfileFormatUserConfig classic =
        VideoProfileUserConfig::instance()->profiles(QStringLiteral("Apple"), false).value(0);
    QTest::ignoreMessage(QtDebugMsg, "size = 320,240");
    state->setCurrentProfile(classic);
    state->setAddToItunes(true);
    // There is no iTunes on this system, so nothing is ever added.
    QCOMPARE(state->shouldAddToItunes(), VideoUserConfig::instance()->isItunesInstalled());
    state->setAddToItunes(false);
    // Clearing the flag turns the answer off whatever the installed check says.
    QVERIFY(!state->shouldAddToItunes());
}

TC_TEST_MAIN(CurrentProfileTest)
#include "tst_currentprofile.moc"
