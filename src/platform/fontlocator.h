#pragma once

#include <QString>

// Font family → font file, through the system's font database (fontconfig).
class FontLocator
{
public:
    // The file of the installed font whose family is `family` (case-insensitive), in the style
    // asked for (0 regular, 1 bold, 2 italic) when the family has it; empty when no installed
    // font has that family.
    static QString fileForFamily(const QString &family, int style = 0);

    // The file used when a family has none: the system's match for "sans-serif".
    static QString fallbackFontFile();
};
