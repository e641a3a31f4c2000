#pragma once

// Where the row being played goes when the list changes; -1 means it is gone (or none plays).
namespace PlayingRow {
int afterRemoval(int playing, int removed);
int afterMove(int playing, int from, int to);
int afterInsertion(int playing, int first, int last);
} // namespace PlayingRow
