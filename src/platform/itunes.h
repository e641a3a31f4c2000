#pragma once

// iTunes. It does not exist on Linux.
class Itunes
{
public:
    static bool isInstalled() { return false; }
};
