/*
 * Gives the music code a table of decoder functions, filled at run time by one LibraryCalls object
 * shared by the whole process. The browser branch has only stubs: Get() is null there, so callers
 * need a path without the decoder.
 */
#include "engine/VorbisCalls.h"

#ifdef __EMSCRIPTEN__
const VorbisCalls* VorbisCalls::Get() { return nullptr; }
std::string VorbisCalls::Failure() { return "the browser build has no Ogg Vorbis decoder"; }
void VorbisCalls::LookFor(const std::string&) {}
std::string VorbisCalls::BuiltAgainst() { return ""; }
#else
#include "engine/LibraryCalls.h"

#ifndef QUILLO_VORBIS_LIBRARY
#define QUILLO_VORBIS_LIBRARY "libvorbisfile.so.3"
#endif

namespace {
// The header's list expands here too, so a call added to it gets its field and its filling
// together.
void FillFrom(SharedLibrary& library, VorbisCalls& calls) {
#define VORBIS_CALL_FILL(name) LIBRARY_CALL(library, calls, name)
    VORBIS_CALLS(VORBIS_CALL_FILL)
#undef VORBIS_CALL_FILL
}

LibraryCalls<VorbisCalls>& Library() {
    static auto* library = new LibraryCalls<VorbisCalls>(QUILLO_VORBIS_LIBRARY, FillFrom);  // the sound thread may decode on at exit
    return *library;
}
}  // namespace

const VorbisCalls* VorbisCalls::Get() { return Library().Get(); }
std::string VorbisCalls::Failure() { return Library().Failure(); }
void VorbisCalls::LookFor(const std::string& libraryName) { Library().LookFor(libraryName); }
std::string VorbisCalls::BuiltAgainst() { return QUILLO_VORBIS_LIBRARY; }
#endif
