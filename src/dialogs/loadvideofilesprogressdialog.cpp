#include "dialogs/loadvideofilesprogressdialog.h"

#include "dialogs/appmessagebox.h"
#include "media/mediaextensions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <qdrawutil.h>

LoadVideoFilesProgressDialog::LoadVideoFilesProgressDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_tip(new QLabel(this)),
      m_progressBar(new QProgressBar(this))
{
    setWindowTitle(tr("LoadVideoFilesProgressDialog"));
    setObjectName(QStringLiteral("LoadVideoFilesProgressDialog"));
    m_tip->setObjectName(QStringLiteral("loadTip"));
    m_tip->setText(tr("Loading In Progress..."));
    m_tip->setStyleSheet(QStringLiteral("color: #e2e8f0;"));
    m_tip->setMinimumWidth(380);
    m_tip->setTextFormat(Qt::PlainText);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->addWidget(m_tip);
    layout->addWidget(m_progressBar);
    resize(420, 90);
}

int LoadVideoFilesProgressDialog::exec(const QStringList &paths)
{
    QList<VideoBasicInfo> sources;
    for (const QString &path : paths)
        sources << VideoBasicInfo(path);
    return exec(sources);
}

int LoadVideoFilesProgressDialog::exec(QList<VideoBasicInfo> &sources)
{
    show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_loaded.clear();
    const int n = sources.size();
    for (int i = 0; i < n; ++i) {
        const VideoBasicInfo &source = sources.at(i);
        if (!MediaExtensions::isSupported(source.filePath))
            continue;
        VideoInfo item(source);
        if (item.isValid()) {
            showProgress(static_cast<int>(static_cast<qint64>(i) * 100 / n),
                         tr("loaded file:") + source.filePath);
            m_loaded.append(item);
        } else {
            AppMessageBox::information(tr("Error"),
                                       source.filePath + tr(" is not a valid multi-media file."));
        }
    }
    hide();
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

void LoadVideoFilesProgressDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Nine pieces: the frame keeps its width whatever the dialog's size.
    qDrawBorderPixmap(&painter, rect(), QMargins(8, 8, 8, 8),
                      QPixmap(QStringLiteral(":/images/dialogs/dlg_bkgnd.png")));
}
