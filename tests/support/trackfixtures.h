#pragma once

#include <QString>

namespace tc {

// A file holding more than one picture and one sound, made with the ffmpeg program into `folder`
// when a test starts ("tracks.mkv", 4 s, 320x240):
//   stream 1  AAC, 440 Hz, language eng, title "English"
//   stream 2  AAC, 880 Hz, language ger, marked default
//   stream 3  SubRip, language eng
//   stream 4  ASS, language ger, marked forced
//   chapters "Beach" (0-2 s) and "Dinner" (2-4 s); tags title "Holiday" and a creation time
// Its path, or empty with ffmpeg's messages in `log` when a command failed.
QString makeTracksFile(const QString &folder, QString *log);

} // namespace tc
