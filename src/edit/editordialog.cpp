/*
 * Edit dialog that previews one list item at a time through the shared engine player, with tabs
 * that edit the item's settings. Selecting a row records the item's id, restarts playback on that
 * file and hands the item to every tab. From then on the id, not the row, names the item while the
 * manager moves or removes rows. A half-second timer drives the progress slider and restarts
 * playback when it ends. The engine's window is pointed at the preview screen in the constructor;
 * releasePlayer(), from done() or the destructor, undoes the mute, closes the file and gives the
 * window back.
 */
#include "edit/editordialog.h"

#include "Widgets/positionscale.h"
#include "Widgets/sliderclicks.h"
#include "Widgets/videoplayerscreen.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/dialogchrome.h"
#include "edit/videoeditlistmodel.h"
#include "edit/videoedittabcrop.h"
#include "edit/videoedittabeffect.h"
#include "edit/videoedittabsubtitle.h"
#include "edit/videoedittabtracks.h"
#include "edit/videoedittabwatermark.h"
#include "edit/videoselector.h"
#include "edit/watermarkdrag.h"
#include "engine/engineaccess.h"
#include "media/mediasummary.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

EditorDialog::EditorDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_player(getEnginePlayer()),
      m_selector(new VideoSelector(this)), m_model(new VideoEditListModel(this)), m_list(new QListView(this)),
      m_screen(new VideoPlayerScreen(this)), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("EditorDialog"));
    // While a file plays it moves the slider, takes the display rect and catches the end of
    // playback, twice a second.
    m_playTimer.setInterval(500);

    m_list->setObjectName(QStringLiteral("videoList"));
    m_list->setAccessibleName(tr("Videos"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(100, 100));
    m_list->setStyleSheet(QStringLiteral("background: transparent;"));
    m_list->setFixedWidth(140);
    m_list->setMovement(QListView::Static);
    m_list->setModel(m_model);

    m_screen->setObjectName(QStringLiteral("widgetPlayer"));
    m_screen->setAccessibleName(tr("Preview"));
    m_screen->setStyleSheet(QStringLiteral("background-color: black;"));
    m_screen->setMinimumSize(480, 360);

    m_btnStart = makeButton(QStringLiteral("btnStart"), tr("Play"));
    m_btnStart->setCheckable(true);
    m_btnStop = makeButton(QStringLiteral("btnStop"), tr("Stop"));
    m_btnSound = makeButton(QStringLiteral("btnSound"), tr("Mute"));
    m_btnSound->setCheckable(true);
    m_btnMirrorHor = makeButton(QStringLiteral("btnMirrorHor"), tr("Mirror Horizontally"));
    m_btnMirrorVer = makeButton(QStringLiteral("btnMirrorVer"), tr("Mirror Vertically"));
    m_sliderProgress = new QSlider(Qt::Horizontal, this);
    m_sliderProgress->setObjectName(QStringLiteral("sliderProgress"));
    m_sliderProgress->setAccessibleName(tr("Progress"));
    m_sliderVolume = new QSlider(Qt::Horizontal, this);
    m_sliderVolume->setObjectName(QStringLiteral("sliderVolume"));
    m_sliderVolume->setAccessibleName(tr("Volume"));
    // showEvent sets the top of this range, 99; the value is passed to the player unchanged.
    m_sliderVolume->setRange(0, 99);
    m_sliderVolume->setFixedWidth(80);

    m_tabs->setObjectName(QStringLiteral("editTabs"));
    m_tabs->setAccessibleName(tr("Edits"));
    m_tabs->clear();

    // Starts with an empty screen rect; takeDisplayRect gives the selector the real one once the
    // player reports it.
    m_selector->attach(m_screen, QRect());
    m_tabEffect = new VideoEditTabEffect(this);
    m_tabCrop = new VideoEditTabCrop(m_selector, this);
    m_tabSubtitle = new VideoEditTabSubtitle(this);
    m_tabWatermark = new VideoEditTabWatermark(this);
    m_tabTracks = new VideoEditTabTracks(this);
    const QString tabStyle = QStringLiteral("background-color:white;");
    for (QWidget *tab : {static_cast<QWidget *>(m_tabEffect), static_cast<QWidget *>(m_tabCrop),
                         static_cast<QWidget *>(m_tabSubtitle), static_cast<QWidget *>(m_tabWatermark),
                         static_cast<QWidget *>(m_tabTracks)})
        tab->setStyleSheet(tabStyle);
    m_tabs->insertTab(0, m_tabEffect, tr("Effect"));
    m_tabs->insertTab(1, m_tabCrop, tr("Crop"));
    m_tabs->insertTab(2, m_tabSubtitle, tr("Subtitle"));
    m_tabs->insertTab(3, m_tabWatermark, tr("Watermark"));
    m_tabs->insertTab(4, m_tabTracks, tr("Tracks"));
    // After the crop frame's filter, so that a press on the watermark takes it first.
    new WatermarkDrag(
        m_screen, m_selector, m_tabWatermark, [this] { return m_tabs->currentWidget() == m_tabWatermark; },
        this);

    auto *controls = new QHBoxLayout;
    for (QPushButton *button : {m_btnStart, m_btnStop})
        controls->addWidget(button);
    controls->addWidget(m_sliderProgress, 1);
    controls->addWidget(m_btnSound);
    controls->addWidget(m_sliderVolume);
    controls->addWidget(m_btnMirrorHor);
    controls->addWidget(m_btnMirrorVer);

    auto *preview = new QVBoxLayout;
    preview->addWidget(m_screen, 1);
    preview->addLayout(controls);

    auto *top = new QHBoxLayout;
    top->addWidget(m_list);
    top->addLayout(preview, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnWinClose"));
    close->setAccessibleName(close->text());
    buttons->addWidget(close);
    QVBoxLayout *body = DialogChrome::install(this, tr("Edit"), buttons);
    body->addLayout(top, 1);
    body->addWidget(m_tabs);

    connect(m_btnStart, &QPushButton::clicked, this, &EditorDialog::onBtnStartClicked);
    connect(m_btnStop, &QPushButton::clicked, this, &EditorDialog::onBtnStopClicked);
    connect(m_btnSound, &QPushButton::clicked, this, &EditorDialog::onBtnSoundClicked);
    SliderClicks::jumpOnClick(m_sliderProgress);
    // sliderMoved rather than valueChanged: the timer's setValue calls must not make the player
    // seek.
    connect(m_sliderProgress, &QSlider::sliderMoved, this, &EditorDialog::onSliderPlayProgressMoved);
    // Also fires for showEvent's setValue(99), which sets the player's volume.
    connect(m_sliderVolume, &QSlider::valueChanged, this, &EditorDialog::onSliderVolumnMoved);
    connect(m_btnMirrorHor, &QPushButton::clicked, this, &EditorDialog::onBtnMirrorHorClicked);
    connect(m_btnMirrorVer, &QPushButton::clicked, this, &EditorDialog::onBtnMirrorVerClicked);
    connect(&m_playTimer, &QTimer::timeout, this, &EditorDialog::onPlayTimerTimeout);
    connect(m_selector, &VideoSelector::selectionChanged, this, &EditorDialog::onCropSelectionChanged);
    connect(m_selector, &VideoSelector::screenRectRequired, this,
            &EditorDialog::onSelectorScreenRectRequired);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditorDialog::onVideoSelectionChanged);
    // After the list model's own connections: the model has the new rows when these run.
    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoMoved, this, &EditorDialog::followItem);
    connect(manager, &VideoInfoManager::itemAboutToBeRemoved, this, &EditorDialog::onItemAboutToBeRemoved);
    connect(manager, qOverload<int>(&VideoInfoManager::videoFileRemoved), this,
            &EditorDialog::onVideoFileRemoved);
    connect(close, &QPushButton::clicked, this, &EditorDialog::onBtnWinCloseClicked);
    // State changes all go through this signal, so the play button, timer, slider and tab previews
    // follow one path.
    connect(this, &EditorDialog::playStatusChanged, this, &EditorDialog::onPlayStatusChanged);
    connect(m_tabCrop->spinLeft(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinLeftChanged);
    connect(m_tabCrop->spinTop(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinTopChanged);
    connect(m_tabCrop->spinWidth(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinWidthChanged);
    connect(m_tabCrop->spinHeight(), &QSpinBox::valueChanged, this, &EditorDialog::onSpinHeightChanged);
    // A typed number counts once it is whole (Enter or leaving the box): "640" must not pass
    // through 6 and 64 on its way, each clamped and applied. The arrows still step at once.
    for (QAbstractSpinBox *spin : findChildren<QAbstractSpinBox *>())
        spin->setKeyboardTracking(false);

    // The window the engine drew into before is kept so releasePlayer can hand it back.
    m_savedEngineWindow = setEngineWindow(m_screen->screenId());
}

EditorDialog::~EditorDialog()
{
    // Does nothing when done() has already released the player.
    releasePlayer();
}

QPushButton *EditorDialog::makeButton(const QString &name, const QString &toolTip)
{
    auto *button = new QPushButton(this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setText(toolTip);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void EditorDialog::releasePlayer()
{
    // done() and then the destructor both call this; the flag makes the second call return.
    if (m_playerReleased)
        return;
    m_playerReleased = true;
    m_player->stop();
    m_playTimer.stop();
    // Resets the play button and slider through the usual Stopped path before the file is closed.
    emit playStatusChanged(EnginePlayer::Stopped);
    // mute() works as a toggle (see onBtnSoundClicked), so an odd count, such as 3 clicks, means
    // the player is still muted and one more call unmutes it.
    if (m_muteToggles % 2 != 0)
        m_player->mute();
    m_muteToggles = 0;
    // Edits previewed here must not follow the file into the main preview.
    m_player->close();
    setEngineWindow(m_savedEngineWindow);
}

void EditorDialog::done(int result)
{
    releasePlayer();
    // Releasing here frees the player as soon as the dialog ends, not only when it is destroyed.
    QDialog::done(result);
}

void EditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system; only a show by the program resets the volume
    // and picks a row.
    if (event->spontaneous())
        return;
    m_sliderVolume->setValue(99);
    // An existing selection is kept when the dialog is shown again.
    if (!m_list->selectionModel()->hasSelection())
        selectRow(0);
}

bool EditorDialog::event(QEvent *event)
{
    // Each repaint request points the engine at the screen again, until the player is released.
    if (event->type() == QEvent::UpdateRequest && !m_playerReleased)
        refreshEngineWindow(m_screen->screenId());
    return QDialog::event(event);
}

void EditorDialog::selectRow(int row)
{
    // Out-of-range rows fall back to 0; an empty model then gives an invalid index and nothing is
    // selected.
    if (row < 0 || row >= m_model->rowCount())
        row = 0;
    const QModelIndex index = m_model->index(row);
    if (index.isValid())
        m_list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

int EditorDialog::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    // 0 when nothing is selected, so callers fall back to the first row.
    return rows.isEmpty() ? 0 : rows.first().row();
}

VideoInfo *EditorDialog::selectedItem() const
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    // The stored id survives reordering; the selected row is used only while no id is set.
    if (m_itemId != 0)
        return manager->itemById(m_itemId);
    return manager->videoFileItem(selectedRow());
}

void EditorDialog::followItem()
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    const int row = manager->videoFileIndex(manager->rowOf(m_itemId));
    // Nothing to do with no edited item, when its row is not a video-file row (negative) or when
    // the list already shows it.
    if (m_itemId == 0 || row < 0 || row == selectedRow())
        return;
    // The same item, only elsewhere: the preview and the tabs stay as they are.
    m_following = true;
    m_list->selectionModel()->select(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    m_following = false;
}

void EditorDialog::onItemAboutToBeRemoved(quint64 id)
{
    // Id 0 means no item is being edited, so it never matches.
    if (id == 0 || id != m_itemId)
        return;
    // Clearing the id makes selectedItem fall back to the selected row and lets onVideoFileRemoved
    // pick a new item.
    m_itemId = 0;
    // Every tab drops its pointer before the item goes.
    m_tabEffect->forgetItem();
    m_tabCrop->forgetItem();
    m_tabSubtitle->forgetItem();
    m_tabWatermark->forgetItem();
    m_tabTracks->forgetItem();
    m_player->stop();
    m_playTimer.stop();
    emit playStatusChanged(EnginePlayer::Stopped);
}

void EditorDialog::onVideoFileRemoved()
{
    // The removal of another item only shifts rows, so the selection follows the edited item.
    if (m_itemId != 0) {
        followItem();
        return;
    }
    // The edited item went: the first one left takes its place, as at the start.
    if (m_model->rowCount() > 0 && isVisible())
        selectRow(0);
}

void EditorDialog::takeDisplayRect()
{
    int x = 0, y = 0, w = 0, h = 0;
    m_player->displayRect(&x, &y, &w, &h);
    // Built from corners so the size is exactly w by h: x = 10 and w = 100 give a right edge of
    // 109.
    QRect rect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
    m_selector->setScreenRect(rect);
}

void EditorDialog::onVideoSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    if (rows.isEmpty())
        return;
    // A move made by followItem changes only the row, so nothing is reloaded.
    if (m_following)
        return;
    const int n = rows.first().row();
    VideoInfoManager *manager = VideoInfoManager::instance();
    // The list row becomes the manager's item index, then the id that names the item from now on.
    m_itemId = manager->idAt(manager->itemIndexOfVideoFile(n));
    MediaSummary summary;
    // Without a summary the selector keeps its previous video size.
    if (manager->videoFileMediaSummary(n, summary)) {
        QSize size(summary.width, summary.height);
        m_selector->setVideoSize(size);
    }
    m_player->stop();
    m_playTimer.stop();
    emit playStatusChanged(EnginePlayer::Stopped);
    EnginePlayer::setWindowId(m_screen->screenId());
    // The player was just stopped, so this opens and plays the selected file.
    onBtnStartClicked();

    int x = 0, y = 0, w = 0, h = 0;
    // Taken right after play(), this rect may still change; the Playing status and the timer take
    // it again.
    m_player->displayRect(&x, &y, &w, &h);
    QRect rect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
    qDebug("display rect: (%d,%d,%d,%d)", rect.left(), rect.top(), rect.right(), rect.bottom());
    m_selector->setScreenRect(rect);

    // The tabs get the item only when the id resolves; showItemFlips applies its mirrors to the
    // new playback.
    if (VideoInfo *item = manager->itemById(m_itemId)) {
        m_tabEffect->setItem(item);
        m_tabCrop->setItem(item);
        m_tabSubtitle->setItem(item);
        m_tabWatermark->setItem(item);
        m_tabTracks->setItem(item);
        showItemFlips();
    }
}

void EditorDialog::onBtnStartClicked()
{
    // Play toggles: stopped or nothing open starts the selected item, playing pauses, paused
    // resumes.
    switch (m_player->state()) {
    case EnginePlayer::NothingOpen:
    case EnginePlayer::Stopped: {
        // With no item, or a file that fails to open, the state stays stopped and the button is
        // unchecked below.
        if (const VideoInfo *item = selectedItem()) {
            VideoBasicInfo info = item->basicInfo();
            startPlayFile(info);
        }
        // The preview keeps the clip's own shape, as the main preview does: the conversion fits
        // it into the profile's frame with black bars rather than stretching it.
        m_btnStart->setChecked(m_player->state() == EnginePlayer::Playing);
        break;
    }
    case EnginePlayer::Playing:
        pausePlay();
        m_btnStart->setChecked(false);
        break;
    case EnginePlayer::Paused:
        resumePlay();
        m_btnStart->setChecked(true);
        break;
    default:
        break;
    }
}

void EditorDialog::startPlayFile(VideoBasicInfo &info)
{
    // A different file is closed first; the same file stays open, so a stopped one is opened again
    // below.
    if (QString::fromUtf8(m_player->openedFileName()) != info.filePath)
        m_player->close();
    EnginePlayer::setWindowId(m_screen->screenId());
    // Only a stopped or closed player is opened; a file that is playing or paused is left as it
    // is.
    if (m_player->state() != EnginePlayer::Stopped && m_player->state() != EnginePlayer::NothingOpen)
        return;
    if (!m_player->open(info.filePath.toUtf8().constData())) {
        AppMessageBox::critical(tr("Error"), tr("selected video file is not a valid video file."));
        return;
    }
    // The item's range length, clamped at 0 when the end precedes the start; the slider's scale
    // comes from it.
    m_playLengthMs = qMax<qint64>(0, info.endTime - info.startTime);
    m_sliderProgress->setRange(0, PositionScale::maximum(m_playLengthMs));
    m_playTimer.start();
    m_player->setInitialSize(m_screen->width(), m_screen->height());
    m_player->setRange(int64_t(info.startTime), int64_t(info.endTime));
    // The tracks tab applies its choices to the player before playback starts.
    m_tabTracks->previewOn(*m_player);
    m_player->play();
    m_player->setVolume(m_sliderVolume->value());
    // Makes onPlayStatusChanged apply each tab's preview and the item's mirrors to this playback.
    emit playStatusChanged(EnginePlayer::Playing);
}

void EditorDialog::pausePlay()
{
    if (m_player->state() == EnginePlayer::Playing) {
        m_player->pause();
        emit playStatusChanged(EnginePlayer::Paused);
    }
}

void EditorDialog::resumePlay()
{
    if (m_player->state() == EnginePlayer::Paused) {
        m_player->play();
        emit playStatusChanged(EnginePlayer::Playing);
    }
}

void EditorDialog::stopPlay()
{
    m_player->stop();
    m_playTimer.stop();
    emit playStatusChanged(EnginePlayer::Stopped);
}

void EditorDialog::onBtnStopClicked()
{
    stopPlay();
}

void EditorDialog::onPlayTimerTimeout()
{
    // PositionScale maps the position within m_playLengthMs onto the range set in startPlayFile.
    m_sliderProgress->setValue(PositionScale::value(qint64(m_player->position()), m_playLengthMs));
    // The picture's place is known only once frames arrive.
    takeDisplayRect();
    const int state = m_player->state();
    // Playback ended: Stopped resets the slider and stops the timer, then onBtnStartClicked opens
    // the file again and restarts the timer, so the preview loops.
    if (state == EnginePlayer::Stopped || state == EnginePlayer::NothingOpen) {
        emit playStatusChanged(EnginePlayer::Stopped);
        onBtnStartClicked();
    }
}

void EditorDialog::showItemFlips()
{
    // A newly opened file starts without edits: the item's mirrors are shown again.
    if (VideoInfo *item = selectedItem()) {
        // 0 is passed for a mirrored item and 1 for an unmirrored one, the same mapping the mirror
        // buttons use for the new state.
        m_player->addHorizontalFlip(item->editSettings.horizontalFlip ? 0 : 1);
        m_player->addVerticalFlip(item->editSettings.verticalFlip ? 0 : 1);
    }
}

void EditorDialog::onPlayStatusChanged(int status)
{
    switch (status) {
    case EnginePlayer::Playing:
        // The display rect is taken first so the crop preview's frame matches the picture; then
        // every tab applies its edit again.
        takeDisplayRect();
        m_tabCrop->preview();
        m_tabEffect->preview();
        m_tabSubtitle->preview();
        m_tabWatermark->preview();
        showItemFlips();
        m_btnStart->setChecked(true);
        break;
    case EnginePlayer::Stopped:
        m_btnStart->setChecked(false);
        m_playTimer.stop();
        // Back to the start; the timer is stopped, so it cannot move the slider again.
        m_sliderProgress->setValue(0);
        break;
    default:
        m_btnStart->setChecked(false);
        break;
    }
}

void EditorDialog::onSliderPlayProgressMoved(int value)
{
    // Turns the slider value back into milliseconds within the clip's length.
    m_player->seek(double(PositionScale::positionMs(value, m_playLengthMs)));
}

void EditorDialog::onSliderVolumnMoved(int value)
{
    m_player->setVolume(value);
}

void EditorDialog::onBtnSoundClicked()
{
    // The volume slider is disabled while the button is checked; each click toggles mute, and the
    // count lets releasePlayer undo an odd number.
    m_sliderVolume->setEnabled(!m_btnSound->isChecked());
    m_player->mute();
    ++m_muteToggles;
}

void EditorDialog::onCropSelectionChanged(QRect &rect)
{
    // Raised while the crop tab shows the frame, so the spin handlers do not push the same values
    // back into the selector.
    m_updatingCropSpins = true;
    m_tabCrop->showSelection(rect);
    m_updatingCropSpins = false;
}

void EditorDialog::onSelectorScreenRectRequired()
{
    takeDisplayRect();
}

void EditorDialog::onSpinLeftChanged(int value)
{
    // Ignored while the dialog itself writes the spins, so only the user's input moves the
    // selector.
    if (m_updatingCropSpins)
        return;
    m_selector->setLeft(value);
    syncOtherCropSpins(m_tabCrop->spinLeft());
}

void EditorDialog::onSpinTopChanged(int value)
{
    if (m_updatingCropSpins)
        return;
    m_selector->setTop(value);
    syncOtherCropSpins(m_tabCrop->spinTop());
}

void EditorDialog::onSpinWidthChanged(int value)
{
    if (m_updatingCropSpins)
        return;
    m_selector->setWidth(value);
    syncOtherCropSpins(m_tabCrop->spinWidth());
}

void EditorDialog::onSpinHeightChanged(int value)
{
    if (m_updatingCropSpins)
        return;
    m_selector->setHeight(value);
    syncOtherCropSpins(m_tabCrop->spinHeight());
}

// The selector keeps the ratio and the picture's bounds, so one typed value can move the others;
// Apply stores the spins, and they must say what the frame shows. The spin being typed in stays
// as typed, and differences within the screen's rounding are left alone.
void EditorDialog::syncOtherCropSpins(QSpinBox *typed)
{
    // Without a video size or a screen rect the selector cannot map to video pixels, so the spins
    // are left alone.
    if (!m_selector->videoSize().isValid() || m_selector->screenRect().isEmpty())
        return;
    const QRect source = m_selector->sourceSelection();
    if (source.isEmpty())
        return;
    const std::pair<QSpinBox *, int> values[] = {{m_tabCrop->spinLeft(), source.left()},
                                                 {m_tabCrop->spinTop(), source.top()},
                                                 {m_tabCrop->spinWidth(), source.width()},
                                                 {m_tabCrop->spinHeight(), source.height()}};
    // About how many video pixels one screen pixel covers, plus one, at least 2: a 1920-wide video
    // on a 480-wide screen gives (1920+479)/480 + 1 = 4 + 1 = 5.
    const int rounding = qMax(2, (m_selector->videoSize().width() + m_selector->screenRect().width() - 1) /
                                         qMax(1, m_selector->screenRect().width()) +
                                     1);
    m_updatingCropSpins = true;
    for (const auto &[spin, value] : values) {
        // Only spins off by more than that are rewritten; the flag keeps their valueChanged from
        // moving the selector again.
        if (spin != typed && qAbs(spin->value() - value) > rounding)
            spin->setValue(value);
    }
    m_updatingCropSpins = false;
}

void EditorDialog::onBtnMirrorVerClicked()
{
    VideoInfo *item = selectedItem();
    if (!item)
        return;
    VideoEditSettings &e = item->editSettings;
    const bool old = e.verticalFlip;
    // flipModified is set on every click; the player gets the new state, 0 when the item is now
    // mirrored.
    e.flipModified = true;
    e.verticalFlip = !old;
    m_player->addVerticalFlip(old ? 1 : 0);
}

void EditorDialog::onBtnMirrorHorClicked()
{
    VideoInfo *item = selectedItem();
    if (!item)
        return;
    VideoEditSettings &e = item->editSettings;
    const bool old = e.horizontalFlip;
    // Same as the vertical mirror: the stored flag flips and the player gets 0 when the item is
    // now mirrored.
    e.flipModified = true;
    e.horizontalFlip = !old;
    m_player->addHorizontalFlip(old ? 1 : 0);
}

void EditorDialog::onBtnWinCloseClicked()
{
    // reject() goes through done(), which releases the player.
    reject();
}
