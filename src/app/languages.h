#pragma once

#include <QString>
#include <QStringList>

// Language codes with a translation file "videoconverter_<code>.qm" in the "languages" folder
// beside the program, in listing order.
QStringList availableLanguages();

// The same for the "languages" folder inside `programFolder`.
QStringList availableLanguagesIn(const QString &programFolder);

// Where the translation of `code` is looked for.
QString translationFilePath(const QString &code);
