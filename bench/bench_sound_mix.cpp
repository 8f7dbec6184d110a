// One buffer of the sound device's mix: four of the game's cues sounding at once, looping, their
// points unpacked as they are mixed (no music). Reported per buffer of 1024 frames, which lasts
// 23.2 ms at 44100 Hz.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "art/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/ClipSound.h"
#include "engine/SoundMix.h"

namespace {
constexpr int kFrames = 1024;

void BM_MixFourCues(benchmark::State& state) {
    SoundMix mix;
    std::vector<AudioClipPtr> clips;
    int channel = 0;
    for (AUDIO_NAME name : {AUDIO_NAME::POP, AUDIO_NAME::CLEAR, AUDIO_NAME::TING, AUDIO_NAME::FILL}) {
        clips.push_back(AudioClip::Create("cue", SoundSynth::Make(name)));
        mix.Play(channel++, std::static_pointer_cast<const ClipSound>(clips.back()->mixerChunk), true, 0.5f);
    }
    std::vector<int16_t> stereo(2 * kFrames);
    for (auto _ : state) {
        mix.Mix(stereo.data(), kFrames);
        benchmark::DoNotOptimize(stereo.data());
    }
}
BENCHMARK(BM_MixFourCues)->Unit(benchmark::kMicrosecond);
}  // namespace
