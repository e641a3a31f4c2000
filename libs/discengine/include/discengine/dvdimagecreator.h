#pragma once

#include <atomic>
#include <string>

namespace discengine {

// Builds the DVD-Video folder (VIDEO_TS) for an authoring file in the dvdauthor vocabulary.
// progress() may be read from any thread while create() runs on another.
class DvdImageCreator
{
public:
    // `folder` is the working folder of the caller; `sourceSizeMiB` scales the progress
    // (0 or less: the progress jumps from 0 to 1 at the end).
    void setToolPath(const char *folder, float sourceSizeMiB);

    // Blocks until dvdauthor has written the folder. Returns 1 on success, 0 on failure; a
    // NUL-terminated text is left in `message` (never more than `messageSize` bytes).
    int create(const char *authoringFile, const char *outputFolder, char *message, int messageSize);

    // 0..1
    float progress() const { return m_progress.load(); }

private:
    std::string m_toolPath;
    float m_sourceSizeMiB = 0;
    std::atomic<float> m_progress{0};
};

} // namespace discengine
