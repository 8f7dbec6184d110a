#pragma once
// A sound made in code: mono float samples (-1..1) at 44100 Hz unless said otherwise; or music
// streamed from a file (an Ogg Vorbis piece), which has no samples and plays on the mixer's music stream.
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    static constexpr int DEFAULT_FREQUENCY = 44100;
    AudioClip(std::string clipName, std::vector<float> clipSamples, int clipFrequency = DEFAULT_FREQUENCY)
        : name(std::move(clipName)), samples(std::move(clipSamples)), frequency(clipFrequency) {}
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
    // Handed over to the mixer once it has made the device's own copy (see HandOverSamples).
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

    // The mixer keeps the sound in the device's format from then on: the samples are not held
    // twice. The clip still knows its length.
    void HandOverSamples() const {
        if (samples.empty()) return;  // handed over before
        m_HandedOverFrames = samples.size();
        std::vector<float>().swap(samples);
    }

    // The mixer's converted copy, made on first play.
    mutable std::shared_ptr<void> mixerChunk;

private:
    mutable size_t m_HandedOverFrames = 0;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
