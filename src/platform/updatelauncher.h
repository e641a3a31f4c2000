#pragma once

#include <QCoreApplication>
#include <QString>

// Starts the updater that may lie beside the program. Our Linux packages ship none: updates come
// from the package manager, which is what the user is told when there is none.
class UpdateLauncher
{
    Q_DECLARE_TR_FUNCTIONS(UpdateLauncher)

public:
    // "<programFolder>/update/update".
    static QString updaterPath(const QString &programFolder);
    // Starts the updater detached, without arguments, and does not wait for it. When there is
    // none, says where updates come from; when it cannot be started, shows the "Error" box
    // naming its path. False in both cases.
    static bool start(const QString &programFolder);
};
