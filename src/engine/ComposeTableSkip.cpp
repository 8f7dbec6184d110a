/*
 * Sets the variable only when it is absent, and the destructor removes only what this object set.
 */
#include "engine/ComposeTableSkip.h"

#include <cstdlib>

ComposeTableSkip::ComposeTableSkip() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    if (!std::getenv(VARIABLE)) m_Set = setenv(VARIABLE, NO_TABLE, 0) == 0;
#endif
}

ComposeTableSkip::~ComposeTableSkip() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    if (m_Set) unsetenv(VARIABLE);
#endif
}
