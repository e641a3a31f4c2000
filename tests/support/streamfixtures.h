#pragma once

#include <QString>

namespace tc {

class TestHttpServer;

// Media for the capture tests, made with the ffmpeg program into `folder` when a test starts:
//   clip.mp4          the source: 3 s, 320x240, 25 fps, H.264 (a key frame each second) + AAC stereo
//   hls/index.m3u8    the source as an HLS VOD in 1 s MPEG-TS segments (copied, not re-encoded)
//   dash/manifest.mpd the source as DASH in 1 s fragmented-MP4 segments (copied)
// False, with ffmpeg's messages in `log`, when a command failed.
bool makeStreamFixtures(const QString &folder, QString *log);

// The pages the capture dialog is tried on, from the fixtures in `folder`: /clip.mp4, /hls/,
// /video.html (a <video> playing the clip), /hls.html (a script fetching the manifest) and
// /live.ts (a stream that never ends). False when a folder could not be served.
bool serveCapturePages(TestHttpServer &server, const QString &folder);

} // namespace tc
