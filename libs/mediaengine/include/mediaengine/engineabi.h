#pragma once

// The engine's public classes exist twice: in the program, where their calls go to the engine
// module loaded on first use (the front), and in the engine library itself, which the module,
// the command-line converter and the engine's tests link. The library's copies live in an inline
// namespace of their own, so that both can be linked into one program without clashing; callers
// write the plain names either way. Whoever links the library directly gets
// TC_MEDIAENGINE_IMPLEMENTATION from it.
#ifdef TC_MEDIAENGINE_IMPLEMENTATION
#define TC_ENGINE_ABI_BEGIN inline namespace engine_impl {
#define TC_ENGINE_ABI_END }
#else
#define TC_ENGINE_ABI_BEGIN
#define TC_ENGINE_ABI_END
#endif
