/*
 * Writes out what is still buffered and ends the process on the spot, except in AddressSanitizer
 * and Emscripten builds, where control returns to the caller.
 */
#include "engine/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/Preferences.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLO_ORDINARY_EXIT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)
#define QUILLO_ORDINARY_EXIT 1
#endif

namespace ProcessExit {

void WithoutTeardown(int code) {
#ifdef QUILLO_ORDINARY_EXIT
    (void)code;
#else
    // Has to come before _Exit, which skips the atexit handler that would otherwise write pending
    // preferences.
    Preferences::Flush();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

bool SkipsTeardown() {
#ifdef QUILLO_ORDINARY_EXIT
    return false;
#else
    return true;
#endif
}

}  // namespace ProcessExit
