#pragma once
// The Ogg Vorbis decoder's calls the music uses, opened with the sound device: a start without
// sound never loads the decoder. The browser build has none and plays the game's own synthesiser.
#include <string>

#ifndef __EMSCRIPTEN__
#define OV_EXCLUDE_STATIC_CALLBACKS  // the decoder reads files itself (ov_fopen)
#include <vorbis/vorbisfile.h>

#define VORBIS_CALLS(CALL) CALL(ov_fopen) CALL(ov_clear) CALL(ov_info) CALL(ov_read_float) CALL(ov_pcm_seek) CALL(ov_pcm_total)

struct VorbisCalls {
#define VORBIS_CALL_FIELD(name) decltype(&::name) name = nullptr;
    VORBIS_CALLS(VORBIS_CALL_FIELD)
#undef VORBIS_CALL_FIELD
#else
struct VorbisCalls {
#endif
    // Loaded at the first ask and kept; null when the decoder cannot be had, Failure() saying why.
    static const VorbisCalls* Get();
    static std::string Failure();
    // The library asked for from now on: the one the game was built against unless a test names
    // another. Tables already handed out stay valid.
    static void LookFor(const std::string& libraryName);
    static std::string BuiltAgainst();
};
