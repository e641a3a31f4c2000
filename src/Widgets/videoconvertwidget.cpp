#include "Widgets/videoconvertwidget.h"

#include "Widgets/browselineedit.h"
#include "Widgets/ceventhandler.h"
#include "Widgets/stylesheets.h"
#include "app/runningjobs.h"
#include "config/videouserconfig.h"
#include "convert/videoconvertwrapper.h"
#include "convert/videomergewrapper.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/pendingfeature.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

VideoConvertWidget::VideoConvertWidget(QWidget *parent, CEventHandler *handler)
    : QWidget(parent), m_handler(handler), m_convertThread(new VideoConvertWrapper(this)),
      m_mergeThread(new VideoMergeWrapper(this))
{
    setObjectName(QStringLiteral("convertPanel"));
    setStyleSheet(loadStyleSheet(QStringLiteral("convertpanel")));

    auto caption = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("caption"));
        return label;
    };
    m_profileEdit = new QLineEdit(this);
    m_profileEdit->setObjectName(QStringLiteral("profileEdit"));
    m_profileEdit->setReadOnly(true);
    m_profileEdit->setFocusPolicy(Qt::NoFocus);
    m_profileEdit->setAccessibleName(tr("Profile:"));
    m_btnEditProfile = addButton(tr("Edit Profile"), QStringLiteral("editProfileButton"));
    m_outputEdit = new BrowseLineEdit(this);
    m_outputEdit->setObjectName(QStringLiteral("outputEdit"));
    m_outputEdit->setAccessibleName(tr("Output:"));
    m_outputEdit->setText(VideoUserConfig::instance()->convertOutputDirectory());
    m_btnBrowse = addButton(tr("Browse"), QStringLiteral("browseButton"));
    m_btnOpen = addButton(tr("Open"), QStringLiteral("openButton"));
    m_btnItunes = addButton(tr("Output To Itunes"), QStringLiteral("itunesButton"));
    m_btnItunes->setCheckable(true);
    m_btnItunes->setToolTip(tr("Output To Itunes"));
    m_btnItunes->setEnabled(VideoUserConfig::instance()->isItunesInstalled());
    m_btnStart = addButton(tr("Start Convert"), QStringLiteral("startConvertButton"));
    m_btnStart->setMinimumSize(120, 54);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(10);
    m_progress->setAccessibleName(tr("Progress:"));
    m_percent = new QLabel(QStringLiteral("0%"), this);
    m_elapsed = new QLabel(QStringLiteral("00:00:00"), this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(caption(tr("Profile:")), 0, 0);
    grid->addWidget(m_profileEdit, 0, 1);
    grid->addWidget(m_btnEditProfile, 0, 2, 1, 2);
    grid->addWidget(m_btnItunes, 0, 4);
    grid->addWidget(caption(tr("Output:")), 1, 0);
    grid->addWidget(m_outputEdit, 1, 1);
    grid->addWidget(m_btnBrowse, 1, 2);
    grid->addWidget(m_btnOpen, 1, 3);
    grid->addWidget(m_btnStart, 1, 4, 2, 1);
    grid->addWidget(caption(tr("Progress:")), 2, 0);
    auto *progressRow = new QHBoxLayout;
    progressRow->setSpacing(8);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_percent);
    progressRow->addSpacing(12);
    progressRow->addWidget(caption(tr("time cost:")));
    progressRow->addWidget(m_elapsed);
    grid->addLayout(progressRow, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(m_btnEditProfile, &QPushButton::clicked, this, &VideoConvertWidget::onBtnEditProfileClicked);
    connect(m_btnStart, &QPushButton::clicked, this, &VideoConvertWidget::onBtnStartConvertClicked);
    connect(m_btnBrowse, &QPushButton::clicked, this, &VideoConvertWidget::onBtnBrowseOutputPathClicked);
    connect(m_btnOpen, &QPushButton::clicked, handler, &CEventHandler::onMenuToolOpenOutputDir);
    connect(m_outputEdit, &QLineEdit::textChanged, VideoUserConfig::instance(),
            &VideoUserConfig::setConvertOutputDirectory);

    RunningJobs::instance()->add(
        m_convertThread, [this] { m_convertThread->transcoder().stop(); }, QStringLiteral("conversion"));
    RunningJobs::instance()->add(
        m_mergeThread, [this] { m_mergeThread->merger().stop(); }, QStringLiteral("merge"));
}

VideoConvertWidget::~VideoConvertWidget()
{
    RunningJobs::instance()->remove(m_convertThread);
    RunningJobs::instance()->remove(m_mergeThread);
}

QPushButton *VideoConvertWidget::addButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

bool VideoConvertWidget::isBusy() const
{
    return m_convertThread->isRunning() || m_mergeThread->isRunning();
}

bool VideoConvertWidget::mayClose()
{
    if (!isBusy())
        return true;
    if (AppMessageBox::question(tr("Warning"), tr("Convert is in progress, stop it?")) != QMessageBox::Yes)
        return false;
    stopAndWait();
    return true;
}

void VideoConvertWidget::stopAndWait()
{
    if (m_convertThread->isRunning()) {
        m_convertThread->transcoder().stop();
        m_convertThread->wait();
    }
    if (m_mergeThread->isRunning()) {
        m_mergeThread->merger().stop();
        m_mergeThread->wait();
    }
}

QString VideoConvertWidget::outputDirectory() const
{
    return m_outputEdit->text();
}

void VideoConvertWidget::onBtnEditProfileClicked()
{
    reportPendingFeature(tr("Editing profiles"));
}

void VideoConvertWidget::onBtnStartConvertClicked()
{
    if (isBusy()) {
        stopAndWait();
        return;
    }
    reportPendingFeature(tr("Converting from the window"));
}

void VideoConvertWidget::onBtnBrowseOutputPathClicked()
{
    const QString folder =
        AppFileDialog::getExistingDirectory(nullptr, tr("Select Output Directory"), m_outputEdit->text());
    if (!folder.isEmpty())
        m_outputEdit->setText(folder);
}
