#pragma once

#include <QCoreApplication>

class QComboBox;
class QGridLayout;
class QWidget;

// The font, colour, size and style choices that the subtitle and watermark tabs share: built,
// named and filled once here, laid out in one row, and wired to the tab's slots of the same names.
class FontStyleRow
{
    Q_DECLARE_TR_FUNCTIONS(FontStyleRow)
public:
    explicit FontStyleRow(QWidget *parent);

    // "Font", "Color", "Size", "Style", each label before its choice, along `row` from `column`.
    void addTo(QGridLayout *grid, int row, int column = 0) const;

    template <class Tab> void connectTo(Tab *tab) const;

    QComboBox *font;
    QComboBox *color;
    QComboBox *size;
    QComboBox *style;

private:
    QWidget *m_parent;
};

#include <QComboBox>

template <class Tab> void FontStyleRow::connectTo(Tab *tab) const
{
    QObject::connect(font, &QComboBox::editTextChanged, tab, &Tab::onFontNameChanged);
    QObject::connect(color, &QComboBox::currentIndexChanged, tab, &Tab::onFontColorChanged);
    QObject::connect(color, &QComboBox::activated, tab, &Tab::onColorSelectionActivated);
    QObject::connect(size, &QComboBox::currentTextChanged, tab, &Tab::onFontSizeChanged);
    QObject::connect(style, &QComboBox::currentIndexChanged, tab, &Tab::onFontStyleChanged);
}
