#include "media/itemprobe.h"

#include "mediaengine/fileprobe.h"

namespace {
class FileItemProbe : public ItemProbe
{
public:
    bool open(const QString &path) override { return m_probe.open(path.toStdString().c_str()) != 0; }
    bool fileInfo(MediaFileInfo &info) override { return m_probe.fileInfo(&info) != 0; }
    bool isAudioOnly() override { return m_probe.isAudioOnly() != 0; }
    QByteArray thumbnail(qint64 timeMs) override
    {
        unsigned char *jpeg = nullptr;
        const int bytes = m_probe.thumbnail(&jpeg, timeMs);
        return jpegCopy(jpeg, bytes);
    }
    void close() override { m_probe.close(); }

private:
    FileProbe m_probe;
};

ItemProbe *&installed()
{
    static ItemProbe *probe = nullptr;
    return probe;
}
} // namespace

void ItemProbe::install(ItemProbe *probe)
{
    installed() = probe;
}

ItemProbe &ItemProbe::current()
{
    if (ItemProbe *probe = installed())
        return *probe;
    static FileItemProbe direct;
    return direct;
}

QByteArray ItemProbe::jpegCopy(const unsigned char *data, int bytes)
{
    return bytes > 0 && data ? QByteArray(reinterpret_cast<const char *>(data), bytes) : QByteArray();
}
