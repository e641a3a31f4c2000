#pragma once

#include <string>

namespace mediaengine {

enum class CodecKind
{
    Video,
    Audio
};

// The FFmpeg encoder this build has for a codec name as the profile catalogue writes it
// (blanks trimmed, old names mapped: "libvo_aacenc" -> "aac", "mp3" -> "libmp3lame", "m4v" -> "mpeg4",
// "HAVC" -> "libx264", "xvid"/"libxvid", "msmpeg4", "wmv1", "wmv2", "wmav1", "wmav2", "mpeg1video",
// "mpeg2video", "h263", "flv", "rv10", "rv20", "vp8", "ac3", "mp2", "pcm_s16le", "flac", "vorbis", ...).
// Empty when the name is blank or cannot be resolved to an encoder this FFmpeg has.
std::string resolveEncoderName(const std::string &catalogueName, CodecKind kind);

// The pixel format a codec name asks for ("hevc_main10" -> "yuv420p10le"); empty for the
// engine's usual choice.
std::string requestedPixelFormat(const std::string &catalogueName);

// Whether the engine can write the container of this output extension (".mp4"; false for ".ape").
bool canWriteExtension(const std::string &extension);

} // namespace mediaengine
