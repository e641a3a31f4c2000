/*
 * Turns a font family and style into a UTF-8 font file path, falling back when none is found.
 */
#include "convert/itemedits.h"

#include "platform/fontlocator.h"

QByteArray ItemEdits::textWatermarkFontFile(const QString &family, int style)
{
    QString file = FontLocator::fileForFamily(family, style);
    if (file.isEmpty())
        file = FontLocator::fallbackFontFile();
    return file.toUtf8();
}
