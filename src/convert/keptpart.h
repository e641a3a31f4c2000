#pragma once

#include <QString>

// The file a stopped job left says so in its name: "long talk (until 00-00-16).mp4", so that
// it is not taken for a whole conversion.
namespace KeptPart {
// The name for a kept part `keptMs` long (a free one beside it when that is taken).
QString nameFor(const QString &path, qint64 keptMs);
// How long the file plays, read from its header; -1 when it cannot be read.
qint64 lengthOf(const QString &path);
// Renames the file; its new path, or the old one when it could not be renamed.
QString rename(const QString &path, qint64 keptMs);
} // namespace KeptPart
