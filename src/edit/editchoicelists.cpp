/*
 * Static helpers that fill and read the combo boxes. A colour list carries each QColor as item
 * data with a swatch icon, and fillColors appends the custom entry last. isCustomEntry,
 * setCustomColor, selectColor and chooseCustomColor all rely on that last position. Size and font
 * lists are editable, so a size is read back from the text rather than from item data.
 */
#include "edit/editchoicelists.h"

#include "app/fontservices.h"
#include "dialogs/appcolordialog.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

namespace {
QIcon swatch(const QColor &color)
{
    QPixmap pixmap(30, 20);
    pixmap.fill(color);
    return QIcon(pixmap);
}
} // namespace

void EditChoiceLists::fillColors(QComboBox *combo)
{
    // The names are the colours' own (QColor reads them); what the list shows is translated.
    const char *names[] = {QT_TR_NOOP("white"),  QT_TR_NOOP("black"), QT_TR_NOOP("gray"),
                           QT_TR_NOOP("silver"), QT_TR_NOOP("red"),   QT_TR_NOOP("green"),
                           QT_TR_NOOP("blue"),   QT_TR_NOOP("yellow")};
    for (const char *name : names) {
        // A name QColor cannot read is left out rather than added as an invalid colour.
        const QColor color = QColor::fromString(QLatin1String(name));
        if (color.isValid())
            combo->addItem(swatch(color), tr(name), color);
    }
    // Starts black; setCustomColor later replaces its data and swatch but keeps the label.
    combo->addItem(swatch(Qt::black), tr("Customize"), QColor(Qt::black));
}

void EditChoiceLists::fillSizes(QComboBox *combo)
{
    combo->setEditable(true);
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 36, 48, 72})
        combo->addItem(QString::number(size));
}

void EditChoiceLists::fillStyles(QComboBox *combo)
{
    combo->addItem(tr("Regular"), 0);
    combo->addItem(tr("Bold"), 1);
    combo->addItem(tr("Italic"), 2);
}

void EditChoiceLists::fillFonts(QComboBox *combo)
{
    combo->setEditable(true);
    fillFontFamilies(combo);
}

bool EditChoiceLists::isCustomEntry(const QComboBox *combo, int index)
{
    // An empty list gives count 0, so no index passes, and -1 fails the first test.
    return index >= 0 && index == combo->count() - 1;
}

void EditChoiceLists::setCustomColor(QComboBox *combo, const QColor &color)
{
    const int last = combo->count() - 1;
    combo->setItemData(last, color);
    combo->setItemIcon(last, swatch(color));
}

void EditChoiceLists::selectColor(QComboBox *combo, const QColor &color)
{
    // Stops before the last entry, so a colour equal to a preset selects the preset rather than
    // the custom entry.
    for (int i = 0; i < combo->count() - 1; ++i) {
        if (combo->itemData(i).value<QColor>() == color) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    setCustomColor(combo, color);
    combo->setCurrentIndex(combo->count() - 1);
}

void EditChoiceLists::selectSize(QComboBox *combo, int size)
{
    const int index = combo->findText(QString::number(size));
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        combo->setEditText(QString::number(size));
}

QColor EditChoiceLists::currentColor(const QComboBox *combo)
{
    return combo->currentData().value<QColor>();
}

int EditChoiceLists::currentSize(const QComboBox *combo)
{
    // Text such as "12pt" or an empty field gives 0.
    return combo->currentText().toInt();
}

bool EditChoiceLists::chooseCustomColor(QComboBox *combo, QWidget *parent)
{
    // The chooser starts from the current custom colour; an invalid result leaves the entry
    // unchanged.
    const QColor chosen =
        AppColorDialog::getColor(combo->itemData(combo->count() - 1).value<QColor>(), parent);
    if (!chosen.isValid())
        return false;
    setCustomColor(combo, chosen);
    return true;
}
