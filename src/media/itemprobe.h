#pragma once

#include <QByteArray>
#include <QString>

struct MediaFileInfo;

// What probes media items. The window probes through the shared engine player (which then holds
// the probed file); a process without a player reads the file directly.
class ItemProbe
{
public:
    virtual ~ItemProbe() = default;
    virtual bool open(const QString &path) = 0;
    virtual bool fileInfo(MediaFileInfo &info) = 0;
    virtual bool isAudioOnly() = 0;
    // JPEG bytes of the picture at timeMs; empty without a picture.
    virtual QByteArray thumbnail(qint64 timeMs) = 0;
    virtual void close() = 0;

    // The probe items use; `probe` is not owned and must outlive its use. nullptr goes back to
    // reading files directly.
    static void install(ItemProbe *probe);
    static ItemProbe &current();

protected:
    // The engine's thumbnail answer (bytes, count) as a copy.
    static QByteArray jpegCopy(const unsigned char *data, int bytes);
};
