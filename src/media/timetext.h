#pragma once

#include <QString>

// Milliseconds as "hh:mm:ss", truncated to whole seconds; hours are not limited to two digits.
// Shared by the list, the preview, the trim dialog and the conversion panel.
QString durationText(qint64 milliseconds);

// As durationText, with ".mmm" when the time is not on a whole second: a typed time reads back
// as it was typed.
QString preciseTimeText(qint64 milliseconds);

// A kept range as a list shows it beside the name: "00:09-00:19", with hours only when the range
// reaches an hour ("00:59:00-01:02:30").
QString rangeText(qint64 startMs, qint64 endMs);

// "[hh:]mm:ss[.mmm]" or plain seconds ("90", "12.5") in milliseconds; -1 when the text is not a
// time (minutes and seconds of a clock time stay below 60).
qint64 parseTimeText(const QString &text);
