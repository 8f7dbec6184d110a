#pragma once
// The game's sound cues, made in code at start-up: no audio files ship with Quillo. Every cue is
// mono float PCM at 44100 Hz and peaks well under full scale. Every note has its own smooth
// attack and release and is built from partials that stop short of 10 kHz, so nothing clicks or
// buzzes; only the pop keeps its snap, in its first milliseconds.
#include <string>
#include <vector>

#include "art/MusicScore.h"
#include "core/Enums.h"

namespace SoundSynth {

constexpr int kSampleRate = 44100;
constexpr float kPeak = 0.7f;  // headroom: two cues on two sources may sound together

using Samples = std::vector<float>;

Samples Pop();        // soft pitched blip with a tiny click: a silicone bubble giving way
Samples Clear();      // bright rising chime: stage cleared
Samples Failed();     // gentle low double buzz
Samples End();        // little win fanfare
Samples Done();       // two-note "ok" as the end panel leaves
Samples Countdown();  // wooden tick of the start countdown
Samples Fill();       // rising sparkle while a progress bar fills
Samples FillDone();   // sparkling chord when it is full
Samples Lose();       // sad sliding whistle
Samples Ting();       // small bell of the last seconds
Samples Finish();     // cheerful buzzer: time is up

// The interface's own sounds.
Samples ButtonPress();  // soft wooden tap of any button or toggle
Samples Success();      // bright little rising pair: something bought, claimed, done
Samples Fail();         // muted falling pair: not possible

// The background music played on synthesised instruments, for machines without a soundfont:
// `beats` beats of the score from `fromBeat`, made to loop (no note rings past the end).
Samples MusicLoop(const MusicScore& score, double fromBeat, double beats);

// The cue for a name.
Samples Make(AUDIO_NAME name);

// Loudness facts of a clip, for checks and the dump tool.
struct Stats {
    float durationSeconds = 0;
    float peak = 0;        // largest absolute sample
    float rms = 0;
    float firstSample = 0; // absolute value of the first and last samples (the fades' ends)
    float lastSample = 0;
    int clippedSamples = 0;  // samples at or beyond full scale
};
Stats Analyze(const Samples& samples);

// Writes 16-bit mono PCM WAV; false if the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples, int sampleRate = kSampleRate);

}  // namespace SoundSynth
