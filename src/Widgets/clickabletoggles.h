#pragma once

// A screen reader's "toggle" or "press" of a push or tool button is a click. The program's
// switches (Merge, Play) act on clicks, and Qt's own accessible button only flips a switch's
// checked state: it would show "on" while nothing happened.
namespace ClickableToggles {
// Once, before the first widget is asked for its accessible interface.
void install();
} // namespace ClickableToggles
