#pragma once

#include <QString>

// Tells the user that a command's window is not part of this build yet, so that no command
// silently does nothing. Each use is replaced when its window lands.
void reportPendingFeature(const QString &feature);
