#pragma once

#include <QString>

// A tool tip that shows `text` literally: Qt takes anything that looks like markup as rich
// text, so a file named "<b>.avi" would otherwise show in bold.
inline QString plainToolTip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}
