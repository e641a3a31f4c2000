#pragma once

#include <QString>

namespace tc {

// Media for the capture tests, made with the ffmpeg program into `folder` when a test starts:
//   clip.mp4          the source: 3 s, 320x240, 25 fps, H.264 (a key frame each second) + AAC stereo
//   hls/index.m3u8    the source as an HLS VOD in 1 s MPEG-TS segments (copied, not re-encoded)
//   dash/manifest.mpd the source as DASH in 1 s fragmented-MP4 segments (copied)
// False, with ffmpeg's messages in `log`, when a command failed.
bool makeStreamFixtures(const QString &folder, QString *log);

} // namespace tc
