#pragma once

#include <QByteArray>
#include <QStringList>

// What our own processes send each other (a second start to the first, the capture program to the
// window): frames of a 4-byte big-endian length followed by that many bytes, at most MaxPayload.
namespace MessageFrames {
constexpr qsizetype MaxPayload = 1 << 20;

QByteArray encode(const QByteArray &payload);

// Paths as UTF-8, separated by NUL (which no path holds). Paths are packed into as few frames as
// the bound allows; a single path over it is left out.
QByteArray encodePaths(const QStringList &paths);
// The paths of one frame; parts that are empty or not valid UTF-8 are dropped.
QStringList decodePaths(const QByteArray &payload);
} // namespace MessageFrames

// Cuts a byte stream into frames as it arrives. A frame announced over the bound breaks the
// stream for good, before its bytes are read, so a peer cannot make the reader hold more than
// one frame.
class FrameReader
{
public:
    explicit FrameReader(qsizetype maxPayload = MessageFrames::MaxPayload) : m_maxPayload(maxPayload) {}

    // False once the stream is broken; later bytes are ignored.
    bool append(const QByteArray &bytes);
    // The next complete frame, if one has arrived. Take frames after each append.
    bool takeFrame(QByteArray *payload);
    bool failed() const { return m_failed; }
    // Bytes of an unfinished frame are waiting.
    bool hasPartialFrame() const { return !m_buffer.isEmpty(); }

private:
    qsizetype m_maxPayload;
    QByteArray m_buffer;
    bool m_failed = false;
};
