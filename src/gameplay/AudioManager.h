#pragma once
// The short cues of play and of the unlock animations, picked by name from a cue table. Two
// sources: one for every ordinary cue and one for the timer's ticks, so a tick never cuts a pop.
#include <memory>
#include <vector>

#include "art/SoundSynth.h"
#include "core/Enums.h"
#include "core/Singleton.h"

class AudioClip;
class AudioSource;

// The cue table: the first entry with a name counts.
struct AudioData {
    struct ClipData {
        AUDIO_NAME name = AUDIO_NAME::POP;
        std::shared_ptr<AudioClip> clip;
    };
    std::vector<ClipData> clipDatas;

    std::shared_ptr<AudioClip> GetDataByName(AUDIO_NAME name) const;

    // Every cue of the game, made once per run (waits for the ones still being made).
    static AudioData Synthesised();
    // Starts making every cue, each on a worker thread, and returns at once: the home does this
    // once it has been shown, so the cues are ready by the time a game is built.
    static void SynthesiseAhead();
    // Whether the cues have been started (ahead, or by a first ask).
    static bool SynthesisStarted();
};

class AudioManager : public SceneSingleton<AudioManager> {
public:
    AudioSource* Source = nullptr;       // every cue started by Play
    AudioSource* TimerSource = nullptr;  // every cue started by PlayCountDown
    AudioData audioData;
    std::shared_ptr<AudioClip> defaultClip;
    // Set instead of the two above while the synthesised cues may still be being made (the home
    // screen shows its first frame without waiting for them): the first cue played takes them,
    // waiting for the synthesiser only if it has not finished by then.
    bool synthesisedOnFirstUse = false;

    void Play(AUDIO_NAME name);
    void PlayCountDown(AUDIO_NAME name);

    // While both sources sound, each plays at most at this volume, so that two cues at their
    // peaks together stay under full scale instead of clipping; a cue alone is not turned down.
    static constexpr float TOGETHER_VOLUME = 0.98f / (2 * SoundSynth::kPeak);

private:
    void PlayOn(AudioSource* source, AUDIO_NAME name);
};
