/*
 * Reads one catalogue record from a parsed XML element without copying it: every getter goes back
 * to the element on each call. Identity fields come from attributes or direct children of the
 * record. The defaults come from children of its EncParam child, and the choice lists from the
 * comma-separated text of direct children. Missing elements, attributes or text give empty
 * strings, empty lists or 0, so a record built from null answers everything with empty values.
 */
#include "profiles/formatinfo.h"

#include <tinyxml2.h>

namespace {

QString textOf(const tinyxml2::XMLElement *element)
{
    const char *text = element ? element->GetText() : nullptr;
    // An element without text gives an empty string, not an error.
    return text ? QString::fromUtf8(text) : QString();
}

int toInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Text that is not a whole decimal number, such as "" or "720p", gives 0.
    return ok ? value : 0;
}

} // namespace

// EncParam is looked up once here and kept; every paramText getter reads from it alone.
FormatInfo::FormatInfo(const tinyxml2::XMLElement *element)
    : m_element(element), m_encParam(element ? element->FirstChildElement("EncParam") : nullptr)
{}

QString FormatInfo::attribute(const char *name) const
{
    const char *value = m_element ? m_element->Attribute(name) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

QString FormatInfo::childText(const char *name) const
{
    return textOf(m_element ? m_element->FirstChildElement(name) : nullptr);
}

QString FormatInfo::paramText(const char *name) const
{
    return textOf(m_encParam ? m_encParam->FirstChildElement(name) : nullptr);
}

QStringList FormatInfo::list(const char *name) const
{
    // Empty pieces are dropped, so "a,,b," gives two entries. Pieces are not trimmed, so a blank
    // after a comma stays part of the entry.
    return childText(name).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString FormatInfo::id() const
{
    return attribute("id");
}

QString FormatInfo::name() const
{
    return childText("name");
}

QString FormatInfo::icon() const
{
    // replace works on the copy that attribute returns, so the element's own text is unchanged.
    return attribute("icon").replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString FormatInfo::outputExtension() const
{
    return attribute("Format");
}

int FormatInfo::width() const
{
    return toInt(paramText("Width"));
}

int FormatInfo::height() const
{
    return toInt(paramText("Height"));
}

QString FormatInfo::videoEncoder() const
{
    return paramText("VideoEncoder");
}

QString FormatInfo::frameRate() const
{
    return paramText("FrameRate");
}

QString FormatInfo::videoBitrate() const
{
    return paramText("VideoBitrate");
}

QString FormatInfo::audioEncoder() const
{
    return paramText("AudioEncoder");
}

QString FormatInfo::sampleRate() const
{
    return paramText("SampleRate");
}

QString FormatInfo::channels() const
{
    return paramText("Channels");
}

QString FormatInfo::audioBitrate() const
{
    return paramText("AudioBitrate");
}

QStringList FormatInfo::videoEncoderList() const
{
    // The encoder lists read children named VideoEnclist and AudioEnclist, not the VideoEncoder
    // and AudioEncoder names the defaults use.
    return list("VideoEnclist");
}

QStringList FormatInfo::resolutionList() const
{
    return list("Resolution");
}

QStringList FormatInfo::frameRateList() const
{
    // Same name as the default FrameRate, but this one is read from the record itself rather than
    // from EncParam.
    return list("FrameRate");
}

QStringList FormatInfo::videoBitrateList() const
{
    return list("VideoBitrate");
}

QStringList FormatInfo::audioEncoderList() const
{
    return list("AudioEnclist");
}

QStringList FormatInfo::sampleRateList() const
{
    return list("SampleRate");
}

QStringList FormatInfo::channelList() const
{
    return list("Channel");
}

QStringList FormatInfo::audioBitrateList() const
{
    return list("AudioBitrate");
}
