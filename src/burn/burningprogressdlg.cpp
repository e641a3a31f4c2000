/*
 * Shows one burn's two stages as percentage bars and keeps the dialog open until its BurnThread
 * ends. begin() sets up the thread, registers it with RunningJobs and starts it. The thread's
 * started signal starts a 500 ms timer that copies the thread's progress into the bars. Its
 * finished signal stops the timer, unregisters the job and reports the result. While m_burning is
 * set, OK, Cancel, reject and the window's close do nothing, so a running burn ends only through
 * onBurnFinished.
 */
#include "burn/burningprogressdlg.h"

#include "app/runningjobs.h"
#include "burn/burnthread.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/dialogchrome.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Bars run from 0 to 100 to match the percentages the thread reports; their text is hidden because
// the label beside each bar names its stage.
QProgressBar *makeBar(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setAccessibleName(accessibleName);
    return bar;
}
} // namespace

BurningProgressDlg::BurningProgressDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_thread(new BurnThread(this)),
      m_timer(new QTimer(this)),
      m_createBar(makeBar(this, QStringLiteral("progressCreateISO"), tr("Making the DVD image:"))),
      m_burnBar(makeBar(this, QStringLiteral("progressBurnDisc"), tr("Writing the DVD:"))),
      m_state(new QLabel(this)), m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setAccessibleName(m_ok->text());
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setAccessibleName(m_cancel->text());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    QVBoxLayout *body = DialogChrome::install(this, tr("Burning DVD"), buttons);

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(10);
    auto *createLabel = new QLabel(tr("Making the DVD image:"), this);
    createLabel->setBuddy(m_createBar);
    auto *burnLabel = new QLabel(tr("Writing the DVD:"), this);
    burnLabel->setBuddy(m_burnBar);
    form->addRow(createLabel, m_createBar);
    form->addRow(burnLabel, m_burnBar);
    body->addLayout(form);
    m_state->setObjectName(QStringLiteral("label_3"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setAccessibleName(tr("Burn state"));
    body->addWidget(m_state);
    body->addStretch();
    setFixedSize(420, 200);

    // onTimeout polls the thread every 500 ms; the timer runs only between the thread's started
    // and finished signals.
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &BurningProgressDlg::onTimeout);
    connect(m_ok, &QPushButton::clicked, this, &BurningProgressDlg::onBtnOKClicked);
    connect(m_cancel, &QPushButton::clicked, this, &BurningProgressDlg::onBtnCancelClicked);
    // Both signals are emitted from the burn thread, so these slots run on this dialog's GUI
    // thread through its event loop.
    connect(m_thread, &QThread::started, this, &BurningProgressDlg::onBurnStarted);
    connect(m_thread, &QThread::finished, this, &BurningProgressDlg::onBurnFinished);
}

void BurningProgressDlg::begin(const QString &filePath, const QString &drive, const QVariant &speed,
                               const QString &label)
{
    // A second call while a burn is under way, or while the thread still runs, is ignored, so one
    // dialog drives at most one run at a time.
    if (m_burning || m_thread->isRunning())
        return;
    // setup runs here on the GUI thread and must come before start(); it makes the working folder
    // and the authoring file.
    m_thread->setup(filePath, drive, label, speed.toInt());
    m_burning = true;
    m_createBar->setValue(0);
    m_burnBar->setValue(0);
    m_state->setText(tr("Burning the DVD..."));
    setButtonsEnabled(false);
    // The thread counts as a running job for the whole burn; onBurnFinished removes it.
    RunningJobs::instance()->add(m_thread, {}, QStringLiteral("burn"));
    m_thread->start();
}

int BurningProgressDlg::burn(const QString &filePath, const QString &drive, const QVariant &speed,
                             const QString &label)
{
    begin(filePath, drive, speed, label);
    // The thread is already running when the modal loop starts, and that loop delivers its started
    // and finished signals.
    return exec();
}

void BurningProgressDlg::onBurnStarted()
{
    m_timer->start();
}

void BurningProgressDlg::onTimeout()
{
    m_createBar->setValue(m_thread->creationProgress());
    m_burnBar->setValue(m_thread->burnProgress());
}

// The outcome is read here, after the thread has ended, never from a poll.
void BurningProgressDlg::onBurnFinished()
{
    // A finished signal with no burn begun by this dialog is ignored, so each begin is reported
    // once.
    if (!m_burning)
        return;
    m_timer->stop();
    m_burning = false;
    RunningJobs::instance()->remove(m_thread);
    setButtonsEnabled(true);
    // Only 1 means a written disc; any other value is reported as a failure.
    if (m_thread->result() == 1) {
        m_createBar->setValue(100);
        m_burnBar->setValue(100);
        m_state->setText(tr("The DVD is written."));
        AppMessageBox::information(tr("Success"), tr("Burn successful."));
        return;
    }
    // One last poll shows how far the stages got before the failure.
    onTimeout();
    m_state->setText(tr("Burning the DVD failed."));
    const QString reason = m_thread->message();
    qDebug("burn failed: %s", qUtf8Printable(reason));
    AppMessageBox::critical(tr("Error"), reason.isEmpty() ? tr("burn Failed")
                                                          : tr("burn Failed") + QLatin1Char('\n') + reason);
    // Calls the base reject directly, since this class's reject would block while burning;
    // m_burning is already false here. On success the dialog instead stays open for OK.
    QDialog::reject();
}

void BurningProgressDlg::onBtnOKClicked()
{
    // OK acts only once the burn has ended; it is also disabled until then.
    if (!m_burning)
        accept();
}

void BurningProgressDlg::onBtnCancelClicked()
{
    reject();
}

void BurningProgressDlg::reject()
{
    // Cancel and Escape both land here; during a burn they do nothing.
    if (!m_burning)
        QDialog::reject();
}

void BurningProgressDlg::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open while burning.
    if (m_burning)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void BurningProgressDlg::setButtonsEnabled(bool enabled)
{
    m_ok->setEnabled(enabled);
    m_cancel->setEnabled(enabled);
    // A child button named closeButton, if there is one, is enabled and disabled together with OK
    // and Cancel.
    if (auto *close = findChild<QPushButton *>(QStringLiteral("closeButton")))
        close->setEnabled(enabled);
}
