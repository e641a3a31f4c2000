#pragma once

#include "config/runstate.h"

#include <functional>

// Tells the run state which media item is selected: the list's current row, read through
// the given function when asked.
class MediaListPathSource : public MediaPathSource
{
public:
    explicit MediaListPathSource(std::function<int()> currentRow);
    QString selectedSourcePath() const override;
    int currentRow() const { return m_currentRow(); }

private:
    std::function<int()> m_currentRow;
};
