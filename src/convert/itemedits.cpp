#include "convert/itemedits.h"

#include "platform/fontlocator.h"

QByteArray ItemEdits::textWatermarkFontFile(const QString &family)
{
    QString file = FontLocator::fileForFamily(family);
    if (file.isEmpty())
        file = FontLocator::fallbackFontFile();
    return file.toUtf8();
}
