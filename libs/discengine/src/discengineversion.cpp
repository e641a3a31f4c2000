/*
 * Returns the engine's version as a fixed string literal.
 */
#include "discengine/discengineversion.h"

namespace discengine {
const char *version()
{
    return "0.1";
}
} // namespace discengine
