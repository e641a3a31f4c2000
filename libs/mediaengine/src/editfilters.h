#pragma once

#include "displayorientation.h"
#include "filterstep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mediaengine {

// The edits of one file (the setters of a conversion and of the preview), turned into filter
// steps. Arguments named "off" follow the engine's convention: 1 leaves the filter out.
//
// Mapping of the -100..100 values (0 leaves the picture or sound as it is; all monotone):
//   brightness b -> eq brightness = b / 200        (-0.5 .. +0.5)
//   contrast   c -> eq contrast   = 1 + c / 100    ( 0   .. 2   )
//   saturation s -> eq saturation = 1 + s / 100    ( 0 grey .. 2 )
//   volume     a -> volume        = 1 + a / 100    ( 0 silence .. 2, about +6 dB)
// Effects: blur = boxblur radius 2; sharpen = unsharp 5x5 amount 1.5; deshake = deshake;
// negate = negate. Deinterlace modes: 0 repeat the odd (top) field, 1 repeat the even (bottom)
// field, 2 interpolate from the odd field, 3 interpolate from the even field.
class EditFilters
{
public:
    void clear() { *this = EditFilters(); }

    void setCrop(int off, int x, int y, int width, int height);
    // fontStyle: 0 regular, 1 bold, 2 italic (with customStyle only).
    void setSubtitle(int off, const std::string &path, int customStyle, const std::string &fontName,
                     int fontSize, int64_t colour, int horizontalSpace, int verticalSpace, int fontStyle = 0);
    void setImageWatermark(int off, const std::string &path, int width, int height, int x, int y);
    void setTextWatermark(int off, const std::string &text, const std::string &fontFile, int fontSize,
                          int64_t colour, int x, int y);
    void setBrightness(int value) { m_brightness = clampPercent(value); }
    void setContrast(int value) { m_contrast = clampPercent(value); }
    void setSaturation(int value) { m_saturation = clampPercent(value); }
    void setVolumeGain(int value) { m_volume = clampPercent(value); }
    void setBlur(int off) { m_blur = off == 0; }
    void setNegate(int off) { m_negate = off == 0; }
    void setDeshake(int off) { m_deshake = off == 0; }
    void setSharpen(int off) { m_sharpen = off == 0; }
    void setDeinterlace(int off, int mode);
    void setHorizontalFlip(int off) { m_hflip = off == 0; }
    void setVerticalFlip(int off) { m_vflip = off == 0; }

    // The subtitles are the ordinal-th subtitle track (from 0) of the file set, a media file.
    void setSubtitleStream(int ordinal) { m_subtitleStream = ordinal; }
    bool hasSubtitle() const { return !m_subtitlePath.empty(); }
    const std::string &subtitlePath() const { return m_subtitlePath; }

    // The steps for a picture of the given size as seen upright, in the order they apply. The
    // stored picture is turned upright first: only deinterlacing, which needs the stored fields,
    // comes before. The crop comes last: subtitles and watermarks are placed in source pixels,
    // on the whole picture, as the editor shows them over it, and what lies outside the crop
    // is cut away with the rest.
    std::vector<FilterStep> videoSteps(int width, int height, const DisplayOrientation &upright = {}) const;
    std::vector<FilterStep> audioSteps() const;

private:
    static int clampPercent(int v) { return v < -100 ? -100 : (v > 100 ? 100 : v); }

    bool m_crop = false;
    int m_cropX = 0, m_cropY = 0, m_cropW = 0, m_cropH = 0;

    std::string m_subtitlePath;
    int m_subtitleStream = -1;
    bool m_subtitleCustom = false;
    std::string m_subtitleFont;
    int m_subtitleSize = 0;
    uint32_t m_subtitleColour = 0; // &HAABBGGRR as libass writes it
    int m_subtitleMarginH = 0, m_subtitleMarginV = 0;
    int m_subtitleStyle = 0;

    std::string m_picturePath;
    int m_pictureW = 0, m_pictureH = 0, m_pictureX = 0, m_pictureY = 0;

    bool m_text = false;
    std::string m_textValue, m_textFont;
    int m_textSize = 0;
    uint32_t m_textColour = 0; // 0xRRGGBBAA
    int m_textX = 0, m_textY = 0;

    int m_brightness = 0, m_contrast = 0, m_saturation = 0, m_volume = 0;
    bool m_blur = false, m_negate = false, m_deshake = false, m_sharpen = false;
    int m_deinterlace = -1;
    bool m_hflip = false, m_vflip = false;
};

// Where a picture seen as `aspect` (width / height) goes inside a frame of width x height pixels
// whose pixels are `pixelAspect` wide for each unit of height, keeping its shape: the largest
// box, centred, its sides and place multiples of `step` pixels.
struct FitBox
{
    int x = 0, y = 0, width = 0, height = 0;
};
FitBox fitInside(double aspect, int width, int height, double pixelAspect = 1.0, int step = 1);

// The steps that bring a picture seen as `aspect` to exactly width x height pixels of the pixel
// aspect sarNum:sarDen: scaled to fit without changing its shape, the rest filled with black.
std::vector<FilterStep> fitSteps(double aspect, int width, int height, int sarNum, int sarDen);

// A value escaped for a libavfilter graph string (both levels: option value, then graph), for the
// callers that can only hand over a graph as text.
std::string escapeGraphValue(const std::string &value);

// The steps as one graph string with a single unlabelled input and output.
std::string toGraphString(const std::vector<FilterStep> &steps);

} // namespace mediaengine
