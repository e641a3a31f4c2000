/*
 * Turns icon names into PNG paths under the program's folder, after checking each name with
 * isBareName.
 */
#include "profiles/profileicons.h"

#include <QCoreApplication>

namespace {
QString iconPath(const QString &folder, const QString &name)
{
    if (!ProfileIcons::isBareName(name))
        return {};
    return QCoreApplication::applicationDirPath() + folder + name + QStringLiteral(".png");
}
} // namespace

bool ProfileIcons::isBareName(const QString &name)
{
    // Refuses blank names, slashes of either kind, ".." anywhere and NUL characters, so a name
    // cannot lead out of the icon folder; even "a..b" is refused.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral("..")) &&
           !name.contains(QChar(0));
}

QString ProfileIcons::categoryIconPath(const QString &name)
{
    return iconPath(QStringLiteral("/icons/"), name);
}

QString ProfileIcons::profileIconPath(const QString &name)
{
    return iconPath(QStringLiteral("/icons/formats/"), name);
}
