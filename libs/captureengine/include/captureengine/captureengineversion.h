#pragma once

namespace captureengine {
// Version of the capture engine library, for the program's diagnostics.
const char *version();
} // namespace captureengine
