#pragma once

namespace discengine {
// Version of the disc engine library, for the program's diagnostics.
const char *version();
} // namespace discengine
