#pragma once

#include "media/mediasummary.h"
#include "media/videobasicinfo.h"

#include <QString>

// The text of the file-information dialog: name, kept length, picture and sound figures.
QString fileInfoText(const VideoBasicInfo &info, const MediaSummary &summary);
