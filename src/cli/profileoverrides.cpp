/*
 * Maps the converter's value options to a profile's own choice lists and setters, and applies the
 * given values to a throwaway copy of the profile. Each kOptions row reaches a choice list, a
 * current-value getter and a setter through member pointers, and carries a Kind that picks how
 * text is converted. Three conversions meet on the stored form: storedOfEntry from a dialog entry,
 * storedOfInput from typed text, and textOfStored back to option text for --show-profile and error
 * messages. apply accepts a value only when its stored form equals that of one of the profile's
 * entries.
 */
#include "cli/profileoverrides.h"

#include "cli/commandlineoptions.h"
#include "profiles/encodingvaluetext.h"

#include <QRegularExpression>

#include <tinyxml2.h>

namespace {

enum class Kind
{
    Size,
    FrameRate,
    Bitrate,
    Codec,
    SampleRate,
    Channels
};

using Profile = VideoProfileFormatUserConfig;

struct ValueOption
{
    const char *name;
    Kind kind;
    QStringList (Profile::*choices)() const;
    QString (Profile::*current)() const; // null for the size, which is a pair
    void (Profile::*set)(const QString &);
};

// Row order sets both the order in which apply changes values and the order in which optionNames
// lists them.
const ValueOption kOptions[] = {
    {"--size", Kind::Size, &Profile::resolutionList, nullptr, &Profile::setOutputSize},
    {"--fps", Kind::FrameRate, &Profile::frameRateList, &Profile::frameRate, &Profile::setFrameRate},
    {"--video-codec", Kind::Codec, &Profile::videoEncoderList, &Profile::videoEncoder,
     &Profile::setVideoEncoder},
    {"--video-bitrate", Kind::Bitrate, &Profile::videoBitrateList, &Profile::videoBitrate,
     &Profile::setVideoBitrate},
    {"--audio-codec", Kind::Codec, &Profile::audioEncoderList, &Profile::audioEncoder,
     &Profile::setAudioEncoder},
    {"--audio-bitrate", Kind::Bitrate, &Profile::audioBitrateList, &Profile::audioBitrate,
     &Profile::setAudioBitrate},
    {"--sample-rate", Kind::SampleRate, &Profile::sampleRateList, &Profile::sampleRate,
     &Profile::setSampleRate},
    {"--channels", Kind::Channels, &Profile::channelList, &Profile::channels, &Profile::setChannels},
};

const ValueOption *find(const QString &name)
{
    for (const ValueOption &option : kOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

const QString kKeep = QStringLiteral("keep");

bool isKeepEntry(const QString &entry)
{
    // Used only for sample rate and channels, where such an entry is stored as "0".
    return entry.compare(QLatin1String("Keep original"), Qt::CaseInsensitive) == 0;
}

// The stored value a choice stands for, as the advanced dialog writes it.
QString storedOfEntry(Kind kind, const QString &entry)
{
    switch (kind) {
    case Kind::Size:
        return EncodingValueText::resolutionValue(entry);
    case Kind::FrameRate:
        return EncodingValueText::frameRateValue(entry);
    case Kind::Bitrate:
        return EncodingValueText::bitrateValue(entry);
    case Kind::Codec:
        return entry;
    case Kind::SampleRate:
        return isKeepEntry(entry) ? QStringLiteral("0") : EncodingValueText::sampleRateValue(entry);
    case Kind::Channels:
        return isKeepEntry(entry) ? QStringLiteral("0") : EncodingValueText::channelsValue(entry);
    }
    return entry;
}

// A stored value as the option writes it.
QString textOfStored(Kind kind, const QString &stored)
{
    const QString value = stored.trimmed();
    switch (kind) {
    case Kind::Size:
        // The stored size uses '*', so "720*480" is written "720x480"; "0*0" stands for the
        // source's size and is written keep.
        return value == QLatin1String("0*0") ? kKeep
                                             : QString(value).replace(QLatin1Char('*'), QLatin1Char('x'));
    case Kind::FrameRate:
    case Kind::SampleRate:
    case Kind::Channels:
        if (value == QLatin1String("0"))
            return kKeep;
        // Only the first word of the frame rate's display text is kept, dropping anything after
        // the first space; bit rates below do the same.
        return kind == Kind::FrameRate
                   ? EncodingValueText::frameRateText(value).section(QLatin1Char(' '), 0, 0)
                   : value;
    case Kind::Bitrate:
        return EncodingValueText::bitrateText(value).section(QLatin1Char(' '), 0, 0);
    case Kind::Codec:
        return value.isEmpty() ? QStringLiteral("none") : value;
    }
    return value;
}

// The stored value a typed text stands for; empty when the text has not the option's form.
QString storedOfInput(Kind kind, const QString &input)
{
    const QString text = input.trimmed();
    // The size accepts x, X or * between the numbers, which pass through toLongLong, so "0720x480"
    // is stored as "720*480".
    static const QRegularExpression size(QStringLiteral("^(\\d+)[xX*](\\d+)$"));
    static const QRegularExpression decimal(QStringLiteral("^\\d+(\\.\\d+)?$"));
    static const QRegularExpression integer(QStringLiteral("^\\d+$"));
    // "keep" matches in any case; for bit rate and codec it is no special word.
    const bool keep = text.compare(kKeep, Qt::CaseInsensitive) == 0;
    switch (kind) {
    case Kind::Size: {
        if (keep)
            return QStringLiteral("0*0");
        const QRegularExpressionMatch match = size.match(text);
        return match.hasMatch() ? QStringLiteral("%1*%2")
                                      .arg(match.captured(1).toLongLong())
                                      .arg(match.captured(2).toLongLong())
                                : QString();
    }
    case Kind::FrameRate:
        if (keep)
            return QStringLiteral("0");
        return decimal.match(text).hasMatch() ? EncodingValueText::frameRateValue(text) : QString();
    case Kind::Bitrate:
        // Bit rates take whole numbers only: "128" passes, while "128.5" and "128k" give empty
        // here.
        return integer.match(text).hasMatch() ? EncodingValueText::bitrateValue(text) : QString();
    case Kind::Codec:
        // A codec is only trimmed and compared as typed, so its case must match the profile's
        // entry.
        return text;
    case Kind::SampleRate:
    case Kind::Channels:
        if (keep)
            return QStringLiteral("0");
        // Leading zeros drop out: "048000" is stored as "48000".
        return integer.match(text).hasMatch() ? QString::number(text.toLongLong()) : QString();
    }
    return QString();
}

QStringList choicesOf(const Profile &profile, const ValueOption &option)
{
    QStringList choices = (profile.*option.choices)();
    // The dialog always offers to keep the source's size.
    if (option.kind == Kind::Size && !choices.contains(EncodingValueText::keepOriginalResolution()))
        choices.prepend(EncodingValueText::keepOriginalResolution());
    return choices;
}

} // namespace

ProfileOverrides::ProfileOverrides() : m_scratch(std::make_unique<tinyxml2::XMLDocument>()) {}

ProfileOverrides::~ProfileOverrides() = default;

QStringList ProfileOverrides::optionNames()
{
    QStringList names;
    for (const ValueOption &option : kOptions)
        names << QString::fromLatin1(option.name);
    return names;
}

QString ProfileOverrides::currentText(const Profile &profile, const QString &name)
{
    const ValueOption *option = find(name);
    if (!option)
        return QString();
    // The size row has no current getter, so its value is read through outputSize and
    // resolutionText.
    if (option->kind == Kind::Size)
        return textOfStored(Kind::Size, EncodingValueText::resolutionText(profile.outputSize()));
    return textOfStored(option->kind, (profile.*option->current)());
}

QStringList ProfileOverrides::acceptedTexts(const Profile &profile, const QString &name)
{
    QStringList texts;
    const ValueOption *option = find(name);
    if (!option)
        return texts;
    // Different entries can come to the same text, so each text is listed once, at its first
    // place.
    for (const QString &entry : choicesOf(profile, *option)) {
        const QString text = textOfStored(option->kind, storedOfEntry(option->kind, entry));
        if (!texts.contains(text))
            texts << text;
    }
    return texts;
}

bool ProfileOverrides::apply(const Profile &profile, const CommandLineOptions &options)
{
    // Cleared first so that error() never shows a refusal from an earlier call.
    m_error.clear();
    // A copy outside the user's document: the setters save only the user's own file.
    m_scratch->Clear();
    // Clear() drops the copy an earlier apply made, whose element that call's profile was built
    // on; the new clone is owned by m_scratch.
    tinyxml2::XMLNode *copy = profile.userElement()->DeepClone(m_scratch.get());
    m_scratch->InsertEndChild(copy);
    Profile scratch(copy->ToElement());

    // Options are applied in table order, and each is matched against the original profile's
    // choices, so one override never changes what another accepts.
    for (const ValueOption &option : kOptions) {
        const QString name = QString::fromLatin1(option.name);
        if (!options.isSet(name))
            continue;
        const QString input = options.value(name);
        const QString wanted = storedOfInput(option.kind, input);
        QString chosen;
        const QStringList choices = choicesOf(profile, option);
        for (const QString &entry : choices) {
            // An empty wanted means the typed text had the wrong form; it is skipped so that it
            // cannot match an entry whose stored form is empty.
            if (!wanted.isEmpty() && storedOfEntry(option.kind, entry) == wanted) {
                chosen = storedOfEntry(option.kind, entry);
                break;
            }
        }
        if (chosen.isEmpty()) {
            const QStringList accepted = acceptedTexts(profile, name);
            // The message names the option, the typed text, the profile's id and trimmed name, and
            // each accepted text in the profile's order, or "nothing here" when the profile offers
            // none.
            m_error = QStringLiteral("%1: \"%2\" is not offered by profile %3 (%4); it accepts %5")
                          .arg(name, input, profile.id(), profile.name().trimmed(),
                               accepted.isEmpty() ? QStringLiteral("nothing here")
                                                  : accepted.join(QStringLiteral(", ")));
            // Stops at the first refused value; m_profile keeps what it held before, since it is
            // assigned only after every given option has been matched.
            return false;
        }
        (scratch.*option.set)(chosen);
    }
    m_profile = scratch;
    return true;
}
