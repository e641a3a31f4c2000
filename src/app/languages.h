#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// Language codes with a translation file "videoconverter_<code>.qm" in the "languages" folder
// beside the program, in listing order.
QStringList availableLanguages();

// The same for the "languages" folder inside `programFolder`.
QStringList availableLanguagesIn(const QString &programFolder);

// Where the translation of `code` is looked for.
QString translationFilePath(const QString &code);

// Loads the translation of `code` and installs it into the application whatever the result (a
// missing file leaves the source language, with a debug line).
std::unique_ptr<QTranslator> installTranslation(const QString &code);
