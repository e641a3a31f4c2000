#pragma once

class QSlider;

// A click on a position slider's groove jumps there (and reports it as a move, so the player
// seeks), where the style would only step a page; the handle still drags as usual.
namespace SliderClicks {
void jumpOnClick(QSlider *slider);
} // namespace SliderClicks
