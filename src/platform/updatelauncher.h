#pragma once

#include <QCoreApplication>
#include <QString>

// Starts the updater that may lie beside the program. Our Linux packages ship none (updates come
// from the package manager), so a missing one is reported to the user.
class UpdateLauncher
{
    Q_DECLARE_TR_FUNCTIONS(UpdateLauncher)

public:
    // "<programFolder>/update/update".
    static QString updaterPath(const QString &programFolder);
    // Starts the updater detached, without arguments, and does not wait for it. When it is
    // missing or cannot be started, shows the "Error" box naming its path and returns false.
    static bool start(const QString &programFolder);
};
