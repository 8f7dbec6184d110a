#pragma once
// The FluidSynth calls the music's synthesiser uses, opened when the first synthesiser is made:
// a start that plays no MIDI music never loads FluidSynth and its libraries.
#if QUILLO_FLUIDSYNTH
#include <fluidsynth.h>

#include <string>

#define SYNTH_CALLS(CALL)                                                                                              \
    CALL(new_fluid_settings) CALL(delete_fluid_settings) CALL(fluid_settings_setint) CALL(fluid_settings_setnum)       \
    CALL(new_fluid_synth) CALL(delete_fluid_synth) CALL(fluid_synth_set_gain) CALL(fluid_synth_write_s16)              \
    CALL(fluid_synth_get_active_voice_count) CALL(fluid_synth_sfload) CALL(fluid_synth_sfunload)                      \
    CALL(fluid_synth_system_reset) CALL(fluid_synth_add_sfloader) CALL(new_fluid_defsfloader)                          \
    CALL(fluid_sfloader_set_callbacks) CALL(fluid_set_log_function) CALL(fluid_is_midifile) CALL(new_fluid_player)     \
    CALL(delete_fluid_player) CALL(fluid_player_add) CALL(fluid_player_set_loop) CALL(fluid_player_play)               \
    CALL(fluid_player_stop) CALL(fluid_player_get_status)

struct SynthCalls {
#define SYNTH_CALL_FIELD(name) decltype(&::name) name = nullptr;
    SYNTH_CALLS(SYNTH_CALL_FIELD)
#undef SYNTH_CALL_FIELD

    // Loaded at the first ask and kept; null when FluidSynth cannot be had, Failure() saying why.
    static const SynthCalls* Get();
    static std::string Failure();
    // The library asked for from now on (see MixerCalls::LookFor).
    static void LookFor(const std::string& libraryName);
    static std::string BuiltAgainst();
};
#endif
