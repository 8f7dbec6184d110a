#pragma once
// A MIDI piece rendered through a General MIDI soundfont on FluidSynth as a loop that plays on
// without a seam: the piece is played twice running and the second time kept, so its start
// carries the tails of its own end, as when it comes round, and follows on from its end.
#include <string>
#include <vector>

#include "app/MidiEvents.h"

namespace LoopRender {

constexpr int kFrequency = 44100;
// FluidSynth's gain the game's music always played at, at full volume, and the voices it kept.
constexpr float kGain = 1.2f;
constexpr int kVoices = 64;

// Interleaved stereo frames at kFrequency, exactly the piece's length; empty (with `failure`)
// when the soundfont cannot be loaded.
std::vector<float> Render(const MidiEvents& piece, const std::string& soundFont, std::string& failure);

}  // namespace LoopRender
