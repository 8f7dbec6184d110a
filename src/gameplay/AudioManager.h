#pragma once
// The game's sound cues. Placeholder with the cue operations so the board, the game controller
// and the timer can call it; the sound work fills in the sources and the cue table.
#include "core/Enums.h"
#include "core/Singleton.h"

class AudioManager : public SceneSingleton<AudioManager> {
public:
    void Play(AUDIO_NAME name);
    void PlayCountDown(AUDIO_NAME name);
};
