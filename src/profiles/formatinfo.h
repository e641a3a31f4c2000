#pragma once

#include <QString>
#include <QStringList>

namespace tinyxml2 {
class XMLElement;
}

// One record of the profile catalogue. It points into the catalogue's document, which outlives it.
class FormatInfo
{
public:
    explicit FormatInfo(const tinyxml2::XMLElement *element = nullptr);

    QString id() const;
    QString name() const;
    // The icon's base name, usable as a file name ("IconArchos504/604" -> "IconArchos504-604").
    QString icon() const;
    // The output file extension with its dot (".mp4").
    QString outputExtension() const;

    // Defaults. Codec names keep their blanks: they reach the media engine as written.
    int width() const;
    int height() const;
    QString videoEncoder() const;
    QString frameRate() const;
    QString videoBitrate() const;
    QString audioEncoder() const;
    QString sampleRate() const;
    QString channels() const;
    QString audioBitrate() const;

    // The choices the advanced encoding dialog offers.
    QStringList videoEncoderList() const;
    QStringList resolutionList() const;
    QStringList frameRateList() const;
    QStringList videoBitrateList() const;
    QStringList audioEncoderList() const;
    QStringList sampleRateList() const;
    QStringList channelList() const;
    QStringList audioBitrateList() const;

    const tinyxml2::XMLElement *element() const { return m_element; }
    const tinyxml2::XMLElement *encParam() const { return m_encParam; }

private:
    QString attribute(const char *name) const;
    QString childText(const char *name) const;
    QString paramText(const char *name) const;
    QStringList list(const char *name) const;

    const tinyxml2::XMLElement *m_element = nullptr;
    const tinyxml2::XMLElement *m_encParam = nullptr;
};
