#include "Widgets/videoplayerwidget.h"

#include "Widgets/widgetenhancer.h"
#include "dialogs/pendingfeature.h"

#include <QLabel>
#include <QVBoxLayout>

VideoPlayerWidget::VideoPlayerWidget(QWidget *parent, CEventHandler *handler)
    : QWidget(parent), m_handler(handler)
{
    setObjectName(QStringLiteral("videoPlayer"));
    setMinimumSize(380, 320);
    WidgetEnhancer *enhancer = WidgetEnhancer::create(this, false, false);
    enhancer->setBackground(QStringLiteral(":/images/mainwindow/videoplayer/player_bkgnd.png"), 24, 3, 3, 3);

    auto *title = new QLabel(tr("Preview"), this);
    title->setObjectName(QStringLiteral("previewTitle"));
    title->setFixedHeight(23);
    title->setStyleSheet(QStringLiteral("font: bold 12px; padding-left:10px; background: transparent;"));
    m_screen = new QWidget(this);
    m_screen->setObjectName(QStringLiteral("videoWidget"));
    m_screen->setAttribute(Qt::WA_StyledBackground);
    m_screen->setStyleSheet(QStringLiteral("#videoWidget {background: black;}"));
    m_screen->setAccessibleName(tr("Preview"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 15);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(m_screen, 1);
}

void VideoPlayerWidget::play(const VideoBasicInfo &info)
{
    qDebug("play requested = [%s]", qPrintable(info.filePath));
    reportPendingFeature(tr("The preview"));
}

void VideoPlayerWidget::onBtnStartClick()
{
    reportPendingFeature(tr("The preview"));
}

void VideoPlayerWidget::onBtnStopClick()
{
    reportPendingFeature(tr("The preview"));
}

void VideoPlayerWidget::onBtnPauseClick()
{
    reportPendingFeature(tr("The preview"));
}

void VideoPlayerWidget::onVideoListCurrentItemChanged(int) {}

void VideoPlayerWidget::onPlayStatusChanged(int) {}
