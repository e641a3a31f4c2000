/*
 * Drives the engine player from the preview panel: play, pause, stop, 10- and 60-second steps,
 * volume, mute and a position slider. Playback draws into a VideoPlayerScreen bound by its own id,
 * and when stopped the screen shows the selected item's thumbnail as a poster. A half-second timer
 * reads the player's position into the slider and time label. Button states follow
 * onPlayStatusChanged, where 1 follows a play, 2 a pause and 3 a stop. m_currentIndex holds the
 * list row being played, or -1, and is adjusted whenever the manager inserts, removes or moves
 * items.
 */
#include "Widgets/videoplayerwidget.h"

#include "Widgets/customizedmenu.h"
#include "Widgets/imagebutton.h"
#include "Widgets/keyboardaccess.h"
#include "Widgets/listselection.h"
#include "Widgets/playingrow.h"
#include "Widgets/popupaccess.h"
#include "Widgets/positionscale.h"
#include "Widgets/sliderclicks.h"
#include "Widgets/stylesheets.h"
#include "Widgets/videoplayerscreen.h"
#include "Widgets/widgetenhancer.h"
#include "config/videouserconfig.h"
#include "convert/itemedits.h"
#include "dialogs/appmessagebox.h"
#include "engine/engineaccess.h"
#include "media/timetext.h"
#include "media/videoinfomanager.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Shift held at the click makes the step ShiftStepMs instead.
constexpr qint64 StepMs = 10000;
constexpr qint64 ShiftStepMs = 60000;
// A step forward stops this short of the end: a seek onto the very end would end the playback.
constexpr qint64 EndMarginMs = 1000;
// How long a snapshot note stays visible before the timer hides it.
constexpr int SnapshotNoteMs = 4000;
const QString ZeroTime = QStringLiteral("00:00:00");
const QString ButtonPictures = QStringLiteral(":/images/mainwindow/videoplayer/btn_");
} // namespace

VideoPlayerWidget::VideoPlayerWidget(QWidget *parent)
    : QWidget(parent), m_player(getEnginePlayer()), m_screen(new VideoPlayerScreen(this)),
      m_sliderProgress(new QSlider(Qt::Horizontal, this)), m_sliderVolume(new QSlider(Qt::Horizontal, this)),
      m_labelTime(new QLabel(QStringLiteral("00:00:00/00:00:00"), this)), m_moreMenu(nullptr)
{
    setObjectName(QStringLiteral("videoPlayer"));
    setMinimumSize(380, 320);
    // A panel in the window's layout: it draws the background but is never dragged about.
    WidgetEnhancer *enhancer = WidgetEnhancer::create(this, false, false);
    enhancer->setBackground(QStringLiteral(":/images/mainwindow/videoplayer/player_bkgnd.png"), 24, 3, 3, 3);
    setStyleSheet(loadStyleSheet(QStringLiteral("videoplayer")));

    auto *title = new QLabel(tr("Preview"), this);
    title->setObjectName(QStringLiteral("previewTitle"));
    title->setFixedHeight(23);
    title->setStyleSheet(QStringLiteral("font: bold 12px; padding-left:10px; background: transparent;"));
    m_screen->setObjectName(QStringLiteral("videoWidget"));
    m_screen->setAccessibleName(tr("Preview"));
    m_screen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_sliderProgress->setObjectName(QStringLiteral("sliderProgress"));
    m_sliderProgress->setFixedHeight(16);
    // An empty range until an item opens, when it becomes PositionScale's maximum for the item's
    // length.
    m_sliderProgress->setRange(0, 0);
    m_sliderProgress->setAccessibleName(tr("Position"));
    m_sliderVolume->setObjectName(QStringLiteral("sliderVolume"));
    // 128 is the top of the volume scale, and playback starts at full volume.
    m_sliderVolume->setRange(0, 128);
    m_sliderVolume->setValue(128);
    m_sliderVolume->setTracking(true);
    m_sliderVolume->setFixedWidth(80);
    m_sliderVolume->setAccessibleName(tr("Volume"));

    m_labelTime->setObjectName(QStringLiteral("labelTime"));
    m_labelTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelTime->setStyleSheet(QStringLiteral("color: #000000; font: 12px;"));
    // 107 pixels cut off the first digit in common fonts: make room for the longest usual text.
    m_labelTime->ensurePolished();
    const int textWidth =
        m_labelTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00/00:00:00")) + 4;
    // Text width plus 4 pixels, but never under 107 pixels.
    m_labelTime->setFixedSize(qMax(107, textWidth), 15);
    m_labelTime->setAccessibleName(tr("Time"));
    m_snapshotNote = new QLabel(this);
    m_snapshotNote->setObjectName(QStringLiteral("snapshotNote"));
    m_snapshotNote->setTextFormat(Qt::PlainText);
    m_snapshotNote->setStyleSheet(QStringLiteral("color: #1C58A4; font: 11px; padding-left: 10px;"));
    m_snapshotNote->setAccessibleName(tr("Snapshot"));
    m_snapshotNote->hide();
    // Single-shot, so each new snapshot note restarts the full four seconds.
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(SnapshotNoteMs);
    connect(&m_noteTimer, &QTimer::timeout, m_snapshotNote, &QLabel::hide);

    const auto allStates = ImageButton::Hover | ImageButton::Pressed | ImageButton::Disabled;
    m_btnStart = makeButton(QStringLiteral("start"), tr("Play"), QSize(29, 29), allStates);
    m_btnStart->setCheckable(true);
    m_btnStart->setCheckedPictures(
        ImageButton::picturesOf(ButtonPictures + QStringLiteral("pause"), allStates));
    m_btnStop = makeButton(QStringLiteral("stop"), tr("Stop"), QSize(29, 29), allStates);
    m_btnBack = makeButton(QStringLiteral("back"), tr("Back"), QSize(29, 29), allStates);
    m_btnForward = makeButton(QStringLiteral("forward"), tr("Forward"), QSize(29, 29), allStates);
    m_btnSnapshot = makeButton(QStringLiteral("snapshot"), tr("Snapshot"), QSize(24, 19), allStates);
    m_btnMore = makeButton(QStringLiteral("more"), tr("Snapshot Options"), QSize(24, 19), allStates);
    m_btnSound = makeButton(QStringLiteral("sound"), tr("Mute"), QSize(18, 18), ImageButton::Hover);
    m_btnSound->setCheckable(true);
    m_btnSound->setCheckedPictures(
        ImageButton::picturesOf(ButtonPictures + QStringLiteral("mute"), ImageButton::Hover));

    auto *timeRow = new QHBoxLayout;
    timeRow->setContentsMargins(0, 0, 10, 0);
    timeRow->addWidget(m_snapshotNote);
    timeRow->addStretch();
    timeRow->addWidget(m_labelTime);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidge"));
    bottom->setFixedHeight(30);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(15, 0, 0, 0);
    bottomRow->setSpacing(10);
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_btnStart, m_btnStop, m_btnBack, m_btnForward, m_btnSnapshot,
                                          m_btnMore, m_btnSound, m_sliderVolume})
        bottomRow->addWidget(control);
    bottomRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 15);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(m_screen, 1);
    layout->addWidget(m_sliderProgress);
    layout->addLayout(timeRow);
    layout->addWidget(bottom);

    // Must run before onPlayStatusChanged below, which enables and disables m_actSnapshot.
    buildMoreMenu();

    m_playTimer.setInterval(500);
    connect(m_btnStart, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnStartClick);
    connect(m_btnStop, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnStopClick);
    m_btnBack->setToolTip(tr("Back 10 s (Shift: 60 s)"));
    m_btnForward->setToolTip(tr("Forward 10 s (Shift: 60 s)"));
    connect(m_btnBack, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnBackClick);
    connect(m_btnForward, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnForwardClick);
    connect(m_btnSnapshot, &QPushButton::clicked, this, &VideoPlayerWidget::snapshotRequested);
    connect(m_btnMore, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnMoreClick);
    connect(m_btnSound, &QPushButton::clicked, this, &VideoPlayerWidget::onBtnSoundClick);
    SliderClicks::jumpOnClick(m_sliderProgress);
    connect(m_sliderProgress, &QSlider::sliderMoved, this, &VideoPlayerWidget::onSliderPlayProgressMoved);
    connect(m_sliderVolume, &QSlider::valueChanged, this, &VideoPlayerWidget::onSliderVolumnMoved);
    connect(&m_playTimer, &QTimer::timeout, this, &VideoPlayerWidget::onPlayTimerTimeout);
    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, qOverload<int>(&VideoInfoManager::videoRemoved), this,
            &VideoPlayerWidget::onVideoRemoved);
    connect(manager, &VideoInfoManager::videoMoved, this, &VideoPlayerWidget::onVideoMoved);
    connect(manager, &VideoInfoManager::videoInserted, this, [this](int first, int last) {
        // Keeps the playing row pointing at the same item when rows are inserted before it.
        m_currentIndex = PlayingRow::afterInsertion(m_currentIndex, first, last);
    });

    m_player->addDestroyObserver(this);
    // The widget starts in the stopped state: start enabled only with a selected row, and the
    // selected item's poster shown.
    onPlayStatusChanged(3);
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    // The engine outlives every window and would call a dead observer.
    m_player->removeDestroyObserver(this);
    m_playTimer.stop();
    m_player->close();
}

ImageButton *VideoPlayerWidget::makeButton(const QString &name, const QString &toolTip, const QSize &size,
                                           ImageButton::States states)
{
    auto *button = new ImageButton(this);
    // "start": the button btnStart, its pictures btn_start_normal.png and the like.
    button->setObjectName(QStringLiteral("btn") + name.at(0).toUpper() + name.mid(1));
    // The pictures are looked up under ButtonPictures followed by the name, for each requested
    // state.
    button->setPictures(ImageButton::picturesOf(ButtonPictures + name, states));
    button->setFocusCornerRadius(4);
    button->setFixedSize(size);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    KeyboardAccess::makeKeyboardButton(button, Qt::TabFocus);
    return button;
}

void VideoPlayerWidget::buildMoreMenu()
{
    m_moreMenu = new CustomizedMenu(QString(), this);
    m_moreMenu->setObjectName(QStringLiteral("moreMenu"));
    m_moreMenu->setAccessibleName(tr("Snapshot Options"));
    PopupAccess::attach(m_btnMore, m_moreMenu);
    m_actSnapshot = m_moreMenu->addAction(tr("Snapshot"));
    connect(m_actSnapshot, &QAction::triggered, this, &VideoPlayerWidget::snapshotRequested);
    QAction *openFolder = m_moreMenu->addAction(tr("Open Snapshot Folder"));
    connect(openFolder, &QAction::triggered, this, &VideoPlayerWidget::openSnapshotFolderRequested);
    QAction *changeFolder = m_moreMenu->addAction(tr("Change Snapshot Folder"));
    connect(changeFolder, &QAction::triggered, this, &VideoPlayerWidget::changeSnapshotFolderRequested);

    QMenu *formats = m_moreMenu->addMenu(tr("Snapshot Format"));
    auto *group = new QActionGroup(formats);
    group->setExclusive(true);
    m_actJpeg = formats->addAction(tr("JPEG"));
    m_actBmp = formats->addAction(tr("BMP"));
    for (QAction *format : {m_actJpeg, m_actBmp}) {
        format->setCheckable(true);
        group->addAction(format);
    }
    // The checks reflect the saved format before the menu is first shown.
    showSnapshotFormat();
    connect(m_actJpeg, &QAction::triggered, this,
            [this] { emit snapshotFormatChosen(QStringLiteral("jpg")); });
    connect(m_actBmp, &QAction::triggered, this,
            [this] { emit snapshotFormatChosen(QStringLiteral("bmp")); });
}

void VideoPlayerWidget::showSnapshotFormat()
{
    const bool isBmp = VideoUserConfig::instance()->snapshotFormat() == QLatin1String("bmp");
    m_actBmp->setChecked(isBmp);
    m_actJpeg->setChecked(!isBmp);
}

int VideoPlayerWidget::listCurrentRow() const
{
    return ListSelection::currentRow(m_selection);
}

QString VideoPlayerWidget::timeText() const
{
    return m_labelTime->text();
}

void VideoPlayerWidget::play(const VideoBasicInfo &info)
{
    // The player is bound to this screen's id before anything opens, so the frames land here.
    EnginePlayer::setWindowId(m_screen->screenId());
    const QByteArray path = info.filePath.toUtf8();
    // Another range of the open file is another item: start it afresh.
    if (path != QByteArray(m_player->openedFileName()) || info != m_playing)
        m_player->close();

    switch (m_player->state()) {
    case EnginePlayer::Stopped: {
        if (!m_player->open(path.constData())) {
            // A failed open clears m_playing, so the playing length falls to 0.
            m_playing = VideoBasicInfo();
            AppMessageBox::critical(tr("Error"), tr("selected video file is not a valid video file."));
            return;
        }
        m_playing = info;
        m_labelTime->setText(ZeroTime + QLatin1Char('/') + durationText(playingLength()));
        m_sliderProgress->setRange(0, PositionScale::maximum(playingLength()));
        m_playTimer.start();
        m_player->setInitialSize(m_screen->width(), m_screen->height());
        m_player->setRange(info.startTime, info.endTime);
        // The list row is recorded so that insertions, removals and moves can keep track of the
        // playing item.
        m_currentIndex = listCurrentRow();
        // The sound track the item's output leads with.
        if (const VideoInfo *item = VideoInfoManager::instance()->item(m_currentIndex);
            item && item->filePath == info.filePath && item->startTime == info.startTime)
            ItemEdits::applyTracks(*m_player, item->editSettings.tracks, QString());
        m_player->play();
        // The volume is set after play(), from the slider as it stands.
        m_player->setVolume(m_sliderVolume->value());
        break;
    }
    case EnginePlayer::Paused:
        m_player->setRange(info.startTime, info.endTime);
        m_player->play();
        break;
    default:
        // Any other state, such as the same item already playing, returns without emitting a
        // status.
        return;
    }
    emit playStatusChanged(1);
}

qint64 VideoPlayerWidget::playingLength() const
{
    // Never negative: a range whose end is before its start gives 0.
    return qMax<qint64>(0, m_playing.endTime - m_playing.startTime);
}

void VideoPlayerWidget::onBtnStartClick()
{
    switch (m_player->state()) {
    case EnginePlayer::Playing:
        m_player->pause();
        emit playStatusChanged(2);
        m_btnStart->setChecked(false);
        break;
    case EnginePlayer::Paused:
        m_player->play();
        emit playStatusChanged(1);
        m_btnStart->setChecked(true);
        break;
    default: {
        VideoBasicInfo info;
        // From a stopped state the current list row is played; with no row, or one the manager
        // cannot describe, nothing starts.
        if (VideoInfoManager::instance()->basicInfo(listCurrentRow(), info))
            play(info);
        // The button is checked only if playback really began, so a failed open leaves it
        // unchecked.
        m_btnStart->setChecked(m_player->state() == EnginePlayer::Playing);
        break;
    }
    }
}

void VideoPlayerWidget::onBtnPauseClick()
{
    // Has no effect unless something is playing.
    if (m_player->state() != EnginePlayer::Playing)
        return;
    m_player->pause();
    emit playStatusChanged(2);
}

void VideoPlayerWidget::onBtnStopClick()
{
    m_player->stop();
    m_playTimer.stop();
    emit playStatusChanged(3);
}

qint64 VideoPlayerWidget::stepMs()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier) ? ShiftStepMs : StepMs;
}

void VideoPlayerWidget::onBtnBackClick()
{
    const int state = m_player->state();
    // Steps work only with something open, playing or paused.
    if (state != EnginePlayer::Playing && state != EnginePlayer::Paused)
        return;
    const qint64 target = static_cast<qint64>(m_player->position()) - stepMs();
    // Clamped at 0: from 4000 ms a 10-second step back seeks to 0.
    m_player->seek(static_cast<double>(qMax<qint64>(0, target)));
}

void VideoPlayerWidget::onBtnForwardClick()
{
    const int state = m_player->state();
    if (state != EnginePlayer::Playing && state != EnginePlayer::Paused)
        return;
    const qint64 position = static_cast<qint64>(m_player->position());
    // E.g. a length of 65000 ms with position 58000 gives last = 64000 and target = min(68000,
    // 64000) = 64000.
    const qint64 last = qMax<qint64>(0, playingLength() - EndMarginMs);
    const qint64 target = qMin(position + stepMs(), last);
    // A target at or behind the position means no seek, so a step forward never moves backward.
    if (target > position)
        m_player->seek(static_cast<double>(target));
}

void VideoPlayerWidget::onBtnSoundClick()
{
    // The volume slider is disabled while the mute button is checked.
    m_sliderVolume->setEnabled(!m_btnSound->isChecked());
    m_player->mute();
}

void VideoPlayerWidget::onBtnMoreClick()
{
    // The settings dialog may have changed the format since.
    showSnapshotFormat();
    // The menu opens 10 pixels below the button's bottom edge.
    m_moreMenu->popup(m_btnMore->mapToGlobal(QPoint(0, m_btnMore->height() + 10)));
}

void VideoPlayerWidget::onSliderPlayProgressMoved(int value)
{
    // The slider value is turned back into milliseconds against the playing length.
    m_player->seek(static_cast<double>(PositionScale::positionMs(value, playingLength())));
}

void VideoPlayerWidget::onSliderVolumnMoved(int value)
{
    m_player->setVolume(value);
}

void VideoPlayerWidget::onPlayTimerTimeout()
{
    const qint64 position = static_cast<qint64>(m_player->position());
    m_sliderProgress->setValue(PositionScale::value(position, playingLength()));
    const QString text = m_labelTime->text();
    const int slash = text.indexOf(QLatin1Char('/'));
    // Only the length after the slash is kept; with no slash, as after a stop sets 00:00:00, the
    // whole text is taken as the length.
    const QString length = slash < 0 ? text : text.mid(slash + 1);
    m_labelTime->setText(durationText(position) + QLatin1Char('/') + length);
    const int state = m_player->state();
    // The tick emits the stopped status whenever the player is found stopped or with nothing open.
    if (state == EnginePlayer::Stopped || state == EnginePlayer::NothingOpen)
        emit playStatusChanged(3);
}

void VideoPlayerWidget::onPlayStatusChanged(int state)
{
    // Snapshot and step controls start disabled, and only the playing and paused cases enable them
    // again.
    m_btnSnapshot->setEnabled(false);
    m_actSnapshot->setEnabled(false);
    m_btnBack->setEnabled(false);
    m_btnForward->setEnabled(false);
    switch (state) {
    case 1:
        m_screen->setPoster(QPixmap());
        m_btnStart->setChecked(true);
        m_btnStart->setEnabled(true);
        m_btnStop->setEnabled(true);
        m_btnSnapshot->setEnabled(true);
        m_actSnapshot->setEnabled(true);
        m_btnBack->setEnabled(true);
        m_btnForward->setEnabled(true);
        break;
    case 2:
        // The paused picture stays on the screen, and a still can be taken of it.
        m_screen->setPoster(QPixmap());
        m_btnStart->setChecked(false);
        m_btnStop->setEnabled(true);
        m_btnSnapshot->setEnabled(true);
        m_actSnapshot->setEnabled(true);
        m_btnBack->setEnabled(true);
        m_btnForward->setEnabled(true);
        break;
    case 3:
        m_btnStart->setChecked(false);
        // Start is enabled only when the list has a current row to play.
        m_btnStart->setEnabled(listCurrentRow() >= 0);
        m_btnStop->setEnabled(false);
        // No list row is playing any more, so later list changes no longer shift it.
        m_currentIndex = -1;
        m_sliderProgress->setValue(0);
        m_labelTime->setText(ZeroTime);
        showFirstFrame(listCurrentRow());
        break;
    // Any other status disables both start and stop.
    default:
        m_btnStart->setChecked(false);
        m_btnStart->setEnabled(false);
        m_btnStop->setEnabled(false);
        break;
    }
}

void VideoPlayerWidget::showFirstFrame(int row)
{
    // The item's thumbnail is the first picture of its kept range.
    m_screen->setPoster(VideoInfoManager::instance()->thumbnail(row));
}

void VideoPlayerWidget::showSnapshotNote(const QString &path, qint64 positionMs)
{
    m_snapshotNote->setText(
        tr("Snapshot at %1: %2").arg(durationText(positionMs), QFileInfo(path).fileName()));
    m_snapshotNote->show();
    m_noteTimer.start();
}

void VideoPlayerWidget::onVideoListCurrentItemChanged(int row)
{
    // The poster follows the selection only when nothing is open, playing or paused.
    if (m_currentIndex < 0 && m_player->state() != EnginePlayer::Playing &&
        m_player->state() != EnginePlayer::Paused)
        showFirstFrame(row);
    if (row == -1) {
        // A lost selection disables start, except while paused, when start resumes the open item.
        if (m_btnStart->isEnabled() && m_player->state() != EnginePlayer::Paused)
            m_btnStart->setEnabled(false);
    } else if (!m_btnStart->isEnabled() && !m_btnStop->isEnabled()) {
        m_btnStart->setEnabled(true);
    }
}

void VideoPlayerWidget::stopPlayback()
{
    m_player->stop();
    m_playTimer.stop();
    emit playStatusChanged(3);
}

void VideoPlayerWidget::onVideoRemoved(int row)
{
    qDebug("status = [%d], index = [%d], currentIndex = [%d]", m_player->state(), row, m_currentIndex);
    // With nothing playing, only a shown poster needs to follow the row that is current after the
    // removal.
    if (m_currentIndex < 0 || m_player->state() == EnginePlayer::Stopped) {
        if (m_screen->hasPoster())
            showFirstFrame(listCurrentRow());
        return;
    }
    m_currentIndex = PlayingRow::afterRemoval(m_currentIndex, row);
    // A negative result means the playing item itself was removed, so playback stops.
    if (m_currentIndex < 0)
        stopPlayback();
}

void VideoPlayerWidget::onVideoMoved(int from, int to)
{
    m_currentIndex = PlayingRow::afterMove(m_currentIndex, from, to);
}

void VideoPlayerWidget::onPlayerLeavingWindow(uint64_t windowId)
{
    // Notices for other window ids are ignored, so only playback bound to this screen is stopped.
    if (windowId != m_screen->screenId())
        return;
    m_player->stop();
    m_playTimer.stop();
    emit playStatusChanged(3);
}
