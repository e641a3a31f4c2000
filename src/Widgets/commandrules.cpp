/*
 * Maps the player's state and the list's current row to which of Play, Pause and Stop are enabled.
 */
#include "Widgets/commandrules.h"

namespace CommandRules {

PlayControls afterPlayState(int playState, bool hasCurrentRow)
{
    switch (playState) {
    case 1:
        return {false, true, true};
    case 2:
        return {true, false, true};
    case 3:
        // When stopped, Play is enabled only if a row is current; an unknown state disables all
        // three.
        return {hasCurrentRow, false, false};
    default:
        return {};
    }
}

PlayControls afterCurrentRow(PlayControls controls, int row, bool enginePaused)
{
    // Losing the row disables Play unless the engine is paused, and a row with all three disabled
    // re-enables Play.
    if (row < 0) {
        if (controls.play && !enginePaused)
            controls.play = false;
    } else if (!controls.play && !controls.pause && !controls.stop) {
        controls.play = true;
    }
    return controls;
}

} // namespace CommandRules
