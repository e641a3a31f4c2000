/*
 * Checks that the end of a conversion raises a desktop notification only when the main window is
 * not active. A local service takes the notification name on its own bus connection and records
 * each Notify call. Each data row loads one audio fixture, sets a format profile and clicks start.
 * It then waits for the finish message box and makes a Ping round trip before counting what the
 * service saw.
 */
#include "Widgets/mainwindow.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistwidget.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "messageboxwatch.h"
#include "platform/desktopnotifier.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QPushButton>

#include <tinyxml2.h>

// A stand-in for the desktop's notification service, on a bus connection of its own so that
// the program's messages really cross the (private) session bus.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Holds the arguments kept from one Notify call; the replaces-id, actions, hints and timeout
    // arguments are dropped.
    struct Seen
    {
        QString appName;
        QString icon;
        QString title;
        QString body;
    };
    QList<Seen> seen;

    // A separately named connection, so the service and the program reach each other through the
    // bus daemon rather than inside one connection.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stand-in");
    bool registered = false;

    NotificationService()
    {
        // True only if both the object path and the well-known name were taken; if another owner
        // already holds the name, the row fails at its QVERIFY.
        registered = bus.registerObject(DesktopNotifier::Path, this, QDBusConnection::ExportAllSlots) &&
                     bus.registerService(DesktopNotifier::Service);
    }
    ~NotificationService() override
    {
        // Frees the name and path before closing the named connection, so the next data row can
        // register them again.
        bus.unregisterService(DesktopNotifier::Service);
        bus.unregisterObject(DesktopNotifier::Path);
        QDBusConnection::disconnectFromBus("stand-in");
    }

public slots:
    uint Notify(const QString &appName, uint, const QString &icon, const QString &title, const QString &body,
                const QStringList &, const QVariantMap &, int)
    {
        // Returns the new list size as the notification id, so ids start at 1 and rise by one per
        // call.
        seen << Seen{appName, icon, title, body};
        return uint(seen.size());
    }
    // Answered after every Notify the program sent before it: a message order the bus keeps.
    QString Ping() { return QStringLiteral("pong"); }
};

namespace {
// Waits until every message the program's connection sent before now has been handled.
void roundTrip()
{
    QDBusMessage ping = QDBusMessage::createMethodCall(DesktopNotifier::Service, DesktopNotifier::Path,
                                                       DesktopNotifier::Service, "Ping");
    QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(ping);
    // Polls with the event loop running; a timeout is recorded as a failure but returns only from
    // this helper.
    QTRY_VERIFY(call.isFinished());
}
} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT
    QTemporaryDir m_out;

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        QVERIFY(VideoProfileUserConfig::seedUserFile(VideoProfileUserConfig::userFileName(),
                                                     tc::binDir() + "/upc.xml"));
        // Output and temporary files both go into the test's temporary directory.
        VideoUserConfig::instance()->setConvertOutputDirectory(m_out.path());
        VideoUserConfig::instance()->setTempFolder(m_out.path());
    }

    // Without the service nothing is sent and nothing fails.
    void absentServiceIsNoError() { QVERIFY(!DesktopNotifier().notify("title", "body")); }

    void conversionEndNotifiesOnlyWhenInactive_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("window active") << true;
        QTest::newRow("window minimised") << false;
    }
    void conversionEndNotifiesOnlyWhenInactive()
    {
        QFETCH(bool, active);
        NotificationService service;
        QVERIFY(service.registered);
        MainWindow window;
        if (active) {
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        } else {
            // A minimised window is not active, the one case where a notification is expected.
            window.showMinimized();
        }
        VideoInfo item{VideoBasicInfo(tc::fixture("tone.wav"))};
        QVERIFY(item.isValid());
        VideoInfoManager::instance()->appendLoaded({item});
        window.listWidget()->selectOnlyRow(0);
        // The profile comes from a bare Format element carrying only an id attribute.
        tinyxml2::XMLDocument doc;
        tinyxml2::XMLElement *element = doc.NewElement("Format");
        doc.InsertEndChild(element);
        element->SetAttribute("id", "1200");
        RunState::current()->setCurrentProfile(VideoProfileFormatUserConfig(element));

        MessageBoxWatch boxes;
        window.convertWidget()->findChild<QPushButton *>("startConvertButton")->click();
        // Allows up to 120 seconds for the conversion and expects exactly one message box.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 120000);
        QCOMPARE(boxes.seen.first().text, QString("Convert Finished. 1 file converted."));
        // The box can appear before a Notify call is handled, so the round trip comes first and
        // the count is not read too early.
        roundTrip();
        if (active) {
            QCOMPARE(service.seen.size(), 0);
        } else {
            QCOMPARE(service.seen.size(), 1);
            QCOMPARE(service.seen.first().appName, QString("Tarvane Corvalis"));
            QCOMPARE(service.seen.first().icon, QString("tarvane-corvalis"));
            QCOMPARE(service.seen.first().body, QString("Convert Finished."));
        }
        // Empties the loaded list so the next data row again finds its file at row 0.
        VideoInfoManager::instance()->clear();
    }
};

TC_TEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
