#pragma once

#include "mediaengine/sourcekind.h"

#include <QCoreApplication>
#include <QString>

// Whether a path may be probed as a source, told the way the user reads it. Every road into the
// list (the choosers, drops, both programs' command lines, the saved list) and the converter's
// files pass through the item's probe, which asks here first.
class SourceCheck
{
    Q_DECLARE_TR_FUNCTIONS(SourceCheck)
public:
    // Why `path` is refused without being opened ("… is a named pipe, not a file."); empty for a
    // regular file (after symbolic links) and for a path that cannot be examined, which the probe
    // then fails as usual.
    static QString refusal(const QString &path);
    // The same words for a kind already known (the engine's, when a conversion refused it).
    static QString refusal(const QString &path, SourceKind kind);
    // Why a file the engine could not read was not taken, as a sentence naming it: missing, no
    // permission, empty, damaged (its first bytes are those of a media file) or not a media file.
    static QString unreadable(const QString &path);
    // A section (of a saved list, of the trim dialog) that lies beyond the file's end.
    static QString beyondEnd(const QString &path);
};
