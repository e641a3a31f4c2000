#pragma once

#include <QColor>
#include <QCoreApplication>

class QComboBox;

// The colour, size, style and font lists that the subtitle and watermark tabs share.
class EditChoiceLists
{
    Q_DECLARE_TR_FUNCTIONS(EditChoiceLists)
public:
    static void fillColors(QComboBox *combo);
    static void fillSizes(QComboBox *combo);
    static void fillStyles(QComboBox *combo);
    static void fillFonts(QComboBox *combo);

    // Selects the first entry of `color`; a colour the list lacks becomes the custom entry.
    static void selectColor(QComboBox *combo, const QColor &color);
    // Selects the entry of `size`; a size the list lacks is shown as typed.
    static void selectSize(QComboBox *combo, int size);
    static QColor currentColor(const QComboBox *combo);
    // The size as typed; 0 for a text that is not a number.
    static int currentSize(const QComboBox *combo);
    // The last entry lets the user pick a colour of their own.
    static bool isCustomEntry(const QComboBox *combo, int index);
    // Asks for a colour through the chooser seam; true when the custom entry took one.
    static bool chooseCustomColor(QComboBox *combo, QWidget *parent);
    static void setCustomColor(QComboBox *combo, const QColor &color);
};
