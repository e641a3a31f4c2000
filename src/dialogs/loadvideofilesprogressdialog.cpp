/*
 * Shows a small frameless progress window while it builds a VideoInfo for each supported source on
 * the GUI thread, keeping the valid ones in m_loaded. Files that fail are gathered with their
 * reasons and shown in one error box after the window hides. The path-list overload only wraps
 * each path in a VideoBasicInfo and runs the same loop.
 */
#include "dialogs/loadvideofilesprogressdialog.h"

#include "Widgets/widgetenhancer.h"
#include "dialogs/appmessagebox.h"
#include "media/mediaextensions.h"
#include "media/sourcecheck.h"
#include "mediaengine/enginemodule.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

LoadVideoFilesProgressDialog::LoadVideoFilesProgressDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_tip(new QLabel(this)),
      m_progressBar(new QProgressBar(this))
{
    // Screen readers name a window by its title: the one shown in its band.
    setWindowTitle(tr("Loading In Progress..."));
    setObjectName(QStringLiteral("LoadVideoFilesProgressDialog"));
    WidgetEnhancer *enhancer = WidgetEnhancer::create(this, true, false);
    enhancer->setBackground(QStringLiteral(":/images/dialogs/dlg_bkgnd.png"), 35, 7, 54, 7);
    enhancer->setMoveBand(35);

    auto *title = new QLabel(tr("Loading In Progress..."), this);
    title->setObjectName(QStringLiteral("loadTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // The 35 px title and 54 px tip match the top and bottom bands given to the background, so the
    // text sits on them.
    title->setFixedHeight(35);
    m_tip->setObjectName(QStringLiteral("loadTip"));
    m_tip->setStyleSheet(QStringLiteral("color: #1d2f45;"));
    m_tip->setMinimumWidth(380);
    m_tip->setFixedHeight(54);
    m_tip->setTextFormat(Qt::PlainText);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(14);
    m_progressBar->setAccessibleName(tr("Loading In Progress..."));

    auto *layout = new QVBoxLayout(this);
    // The stretches around the bar keep it centred between the title and the tip.
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(m_progressBar);
    layout->addStretch(1);
    layout->addWidget(m_tip);
    resize(440, 150);
}

int LoadVideoFilesProgressDialog::exec(const QStringList &paths)
{
    QList<VideoBasicInfo> sources;
    for (const QString &path : paths)
        sources << VideoBasicInfo(path);
    return exec(sources);
}

// Runs no event loop of its own: it shows, works through the list and hides. The result is always
// 1, and callers read loadedVideos.
int LoadVideoFilesProgressDialog::exec(QList<VideoBasicInfo> &sources)
{
    show();
    // Lets the window paint before the first probe, while keeping clicks and keys out.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Cleared first, so loadedVideos holds only this run's items.
    m_loaded.clear();
    QStringList refused;
    const int n = sources.size();
    for (int i = 0; i < n; ++i) {
        const VideoBasicInfo &source = sources.at(i);
        // Files with an unsupported extension are skipped without a message.
        if (!MediaExtensions::isSupported(source.filePath))
            continue;
        VideoInfo item(source);
        if (item.isValid()) {
            // The progress is the index before this file: with 4 sources the bar shows 0, 25, 50,
            // 75. The qint64 keeps i * 100 from overflowing on very long lists.
            showProgress(static_cast<int>(static_cast<qint64>(i) * 100 / n),
                         tr("loaded file:") + source.filePath);
            m_loaded.append(item);
        } else if (!item.refusal.isEmpty()) {
            // A refusal carries the file's own reason and is shown as it is.
            refused << item.refusal;
        } else if (mediaengine::engineLoaded()) {
            refused << SourceCheck::unreadable(source.filePath);
        }
        // Without the engine no file can be read: the user has been told that, once.
    }
    hide();
    // One box for the whole addition, each file with its own reason, however many there are.
    if (refused.size() == 1)
        AppMessageBox::critical(tr("Error"), refused.first());
    else if (refused.size() > 1)
        AppMessageBox::critical(tr("Error"), tr("These files could not be added:") + QLatin1Char('\n') +
                                                 refused.join(QLatin1Char('\n')));
    // Returned even when nothing was loaded.
    return 1;
}

void LoadVideoFilesProgressDialog::showProgress(int value, const QString &text)
{
    m_progressBar->setValue(value);
    m_tip->setText(text);
    // The probes hold the GUI thread: paint now, or the user sees nothing move.
    m_progressBar->repaint();
    m_tip->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
