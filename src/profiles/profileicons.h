#pragma once

#include <QString>

// Where the menu's pictures lie on disk, beside the program. Icon names can come from the
// user's own profile file, so only bare file names are accepted: anything else has no icon.
namespace ProfileIcons {
bool isBareName(const QString &name);
// "<program folder>/icons/<name>.png"; empty for an unusable name.
QString categoryIconPath(const QString &name);
// "<program folder>/icons/formats/<name>.png"; empty for an unusable name.
QString profileIconPath(const QString &name);
} // namespace ProfileIcons
