#pragma once

#include <QString>

// What a conversion takes besides the profile and the item: the processing preferences of the
// settings and the split choice of the current run.
struct ConvertOptions
{
    int threads = 0; // threads per decoder, encoder and filter graph; 0: each chooses its own
    bool useGpu = false;
    int splitMode = 0; // 0 none, 1 by size, 2 by time
    int splitSizeMb = 0;
    int splitMinutes = 0;
    // For outputs that hold one sound track: the language preferred when no track is marked
    // default ("en"; empty: the first track).
    QString soundLanguage;

    // The stored cores (a cap only when fewer than this computer has) and GPU switch, and the split
    // chosen in the advanced dialog.
    static ConvertOptions fromSettings();
    // The split in the engine's units: mode and bytes or milliseconds (mode 0 when none is set).
    int engineSplitMode() const;
    long long engineSplitValue() const;
};
