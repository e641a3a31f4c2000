#pragma once

#include "media/mediasummary.h"
#include "media/videobasicinfo.h"
#include "mediaengine/mediatracks.h"

#include <QString>

// The text of the file-information dialog: name, container, kept length, the picture's and the
// sound's codec and figures (of what the file holds), then the file's tracks, chapters and tags.
QString fileInfoText(const VideoBasicInfo &info, const MediaSummary &summary,
                     const MediaTracks &tracks = MediaTracks());
