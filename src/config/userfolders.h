#pragma once

#include <QCoreApplication>
#include <QString>

// The desktop's own folders as the program's defaults: outputs in Videos, snapshots in Pictures,
// downloads in Downloads, each the home folder where the desktop names none. A default folder is
// made on its first use, never at start-up; a folder the user chose is never made again (a disk
// that was taken away stays refused, nothing goes elsewhere).
class UserFolders
{
    Q_DECLARE_TR_FUNCTIONS(UserFolders)
public:
    static QString defaultOutput();
    static QString defaultSnapshots();
    static QString defaultDownloads();
    // Where the first Add dialog opens: Videos when it exists, else the home folder.
    static QString defaultOpen();

    // Whether `path` is one of the default folders (which may not exist yet).
    static bool isDefault(const QString &path);
    // Makes `path` when it is one of the default folders and missing; true when it is a folder now.
    static bool prepare(const QString &path);
    // The folder a user typed: "~" stands for the home folder, and the path is cleaned.
    static QString fromUserInput(const QString &text);
    // Why files cannot be written into `path`, as a sentence naming it; empty when they can.
    static QString writeProblem(const QString &path);
};
