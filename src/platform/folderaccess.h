#pragma once

#include <QString>

// Whether this process may create files in a folder, asked of the file system itself: the
// permission bits alone do not tell a read-only disk, an access list or a full quota.
class FolderAccess
{
public:
    // 0 when a file can be created in `folder`, else the error number of the attempt (EACCES,
    // EROFS, ENOENT, ENOTDIR ...). Nothing is left behind.
    static int writeError(const QString &folder);
};
