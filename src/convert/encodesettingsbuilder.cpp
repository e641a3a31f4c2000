/*
 * Copies a profile's text fields into the fixed-layout engine record, turning numbers that fail to
 * parse into 0. A profile frame rate of "0" or a size of 0 x 0 takes the source's measured values,
 * and the source also gives the range. The record is written whole, and only on success.
 */
#include "convert/encodesettingsbuilder.h"

#include "media/videoinfo.h"
#include "mediaengine/mediafileinfo.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QDebug>

namespace {
qint32 number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Anything that is not a base-10 integer, such as an empty string, gives 0.
    return ok ? value : 0;
}

template <size_t N> void copyCodecName(char (&field)[N], const QString &name, const char *which)
{
    // Byte for byte, blanks included: the engine trims and resolves names itself.
    const QByteArray bytes = name.toUtf8();
    // A false result means the name did not fit the fixed field and was cut.
    if (!setCodecName(field, bytes.constData()))
        qDebug("%s codec name too long, cut = [%s]", which, bytes.constData());
}
} // namespace

bool EncodeSettingsBuilder::build(const VideoProfileFormatUserConfig *profile, const VideoInfo *source,
                                  EncodeSettings *record)
{
    if (!record || !profile || !profile->isValid())
        return false;

    EncodeSettings s{}; // every field, the padding and reserved ones too, starts at zero
    s.bitsPerSample = 16;
    s.audioBitrate = number(profile->audioBitrate());
    s.channels = number(profile->channels());
    s.sampleRate = number(profile->sampleRate());
    copyCodecName(s.audioEncoder, profile->audioEncoder(), "audio");
    s.videoBitrate = number(profile->videoBitrate());

    const MediaFileInfo *info = source ? source->mediaFileInfo() : nullptr;
    const QString frameRate = profile->frameRate();
    if (frameRate == QLatin1String("0"))
        s.frameRate = info ? static_cast<int32_t>(info->frameRate * 1000.0) : 0;
    else
        s.frameRate = number(frameRate);

    const QSize size = profile->outputSize();
    s.width = size.width();
    s.height = size.height();
    // Only when both are 0; a profile of 1280 x 0 is kept as it is.
    if (s.width == 0 && s.height == 0 && info) {
        s.width = info->width;
        s.height = info->height;
    }

    if (source) {
        s.startTime = source->startTime;
        s.endTime = source->endTime;
    }
    copyCodecName(s.videoEncoder, profile->videoEncoder(), "video");
    // Any case of "dvd" counts, such as "DVD".
    s.isDvd = profile->name().toLower() == QLatin1String("dvd") ? 1 : 0;

    *record = s;
    return true;
}

int EncodeSettingsBuilder::sourceRow(int currentRow, bool merge)
{
    // sourceRow(3, false) is 3; sourceRow(-1, false) and sourceRow(3, true) are both 0.
    return (merge || currentRow < 0) ? 0 : currentRow;
}
