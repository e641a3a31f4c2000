#pragma once

#include "displayorientation.h"
#include "ffmpegptr.h"
#include "mediaengine/mediafileinfo.h"
#include "mediaengine/mediatracks.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace mediaengine {

// Measures an open file and renders thumbnails, with libavformat/libavcodec in process.
class MediaProbe
{
public:
    bool open(const std::string &path);
    void close();
    bool isOpen() const { return bool(m_format); }
    bool hasVideo() const { return m_video >= 0; }
    // How the picture is turned to be seen upright; sizes and thumbnails are of the upright picture.
    const DisplayOrientation &orientation() const { return m_upright; }
    bool fill(MediaFileInfo &info);
    bool tracks(MediaTracks &tracks) const;
    // Empty for a file without picture; the bytes stay until the next call.
    std::vector<unsigned char> &thumbnail(int64_t timeMs);

private:
    void estimateBitrates(int64_t &videoBps, int64_t &audioBps);
    bool decodeFrameAt(int64_t timeMs, AVFrameUPtr &out);

    AVFormatContextUPtr m_format;
    std::string m_path;
    int m_video = -1;
    int m_audio = -1;
    DisplayOrientation m_upright;
    std::vector<unsigned char> m_jpeg;
};

} // namespace mediaengine

namespace mediaengine {
// The stream a player would pick for this kind, never a cover picture; -1 when there is none.
int findMainStream(AVFormatContext *format, AVMediaType type);
// avformat_find_stream_info without decoding pictures (what the header states of them stays).
// Unless `readPicturesAfter`, the pictures are not read afterwards either.
int findStreamInfoSkippingPictures(AVFormatContext *format, bool readPicturesAfter);
// How `stream`'s pictures are turned upright: by the container's display matrix, or else by one
// the H.264 stream itself carries (the first picture is decoded, from a second opening of the
// file, to learn it).
DisplayOrientation uprightOrientation(AVFormatContext *format, int stream);
// The length a file whose clock may restart (byte-joined recordings) holds, measured from its
// timestamps across the whole file; 0 for other files. Leaves the file read from its start.
int64_t measuredLengthUs(AVFormatContext *format, int stream);
// Whether the length the file states is one its data could hold (false when it states none).
bool statedLengthPlausible(const AVFormatContext *format);
// Whether `sizeBytes` of data could hold `lengthUs` of any recording.
bool lengthPlausible(int64_t lengthUs, int64_t sizeBytes);
// The length a file holds whose stated length is not believed: the longest of `streams`' own
// lengths that its size could hold, or else what its size lasts at `bitsPerSecond` (all those
// streams' rates together); 0 when neither is known.
int64_t heldLengthUs(const AVFormatContext *format, std::initializer_list<int> streams,
                     int64_t bitsPerSecond);
// Whether `writtenUs` of output is far more than `contentUs` of content can make: the last guard
// against a runaway clock. Generous, so a short file's slow start and a slideshow pass.
bool outputFarPastContent(int64_t writtenUs, int64_t contentUs);
} // namespace mediaengine
