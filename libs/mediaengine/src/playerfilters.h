#pragma once

#include "editfilters.h"

#include <mpv/client.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mediaengine {

// The preview's edits: the conversion's filter steps plus the preview-only transpose.
struct PlayerEdits
{
    EditFilters filters;
    int transpose = -1; // libavfilter transpose direction, -1 = none

    // width and height of the picture as seen upright (see EditFilters::videoSteps).
    std::vector<FilterStep> videoSteps(int width, int height, const DisplayOrientation &upright = {}) const;
    std::vector<FilterStep> audioSteps() const { return filters.audioSteps(); }
};

// Gives a readable copy of an overlay step's picture for a graph string, "" to leave it out.
using PictureFile = std::function<std::string(const FilterStep &)>;

// A libmpv "vf"/"af" value: a node list of filters, each a libavfilter filter by name with its
// option values as separate strings. Only the picture overlay needs libavfilter's graph syntax
// (two inputs); it goes through the builder's escaping helper with a file name we made.
class MpvFilterList
{
public:
    MpvFilterList(const std::vector<FilterStep> &steps, const PictureFile &pictureFile);
    MpvFilterList(const MpvFilterList &) = delete;
    MpvFilterList &operator=(const MpvFilterList &) = delete;

    mpv_node *node() { return &m_root; }
    bool empty() const { return m_filters.empty(); }
    // For the debug log.
    std::string describe() const;

private:
    struct Filter
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;
        mpv_node values[2];
        char *keys[2];
        mpv_node_list list;
        std::vector<mpv_node> paramValues;
        std::vector<char *> paramKeys;
        mpv_node_list paramList;
    };
    std::vector<std::unique_ptr<Filter>> m_filters;
    std::vector<mpv_node> m_items;
    mpv_node_list m_rootList{};
    mpv_node m_root{};
};

// Whether libavformat reads the file as subtitles (the conversion's test, so both accept the
// same files).
bool isReadableSubtitleFile(const std::string &path);

} // namespace mediaengine
