#pragma once

#include <QString>
#include <QUrl>

// Opens folders with the desktop's file manager. The URL is built from the local path, so names
// with '#', '?', '%' or blanks reach the handler intact.
namespace FolderOpener {
QUrl folderUrl(const QString &path);
// False when the path is empty or the desktop has no handler; then a box says where the folder
// is, so that the user can go there another way.
bool openFolder(const QString &path);
} // namespace FolderOpener
