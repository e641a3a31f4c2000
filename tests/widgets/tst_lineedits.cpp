/*
 * Tests two line-edit helpers. BrowseLineEdit must keep its text against typing, pasting and
 * dropping, while cursor keys still move the cursor and setText still works and signals.
 * LineEditMonitor is attached to a QLineEdit and reports its text through its own textChanged
 * signal on a timer, only while the edit has focus and is enabled. On focus out it reports at
 * once, and only when the text differs from the last report.
 */
#include "Widgets/browselineedit.h"
#include "Widgets/lineeditmonitor.h"
#include "testenvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Sends a synthetic focus event straight to the widget, so the monitor sees focus in or out
// without a shown window or real keyboard focus.
void sendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
}
} // namespace

class TestLineEdits : public QObject
{
    Q_OBJECT
private slots:
    // Each key that would edit the text is sent with the cursor at 5: typing, Backspace, Delete,
    // Ctrl+V and Ctrl+X. Afterwards both the text and the cursor position must be unchanged.
    void browseLineEditIgnoresTyping()
    {
        BrowseLineEdit edit;
        edit.setText("/home/user/Videos");
        edit.setCursorPosition(5);
        QTest::keyClicks(&edit, "abc");
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit.text(), QString("/home/user/Videos"));
        QCOMPARE(edit.cursorPosition(), 5);

        // Moving still works: one Left from 5 gives 4, then two Rights give 6.
        QTest::keyClick(&edit, Qt::Key_Left);
        QCOMPARE(edit.cursorPosition(), 4);
        QTest::keyClick(&edit, Qt::Key_Right);
        QTest::keyClick(&edit, Qt::Key_Right);
        QCOMPARE(edit.cursorPosition(), 6);

        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));

        // The text is fixed only against the user: a programmatic setText still changes it and
        // emits textChanged exactly once.
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        edit.setText("/tmp");
        QCOMPARE(changed.count(), 1);
    }

    // Neither a paste (the clipboard, or the middle button's selection) nor a drop of text
    // changes the folder.
    void browseLineEditTakesNoPasteOrDrop()
    {
        BrowseLineEdit edit;
        // The widget is shown and exposed because key shortcuts and the middle-button paste are
        // handled only by a live window.
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setText("/home/user/Videos");
        QApplication::clipboard()->setText("/somewhere/else");
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        // The middle-button paste is tried only where the platform has a selection clipboard;
        // elsewhere only Ctrl+V and Shift+Insert are checked.
        if (QApplication::clipboard()->supportsSelection()) {
            QApplication::clipboard()->setText("/selected", QClipboard::Selection);
            QTest::mouseClick(&edit, Qt::MiddleButton);
        }
        QCOMPARE(edit.text(), QString("/home/user/Videos"));

        QMimeData data;
        data.setText("/dropped");
        const QPoint at = edit.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        // Refusing the drag enter should stop the drop, but a drop event is still sent below to
        // check that the text ignores it too.
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        QCOMPARE(edit.text(), QString("/home/user/Videos"));
    }

    void monitorReportsAtItsPace()
    {
        QLineEdit edit;
        LineEditMonitor monitor;
        monitor.setLineEdit(&edit);
        monitor.setInterval(100);
        QSignalSpy reports(&monitor, &LineEditMonitor::textChanged);

        // Focus comes from the synthetic event, so the monitor starts its 100 ms ticks. Both
        // setText calls fall before the first tick, and only the latest text, "ab", is reported.
        // The second signal argument is the edit itself.
        sendFocus(&edit, QEvent::FocusIn);
        edit.setText("a");
        edit.setText("ab");
        QCOMPARE(reports.count(), 0); // nothing before the first tick
        QTRY_COMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).toString(), QString("ab"));
        QCOMPARE(reports.at(0).at(1).value<QLineEdit *>(), &edit);

        // Changed and changed back between two ticks: nothing to report.
        edit.setText("abc");
        edit.setText("ab");
        // 350 ms covers three ticks. Each tick finds "ab" again, the text last reported, so none
        // of them emits.
        QTest::qWait(350);
        QCOMPARE(reports.count(), 1);

        // Leaving reports the final text at once, and only once.
        edit.setText("final");
        sendFocus(&edit, QEvent::FocusOut);
        // The report on focus out happens while the event is being sent, so the count is 2 right
        // away with no waiting.
        QCOMPARE(reports.count(), 2);
        QCOMPARE(reports.at(1).at(0).toString(), QString("final"));
        // A second focus out, and later ticks, find the same text as the last report, so the count
        // stays at 2.
        sendFocus(&edit, QEvent::FocusOut);
        QTest::qWait(250);
        QCOMPARE(reports.count(), 2);
    }

    void monitorIsQuietWithoutFocusOrWhenDisabled()
    {
        QLineEdit edit;
        LineEditMonitor monitor;
        monitor.setLineEdit(&edit);
        monitor.setInterval(50);
        QSignalSpy reports(&monitor, &LineEditMonitor::textChanged);

        edit.setText("no focus");
        QTest::qWait(200);
        QCOMPARE(reports.count(), 0);

        // With the edit disabled, even an explicit start() and a focus out give no report, so
        // disabled takes precedence over both.
        edit.setEnabled(false);
        monitor.start();
        edit.setText("disabled");
        QTest::qWait(200);
        sendFocus(&edit, QEvent::FocusOut);
        QCOMPARE(reports.count(), 0);
    }

    void monitorIsQuietWhenTheFocusedEditIsDestroyed()
    {
        auto edit = std::make_unique<QLineEdit>();
        LineEditMonitor monitor;
        monitor.setLineEdit(edit.get());
        QSignalSpy reports(&monitor, &LineEditMonitor::textChanged);
        // Real focus is used here, not sendFocus, because the edit's own destruction must be the
        // thing that takes the focus away.
        edit->show();
        QVERIFY(QTest::qWaitForWindowActive(edit.get()));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->setText("typed");

        // Destroying the edit makes it lose focus. The monitor must not report on that focus out,
        // even though the text "typed" was never reported.
        edit.reset(); // loses the focus while being destroyed
        QCOMPARE(reports.count(), 0);
    }

    void defaultIntervalIsTwoSeconds()
    {
        QLineEdit edit;
        LineEditMonitor monitor;
        monitor.setLineEdit(&edit);
        QSignalSpy reports(&monitor, &LineEditMonitor::textChanged);
        // No setInterval call here, so the monitor's own default interval applies.
        sendFocus(&edit, QEvent::FocusIn);
        QElapsedTimer since;
        since.start();
        edit.setText("slow");
        QTest::qWait(1500);
        // Only a look taken before two seconds have passed can tell: a loaded machine may have
        // slept longer.
        const int seen = reports.count();
        // The "nothing yet" check counts only if the look really came before 2000 ms. After that,
        // up to 20 s is allowed for the single report.
        if (since.elapsed() < 2000)
            QCOMPARE(seen, 0);
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 20000);
    }
};

TC_TEST_MAIN(TestLineEdits)
#include "tst_lineedits.moc"
