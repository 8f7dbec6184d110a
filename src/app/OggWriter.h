#pragma once
// Sound written as an Ogg Vorbis file (variable bit rate, the encoder's own quality scale).
#include <string>
#include <vector>

namespace OggWriter {

// Interleaved stereo frames; false when the encoder refuses them or the file cannot be written.
bool Write(const std::string& path, const std::vector<float>& stereo, int frequency, float quality);

}  // namespace OggWriter
