#pragma once

// Administrator rights. Nothing the program does on Linux needs them.
class Elevation
{
public:
    static bool needsElevation() { return false; }
    // Never called where needsElevation() is false; kept so start-up reads the same everywhere.
    static void relaunchElevated() {}
};
