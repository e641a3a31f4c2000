#pragma once

#include <QString>

// Milliseconds as "hh:mm:ss", truncated to whole seconds; hours are not limited to two digits.
// Shared by the list, the preview, the trim dialog and the conversion panel.
QString durationText(qint64 milliseconds);
