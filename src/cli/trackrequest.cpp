/*
 * Reads the track options into two selections, a subtitle to burn and the chapter and tag
 * switches, then resolves them against one file's tracks. selectionCheck is the option table's
 * check for --sound-tracks and --subtitles, so the constructor's parse() only has to tell the
 * accepted forms apart. settings() gives what is known without the file. resolve() adds stream
 * indices once the file's tracks are read, which needsTracks() says is required.
 */
#include "cli/trackrequest.h"

#include "cli/commandlineoptions.h"
#include "cli/tracklanguage.h"
#include "mediaengine/mediatracks.h"

#include <algorithm>

namespace {

constexpr QLatin1String kLanguagePrefix("lang:");

QList<int> numbersOf(const QString &text, bool *ok)
{
    QList<int> numbers;
    *ok = !text.isEmpty();
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool isNumber = false;
        const int number = part.trimmed().toInt(&isNumber, 10);
        if (!isNumber || number < 1) {
            *ok = false;
            return {};
        }
        numbers << number;
    }
    return numbers;
}

// "2 sound tracks: 1 eng, 2 ger", as the message of a track that is not there tells it.
QString inventory(const std::vector<MediaTrack> &tracks, const QString &kind)
{
    if (tracks.empty())
        return QStringLiteral("no %1 tracks").arg(kind);
    QStringList listed;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const QString language = QString::fromStdString(tracks[i].language);
        listed << QStringLiteral("%1 %2").arg(i + 1).arg(language.isEmpty() ? QStringLiteral("und")
                                                                            : language);
    }
    // Example: two tracks tagged eng and untagged give "2 sound tracks: 1 eng, 2 und"; a single
    // track drops the plural s.
    return QStringLiteral("%1 %2 track%3: %4")
        .arg(tracks.size())
        .arg(kind, tracks.size() == 1 ? QString() : QStringLiteral("s"), listed.join(QStringLiteral(", ")));
}

} // namespace

QString TrackRequest::selectionCheck(const QString &value)
{
    static const QString accepted = QStringLiteral(
        "all, none, track numbers as --show-tracks lists them (1,3) or languages (lang:en,de)");
    if (value == QLatin1String("all") || value == QLatin1String("none"))
        return QString();
    // Each language after "lang:" must be known; "lang:" with nothing after splits to one empty
    // name, which names no language and is refused.
    if (value.startsWith(kLanguagePrefix)) {
        const QStringList languages = value.mid(kLanguagePrefix.size()).split(QLatin1Char(','));
        const bool known = std::all_of(languages.cbegin(), languages.cend(), [](const QString &language) {
            return TrackLanguage::isKnown(language);
        });
        return known ? QString() : accepted;
    }
    bool ok = false;
    numbersOf(value, &ok);
    return ok ? QString() : accepted;
}

// An option not given reads as an empty value; an empty --burn-subtitle becomes 0 through toInt,
// which means no burning.
TrackRequest::TrackRequest(const CommandLineOptions &options)
    : m_sound(parse(QStringLiteral("--sound-tracks"), options.value(QStringLiteral("--sound-tracks")))),
      m_subtitles(parse(QStringLiteral("--subtitles"), options.value(QStringLiteral("--subtitles")))),
      m_burn(options.value(QStringLiteral("--burn-subtitle")).toInt()),
      m_chapters(!options.isSet(QStringLiteral("--no-chapters"))),
      m_tags(!options.isSet(QStringLiteral("--no-tags")))
{}

TrackRequest::Selection TrackRequest::parse(const QString &option, const QString &value)
{
    Selection selection;
    selection.option = option;
    selection.text = value;
    // The option table has checked the value: it is one of these forms.
    if (value == QLatin1String("none")) {
        selection.kind = Selection::None;
    } else if (value.startsWith(kLanguagePrefix)) {
        selection.kind = Selection::Languages;
        selection.languages = value.mid(kLanguagePrefix.size()).split(QLatin1Char(','));
    } else if (!value.isEmpty() && value != QLatin1String("all")) {
        bool ok = false;
        selection.numbers = numbersOf(value, &ok);
        selection.kind = ok ? Selection::Numbers : Selection::All;
    }
    return selection;
}

bool TrackRequest::needsTracks() const
{
    const auto byFile = [](const Selection &s) {
        return s.kind == Selection::Numbers || s.kind == Selection::Languages;
    };
    // "all" and "none" are decided without the file; only numbers, languages or a burned subtitle
    // need its track list.
    return byFile(m_sound) || byFile(m_subtitles) || m_burn > 0;
}

TrackSettings TrackRequest::settings() const
{
    TrackSettings settings;
    // None and the by-file kinds all leave these flags false; resolve() fills the stream lists for
    // the by-file kinds.
    settings.allSound = m_sound.kind == Selection::All;
    settings.allSubtitles = m_subtitles.kind == Selection::All;
    settings.chapters = m_chapters;
    settings.tags = m_tags;
    return settings;
}

bool TrackRequest::streams(const Selection &selection, const std::vector<MediaTrack> &tracks,
                           const QString &path, const QString &kind, QList<int> *kept)
{
    const auto missing = [&] {
        m_error = QStringLiteral("%1 %2: %3 has %4")
                      .arg(selection.option, selection.text, path, inventory(tracks, kind));
        return false;
    };
    // A number past the last track is refused before anything is kept: "3" for a file with two
    // sound tracks fails.
    for (int number : selection.numbers) {
        if (number > int(tracks.size()))
            return missing();
    }
    // In the file's order, each once, however the numbers were given.
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Example: numbers "3,1,3" keep the stream indices of track 1 and then track 3.
        const bool listed = selection.numbers.contains(int(i) + 1);
        const bool spoken = std::any_of(
            selection.languages.cbegin(), selection.languages.cend(), [&](const QString &language) {
                return TrackLanguage::matches(QString::fromStdString(tracks[i].language), language);
            });
        if (listed || spoken)
            *kept << tracks[i].streamIndex;
    }
    // A selection that keeps nothing, such as lang:fr on a file with no French track, fails with
    // the same message as a number that is not there.
    return !kept->isEmpty() || missing();
}

bool TrackRequest::resolve(const MediaTracks &tracks, const QString &path, TrackSettings *settings)
{
    // Works on a copy, so *settings is written only when every check has passed.
    TrackSettings chosen = this->settings();
    if (m_sound.kind == Selection::Numbers || m_sound.kind == Selection::Languages) {
        if (!streams(m_sound, tracks.sound, path, QStringLiteral("sound"), &chosen.soundStreams))
            return false;
    }
    if (m_subtitles.kind == Selection::Numbers || m_subtitles.kind == Selection::Languages) {
        if (!streams(m_subtitles, tracks.subtitles, path, QStringLiteral("subtitle"),
                     &chosen.subtitleStreams))
            return false;
    }
    if (m_burn > 0) {
        if (m_burn > int(tracks.subtitles.size())) {
            m_error = QStringLiteral("--burn-subtitle %1: %2 has %3")
                          .arg(m_burn)
                          .arg(path, inventory(tracks.subtitles, QStringLiteral("subtitle")));
            return false;
        }
        // Track numbers start at 1, so burn-subtitle 2 takes the stream index of subtitles[1]; the
        // check above keeps it within the list.
        chosen.burnSubtitleStream = tracks.subtitles[size_t(m_burn - 1)].streamIndex;
    }
    *settings = chosen;
    return true;
}
