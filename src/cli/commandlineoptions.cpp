/*
 * Turns the converter's argument list into named values, switches and file paths, driven by one
 * static option table that also feeds --help and given(). parse() walks the arguments once and
 * looks each "--name" up in the table. It takes the value inline after '=' or from the next
 * argument, runs the row's check function if it has one, and stops at the first problem with
 * error() set. Anything not starting with "--" is a file, and so is everything after a bare "--".
 * The check functions here return the text that completes the refusal message, or an empty string
 * to accept.
 */
#include "cli/commandlineoptions.h"

#include "cli/trackrequest.h"
#include "media/timetext.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Accepts exactly the texts parseTime reads as a non-negative time; the returned phrase completes
// the "it takes ..." message of parse().
QString timeCheck(const QString &value)
{
    return CommandLineOptions::parseTime(value) >= 0 ? QString()
                                                     : QStringLiteral("seconds (90, 12.5) or [hh:]mm:ss");
}

QString progressCheck(const QString &value)
{
    // Exact, case-sensitive match: "JSON" or "Plain" is refused.
    return value == QLatin1String("plain") || value == QLatin1String("json")
               ? QString()
               : QStringLiteral("plain or json");
}

QString wholeNumberCheck(const QString &value)
{
    bool ok = false;
    // Base 10 and at least 1: "0", "-2", "3.5" and "0x10" are all refused; ok guards against the 0
    // that toInt gives for text that is no number.
    return value.toInt(&ok, 10) >= 1 && ok ? QString() : QStringLiteral("a whole number of at least 1");
}

const char kSynopsis[] = "usage: tarvane-convert --list-profiles\n"
                         "       tarvane-convert --show-profile ID [VALUE OPTIONS]\n"
                         "       tarvane-convert --show-tracks FILE\n"
                         "       tarvane-convert --profile ID [OPTIONS] [--merge] FILE...\n"
                         "       tarvane-convert --profile ID [OPTIONS] --burn TARGET FILE\n"
                         "       tarvane-convert --capture URL [--output-dir DIR] [--progress plain|json]\n";

} // namespace

// Built once on first call and returned by reference, so helpText and given() see the rows in one
// fixed order; parse runs each row's check, and a null check lets any value through at this stage.
const QList<CommandLineOption> &CommandLineOptions::table()
{
    // The value options (--size to --channels) are checked against the profile's own choices.
    static const QList<CommandLineOption> options = {
        {"--list-profiles", nullptr, "list id, category and name of every visible profile", nullptr},
        {"--show-profile", "ID", "print a profile's values and what each value option accepts", nullptr},
        {"--show-tracks", "FILE", "list a file's picture, sound and subtitle tracks, chapters and tags",
         nullptr},
        {"--profile", "ID", "convert with this profile (see --list-profiles)", nullptr},
        {"--output-dir", "DIR", "write into DIR instead of the output folder of the settings", nullptr},
        {"--merge", nullptr, "join all files into one output", nullptr},
        {"--burn", "TARGET", "write the converted file as a video DVD to a drive or an image file", nullptr},
        {"--capture", "URL", "save the online video at URL", nullptr},
        {"--size", "WxH|keep", "picture size for this run", nullptr},
        {"--fps", "N|keep", "frame rate for this run", nullptr},
        {"--video-codec", "NAME", "video codec for this run", nullptr},
        {"--video-bitrate", "KBPS", "video bit rate for this run, in kbit/s", nullptr},
        {"--audio-codec", "NAME", "audio codec for this run", nullptr},
        {"--audio-bitrate", "KBPS", "audio bit rate for this run, in kbit/s", nullptr},
        {"--sample-rate", "HZ", "audio sample rate for this run", nullptr},
        {"--channels", "N", "audio channels for this run", nullptr},
        {"--start", "TIME", "convert from TIME (seconds or [hh:]mm:ss) of each file", timeCheck},
        {"--end", "TIME", "convert up to TIME of each file", timeCheck},
        {"--sound-tracks", "TRACKS",
         "sound tracks to keep: all (default), none, numbers from --show-tracks (1,3) or lang:LL[,LL]",
         TrackRequest::selectionCheck},
        {"--subtitles", "TRACKS", "subtitle tracks to carry, chosen as --sound-tracks (default: all)",
         TrackRequest::selectionCheck},
        {"--burn-subtitle", "N", "draw subtitle track N into the picture (it is then not carried)",
         wholeNumberCheck},
        {"--no-chapters", nullptr, "leave the chapters out", nullptr},
        {"--no-tags", nullptr, "leave the tags (title, date, artist...) and the cover out", nullptr},
        {"--split-size", "MB", "write parts of at most MB megabytes (1,000,000 bytes) each",
         wholeNumberCheck},
        {"--split-time", "MINUTES", "write parts of MINUTES minutes each", wholeNumberCheck},
        {"--threads", "N",
         "use at most N threads (default: the settings' core count, if below this computer's)",
         wholeNumberCheck},
        {"--progress", "plain|json", "progress as text on stderr, or one JSON object a line on stdout",
         progressCheck},
        {"--help", nullptr, "print this help", nullptr},
    };
    return options;
}

QString CommandLineOptions::helpText()
{
    QString text = QString::fromLatin1(kSynopsis) + QStringLiteral("\noptions:\n");
    for (const CommandLineOption &option : table()) {
        QString head = QString::fromLatin1(option.name);
        if (option.valueName)
            head += QLatin1Char(' ') + QString::fromLatin1(option.valueName);
        // The name and value name are left-aligned in 26 columns: "--output-dir DIR" (16
        // characters) gets 10 spaces before its help, and a longer head would not be cut but would
        // push the help right.
        text += QStringLiteral("  %1 %2\n").arg(head, -26).arg(QString::fromLatin1(option.help));
    }
    return text;
}

bool CommandLineOptions::parse(const QStringList &arguments)
{
    const QList<CommandLineOption> &options = table();
    for (int i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        // A bare "--" ends option parsing: every later argument, even one starting with "--", is
        // taken as a file.
        if (arg == QLatin1String("--")) {
            m_files << arguments.mid(i + 1);
            break;
        }
        // "-h" is the only short form; any other single-dash word such as "-v" falls to the file
        // branch below.
        if (arg == QLatin1String("-h"))
            arg = QStringLiteral("--help");
        if (!arg.startsWith(QLatin1String("--"))) {
            m_files << arg;
            continue;
        }
        QString value;
        // Only an '=' splits name from value, at its first place: "--start=1:30" gives name
        // "--start" and value "1:30", and "--output-dir=" gives an empty value.
        const int equals = arg.indexOf(QLatin1Char('='));
        const bool inline_ = equals > 0;
        if (inline_) {
            value = arg.mid(equals + 1);
            arg.truncate(equals);
        }
        const auto option = std::find_if(options.begin(), options.end(), [&](const CommandLineOption &o) {
            return arg == QLatin1String(o.name);
        });
        if (option == options.end()) {
            m_error = QStringLiteral("unknown option ") + arg;
            return false;
        }
        if (!option->valueName) {
            if (inline_) {
                m_error = arg + QStringLiteral(" takes no value");
                return false;
            }
            m_switches.insert(arg);
            continue;
        }
        if (!inline_) {
            // The next argument is taken as the value whatever it looks like, so "--output-dir
            // --merge" sets the directory to "--merge".
            if (i + 1 >= arguments.size()) {
                m_error = arg + QStringLiteral(" needs a value: ") + QString::fromLatin1(option->valueName);
                return false;
            }
            value = arguments.at(++i);
        }
        // Checks run before storing, so a refused value never reaches m_values; a row without a
        // check accepts any text, empty included.
        if (option->check) {
            const QString accepted = option->check(value);
            if (!accepted.isEmpty()) {
                m_error = QStringLiteral("%1: \"%2\" is not accepted; it takes %3").arg(arg, value, accepted);
                return false;
            }
        }
        // A repeated option replaces its earlier value: the last one given wins.
        m_values.insert(arg, value);
    }
    return true;
}

QStringList CommandLineOptions::given() const
{
    QStringList names;
    // Walks the table rather than the hashes, so the names follow table order whatever order the
    // user typed them in.
    for (const CommandLineOption &option : table()) {
        if (isSet(QString::fromLatin1(option.name)))
            names << QString::fromLatin1(option.name);
    }
    return names;
}

qint64 CommandLineOptions::parseTime(const QString &text)
{
    return parseTimeText(text);
}
