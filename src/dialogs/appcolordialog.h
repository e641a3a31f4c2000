#pragma once

#include <QColor>

#include <functional>

class QWidget;

// Every colour chooser the program opens goes through here, so that tests can supply the colour
// the user picks. The program opens the real chooser.
class AppColorDialog
{
public:
    // The colour chosen; an invalid colour when the chooser was cancelled.
    using Handler = std::function<QColor(const QColor &initial)>;

    static QColor getColor(const QColor &initial, QWidget *parent);

    // Replaces the real chooser (tests); an empty handler brings it back.
    static void setHandler(Handler handler);
};
