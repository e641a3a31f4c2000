#pragma once

// Adds finished files to the iTunes library. There is no iTunes on Linux: nothing is added.
class ItunesExporter
{
public:
    // Returns nonzero when the file was added.
    static int add(const char *path);
};
