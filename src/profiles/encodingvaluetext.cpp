/*
 * Converts between the catalogue's stored strings and the texts shown in the encoding dialog's
 * lists, in both directions. Each Text function turns a stored value into a list text. Each Value
 * function reads a list text back, mostly by taking its leading number and rounding it. A stored 0
 * means keeping the source's value and maps to one of the English keep entries. shownText
 * translates those entries for display only, so the lists and stored values stay English.
 */
#include "profiles/encodingvaluetext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {
// The two keep entries differ only in the case of their second word. Rates and channels use the
// first one and resolution uses the second, and every comparison with them is exact.
const char *const kKeepOriginalRate = "Keep original";
const char *const kKeepOriginalSize = "Keep Original";

QString integerText(double value)
{
    // Rounds to the nearest integer, so 29.97 * 1000 gives 29970 even when the product comes out
    // as 29969.999...
    return QString::number(static_cast<qint64>(std::llround(value)));
}
} // namespace

// Both "keep" entries are values in English, as the catalogue's own lists carry them; only the
// text shown for them is translated (shownText).
QString EncodingValueText::keepOriginalResolution()
{
    return QLatin1String(kKeepOriginalSize);
}

double EncodingValueText::leadingNumber(const QString &text)
{
    // Allows only leading blanks, then digits with an optional fraction; a sign or a leading dot
    // gives no match, and so 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

QString EncodingValueText::resolutionText(const QSize &size)
{
    return QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
}

QString EncodingValueText::resolutionValue(const QString &text)
{
    return text == QLatin1String(kKeepOriginalSize) ? QStringLiteral("0*0") : text;
}

QString EncodingValueText::frameRateText(const QString &thousandths)
{
    const QString digits = thousandths.trimmed();
    if (digits == QLatin1String("0"))
        return QLatin1String(kKeepOriginalRate);
    QString text = digits;
    // The last three digits become the fraction, then trailing zeros and a bare dot are dropped:
    // 29970 gives 29.970 and then "29.97 fps"; 25000 gives 25.000, then "25.", then "25 fps".
    if (text.size() > 3) {
        text.insert(text.size() - 3, QLatin1Char('.'));
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text + QStringLiteral(" fps");
}

QString EncodingValueText::frameRateValue(const QString &text)
{
    if (text == QLatin1String(kKeepOriginalRate))
        return QStringLiteral("0");
    // "29.97 fps" reads as 29.97 and becomes "29970".
    return integerText(leadingNumber(text) * 1000.0);
}

QString EncodingValueText::bitrateText(const QString &bitsPerSecond)
{
    const QString digits = bitsPerSecond.trimmed();
    // Drops the last three digits, which truncates: 128000 and 128500 both give "128 kbps"; three
    // digits or fewer give "0 kbps".
    return (digits.size() > 3 ? digits.left(digits.size() - 3) : QStringLiteral("0")) +
           QStringLiteral(" kbps");
}

QString EncodingValueText::bitrateValue(const QString &text)
{
    // "128 kbps" gives 128 and then "128000"; a fraction is rounded first, so "96.5 kbps" gives
    // "97000".
    return integerText(leadingNumber(text)) + QStringLiteral("000");
}

// A lossless profile keeps the source's rate and channels: 0 stands for that, as for the frame rate.
QString EncodingValueText::sampleRateText(const QString &hertz)
{
    if (hertz.trimmed() == QLatin1String("0"))
        return QLatin1String(kKeepOriginalRate);
    return hertz.trimmed() + QStringLiteral(" Hz");
}

QString EncodingValueText::sampleRateValue(const QString &text)
{
    // "44100 Hz" gives "44100"; the keep entry has no leading number and so gives "0", the keep
    // value.
    return integerText(leadingNumber(text));
}

QString EncodingValueText::channelsText(const QString &count)
{
    const QString n = count.trimmed();
    if (n == QLatin1String("0"))
        return QLatin1String(kKeepOriginalRate);
    if (n == QLatin1String("1"))
        return QStringLiteral("1 Channel Mono");
    if (n == QLatin1String("2"))
        return QStringLiteral("2 Channels Stereo");
    return n + QStringLiteral(" Channels");
}

QString EncodingValueText::channelsValue(const QString &text)
{
    // "2 Channels Stereo" gives "2"; the keep entry gives "0", as in sampleRateValue.
    return integerText(leadingNumber(text));
}

int EncodingValueText::choiceIndex(const QStringList &choices, const QString &text, bool byNumber)
{
    if (choices.isEmpty())
        return -1;
    const int exact = choices.indexOf(text);
    if (exact >= 0)
        return exact;
    if (byNumber) {
        const double wanted = leadingNumber(text);
        for (int i = 0; i < choices.size(); ++i) {
            // wanted > 0 stops a text without a number from matching the first entry that has
            // none, such as a keep entry. For example, "128kbps" is not in {"96 kbps", "128
            // kbps"}, but its 128 matches index 1.
            if (wanted > 0 && leadingNumber(choices.at(i)) == wanted)
                return i;
        }
    }
    // When nothing matches, the first entry is still selected rather than none.
    return 0;
}

QString EncodingValueText::shownText(const QString &entry)
{
    if (entry == QLatin1String(kKeepOriginalRate))
        return QCoreApplication::translate("EncodingValueText", "Keep original");
    if (entry == QLatin1String(kKeepOriginalSize))
        return QCoreApplication::translate("EncodingValueText", "Keep Original");
    // Matches only whole entries made of a count, "Channel" or "Channels", and an optional Mono or
    // Stereo; anything else, such as "44100 Hz", is returned untranslated.
    static const QRegularExpression channels(QStringLiteral("^(\\d+) Channels?( Mono| Stereo)?$"));
    const QRegularExpressionMatch match = channels.match(entry);
    if (!match.hasMatch())
        return entry;
    // The entry's own count is put into the translated pattern, so "1 Channel Mono" becomes the
    // translation of "%1 Channel Mono" filled with 1.
    if (match.captured(2) == QLatin1String(" Mono"))
        return QCoreApplication::translate("EncodingValueText", "%1 Channel Mono").arg(match.captured(1));
    if (match.captured(2) == QLatin1String(" Stereo"))
        return QCoreApplication::translate("EncodingValueText", "%1 Channels Stereo").arg(match.captured(1));
    return QCoreApplication::translate("EncodingValueText", "%1 Channels").arg(match.captured(1));
}
