#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The advanced encoding dialog's texts for stored profile values, and the values its texts stand
// for. Stored values are the catalogue's: thousandths of a frame per second, bits per second.
namespace EncodingValueText {
// The number a text starts with ("25000kbps" -> 25000, "29.97 fps" -> 29.97); 0 when none.
double leadingNumber(const QString &text);

QString resolutionText(const QSize &size);
// "Keep Original" gives "0*0"; any other text is kept.
QString resolutionValue(const QString &text);
QString frameRateText(const QString &thousandths);
QString frameRateValue(const QString &text);
QString bitrateText(const QString &bitsPerSecond);
QString bitrateValue(const QString &text);
QString sampleRateText(const QString &hertz);
QString sampleRateValue(const QString &text);
QString channelsText(const QString &count);
QString channelsValue(const QString &text);

// The entry to select for a shown value: the exact text, else (for numbers) the entry with the
// same leading number, else the first entry; -1 for an empty list.
int choiceIndex(const QStringList &choices, const QString &text, bool byNumber);

QString keepOriginalResolution();

// How a catalogue entry reads in the interface's language ("Keep original", "2 Channels Stereo");
// the entry itself stays the value. Numbers with units are shown as they are.
QString shownText(const QString &entry);
} // namespace EncodingValueText
