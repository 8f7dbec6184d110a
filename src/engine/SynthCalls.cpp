/*
 * Keeps one process-wide table of FluidSynth function pointers, filled from a shared library
 * through LibraryCalls.
 */
#include "engine/SynthCalls.h"

#if QUILLO_FLUIDSYNTH
#include "engine/LibraryCalls.h"

#ifndef QUILLO_SYNTH_LIBRARY
#define QUILLO_SYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace {
void FillFrom(SharedLibrary& library, SynthCalls& calls) {
// Expanded once per name in SYNTH_CALLS, so a call added to that list is filled here too.
#define SYNTH_CALL_FILL(name) LIBRARY_CALL(library, calls, name)
    SYNTH_CALLS(SYNTH_CALL_FILL)
#undef SYNTH_CALL_FILL
}

LibraryCalls<SynthCalls>& Library() {
    static auto* library = new LibraryCalls<SynthCalls>(QUILLO_SYNTH_LIBRARY, FillFrom);  // the sound thread may mix on at exit
    return *library;
}
}  // namespace

const SynthCalls* SynthCalls::Get() { return Library().Get(); }
std::string SynthCalls::Failure() { return Library().Failure(); }
void SynthCalls::LookFor(const std::string& libraryName) { Library().LookFor(libraryName); }
// Still the build's own name after LookFor asks for another.
std::string SynthCalls::BuiltAgainst() { return QUILLO_SYNTH_LIBRARY; }
#endif
