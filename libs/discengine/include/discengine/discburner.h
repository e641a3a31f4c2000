#pragma once

#include <atomic>
#include <string>

namespace discengine {

// Writes a DVD-Video folder to a drive ("/dev/srN") or to an image file ("stdio:/abs/path"):
// the image is made with genisoimage and written with xorriso. progress() may be read from any
// thread while start() runs on another.
class DiscBurner
{
public:
    // Folder for the temporary image (the system's temporary folder when unset).
    void setSourcePath(const char *folder);
    // Writing speed in the disc's own x-speed (1, 2, 4, 8 ...); 0, the default, lets the drive
    // choose its fastest.
    void setSpeed(int speed) { m_speed = speed > 0 ? speed : 0; }

    // Blocks until the disc is written. Returns 1 on success, 0 on failure; a NUL-terminated
    // text is left in `message` (never more than `messageSize` bytes). The label is UTF-8 and cut
    // to what the volume field holds.
    int start(const char *dvdFolder, const char *label, const char *drive, char *message, int messageSize);

    // 0..100, building the image and writing it.
    float progress() const { return m_progress.load(); }

private:
    std::string m_sourcePath;
    int m_speed = 0;
    std::atomic<float> m_progress{0};
};

} // namespace discengine
