#include "convert/itemedits.h"

#include "app/fontservices.h"

QByteArray ItemEdits::textWatermarkFontFile(const QString &family)
{
    QString file = fontFileForFamily(family);
    if (file.isEmpty())
        file = fallbackFontFile();
    return file.toUtf8();
}
