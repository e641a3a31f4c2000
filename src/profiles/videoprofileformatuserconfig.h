#pragma once

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

class FormatInfo;

namespace tinyxml2 {
class XMLElement;
}

// An output profile as the program passes it around: the user's entry in the user profile file
// paired with the catalogue record of the same id. Every encoding value is read through it, the
// user's override first. It owns neither; both live as long as the program.
class VideoProfileFormatUserConfig
{
public:
    VideoProfileFormatUserConfig() = default;
    explicit VideoProfileFormatUserConfig(tinyxml2::XMLElement *userElement);

    // True when the catalogue knows the id. An invalid value reads as empty, never crashes.
    bool isValid() const { return m_info != nullptr; }

    QString id() const;
    QString name() const;
    QString icon() const;
    QString outputExtension() const;

    // Whether the profile is made for a device or a web site, whose player takes one sound track
    // (by the menu category it belongs to, not the recent or favourite lists it is copied into).
    bool isForDevice() const;

    bool isSkipped() const;
    // `saveNow` false leaves the saving to the caller, who changes many at once.
    void setSkipped(bool skip, bool saveNow = true);

    // Readers give the user's value when stored, else the catalogue default; writers save at once.
    QString videoEncoder() const;
    void setVideoEncoder(const QString &codec);
    QSize outputSize() const;
    // "width*height"; anything else writes nothing.
    void setOutputSize(const QString &size);
    QString frameRate() const;
    void setFrameRate(const QString &thousandths);
    QString videoBitrate() const;
    void setVideoBitrate(const QString &bitsPerSecond);
    QString audioEncoder() const;
    void setAudioEncoder(const QString &codec);
    QString sampleRate() const;
    void setSampleRate(const QString &hertz);
    QString channels() const;
    void setChannels(const QString &count);
    QString audioBitrate() const;
    void setAudioBitrate(const QString &bitsPerSecond);

    // The catalogue's choices; the user cannot change them.
    QStringList videoEncoderList() const;
    QStringList resolutionList() const;
    QStringList frameRateList() const;
    QStringList videoBitrateList() const;
    QStringList audioEncoderList() const;
    QStringList sampleRateList() const;
    QStringList channelList() const;
    QStringList audioBitrateList() const;

    tinyxml2::XMLElement *userElement() const { return m_element; }

    // Every entry of the user file that stands for the same profile (the same id), this one
    // first. Overrides are written to all of them.
    static QList<tinyxml2::XMLElement *> entriesOfProfile(tinyxml2::XMLElement *element);
    // Copies the encoding overrides (not the "skip" flag) from one entry to another.
    static void copyOverrides(const tinyxml2::XMLElement *from, tinyxml2::XMLElement *to);
    static bool hasOverrides(const tinyxml2::XMLElement *element);
    const FormatInfo *formatInfo() const { return m_info; }

private:
    QString userValue(const char *attribute, const QString &fallback) const;
    void setUserValue(const char *attribute, const QString &value);
    void save() const;

    tinyxml2::XMLElement *m_element = nullptr;
    const FormatInfo *m_info = nullptr;
};

Q_DECLARE_METATYPE(VideoProfileFormatUserConfig)
