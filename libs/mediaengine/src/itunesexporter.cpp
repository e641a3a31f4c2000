/*
 * ItunesExporter::add ignores the given path and always returns zero.
 */
#include "mediaengine/itunesexporter.h"

int ItunesExporter::add(const char *path)
{
    (void)path;
    return 0;
}
