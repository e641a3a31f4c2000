#pragma once

#include <QByteArray>
#include <QString>

struct MediaFileInfo;
struct MediaTracks;

// What probes media items. The window probes through the shared engine player (which then holds
// the probed file); a process without a player reads the file directly.
class ItemProbe
{
public:
    virtual ~ItemProbe() = default;
    virtual bool open(const QString &path) = 0;
    virtual bool fileInfo(MediaFileInfo &info) = 0;
    virtual bool isAudioOnly() = 0;
    // The open file's sound and subtitle tracks, chapters and tags.
    virtual bool tracks(MediaTracks &tracks) = 0;
    // JPEG bytes of the picture at timeMs; empty without a picture.
    virtual QByteArray thumbnail(qint64 timeMs) = 0;
    virtual void close() = 0;

    // The probe items use; `probe` is not owned and must outlive its use. nullptr goes back to
    // reading files directly.
    static void install(ItemProbe *probe);
    static ItemProbe &current();
};

// An ItemProbe answered by an engine object's probing calls (the player's, or a file probe's).
template <class Engine> class EngineItemProbe : public ItemProbe
{
public:
    explicit EngineItemProbe(Engine &engine) : m_engine(engine) {}
    bool open(const QString &path) override { return m_engine.open(path.toStdString().c_str()) != 0; }
    bool fileInfo(MediaFileInfo &info) override { return m_engine.fileInfo(&info) != 0; }
    bool isAudioOnly() override { return m_engine.isAudioOnly() != 0; }
    bool tracks(MediaTracks &tracks) override { return m_engine.tracks(&tracks) != 0; }
    QByteArray thumbnail(qint64 timeMs) override
    {
        unsigned char *jpeg = nullptr;
        const int bytes = m_engine.thumbnail(&jpeg, timeMs);
        return bytes > 0 && jpeg ? QByteArray(reinterpret_cast<const char *>(jpeg), bytes) : QByteArray();
    }
    void close() override { m_engine.close(); }

private:
    Engine &m_engine;
};
