#pragma once

#include <QColor>
#include <QString>

// The picture or text an item lays over its video.
struct WatermarkSettings
{
    enum Type
    {
        Picture = 0,
        Text = 1
    };

    bool enabled = false;
    // The watermark is off by default; the type only decides which kind the tab offers first.
    int type = Picture;
    QString fontName = QStringLiteral("Tahoma");
    QColor color = QColor(255, 255, 255, 255);
    QString colorName = QStringLiteral("White");
    int fontSize = 36;
    int fontStyle = 0;      // 0 regular, 1 bold, 2 italic
    int transparency = 255; // 0..255
    int verticalSpace = 0;
    int horizontalSpace = 0;
    QString imagePath;
    QString text;
    int imageWidth = 0; // 0: shown as the item's width
    int imageHeight = 0;
    bool modified = false;
};
