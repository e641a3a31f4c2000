/*
 * Lets the user mark sections of one video and collect them in a list. The engine player plays
 * into the preview screen, and a 200 ms timer polls its position to move the slider and the
 * current-time label. Handles, Set Start/Set End and typed times all set m_sectionStart and
 * m_sectionEnd, in milliseconds from m_videoInfo.startTime. Clip adds the section as a list item
 * holding a VideoBasicInfo in file times, and OK copies the items into m_sections in list order.
 * showEvent starts the video and borrows the engine's window, which onDlgFinished returns however
 * the dialog closes.
 */
#include "edit/videotrimdialog.h"

#include "Widgets/scaledartwork.h"
#include "Widgets/stylesheets.h"
#include "Widgets/videoplayerscreen.h"
#include "Widgets/widgetenhancer.h"
#include "dialogs/appmessagebox.h"
#include "edit/sectiongeometry.h"
#include "edit/videotrimdialogsectionchooser.h"
#include "engine/engineaccess.h"
#include "media/timetext.h"
#include "mediaengine/engineplayer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Height of the title band, used as the background's top border and as the band the window is
// dragged by.
constexpr int TitleBand = 35;
// Height of the OK/Cancel band, also the background's bottom border.
constexpr int ButtonBand = 54;
// Side border of the background image, matched by the layout's side margins.
constexpr int SideBorder = 7;
// In slider units: with the 0..1000 range set below, one press jumps 5 percent of the range.
constexpr int ForwardStep = 50;
const QString ZeroTime = QStringLiteral("00:00:00");
} // namespace

VideoTrimDialog::VideoTrimDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_player(getEnginePlayer()),
      m_screen(new VideoPlayerScreen(this)), m_chooser(new VideoTrimDialogSectionChooser(this)),
      m_labelCurrent(new QLabel(ZeroTime, this)), m_labelTotal(new QLabel(ZeroTime, this)),
      m_editStart(new QLineEdit(ZeroTime, this)), m_editEnd(new QLineEdit(ZeroTime, this)),
      m_sectionList(new QListWidget(this)), m_timeNote(new QLabel(this))
{
    setObjectName(QStringLiteral("VideoTrimDialog"));
    setWindowTitle(tr("Clip"));
    // When create returns null the dialog keeps only its style sheet.
    if (WidgetEnhancer *enhancer = WidgetEnhancer::create(this, true, false)) {
        enhancer->setBackground(QStringLiteral(":/images/dialogs/trim_dlg_bkgnd.png"), TitleBand, SideBorder,
                                ButtonBand, SideBorder);
        enhancer->setMoveBand(TitleBand);
    }
    setStyleSheet(loadStyleSheet(QStringLiteral("trimdialog")));
    // Polling period for onPlayTimerTick; the timer itself starts in startPlay.
    m_playTimer.setInterval(200);

    m_screen->setObjectName(QStringLiteral("trimScreen"));
    m_screen->setAccessibleName(tr("Preview"));
    m_screen->setMinimumSize(440, 300);
    // Every conversion between milliseconds and slider positions uses this maximum; with 1000
    // units a one-minute range moves in 60 ms steps.
    m_chooser->setRange(0, 1000);

    // Empty text with a tooltip makes an icon-only 29x29 button named by its tooltip.
    m_btnStart = makeButton(QStringLiteral("btnStart"), QString(), tr("Play"));
    m_btnStart->setCheckable(true);
    m_btnStop = makeButton(QStringLiteral("btnStop"), QString(), tr("Stop"));
    m_btnForward = makeButton(QStringLiteral("btnForward"), QString(), tr("Forward"));
    m_btnPlaySection = makeButton(QStringLiteral("btnPlaySection"), tr("Play Section"));
    m_btnLeft = makeButton(QStringLiteral("btnSetStart"), tr("Set Start"));
    m_btnRight = makeButton(QStringLiteral("btnSetEnd"), tr("Set End"));
    m_btnClip = makeButton(QStringLiteral("btnClip"), tr("Clip"));
    QPushButton *reset = makeButton(QStringLiteral("btnReset"), tr("Reset"));
    QPushButton *clearAll = makeButton(QStringLiteral("btnClearAll"), tr("Clear All"));

    for (QLabel *label : {m_labelCurrent, m_labelTotal})
        label->setObjectName(label == m_labelCurrent ? QStringLiteral("currentTime")
                                                     : QStringLiteral("totalTime"));
    m_labelCurrent->setAccessibleName(tr("Current Time"));
    m_labelTotal->setAccessibleName(tr("Length"));
    m_editStart->setObjectName(QStringLiteral("startEdit"));
    m_editStart->setAccessibleName(tr("Section Start"));
    m_editEnd->setObjectName(QStringLiteral("endEdit"));
    m_editEnd->setAccessibleName(tr("Section End"));
    for (QLineEdit *edit : {m_editStart, m_editEnd}) {
        // Wide enough for the longest time these fields show, hours to milliseconds, plus padding.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 16);
        edit->setAlignment(Qt::AlignCenter);
        edit->setToolTip(tr("Type a time as [hh:]mm:ss[.mmm]; Enter takes it."));
    }
    m_timeNote->setObjectName(QStringLiteral("timeNote"));
    m_timeNote->setAccessibleName(tr("Time Note"));
    m_timeNote->setWordWrap(true);
    m_timeNote->hide();
    m_sectionList->setObjectName(QStringLiteral("sectionList"));
    m_sectionList->setAccessibleName(tr("Sections"));
    m_sectionList->setIconSize(QSize(64, 48));
    // Room for the thumbnail and a range with milliseconds, without a scroll bar.
    m_sectionList->setFixedWidth(
        m_sectionList->iconSize().width() +
        m_sectionList->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000 - 00:00:00.000")) + 40);
    // Delete works only while the list has focus; the same action appears in the list's context
    // menu.
    auto *remove = new QAction(tr("Remove"), m_sectionList);
    remove->setObjectName(QStringLiteral("removeSection"));
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_sectionList->addAction(remove);
    m_sectionList->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, &VideoTrimDialog::onRemoveSection);

    auto *controls = new QHBoxLayout;
    controls->setSpacing(8);
    for (QPushButton *button : {m_btnStart, m_btnStop, m_btnForward, m_btnPlaySection})
        controls->addWidget(button);
    controls->addStretch();
    controls->addWidget(m_labelCurrent);
    controls->addWidget(new QLabel(QStringLiteral("/"), this));
    controls->addWidget(m_labelTotal);

    auto *marks = new QHBoxLayout;
    marks->setSpacing(6);
    marks->addWidget(m_btnLeft);
    marks->addWidget(m_editStart);
    marks->addSpacing(10);
    marks->addWidget(m_btnRight);
    marks->addWidget(m_editEnd);
    marks->addStretch();
    marks->addWidget(m_btnClip);

    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(m_screen, 1);
    left->addWidget(m_chooser);
    left->addLayout(controls);
    left->addLayout(marks);
    left->addWidget(m_timeNote);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(reset);
    listButtons->addWidget(clearAll);
    auto *right = new QVBoxLayout;
    auto *sectionsTitle = new QLabel(tr("Sections"), this);
    sectionsTitle->setObjectName(QStringLiteral("sectionsTitle"));
    right->addWidget(sectionsTitle);
    right->addWidget(m_sectionList, 1);
    right->addLayout(listButtons);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(12);
    body->addLayout(left, 1);
    body->addLayout(right);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(SideBorder, 0, SideBorder, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBand());
    layout->addLayout(body, 1);
    layout->addWidget(buildButtonBand());

    connect(&m_playTimer, &QTimer::timeout, this, &VideoTrimDialog::onPlayTimerTick);
    connect(m_btnStart, &QPushButton::clicked, this, &VideoTrimDialog::onBtnStartClicked);
    connect(m_btnStop, &QPushButton::clicked, this, &VideoTrimDialog::onBtnStopClicked);
    connect(m_btnForward, &QPushButton::clicked, this, &VideoTrimDialog::onBtnForwardClicked);
    connect(m_btnPlaySection, &QPushButton::clicked, this, &VideoTrimDialog::onBtnPlaySectionClicked);
    connect(m_btnLeft, &QPushButton::clicked, this, &VideoTrimDialog::onBtnLeftClicked);
    connect(m_btnRight, &QPushButton::clicked, this, &VideoTrimDialog::onBtnRightClicked);
    connect(m_btnClip, &QPushButton::clicked, this, &VideoTrimDialog::onBtnClipClicked);
    connect(reset, &QPushButton::clicked, this, &VideoTrimDialog::onBtnResetClicked);
    connect(clearAll, &QPushButton::clicked, this, &VideoTrimDialog::onBtnClearAllClicked);
    // finished follows every accept and reject, so the player and window cleanup lives in
    // onDlgFinished.
    connect(this, &QDialog::finished, this, &VideoTrimDialog::onDlgFinished);
    connect(m_chooser, &VideoTrimDialogSectionChooser::sliderMoved, this,
            &VideoTrimDialog::onPlaySliderMoved);
    connect(m_chooser, &VideoTrimDialogSectionChooser::startValChanged, this,
            &VideoTrimDialog::onStartValCtrlChanged);
    connect(m_chooser, &VideoTrimDialogSectionChooser::endValChanged, this,
            &VideoTrimDialog::onEndValCtrlChanged);
    connect(m_chooser, &VideoTrimDialogSectionChooser::chooseStarted, this, &VideoTrimDialog::onChooseStart);
    connect(m_chooser, &VideoTrimDialogSectionChooser::chooseEnd, this, &VideoTrimDialog::onChooseEnd);
    connect(m_editStart, &QLineEdit::editingFinished, this, &VideoTrimDialog::onStartTyped);
    connect(m_editEnd, &QLineEdit::editingFinished, this, &VideoTrimDialog::onEndTyped);
}

VideoTrimDialog::~VideoTrimDialog()
{
    clearSectionList();
    m_sections.clear();
}

QPushButton *VideoTrimDialog::makeButton(const QString &name, const QString &text, const QString &toolTip)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    // Only tooltip buttons get the fixed size; text buttons size to their text.
    if (!toolTip.isEmpty()) {
        button->setToolTip(toolTip);
        button->setFixedSize(29, 29);
    }
    button->setAccessibleName(text.isEmpty() ? toolTip : text);
    if (text.isEmpty())
        button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QWidget *VideoTrimDialog::buildTitleBand()
{
    auto *band = new QWidget(this);
    band->setFixedHeight(TitleBand);
    auto *title = new QLabel(tr("Clip"), band);
    title->setObjectName(QStringLiteral("titleLabel"));
    auto *close = new QPushButton(band);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(31, 20);
    close->setFocusPolicy(Qt::TabFocus);
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close"));
    // Closing takes the same path as Cancel.
    connect(close, &QPushButton::clicked, this, &VideoTrimDialog::onBtnCancelClicked);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(10, 0, 4, 0);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(close);
    return band;
}

QWidget *VideoTrimDialog::buildButtonBand()
{
    auto *band = new QWidget(this);
    band->setFixedHeight(ButtonBand);
    auto *ok = new QPushButton(tr("OK"), band);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(ok->text());
    auto *cancel = new QPushButton(tr("Cancel"), band);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAccessibleName(cancel->text());
    connect(ok, &QPushButton::clicked, this, &VideoTrimDialog::onBtnOKClicked);
    connect(cancel, &QPushButton::clicked, this, &VideoTrimDialog::onBtnCancelClicked);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(12, 0, 12, 0);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return band;
}

qint64 VideoTrimDialog::rangeLength() const
{
    // Negative spans become 0; e.g. startTime 5000 and endTime 65000 give 60000, and every time
    // shown in the dialog counts from startTime.
    return qMax<qint64>(0, m_videoInfo.endTime - m_videoInfo.startTime);
}

void VideoTrimDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show() from code restarts the video and clears the sections.
    if (event->spontaneous())
        return;
    // The window the engine used before is kept for onDlgFinished to restore.
    m_savedEngineWindow = setEngineWindow(m_screen->screenId());
    // Set before startPlay opens the file.
    m_player->setInitialSize(m_screen->width(), m_screen->height());
    startPlay();
    m_sectionStart = 0;
    m_sectionEnd = rangeLength();
    showWholeRange();
    clearSectionList();
    m_sections.clear();
}

void VideoTrimDialog::showWholeRange()
{
    m_labelTotal->setText(durationText(rangeLength()));
    m_labelCurrent->setText(ZeroTime);
    m_chooser->resetHandles();
    m_editStart->setText(ZeroTime);
    m_editEnd->setText(preciseTimeText(rangeLength()));
    m_timeNote->hide();
}

void VideoTrimDialog::showSection()
{
    m_editStart->setText(preciseTimeText(m_sectionStart));
    m_editEnd->setText(preciseTimeText(m_sectionEnd));
}

qint64 VideoTrimDialog::typedTime(QLineEdit *edit, qint64 shown)
{
    // A negative result from parseTimeText is read as text that is not a time.
    const qint64 typed = parseTimeText(edit->text());
    // Accepted from 0 to the range length inclusive; anything else shows the note, puts back the
    // last good time and returns -1.
    if (typed >= 0 && typed <= rangeLength()) {
        m_timeNote->hide();
        return typed;
    }
    m_timeNote->setText(
        typed < 0 ? tr("\"%1\" is not a time: type [hh:]mm:ss[.mmm], e.g. 01:30.5.").arg(edit->text())
                  : tr("%1 is past the end: type a time from 00:00:00 to %2.")
                        .arg(edit->text(), preciseTimeText(rangeLength())));
    m_timeNote->show();
    edit->setText(preciseTimeText(shown));
    return -1;
}

void VideoTrimDialog::seekToTime(qint64 rangeMs)
{
    m_player->seek(static_cast<double>(rangeMs));
    const qint64 length = rangeLength();
    // With an empty range only the player seeks and the slider keeps its position.
    if (length > 0)
        m_chooser->setValue(SectionGeometry::sliderValue(double(rangeMs), length, m_chooser->maximum()));
}

void VideoTrimDialog::onStartTyped()
{
    const qint64 start = typedTime(m_editStart, m_sectionStart);
    if (start < 0)
        return;
    m_sectionStart = start;
    // A start typed past the end pushes the end to the range's end; e.g. start 00:00:50 with end
    // 00:00:40 gives an end of rangeLength().
    if (m_sectionEnd < m_sectionStart)
        m_sectionEnd = rangeLength();
    showSection();
    placeMarkers();
    seekToTime(m_sectionStart);
}

void VideoTrimDialog::onEndTyped()
{
    const qint64 end = typedTime(m_editEnd, m_sectionEnd);
    if (end < 0)
        return;
    m_sectionEnd = end;
    // Likewise an end typed before the start moves the start back to 0.
    if (m_sectionEnd < m_sectionStart)
        m_sectionStart = 0;
    showSection();
    placeMarkers();
    seekToTime(m_sectionEnd);
}

void VideoTrimDialog::onRemoveSection()
{
    const QList<QListWidgetItem *> chosen = m_sectionList->selectedItems();
    // takeItem detaches each row and delete frees it; the selection was copied first, so removals
    // do not disturb the loop.
    for (QListWidgetItem *item : chosen)
        delete m_sectionList->takeItem(m_sectionList->row(item));
}

void VideoTrimDialog::placeMarkers()
{
    // Only the buttons move the handles: a handle that marks the section stands where it was put
    // while the player's seek to it is still on its way.
    const qint64 length = rangeLength();
    if (length > 0)
        m_chooser->setSection(int(m_sectionStart * m_chooser->maximum() / length),
                              int(m_sectionEnd * m_chooser->maximum() / length));
}

void VideoTrimDialog::keyPressEvent(QKeyEvent *event)
{
    // Only OK adds the sections: Enter in a time field or on the slider must not press it. A
    // focused button takes its own Enter before it gets here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VideoTrimDialog::startPlay()
{
    // The timer starts before the state check, so it also runs when the player is already playing
    // and this call returns early.
    m_playTimer.start();
    switch (m_player->state()) {
    case EnginePlayer::Stopped:
    case EnginePlayer::NothingOpen:
        // Only a stopped or never-opened player opens the file and gets its range; a paused one
        // just resumes.
        if (!m_player->open(m_videoInfo.filePath.toUtf8().constData())) {
            // On a failed open polling stops again and the play button is left as it was.
            m_playTimer.stop();
            AppMessageBox::critical(tr("Error"), tr("selected video file is not a valid video file."));
            return;
        }
        m_player->setRange(m_videoInfo.startTime, m_videoInfo.endTime);
        break;
    case EnginePlayer::Paused:
        break;
    default:
        // Any other state, such as Playing, leaves the player and buttons untouched.
        return;
    }
    m_player->play();
    m_btnStart->setChecked(true);
    m_btnStop->setEnabled(true);
}

void VideoTrimDialog::stopPlay()
{
    // Stopping also forgets the marked section and shows the whole range again.
    showWholeRange();
    m_sectionStart = 0;
    m_sectionEnd = rangeLength();
    m_playTimer.stop();
    m_player->stop();
}

void VideoTrimDialog::pausePlay()
{
    m_player->pause();
}

void VideoTrimDialog::onPlayTimerTick()
{
    const double position = m_player->position();
    m_labelCurrent->setText(durationText(static_cast<qint64>(position)));
    // While the user holds the slider it is not moved under them.
    if (!m_chooser->slider()->isSliderDown())
        m_chooser->setValue(SectionGeometry::sliderValue(position, rangeLength(), m_chooser->maximum()));
    const int state = m_player->state();
    // Once the player stops or has nothing open, the play button unchecks and polling ends until
    // the next startPlay.
    if (state == EnginePlayer::NothingOpen || state == EnginePlayer::Stopped) {
        m_btnStart->setChecked(false);
        m_playTimer.stop();
    }
}

void VideoTrimDialog::onBtnStartClicked()
{
    if (m_player->state() == EnginePlayer::Playing) {
        m_player->pause();
        m_btnStart->setChecked(false);
    } else {
        startPlay();
        // The checkable button toggles itself on click, so its state is set from the player
        // afterwards; a failed open leaves it unchecked.
        m_btnStart->setChecked(m_player->state() == EnginePlayer::Playing);
    }
}

void VideoTrimDialog::onBtnStopClicked()
{
    m_btnStart->setChecked(false);
    stopPlay();
}

void VideoTrimDialog::seekToValue(int value)
{
    // seekTarget maps a slider position back to a time in the range.
    m_player->seek(
        static_cast<double>(SectionGeometry::seekTarget(value, m_chooser->maximum(), rangeLength())));
}

void VideoTrimDialog::onBtnForwardClicked()
{
    // Capped at the slider maximum; e.g. 980 becomes 1000 rather than 1030.
    seekToValue(qMin(m_chooser->value() + ForwardStep, m_chooser->maximum()));
}

void VideoTrimDialog::onBtnPlaySectionClicked()
{
    const qint64 length = rangeLength();
    // Seeks through slider units, so the start is truncated to the slider's precision; an empty
    // range seeks to 0.
    seekToValue(length > 0 ? int(m_sectionStart * m_chooser->maximum() / length) : 0);
}

void VideoTrimDialog::onPlaySliderMoved(int value)
{
    seekToValue(value);
}

void VideoTrimDialog::markStart()
{
    // The player's position is clamped to at least 0 here and to at most the range length in
    // markEnd; a crossing mark resets the other end as typed times do.
    m_sectionStart = qMax<qint64>(0, static_cast<qint64>(m_player->position()));
    if (m_sectionEnd < m_sectionStart)
        m_sectionEnd = rangeLength();
    showSection();
}

void VideoTrimDialog::markEnd()
{
    m_sectionEnd = qMin(rangeLength(), static_cast<qint64>(m_player->position()));
    if (m_sectionEnd < m_sectionStart)
        m_sectionStart = 0;
    showSection();
}

void VideoTrimDialog::onBtnLeftClicked()
{
    markStart();
    placeMarkers();
}

void VideoTrimDialog::onBtnRightClicked()
{
    markEnd();
    placeMarkers();
}

void VideoTrimDialog::onBtnClipClicked()
{
    // Empty or reversed sections are refused.
    if (m_sectionEnd <= m_sectionStart) {
        AppMessageBox::warning(tr("Clip"), tr("The end of the section must come after its start."));
        return;
    }
    // The player takes times in the file, not in the kept range.
    const qint64 fileTime = qMax<qint64>(0, m_videoInfo.startTime) + m_sectionStart;
    unsigned char *jpeg = nullptr;
    const int bytes = m_player->thumbnail(&jpeg, fileTime);
    QPixmap thumbnail;
    // Any failure to get or decode the JPEG falls back to the bundled audio icon.
    if (bytes <= 0 || !jpeg || !thumbnail.loadFromData(jpeg, static_cast<uint>(bytes), "JPG"))
        thumbnail.load(QStringLiteral(":/images/icon_audio.png"));
    // Fitted into the icon's frame whatever the clip's shape, sharp on a 2x screen too.
    thumbnail =
        ScaledArtwork::fitted(thumbnail, m_sectionList->iconSize(), qMax<qreal>(2.0, devicePixelRatioF()));

    // Stored times are in the file and held inside the range; e.g. range 5000..65000 with section
    // 10000..20000 gives 15000..25000. The label keeps range times.
    VideoBasicInfo section(m_videoInfo.filePath, qMax<qint64>(0, m_videoInfo.startTime + m_sectionStart),
                           qMin(m_videoInfo.endTime, m_videoInfo.startTime + m_sectionEnd));
    auto *item = new QListWidgetItem(QIcon(thumbnail),
                                     preciseTimeText(m_sectionStart) + QStringLiteral(" - ") +
                                         preciseTimeText(m_sectionEnd),
                                     m_sectionList);
    // The section rides on the item under Qt::UserRole, where onBtnOKClicked reads it back.
    item->setData(Qt::UserRole, QVariant::fromValue(section));
}

void VideoTrimDialog::onBtnResetClicked()
{
    clearSectionList();
    // Reset clears the list but not m_sections, and seeks the player to 0.
    m_player->seek(0);
    m_sectionStart = 0;
    m_sectionEnd = rangeLength();
    showWholeRange();
}

void VideoTrimDialog::onBtnClearAllClicked()
{
    // Clear All empties both the collected sections and the list.
    m_sections.clear();
    clearSectionList();
}

void VideoTrimDialog::clearSectionList()
{
    m_sectionList->clear();
}

void VideoTrimDialog::onBtnOKClicked()
{
    // The player is stopped and closed before accepting; onDlgFinished closes it again with the
    // rest of the cleanup.
    m_player->stop();
    m_player->close();
    m_sections.clear();
    // Rebuilt from the rows top to bottom, so m_sections keeps the list's order.
    for (int row = 0; row < m_sectionList->count(); ++row) {
        const VideoBasicInfo section = m_sectionList->item(row)->data(Qt::UserRole).value<VideoBasicInfo>();
        qDebug("filename = [%s], msStart = [%lld], msEnd = [%lld]", qPrintable(section.filePath),
               static_cast<long long>(section.startTime), static_cast<long long>(section.endTime));
        m_sections << section;
    }
    clearSectionList();
    accept();
}

void VideoTrimDialog::onBtnCancelClicked()
{
    m_player->stop();
    m_player->close();
    // Cancel leaves m_sections empty.
    m_sections.clear();
    clearSectionList();
    reject();
}

void VideoTrimDialog::onDlgFinished(int)
{
    m_playTimer.stop();
    m_player->close();
    // Gives the engine back the window saved in showEvent.
    setEngineWindow(m_savedEngineWindow);
}

void VideoTrimDialog::onStartValCtrlChanged(int value)
{
    // A moved start handle seeks there, refreshes the time display at once and marks the start
    // from the player's position, without placeMarkers moving the handle.
    seekToValue(value);
    onPlayTimerTick();
    markStart();
}

void VideoTrimDialog::onEndValCtrlChanged(int value)
{
    // The end handle does the same through markEnd.
    seekToValue(value);
    onPlayTimerTick();
    markEnd();
}

void VideoTrimDialog::onChooseStart()
{
    // Playback pauses while a section is being chosen on the chooser.
    pausePlay();
}

void VideoTrimDialog::onChooseEnd()
{
    // Resumes through startPlay, which reopens the file if the player has stopped.
    startPlay();
}
