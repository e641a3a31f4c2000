#pragma once

#include <QColor>
#include <QString>

// The subtitle file an item burns in, and how it is drawn.
struct SubtitleSettings
{
    int enabled = 0;
    QString filePath;
    int customStyle = 0; // 1: the values below instead of the file's own style
    QString fontName = QStringLiteral("Tahoma");
    QColor color = QColor(255, 255, 255, 255);
    QString colorName = QStringLiteral("White");
    int fontSize = 36;
    int fontStyle = 0;    // 0 regular, 1 bold, 2 italic
    int transparency = 0; // 0..255
    int verticalSpace = 0;
    int horizontalSpace = 0;
    bool modified = false;
};
