/*
 * Reports the capture engine library's version as a fixed string.
 */
#include "captureengine/captureengineversion.h"

namespace captureengine {
const char *version()
{
    return "0.1";
}
} // namespace captureengine
