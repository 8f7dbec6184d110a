/*
 * Converts the samples to a ClipSound at their own rate; if none comes back, the floats stay in
 * the clip.
 */
#include "engine/AudioClip.h"

#include "engine/ClipSound.h"

AudioClip::AudioClip(std::string clipName, std::vector<float> clipSamples, int clipFrequency)
    : name(std::move(clipName)), samples(std::move(clipSamples)), frequency(clipFrequency) {
    if (samples.empty()) return;
    if (auto sound = ClipSound::FromFloats(samples, frequency, frequency)) {
        mixerChunk = std::move(sound);
        HandOverSamples();
    }
}
