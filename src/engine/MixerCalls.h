#pragma once
// The SDL_mixer calls the sound device uses, opened when the device first opens: a start that
// never opens it (headless, or no sound device) never loads SDL_mixer and its decoders.
#include <SDL_mixer.h>

#include <string>

#define MIXER_CALLS(CALL)                                                                                              \
    CALL(Mix_Init) CALL(Mix_Quit) CALL(Mix_OpenAudio) CALL(Mix_CloseAudio) CALL(Mix_QuerySpec)                         \
    CALL(Mix_AllocateChannels) CALL(Mix_SetPostMix) CALL(Mix_SetSoundFonts) CALL(Mix_HasMusicDecoder)                  \
    CALL(Mix_FreeChunk) CALL(Mix_PlayChannelTimed) CALL(Mix_HaltChannel) CALL(Mix_Playing) CALL(Mix_Volume)           \
    CALL(Mix_LoadMUS) CALL(Mix_FreeMusic) CALL(Mix_PlayMusic) CALL(Mix_HaltMusic) CALL(Mix_PlayingMusic)               \
    CALL(Mix_VolumeMusic) CALL(Mix_HookMusic)

struct MixerCalls {
#define MIXER_CALL_FIELD(name) decltype(&::name) name = nullptr;
    MIXER_CALLS(MIXER_CALL_FIELD)
#undef MIXER_CALL_FIELD

    // Loaded at the first ask and kept; null when SDL_mixer cannot be had, Failure() saying why.
    static const MixerCalls* Get();
    static std::string Failure();
    // The library asked for from now on: the one the game was built against unless a test names
    // another. Tables already handed out stay valid.
    static void LookFor(const std::string& libraryName);
    static std::string BuiltAgainst();
};
