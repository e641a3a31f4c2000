#include "streamclassifier.h"

#include <QFileInfo>

#include <cstring>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace captureengine {
namespace {

// Every extension here must be one the program's media list takes, or a saved file would not
// be added to it.
const char *const kExtensions[] = {"mp4",  "m4v", "mov",  "m4a", "3gp", "3g2", "mkv",  "mka",  "webm", "ts",
                                   "m2ts", "mts", "flv",  "f4v", "mp3", "ogg", "wav",  "avi",  "wmv",  "asf",
                                   "wma",  "mpg", "mpeg", "vob", "aac", "ac3", "flac", nullptr};

// A detected container, the extension it gets by default and the other extensions of its family
// that a suggested name may keep.
struct Family
{
    const char *format;
    const char *extension;
    std::vector<const char *> alternatives;
};

const std::vector<Family> &families()
{
    static const std::vector<Family> list = {
        {"mov", "mp4", {"m4v", "mov", "m4a", "3gp", "3g2"}},
        {"matroska", "mkv", {"webm", "mka"}},
        {"mpegts", "ts", {"m2ts", "mts"}},
        {"flv", "flv", {"f4v"}},
        {"mp3", "mp3", {}},
        {"ogg", "ogg", {}},
        {"wav", "wav", {}},
        {"avi", "avi", {}},
        {"asf", "wmv", {"asf", "wma"}},
        {"mpeg", "mpg", {"mpeg", "vob"}},
        {"aac", "aac", {}},
        {"ac3", "ac3", {}},
        {"flac", "flac", {}},
    };
    return list;
}

// Content types for which the probe of the first bytes is not needed.
struct TypeExtension
{
    const char *type;
    const char *extension;
};
const TypeExtension kTypes[] = {
    {"video/mp4", "mp4"},        {"video/x-m4v", "m4v"},     {"video/quicktime", "mov"},
    {"video/3gpp", "3gp"},       {"video/3gpp2", "3g2"},     {"video/webm", "webm"},
    {"video/x-matroska", "mkv"}, {"video/mp2t", "ts"},       {"video/x-flv", "flv"},
    {"video/x-msvideo", "avi"},  {"video/avi", "avi"},       {"video/x-ms-wmv", "wmv"},
    {"video/x-ms-asf", "asf"},   {"video/mpeg", "mpg"},      {"video/ogg", "ogg"},
    {"audio/mpeg", "mp3"},       {"audio/mp3", "mp3"},       {"audio/mp4", "m4a"},
    {"audio/x-m4a", "m4a"},      {"audio/aac", "aac"},       {"audio/ogg", "ogg"},
    {"audio/wav", "wav"},        {"audio/x-wav", "wav"},     {"audio/webm", "webm"},
    {"audio/flac", "flac"},      {"audio/x-flac", "flac"},   {"audio/ac3", "ac3"},
    {"audio/x-ms-wma", "wma"},   {"application/mp4", "mp4"}, {"application/ogg", "ogg"},
};

const char *const kHlsTypes[] = {"application/vnd.apple.mpegurl", "application/x-mpegurl", "audio/mpegurl",
                                 "audio/x-mpegurl"};
const char *const kDashTypes[] = {"application/dash+xml", "video/vnd.mpeg.dash.mpd"};

bool listed(const QByteArray &value, const char *const *list, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (value == list[i])
            return true;
    }
    return false;
}

bool isSavedExtension(const QString &extension)
{
    for (const char *const *e = kExtensions; *e; ++e) {
        if (extension == QLatin1String(*e))
            return true;
    }
    return false;
}

// The body without a byte-order mark and leading blanks.
QByteArray bodyStart(const QByteArray &head)
{
    QByteArray body = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    int i = 0;
    while (i < body.size() && std::strchr(" \t\r\n", body.at(i)))
        ++i;
    return body.mid(i);
}

} // namespace

const char *const *StreamClassifier::extensions()
{
    return kExtensions;
}

QString StreamClassifier::sniffedExtension(const QByteArray &head, const QString &nameExtension)
{
    if (head.isEmpty())
        return QString();
    // The probe reads past the end of its buffer by design: it wants zeroed padding.
    std::vector<unsigned char> buffer(size_t(head.size()) + AVPROBE_PADDING_SIZE, 0);
    std::memcpy(buffer.data(), head.constData(), size_t(head.size()));
    AVProbeData probe{};
    probe.buf = buffer.data();
    probe.buf_size = int(head.size());
    probe.filename = "";
    int score = 0;
    const AVInputFormat *format = av_probe_input_format3(&probe, 1, &score);
    if (!format || score < AVPROBE_SCORE_MAX / 4)
        return QString();
    // "mov,mp4,m4a,3gp,3g2,mj2": the first name stands for the family.
    const QByteArray name = QByteArray(format->name).split(',').first();
    for (const Family &family : families()) {
        if (name != family.format)
            continue;
        for (const char *alternative : family.alternatives) {
            if (nameExtension == QLatin1String(alternative))
                return nameExtension;
        }
        return QLatin1String(family.extension);
    }
    return QString();
}

StreamClassifier::Result StreamClassifier::classify(const QByteArray &contentType,
                                                    const QString &suggestedName, const QByteArray &head)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    const QByteArray body = bodyStart(head);
    // Manifests are told by their first line or element; a server's type alone is not trusted
    // when the body is plainly a web page (an error page, a login form).
    const bool looksLikeHtml = body.startsWith('<') && !body.contains("<MPD");
    if (body.startsWith("#EXTM3U") || (listed(type, kHlsTypes, std::size(kHlsTypes)) && !looksLikeHtml))
        return {Type::Hls, QString()};
    if (body.contains("<MPD") || (listed(type, kDashTypes, std::size(kDashTypes)) && !looksLikeHtml))
        return {Type::Dash, QString()};
    if (type.startsWith("text/"))
        return {};

    const QString nameExtension = QFileInfo(suggestedName).suffix().toLower();
    const QString sniffed = sniffedExtension(head, nameExtension);
    if (!sniffed.isEmpty())
        return {Type::MediaFile, sniffed};

    // The first bytes were not enough (or not there): a media type of the server still counts.
    const bool mediaType = type.startsWith("video/") || type.startsWith("audio/") ||
                           type == "application/mp4" || type == "application/ogg";
    if (!mediaType)
        return {};
    if (isSavedExtension(nameExtension))
        return {Type::MediaFile, nameExtension};
    for (const TypeExtension &known : kTypes) {
        if (type == known.type)
            return {Type::MediaFile, QLatin1String(known.extension)};
    }
    return {Type::MediaFile, QStringLiteral("mp4")};
}

} // namespace captureengine
