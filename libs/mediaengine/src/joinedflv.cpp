/*
 * Presents a byte-joined FLV file to the FFmpeg demuxer as one continuous stream with the inner
 * file headers cut out. open walks the tag chain once and records each inner header, together with
 * the previous-size field after it, as a skipped byte range. It then builds an AVIOContext whose
 * read and seek callbacks work in the shortened "virtual" positions. physical maps a virtual
 * position to a file offset and to the end of the unbroken run there, and virtualSize subtracts
 * every skip from the file size. The callbacks share m_position and m_file, so io is usable only
 * after open has returned true.
 */
#include "joinedflv.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace mediaengine {
namespace {

// Reads count bytes as a big-endian unsigned value; FLV keeps the header's data offset in 4 bytes
// and a tag's data size in 3.
uint32_t bigEndian(const unsigned char *bytes, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool isHeader(const unsigned char *bytes)
{
    // The FLV signature followed by version 1; bytes 5 to 8 of the 9-byte header then give the
    // offset where its data begins.
    return std::memcmp(bytes, "FLV", 3) == 0 && bytes[3] == 1;
}

} // namespace

JoinedFlvReader::~JoinedFlvReader()
{
    // The buffer is freed separately, taken from the context, because freeing the context leaves
    // its buffer allocated.
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    if (m_file)
        std::fclose(m_file);
}

bool JoinedFlvReader::open(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    unsigned char header[9];
    // A file shorter than a header, or without the FLV signature, is closed and refused.
    if (std::fread(header, 1, sizeof header, file) != sizeof header || !isHeader(header)) {
        std::fclose(file);
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    // m_size is the length of the whole file; the walk starts at the data offset that the header
    // states.
    m_size = ftello(file);
    // Walk the tags: [previous tag's size, 4][tag header, 11][data]..., from the header's end.
    int64_t position = bigEndian(header + 5, 4);
    // Fifteen bytes cover the 4-byte previous-tag size and the 11-byte tag header, which is also
    // enough to spot an inner FLV header at offset 4.
    unsigned char bytes[15];
    while (position + int64_t(sizeof bytes) <= m_size) {
        if (fseeko(file, position, SEEK_SET) != 0 || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
            break;
        if (isHeader(bytes + 4)) {
            // A header of the next part, then its first "previous size" (0): left out.
            unsigned char next[9];
            if (fseeko(file, position + 4, SEEK_SET) != 0 ||
                std::fread(next, 1, sizeof next, file) != sizeof next)
                break;
            const int64_t length = bigEndian(next + 5, 4);
            // The skip covers the inner header up to its data offset plus the 4-byte previous size
            // after it: an inner header stating 9 at join position P skips [P+4, P+17).
            m_skips.emplace_back(position + 4, position + 4 + length + 4);
            // Lands on the inner part's first previous-size field, so the next pass reads that
            // part's first tag header.
            position += 4 + length;
            continue;
        }
        // The low five bits give the tag type; 8, 9 and 18 are audio, video and script data.
        const int type = bytes[4] & 0x1f;
        if (type != 8 && type != 9 && type != 18)
            break; // damaged: the demuxer finds its own way from here
        // Steps past the previous-size field, the 11-byte tag header and the data, whose size is
        // in bytes 1 to 3 of the tag header.
        position += 4 + 11 + bigEndian(bytes + 5, 3);
    }
    // With no inner header there is nothing to cut, so the file is closed and false tells the
    // caller that the reader is not needed.
    if (m_skips.empty()) {
        std::fclose(file);
        return false;
    }
    // The file stays open from here on: read and seek use it, and the destructor closes it.
    m_file = file;
    constexpr int kBufferSize = 64 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(kBufferSize));
    // A write flag of 0 makes the context read-only; `this` is passed as opaque so that the static
    // callbacks reach the reader.
    m_io = buffer ? avio_alloc_context(buffer, kBufferSize, 0, this, &JoinedFlvReader::read, nullptr,
                                       &JoinedFlvReader::seek)
                  : nullptr;
    if (!m_io) {
        // av_free of null does nothing, so this covers both a failed buffer and a failed context;
        // m_file stays set and the destructor closes it.
        av_free(buffer);
        return false;
    }
    qDebug("flv = [%s] holds [%d] joined parts", path.c_str(), joins() + 1);
    return true;
}

// Where `position` of the file as the demuxer sees it lies in the real one, and where the run of
// bytes that follows it there ends.
int64_t JoinedFlvReader::physical(int64_t position, int64_t *runEnd) const
{
    // The skips are in file order, so each skip at or before the running position pushes it
    // forward by that skip's length. With one skip [100, 117), virtual 50 maps to 50 with run end
    // 100, and virtual 100 maps to 117 with run end m_size.
    int64_t at = position;
    *runEnd = m_size;
    for (const auto &[begin, end] : m_skips) {
        if (at < begin) {
            *runEnd = begin;
            break;
        }
        at += end - begin;
    }
    return at;
}

int64_t JoinedFlvReader::virtualSize() const
{
    int64_t size = m_size;
    for (const auto &[begin, end] : m_skips)
        size -= end - begin;
    return size;
}

int JoinedFlvReader::read(void *opaque, uint8_t *buffer, int size)
{
    auto *self = static_cast<JoinedFlvReader *>(opaque);
    int64_t runEnd = 0;
    const int64_t at = self->physical(self->m_position, &runEnd);
    // A read stops at the run end, so it never crosses a skip; the next call resumes on the far
    // side.
    const int64_t count = std::min<int64_t>(size, runEnd - at);
    // The count is zero or less at or past the virtual end, so end of file is reported.
    if (count <= 0)
        return AVERROR_EOF;
    if (fseeko(self->m_file, at, SEEK_SET) != 0)
        return AVERROR(EIO);
    const size_t got = std::fread(buffer, 1, size_t(count), self->m_file);
    if (got == 0)
        return AVERROR_EOF;
    self->m_position += int64_t(got);
    return int(got);
}

int64_t JoinedFlvReader::seek(void *opaque, int64_t offset, int whence)
{
    auto *self = static_cast<JoinedFlvReader *>(opaque);
    // AVSEEK_SIZE asks only for the total size, here the virtual one, and does not move the
    // position.
    if (whence & AVSEEK_SIZE)
        return self->virtualSize();
    // AVSEEK_FORCE is masked out because it does not change where the new position lies.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        self->m_position = offset;
        break;
    case SEEK_CUR:
        self->m_position += offset;
        break;
    case SEEK_END:
        self->m_position = self->virtualSize() + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    // The position is not checked: one past the end maps beyond m_size, so the next read reports
    // end of file.
    return self->m_position;
}

} // namespace mediaengine
