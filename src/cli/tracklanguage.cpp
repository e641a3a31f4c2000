/*
 * Resolves language codes and names to QLocale languages, so that tags and requests are compared
 * by language, not by spelling. Texts of two or three letters are tried as codes first. Anything
 * else, or a code QLocale does not know, goes through a lower-case table of English and native
 * names built on first use.
 */
#include "cli/tracklanguage.h"

#include <QHash>

namespace {

const QString &undetermined()
{
    static const QString code = QStringLiteral("und");
    return code;
}

// Names in lower case, English and native, built once: a run asks a handful of times.
const QHash<QString, QLocale::Language> &names()
{
    static const QHash<QString, QLocale::Language> table = [] {
        QHash<QString, QLocale::Language> byName;
        // English names are inserted for every language and may overwrite one another, while a
        // native name is added only to a free key, so an English name wins a clash.
        for (int value = QLocale::AnyLanguage + 1; value <= QLocale::LastLanguage; ++value) {
            const auto language = static_cast<QLocale::Language>(value);
            const QString english = QLocale::languageToString(language).toLower();
            if (!english.isEmpty())
                byName.insert(english, language);
            const QLocale locale(language);
            // An unknown language falls back to the C locale, whose name would shadow others.
            if (locale.language() == language) {
                const QString native = locale.nativeLanguageName().toLower();
                if (!native.isEmpty() && !byName.contains(native))
                    byName.insert(native, language);
            }
        }
        return byName;
    }();
    return table;
}

} // namespace

QLocale::Language TrackLanguage::named(const QString &name)
{
    const QString text = name.trimmed();
    // "ger" and "de" both resolve to German here; "Deutsch" is too long for a code and is found in
    // the names table.
    if (text.size() == 2 || text.size() == 3) {
        const QLocale::Language byCode = QLocale::codeToLanguage(text.toLower(), QLocale::AnyLanguageCode);
        if (byCode != QLocale::AnyLanguage)
            return byCode;
    }
    return names().value(text.toLower(), QLocale::AnyLanguage);
}

bool TrackLanguage::matches(const QString &tagged, const QString &asked)
{
    const QString track = tagged.trimmed();
    // "und" names no language, so it is handled first: it picks untagged tracks and tracks tagged
    // "und".
    if (asked.trimmed().compare(undetermined(), Qt::CaseInsensitive) == 0)
        return track.isEmpty() || track.compare(undetermined(), Qt::CaseInsensitive) == 0;
    if (track.isEmpty())
        return false;
    const QLocale::Language wanted = named(asked);
    return wanted != QLocale::AnyLanguage && named(track) == wanted;
}

bool TrackLanguage::isKnown(const QString &asked)
{
    return asked.trimmed().compare(undetermined(), Qt::CaseInsensitive) == 0 ||
           named(asked) != QLocale::AnyLanguage;
}
