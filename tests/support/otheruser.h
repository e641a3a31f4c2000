#pragma once

#include <QString>

namespace tc {

// While it lives, this thread's file accesses are checked as those of an ordinary user, so that
// a file or folder the tests make without permission refuses them even when the tests run as
// root (as on CI). The identity the file system checks is the thread's own (setfsuid), so the
// rest of the process is untouched. The folders on the way must be open to that user: make the
// files in allOpen(...) folders.
class OtherUser
{
public:
    OtherUser();
    ~OtherUser();
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    // Opens `folder` and every folder above it to others (search only, not listing), so that
    // the other user can reach what is made inside; returns `folder`.
    static QString allOpen(const QString &folder);
    // Takes every permission from `path` (a file or a folder, made by the test).
    static void forbid(const QString &path);
    // A folder the other user may read but not write into.
    static void readOnly(const QString &folder);

private:
    bool m_switched = false;
};

} // namespace tc
