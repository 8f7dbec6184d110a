/*
 * Wraps dlopen and dlsym and keeps the reason of a failure as text in m_Failure. IsOpen reads that
 * same text, so a single missing symbol also makes the library count as not open.
 */
#include "engine/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#ifdef __EMSCRIPTEN__
SharedLibrary::SharedLibrary(const std::string& name) : m_Name(name) {}

void* SharedLibrary::Symbol(const char*) { return nullptr; }
#else
SharedLibrary::SharedLibrary(const std::string& name) : m_Name(name) {
    m_Handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_Handle) return;
    const char* reason = ::dlerror();
    m_Failure = name + " could not be loaded: " + (reason ? reason : "unknown reason");
}

void* SharedLibrary::Symbol(const char* name) {
    if (!m_Handle) return nullptr;
    void* found = ::dlsym(m_Handle, name);
    // An earlier failure is kept, not overwritten.
    if (!found && m_Failure.empty()) m_Failure = m_Name + " has no " + name;
    return found;
}
#endif
