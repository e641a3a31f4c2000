#pragma once

#include <QLocale>
#include <QString>

// Languages as a user names them on the command line and as files tag their tracks: "en",
// "eng" and "English" (or "Deutsch", "de", "ger" and "deu") name the same language.
namespace TrackLanguage {

// The language a code (ISO 639-1 or -2) or a name in English or in the language itself names;
// AnyLanguage when it names none.
QLocale::Language named(const QString &name);

// Whether a track tagged `tagged` ("ger"; empty when untagged) is in the language `asked` names.
// "und" asks for untagged tracks.
bool matches(const QString &tagged, const QString &asked);

// Whether `asked` can match anything at all (a language, or "und").
bool isKnown(const QString &asked);

} // namespace TrackLanguage
