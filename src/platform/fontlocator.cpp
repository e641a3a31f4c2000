/*
 * Asks fontconfig for the font file that best matches a family and style, holding one mutex around
 * initialisation and matching. matchFile builds a pattern and applies the configured and default
 * substitutions, then takes the best match. When asked, it also requires one of the match's family
 * names to equal the requested family, and it returns the path only while that file exists.
 */
#include "platform/fontlocator.h"

#include <QFileInfo>
#include <QMutex>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter
{
    // Each pattern held by FcPatternUPtr is destroyed on every return path.
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
using FcPatternUPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig's default configuration is process-wide; guard its first load and the matches
// (the font scan runs on its own thread while the GUI may ask too).
QMutex &fontconfigMutex()
{
    static QMutex mutex;
    return mutex;
}

QString matchFile(const QString &family, bool requireSameFamily, int style)
{
    QMutexLocker lock(&fontconfigMutex());
    if (!FcInit())
        return {};
    const QByteArray name = family.toUtf8();
    FcPatternUPtr pattern(FcNameParse(reinterpret_cast<const FcChar8 *>("")));
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    // Any style other than 1 asks for regular weight and any other than 2 for roman slant, so 0
    // and unknown values give regular.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, style == 1 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, style == 2 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternUPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch)
        return {};

    if (requireSameFamily) {
        // fontconfig always answers with some font; only an exact family counts as found.
        bool same = false;
        FcChar8 *matched = nullptr;
        // A match can carry several family names; index i walks them until fontconfig reports no
        // more.
        for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
            if (QString::fromUtf8(reinterpret_cast<const char *>(matched))
                    .compare(family, Qt::CaseInsensitive) == 0) {
                same = true;
                break;
            }
        }
        if (!same)
            return {};
    }

    FcChar8 *file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
    // A path that fontconfig reports but that is not on disk gives an empty result.
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

QString FontLocator::fileForFamily(const QString &family, int style)
{
    if (family.trimmed().isEmpty())
        return {};
    return matchFile(family, true, style);
}

QString FontLocator::fallbackFontFile()
{
    return matchFile(QStringLiteral("sans-serif"), false, 0);
}
