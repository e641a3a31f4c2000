/*
 * Runs one capture at a time. Start turns the typed address into a URL, makes the download folder,
 * hands URL and folder to the sniffer thread, registers the thread with RunningJobs and loads the
 * page; the page's request interceptor feeds that thread's sniffer. While the thread runs, a timer
 * copies its progress into the bar every half second. When the thread finishes on its own, the
 * dialog reports the saved file or the failure and closes. Closing by hand sets m_closing, stops
 * and waits for the thread, and resets the page to blank, so the later finish reports nothing.
 */
#include "dialogs/downloaddlg.h"

#include "Widgets/stylesheets.h"
#include "Widgets/widgetenhancer.h"
#include "app/runningjobs.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/captureaddress.h"
#include "dialogs/capturerequestinterceptor.h"
#include "dialogs/extendedwebview.h"
#include "dialogs/snifferthread.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {
// Bands of the background: title on top, progress at the bottom; the left border keeps the
// title's glyph whole.
constexpr int TitleBand = 35;
// Heights and borders in pixels. TitleBand is also the drag band and the title row's height, and
// ProgressBand is the bottom row's height, so the widgets line up with the painted background.
constexpr int ProgressBand = 54;
constexpr int SideBorder = 7;
// The title row sits inside the dialog's 7 px side margin, so its left margin is GlyphBorder -
// SideBorder = 36 - 7 = 29 px, which puts the title text 36 px from the window edge, past the
// glyph.
constexpr int GlyphBorder = 36;
// The bar is polled rather than signalled, so it changes at most twice a second.
constexpr int ProgressPollMs = 500;
} // namespace

// The thread, timer and widgets are all children of the dialog. The thread is created here but is
// only started by Start.
DownloadDlg::DownloadDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_timer(new QTimer(this)),
      m_thread(new SnifferThread(this)), m_editAddress(new QLineEdit(this)),
      m_btnStart(new QPushButton(tr("Start"), this)), m_webView(nullptr), m_interceptor(nullptr),
      m_progressBar(new QProgressBar(this)), m_lbFolder(new QLabel(this))
{
    setObjectName(QStringLiteral("DownloadDlg"));
    // If create returns null, the dialog is still built, only without the painted background and
    // the title-band drag.
    if (WidgetEnhancer *enhancer = WidgetEnhancer::create(this, true, false)) {
        enhancer->setBackground(QStringLiteral(":/images/dialogs/bkgnd_download.png"), TitleBand, SideBorder,
                                ProgressBand, GlyphBorder);
        enhancer->setMoveBand(TitleBand);
    }
    setWindowTitle(tr("Download Video"));
    setStyleSheet(loadStyleSheet(QStringLiteral("downloaddlg")));

    m_webView = new ExtendedWebView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setAccessibleName(tr("Web page"));
    QWebEnginePage *page = m_webView->page();
    // The page's player should start the stream by itself, without a click.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    // The interceptor gets the thread's sniffer, so each request the page makes reaches the
    // capture engine. The dialog owns the interceptor and the page only refers to it, which is why
    // the destructor detaches it first.
    m_interceptor = new CaptureRequestInterceptor(&m_thread->sniffer(), this);
    page->setUrlRequestInterceptor(m_interceptor);
    // Starts blank, so nothing loads before Start. leavePage returns to the same address.
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));

    auto *title = new QLabel(tr("Download Video"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("btnExit"));
    close->setFixedSize(31, 20);
    // Reachable with Tab, but a mouse click does not move the focus to it.
    close->setFocusPolicy(Qt::TabFocus);
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close"));

    auto *addressLabel = new QLabel(tr("Video Address:"), this);
    addressLabel->setObjectName(QStringLiteral("lbAddress"));
    addressLabel->setBuddy(m_editAddress);
    m_editAddress->setObjectName(QStringLiteral("editAddress"));
    m_editAddress->setAccessibleName(tr("Video Address:"));
    m_editAddress->setPlaceholderText(QStringLiteral("https://"));
    m_btnStart->setObjectName(QStringLiteral("btnStart"));
    m_btnStart->setAccessibleName(m_btnStart->text());
    // Enter in the address field presses Start.
    m_btnStart->setDefault(true);

    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setAccessibleName(tr("Download progress"));
    // progress() is shown unchanged, so it is read as a percentage from 0 to 100.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setFormat(QStringLiteral("%p%"));
    m_lbFolder->setObjectName(QStringLiteral("lbFolder"));
    m_lbFolder->setTextFormat(Qt::PlainText);

    auto *titleBand = new QWidget(this);
    titleBand->setFixedHeight(TitleBand);
    auto *titleRow = new QHBoxLayout(titleBand);
    titleRow->setContentsMargins(GlyphBorder - SideBorder, 0, 4, 0);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);

    auto *addressRow = new QHBoxLayout;
    addressRow->setSpacing(8);
    addressRow->addWidget(addressLabel);
    // The address field takes all spare width. The label and Start keep their natural widths.
    addressRow->addWidget(m_editAddress, 1);
    addressRow->addWidget(m_btnStart);

    auto *pageFrame = new QFrame(this);
    pageFrame->setObjectName(QStringLiteral("pageFrame"));
    auto *pageLayout = new QVBoxLayout(pageFrame);
    pageLayout->setContentsMargins(1, 1, 1, 1);
    pageLayout->addWidget(m_webView);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(10);
    body->addLayout(addressRow);
    // The framed web view takes all the height the address row leaves.
    body->addWidget(pageFrame, 1);

    auto *progressBand = new QWidget(this);
    progressBand->setFixedHeight(ProgressBand);
    auto *progressRow = new QHBoxLayout(progressBand);
    progressRow->setContentsMargins(12, 0, 12, 0);
    progressRow->setSpacing(12);
    progressRow->addWidget(m_lbFolder, 1);
    progressRow->addWidget(m_progressBar, 1);

    auto *layout = new QVBoxLayout(this);
    // Side margins only: the title and progress bands reach the top and bottom edges, and the 7 px
    // sides keep the content inside the background's frame.
    layout->setContentsMargins(SideBorder, 0, SideBorder, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addLayout(body, 1);
    layout->addWidget(progressBand);
    setFixedSize(820, 600);

    // As the dialog reads: the address, Start, the page, then the close button.
    setTabOrder(m_editAddress, m_btnStart);
    setTabOrder(m_btnStart, m_webView);
    setTabOrder(m_webView, close);
    // Typing can start at once.
    m_editAddress->setFocus();

    // Shows the stored folder before any capture. Start reads it again, since it may have changed
    // in Settings.
    showFolder(VideoUserConfig::instance()->videoDownloadFolder());

    m_timer->setInterval(ProgressPollMs);
    connect(m_timer, &QTimer::timeout, this, &DownloadDlg::onTimerout);
    connect(close, &QPushButton::clicked, this, &DownloadDlg::onBtnExitClicked);
    connect(m_btnStart, &QPushButton::clicked, this, &DownloadDlg::onBtnStartClicked);
    // The thread emits started and finished from its own thread. The dialog lives in the GUI
    // thread, so these arrive queued and the slots run on the GUI thread.
    connect(m_thread, &QThread::started, this, &DownloadDlg::onThreadStarted);
    connect(m_thread, &QThread::finished, this, &DownloadDlg::onThreadFinished);
}

DownloadDlg::~DownloadDlg()
{
    // The interceptor points into the engine, which goes with the thread.
    m_webView->page()->setUrlRequestInterceptor(nullptr);
    // This also removes the thread from RunningJobs, so the job list keeps no pointer to a thread
    // the dialog deletes as its child.
    stopCapture();
}

bool DownloadDlg::isCapturing() const
{
    // True from start until the thread's run has returned.
    return m_thread->isRunning();
}

void DownloadDlg::showFolder(const QString &folder)
{
    m_lbFolder->setText(tr("Save to: %1").arg(QDir::toNativeSeparators(folder)));
    m_lbFolder->setToolTip(m_lbFolder->text());
}

void DownloadDlg::onBtnStartClicked()
{
    // Ignored while a capture runs, so a second click or Enter cannot set the thread up again in
    // the middle of a run.
    if (m_thread->isRunning())
        return;
    // An empty URL means the input was refused. That case stops here with a warning, and the
    // thread is not touched.
    const QUrl url = CaptureAddress::fromUserInput(m_editAddress->text());
    if (url.isEmpty()) {
        AppMessageBox::warning(tr("Error"), tr("Please enter the address of a web page or a video, "
                                               "beginning with http:// or https://."));
        return;
    }
    // Read here: the settings store belongs to this thread.
    const QString folder = VideoUserConfig::instance()->videoDownloadFolder();
    // mkpath also succeeds when the folder already exists. It fails only when the folder cannot be
    // made.
    if (!QDir().mkpath(folder)) {
        AppMessageBox::warning(tr("Error"), tr("The download folder %1 cannot be created.").arg(folder));
        return;
    }
    showFolder(folder);
    // The field is rewritten with the URL as it will be loaded.
    m_editAddress->setText(url.toString());
    m_progressBar->setValue(0);
    // Disabled at once, before the queued started signal arrives, so the window between the two
    // allows no second start.
    m_btnStart->setEnabled(false);
    // Address and folder are handed over before start, while the thread is not yet running.
    m_thread->setup(url, folder);
    // The thread pointer is copied into a local so the lambda captures the thread, not the dialog.
    // RunningJobs can then stop it without going through the dialog.
    SnifferThread *thread = m_thread;
    RunningJobs::instance()->add(
        thread, [thread] { thread->stop(); }, QStringLiteral("capture"));
    // The thread starts before the page loads, so the page's requests come after the capture is
    // under way.
    m_thread->start();
    m_webView->load(url);
}

void DownloadDlg::onThreadStarted()
{
    // Polling begins only once the thread reports that it runs.
    m_timer->start();
    m_btnStart->setEnabled(false);
}

void DownloadDlg::onTimerout()
{
    m_progressBar->setValue(m_thread->progress());
}

// Runs at every end of the thread: a saved file, a failure, a stop from closing, or a stop through
// RunningJobs.
void DownloadDlg::onThreadFinished()
{
    m_timer->stop();
    m_btnStart->setEnabled(true);
    // Needed here because a capture that ends on its own never passes through stopCapture.
    RunningJobs::instance()->remove(m_thread);
    // A capture ended by closing or quitting is no failure to report.
    if (m_closing || m_thread->stopRequested())
        return;
    // A file counts as saved only if the name is set, names a regular file and holds at least one
    // byte. An empty file left by a failed run is reported as a failure.
    const QString file = m_thread->fileName();
    const QFileInfo info(file);
    if (!file.isEmpty() && info.isFile() && info.size() > 0) {
        m_progressBar->setValue(100);
        // Stored before the signal, so receivers that call savedFile already see it.
        m_savedFile = file;
        emit fileSaved(file);
        // Saved, but not whole: the user should know before relying on it.
        const QString warning = m_thread->warning();
        if (!warning.isEmpty()) {
            qDebug("capture warning = [%s]", qUtf8Printable(warning));
            AppMessageBox::warning(tr("Download Video"), tr("The video was saved, but it is not whole.") +
                                                             QLatin1Char('\n') + warning);
        }
    } else {
        // message() carries the thread's reason. When it is empty, only the generic text is shown.
        const QString reason = m_thread->message();
        qDebug("capture failed = [%s]", qUtf8Printable(reason));
        QString text = tr("Download File failed");
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        AppMessageBox::critical(tr("Error"), text);
    }
    // The dialog closes after either report. It calls QDialog::reject directly, because the
    // override would set m_closing and stop the thread again, although it has already finished.
    leavePage();
    QDialog::reject();
}

void DownloadDlg::onBtnExitClicked()
{
    // Goes through the override, so the capture is stopped as with Escape.
    reject();
}

void DownloadDlg::reject()
{
    // Set before stopping: the queued finished arrives after this returns, and the flag keeps
    // onThreadFinished from showing a failure for a stop the user chose.
    m_closing = true;
    stopCapture();
    leavePage();
    QDialog::reject();
}

void DownloadDlg::leavePage()
{
    // The page would go on playing (and loading) behind a closed dialog.
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));
}

// The timer stops first, so no poll touches the thread afterwards. wait blocks the GUI thread
// until the thread's run returns, and only then is the thread dropped from RunningJobs.
void DownloadDlg::stopCapture()
{
    m_timer->stop();
    m_thread->stop();
    m_thread->wait();
    RunningJobs::instance()->remove(m_thread);
}
