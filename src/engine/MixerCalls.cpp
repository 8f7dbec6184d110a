/*
 * Keeps the process's single table of SDL_mixer functions and forwards the static calls to it.
 * FillFrom expands the same MIXER_CALLS list that declares the fields, so a function added to that
 * list is also filled in here.
 */
#include "engine/MixerCalls.h"

#include "engine/LibraryCalls.h"

#ifndef QUILLO_MIXER_LIBRARY
#define QUILLO_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace {
void FillFrom(SharedLibrary& library, MixerCalls& calls) {
#define MIXER_CALL_FILL(name) LIBRARY_CALL(library, calls, name)
    MIXER_CALLS(MIXER_CALL_FILL)
#undef MIXER_CALL_FILL
}

LibraryCalls<MixerCalls>& Library() {
    static auto* library = new LibraryCalls<MixerCalls>(QUILLO_MIXER_LIBRARY, FillFrom);  // the sound thread may mix on at exit
    return *library;
}
}  // namespace

const MixerCalls* MixerCalls::Get() { return Library().Get(); }
std::string MixerCalls::Failure() { return Library().Failure(); }
void MixerCalls::LookFor(const std::string& libraryName) { Library().LookFor(libraryName); }
std::string MixerCalls::BuiltAgainst() { return QUILLO_MIXER_LIBRARY; }
