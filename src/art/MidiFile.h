#pragma once
// Standard MIDI files (type 1): a tempo track, then one track per part with its instrument,
// volume, pan and reverb, and its notes.
#include <cstdint>
#include <string>
#include <vector>

#include "art/MusicScore.h"

namespace MidiFile {

constexpr int kTicksPerBeat = 480;

std::vector<uint8_t> Encode(const MusicScore& score);
// False if the file cannot be written.
bool Write(const std::string& path, const MusicScore& score);

}  // namespace MidiFile
