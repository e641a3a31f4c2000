#pragma once

#include "edit/tracksettings.h"

#include <QList>
#include <QString>
#include <QStringList>

class CommandLineOptions;
struct MediaTrack;
struct MediaTracks;

// The track options of a run (--sound-tracks, --subtitles, --burn-subtitle, --no-chapters,
// --no-tags), turned into each file's choice of tracks. Tracks are named as --show-tracks numbers
// them: from 1 per kind, in the file's order.
class TrackRequest
{
public:
    // The value check of --sound-tracks and --subtitles, for the option table.
    static QString selectionCheck(const QString &value);

    explicit TrackRequest(const CommandLineOptions &options);

    // Whether the choice depends on what a file holds (numbers, languages, a burnt subtitle):
    // only then does a file need reading for its tracks.
    bool needsTracks() const;
    // The choice for the file `path` holding `tracks`; false with error() naming the option and
    // what the file has, when it asks for a track the file does not have.
    bool resolve(const MediaTracks &tracks, const QString &path, TrackSettings *settings);
    // The choice for any file, when needsTracks() is false.
    TrackSettings settings() const;
    QString error() const { return m_error; }

private:
    struct Selection
    {
        enum Kind
        {
            All,
            None,
            Numbers,
            Languages
        };
        Kind kind = All;
        QList<int> numbers; // 1-based, as given
        QStringList languages;
        QString option; // "--sound-tracks", for messages
        QString text;   // the value as given
    };

    static Selection parse(const QString &option, const QString &value);
    // The stream numbers `selection` keeps of `tracks`; false with m_error set when it names a track
    // that is not there.
    bool streams(const Selection &selection, const std::vector<MediaTrack> &tracks, const QString &path,
                 const QString &kind, QList<int> *kept);

    Selection m_sound;
    Selection m_subtitles;
    int m_burn = 0; // 1-based subtitle number; 0 for none
    bool m_chapters = true;
    bool m_tags = true;
    QString m_error;
};
