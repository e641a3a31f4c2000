#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {

namespace {
// "nobody" on Debian; owns nothing the tests make.
constexpr uid_t OtherId = 65534;
} // namespace

OtherUser::OtherUser()
{
    if (::geteuid() != 0)
        return; // an ordinary user already meets the permissions
    ::setfsgid(OtherId);
    ::setfsuid(OtherId);
    m_switched = true;
}

OtherUser::~OtherUser()
{
    if (!m_switched)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

QString OtherUser::allOpen(const QString &folder)
{
    for (QString dir = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); dir != QLatin1String("/");
         dir = QFileInfo(dir).path()) {
        struct stat st
        {};
        const QByteArray path = QFile::encodeName(dir);
        if (::stat(path.constData(), &st) == 0 && (st.st_mode & S_IXOTH) == 0)
            ::chmod(path.constData(), (st.st_mode & 07777) | S_IXOTH | S_IXGRP);
    }
    // The folder itself is listed and read by the other user.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    return folder;
}

void OtherUser::forbid(const QString &path)
{
    ::chmod(QFile::encodeName(path).constData(), 0);
}

void OtherUser::readOnly(const QString &folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0555);
}

} // namespace tc
