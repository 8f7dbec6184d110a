/*
 * Turns mono sound of either sample type into packed 16-bit points at a wanted rate. Both entry
 * points hand their raw bytes to one helper, which runs SDL's converter and packs the result.
 */
#include "engine/ClipSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {
// Mono points in `format` at `frequency` made into 16-bit points at `toFrequency`, packed. SDL
// converts, as it would for the device itself.
std::shared_ptr<ClipSound> Converted(const void* points, size_t bytes, SDL_AudioFormat format, int frequency, int toFrequency) {
    // SDL counts these lengths in int, so larger input is refused here, as is an empty clip.
    if (bytes == 0 || bytes > static_cast<size_t>(INT32_MAX / 8) || frequency <= 0 || toFrequency <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, 1, frequency, AUDIO_S16SYS, 1, toFrequency) < 0) return nullptr;
    // SDL converts in place, so the buffer needs room for the largest stage, len_mult times the
    // input.
    std::vector<Uint8> work(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), points, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // With format and rate already equal nothing is converted and len_cvt is not used.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    auto sound = std::make_shared<ClipSound>();
    sound->frequency = toFrequency;
    std::vector<int16_t> made(converted / sizeof(int16_t));
    std::memcpy(made.data(), work.data(), made.size() * sizeof(int16_t));
    // Swapping gives the memory back before packing starts; clear() would keep it held.
    std::vector<Uint8>().swap(work);
    sound->points = PackedPoints(made);
    return sound;
}
}  // namespace

std::shared_ptr<ClipSound> ClipSound::FromFloats(const std::vector<float>& samples, int frequency, int toFrequency) {
    return Converted(samples.data(), samples.size() * sizeof(float), AUDIO_F32SYS, frequency, toFrequency);
}

std::shared_ptr<ClipSound> ClipSound::At(int toFrequency) const {
    const std::vector<int16_t> unpacked = points.Unpacked();
    return Converted(unpacked.data(), unpacked.size() * sizeof(int16_t), AUDIO_S16SYS, frequency, toFrequency);
}
