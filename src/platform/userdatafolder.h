#pragma once

#include <QString>

// The program's folder for per-user data (profiles, burn working files), created when asked for.
class UserDataFolder
{
public:
    static QString path();
};
