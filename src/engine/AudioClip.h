#pragma once
// A sound made in code: mono float samples (-1..1) at 44100 Hz unless said otherwise, kept from then
// on as the 16-bit points a device plays; or music streamed from a file (an Ogg Vorbis piece), which
// has no samples and plays on the mixer's music stream.
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int DEFAULT_FREQUENCY = 44100;
    // The samples are made into the clip's 16-bit copy at its own rate (the mixer's copy for a device
    // at that rate) and let go of: a clip waiting to be played holds half what its floats took.
    AudioClip(std::string clipName, std::vector<float> clipSamples, int clipFrequency = DEFAULT_FREQUENCY);
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> samples,
                                             int frequency = DEFAULT_FREQUENCY) {
        return std::make_shared<AudioClip>(name, std::move(samples), frequency);
    }

    // Music streamed from `path`; its length is `seconds`.
    static std::shared_ptr<AudioClip> Stream(const std::string& name, const std::string& path, float seconds) {
        auto clip = std::make_shared<AudioClip>(name, std::vector<float>{});
        clip->streamPath = path;
        clip->streamSeconds = seconds;
        return clip;
    }

    std::string name;
    // Empty once the clip's 16-bit copy is made (see HandOverSamples).
    mutable std::vector<float> samples;
    int frequency;
    std::string streamPath;
    float streamSeconds = 0;

    bool IsStream() const { return !streamPath.empty(); }

    float length() const {
        if (IsStream()) return streamSeconds;
        size_t frames = samples.empty() ? m_HandedOverFrames : samples.size();
        return frequency > 0 ? static_cast<float>(frames) / frequency : 0;
    }

    // The sound is kept in the device's format from then on: the samples are not held twice. The
    // clip still knows its length.
    void HandOverSamples() const {
        if (samples.empty()) return;  // handed over before
        m_HandedOverFrames = samples.size();
        std::vector<float>().swap(samples);
    }

    // The sound in the device's format (a ClipSound): made with the clip at its own rate, and made
    // again from that copy when a device at another rate first plays it.
    mutable std::shared_ptr<void> mixerChunk;

private:
    mutable size_t m_HandedOverFrames = 0;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
