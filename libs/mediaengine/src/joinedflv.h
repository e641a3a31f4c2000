#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

struct AVIOContext;

namespace mediaengine {

// Byte-joined FLV recordings hold a file header at each join, where the demuxer expects the next
// tag and stops reading. This reader gives the demuxer the file without those headers, so that it
// reads on into the next part (whose clock starts again, as a joined transport stream's does).
class JoinedFlvReader
{
public:
    JoinedFlvReader() = default;
    ~JoinedFlvReader();
    JoinedFlvReader(const JoinedFlvReader &) = delete;
    JoinedFlvReader &operator=(const JoinedFlvReader &) = delete;

    // True when `path` is an FLV file with headers inside it; the reader is then ready.
    bool open(const std::string &path);
    // For AVFormatContext::pb with AVFMT_FLAG_CUSTOM_IO; the reader keeps it.
    AVIOContext *io() const { return m_io; }
    int joins() const { return int(m_skips.size()); }

private:
    static int read(void *opaque, uint8_t *buffer, int size);
    static int64_t seek(void *opaque, int64_t offset, int whence);
    int64_t physical(int64_t position, int64_t *runEnd) const;
    int64_t virtualSize() const;

    std::FILE *m_file = nullptr;
    std::vector<std::pair<int64_t, int64_t>> m_skips; // [begin, end) of the file left out, in order
    int64_t m_size = 0;
    int64_t m_position = 0; // in the file as the demuxer sees it
    AVIOContext *m_io = nullptr;
};

} // namespace mediaengine
