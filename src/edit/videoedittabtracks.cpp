/*
 * Shows an item's sound and subtitle tracks as checkable lists, with a burn-in choice and boxes
 * for chapters and tags. Reset rebuilds these widgets from the item's stored TrackSettings, and
 * TrackTicks turns the ticks back into TrackSettings. Each row carries its stream index under
 * StreamRole, so the lists, the burn combo and TrackTicks agree on streams rather than on row
 * text. Changes to the sound ticks and the burn combo are pushed to the engine player as a
 * preview, and only Apply writes into the item. setItem must come first for Apply or Reset to do
 * anything, and forgetItem stops both.
 */
#include "edit/videoedittabtracks.h"

#include "convert/itemedits.h"
#include "edit/trackticks.h"
#include "engine/engineaccess.h"
#include "media/tracktext.h"
#include "media/videoinfo.h"
#include "mediaengine/engineplayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Rows keep their stream index here, so a row maps back to its stream however it is labelled or
// ordered.
constexpr int StreamRole = Qt::UserRole;

QListWidget *makeList(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    return list;
}

// Rebuilds the list with one checkable row per track; kept decides each initial tick from the
// stored settings and the track's stream index.
void fill(QListWidget *list, const std::vector<MediaTrack> &tracks, const TrackSettings &settings,
          bool (*kept)(const TrackSettings &, int))
{
    list->clear();
    for (const MediaTrack &track : tracks) {
        auto *row = new QListWidgetItem(TrackText::track(track), list);
        row->setData(StreamRole, track.streamIndex);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(kept(settings, track.streamIndex) ? Qt::Checked : Qt::Unchecked);
    }
}

// Reads each row back as its stream index and whether it is ticked, in row order, for TrackTicks
// to combine.
QList<TrackTicks::Tick> ticks(const QListWidget *list)
{
    QList<TrackTicks::Tick> result;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *row = list->item(i);
        result << TrackTicks::Tick{row->data(StreamRole).toInt(), row->checkState() == Qt::Checked};
    }
    return result;
}
} // namespace

VideoEditTabTracks::VideoEditTabTracks(QWidget *parent)
    : QWidget(parent), m_noTracks(new QLabel(tr("This file has no sound or subtitle tracks."), this)),
      m_soundBox(new QGroupBox(tr("Sound tracks"), this)),
      m_sound(makeList(QStringLiteral("soundTracks"), tr("Sound tracks"), m_soundBox)),
      m_subtitleBox(new QGroupBox(tr("Subtitle tracks"), this)),
      m_subtitles(makeList(QStringLiteral("subtitleTracks"), tr("Subtitle tracks"), m_subtitleBox)),
      m_burn(new QComboBox(m_subtitleBox)), m_chapters(new QCheckBox(tr("Chapters"), this)),
      m_tags(new QCheckBox(tr("Tags"), this))
{
    setObjectName(QStringLiteral("tabTracks"));
    m_noTracks->setObjectName(QStringLiteral("lbNoTracks"));
    m_noTracks->setTextFormat(Qt::PlainText);
    m_noTracks->hide();
    m_burn->setObjectName(QStringLiteral("burnCombo"));
    m_burn->setAccessibleName(tr("Burn in"));
    m_chapters->setObjectName(QStringLiteral("chkChapters"));
    m_chapters->setAccessibleName(m_chapters->text());
    // Ticked until onBtnResetClicked loads the item's own chapter and tag choices.
    m_chapters->setChecked(true);
    m_tags->setObjectName(QStringLiteral("chkTags"));
    m_tags->setAccessibleName(m_tags->text());
    m_tags->setChecked(true);

    auto *soundColumn = new QVBoxLayout(m_soundBox);
    soundColumn->addWidget(m_sound);

    auto *burnLabel = new QLabel(tr("Burn in:"), m_subtitleBox);
    burnLabel->setBuddy(m_burn);
    auto *burnRow = new QHBoxLayout;
    burnRow->addWidget(burnLabel);
    burnRow->addWidget(m_burn, 1);
    auto *subtitleColumn = new QVBoxLayout(m_subtitleBox);
    subtitleColumn->addWidget(m_subtitles);
    subtitleColumn->addLayout(burnRow);

    auto *apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    apply->setAccessibleName(apply->text());
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    reset->setAccessibleName(reset->text());

    auto *extras = new QVBoxLayout;
    extras->addWidget(m_chapters);
    extras->addWidget(m_tags);
    extras->addStretch();
    extras->addWidget(apply);
    extras->addWidget(reset);

    auto *row = new QHBoxLayout;
    row->addWidget(m_soundBox, 1);
    row->addWidget(m_subtitleBox, 1);
    row->addLayout(extras);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_noTracks);
    column->addLayout(row, 1);

    // Connected before the preview below, and Qt calls slots in connection order, so rows are
    // re-flagged before the preview reads the ticks.
    connect(m_burn, &QComboBox::currentIndexChanged, this, &VideoEditTabTracks::onBurnChanged);
    // The preview follows each tick.
    auto preview = [this] {
        // Without an item there is nothing to preview.
        if (m_item)
            previewOn(*getEnginePlayer());
    };
    connect(m_sound, &QListWidget::itemChanged, this, preview);
    connect(m_burn, &QComboBox::currentIndexChanged, this, preview);
    connect(apply, &QPushButton::clicked, this, &VideoEditTabTracks::onBtnApplyClicked);
    connect(reset, &QPushButton::clicked, this, &VideoEditTabTracks::onBtnResetClicked);
}

void VideoEditTabTracks::setItem(VideoInfo *item)
{
    // A null item is ignored and the previous one stays; forgetItem is the way to drop it.
    if (!item)
        return;
    m_item = item;
    onBtnResetClicked();
}

void VideoEditTabTracks::onBurnChanged(int)
{
    // Example: switching burn-in from stream 3 to stream 4 disables and unticks the row for 4, and
    // re-enables and ticks the row for 3; choosing None (data -1) re-enables the previously burnt
    // row.
    const int burnt = m_burn->currentData().toInt();
    for (int i = 0; i < m_subtitles->count(); ++i) {
        QListWidgetItem *row = m_subtitles->item(i);
        const bool isBurnt = row->data(StreamRole).toInt() == burnt;
        // A disabled row is how this tab marks the burnt-in stream, so the flag doubles as the
        // previous choice.
        const bool wasBurnt = !(row->flags() & Qt::ItemIsEnabled);
        if (isBurnt) {
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
            row->setCheckState(Qt::Unchecked);
        } else if (wasBurnt) {
            // No longer in the picture: carried again, as every track is until unticked.
            row->setFlags(row->flags() | Qt::ItemIsEnabled);
            row->setCheckState(Qt::Checked);
        }
    }
}

TrackSettings VideoEditTabTracks::ticked() const
{
    // Built from the widgets alone, so it reflects unapplied ticks; the burn stream is the combo's
    // data, -1 for None.
    return TrackTicks::settings(ticks(m_sound), ticks(m_subtitles), m_burn->currentData().toInt(),
                                m_chapters->isChecked(), m_tags->isChecked());
}

void VideoEditTabTracks::previewOn(EnginePlayer &player) const
{
    // Pushes the unapplied choice to the player; the item's settings are not touched.
    ItemEdits::applyTracks(player, ticked(), QString());
}

void VideoEditTabTracks::onBtnApplyClicked()
{
    if (!m_item)
        return;
    // The only place this tab writes into the item.
    m_item->editSettings.tracks = ticked();
}

void VideoEditTabTracks::onBtnResetClicked()
{
    if (!m_item)
        return;
    const MediaTracks &tracks = m_item->tracks;
    const TrackSettings &settings = m_item->editSettings.tracks;
    fill(m_sound, tracks.sound, settings, &TrackTicks::soundKept);
    fill(m_subtitles, tracks.subtitles, settings, &TrackTicks::subtitleKept);

    // Keeps onBurnChanged from running while the combo is rebuilt, where it would re-tick rows
    // just loaded from settings; the burnt row is disabled by hand below instead.
    const QSignalBlocker blocker(m_burn);
    m_burn->clear();
    m_burn->addItem(tr("None"), -1);
    for (const MediaTrack &track : tracks.subtitles)
        m_burn->addItem(TrackText::track(track), track.streamIndex);
    // findData gives -1 for a stream no longer among the subtitles, and qMax turns that into row
    // 0, None.
    m_burn->setCurrentIndex(qMax(0, m_burn->findData(settings.burnSubtitleStream)));
    for (int i = 0; i < m_subtitles->count(); ++i) {
        QListWidgetItem *row = m_subtitles->item(i);
        if (row->data(StreamRole).toInt() == settings.burnSubtitleStream)
            row->setFlags(row->flags() & ~Qt::ItemIsEnabled);
    }

    // Empty groups are hidden; with neither kind of track only the label shows.
    m_soundBox->setVisible(!tracks.sound.empty());
    m_subtitleBox->setVisible(!tracks.subtitles.empty());
    m_noTracks->setVisible(tracks.sound.empty() && tracks.subtitles.empty());
    m_chapters->setChecked(settings.chapters);
    m_tags->setChecked(settings.tags);
}
