/*
 * Builds the four shared font choice boxes under one parent widget, names them, fills them from
 * the shared choice lists, and lays each out behind a label whose text is its translated
 * accessible name.
 */
#include "edit/fontstylerow.h"

#include "edit/editchoicelists.h"

#include <QGridLayout>
#include <QLabel>

FontStyleRow::FontStyleRow(QWidget *parent)
    : font(new QComboBox(parent)), color(new QComboBox(parent)), size(new QComboBox(parent)),
      style(new QComboBox(parent)), m_parent(parent)
{
    // Object names stay English whatever the language, so that tests and style sheets find them.
    const std::pair<QComboBox *, const char *> names[] = {
        {font, "comboFont"}, {color, "comboColor"}, {size, "comboSize"}, {style, "comboStyle"}};
    for (const auto &[combo, name] : names)
        combo->setObjectName(QLatin1String(name));
    font->setAccessibleName(tr("Font"));
    color->setAccessibleName(tr("Color"));
    size->setAccessibleName(tr("Size"));
    style->setAccessibleName(tr("Style"));
    EditChoiceLists::fillFonts(font);
    EditChoiceLists::fillColors(color);
    EditChoiceLists::fillSizes(size);
    EditChoiceLists::fillStyles(style);
}

void FontStyleRow::addTo(QGridLayout *grid, int row, int column) const
{
    // Each label and box pair takes two columns, so from column 0 the row fills columns 0 to 7:
    // the Font label at 0 and its box at 1, Color at 2 and 3, and so on.
    for (QComboBox *combo : {font, color, size, style}) {
        auto *label = new QLabel(combo->accessibleName(), m_parent);
        label->setBuddy(combo);
        grid->addWidget(label, row, column++);
        grid->addWidget(combo, row, column++);
    }
}
