#pragma once
// What the sound device hears: the cue channels, one per audio source, and the one music stream,
// each at its own volume, summed into 16-bit stereo. Not safe across threads by itself: the
// device's caller holds the device's lock around every call.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ClipSound.h"
#include "engine/MusicStream.h"

class SoundMix {
public:
    // Volumes go in steps of 1/128, full volume leaving a sound as it was made.
    static constexpr int FULL_VOLUME = 128;
    static int Steps(float volume);

    // Replaces whatever the channel plays; a looping sound comes round straight after its last point.
    void Play(int channel, std::shared_ptr<const ClipSound> sound, bool loop, float volume);
    void Stop(int channel);
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, float volume);

    // Hands back the stream it replaced, for the caller to close outside the device's lock.
    std::unique_ptr<MusicStream> PlayMusic(std::unique_ptr<MusicStream> stream, float volume);
    std::unique_ptr<MusicStream> StopMusic();
    bool IsMusicPlaying() const;
    void SetMusicVolume(float volume);

    // Writes the next frames of everything sounding (interleaved stereo); a sum beyond full
    // scale is held at full scale.
    void Mix(int16_t* stereo, int frames);

private:
    struct Channel {
        std::shared_ptr<const ClipSound> sound;
        std::optional<PackedPoints::Reader> reader;  // reads the sound's points, which it holds
        bool loop = false;
        bool playing = false;
        int volume = FULL_VOLUME;
    };
    Channel* Find(int channel);
    void MixChannel(Channel& channel, int frames);
    void MixMusic(int frames);

    std::vector<Channel> m_Channels;
    std::unique_ptr<MusicStream> m_Music;
    bool m_MusicPlaying = false;
    int m_MusicVolume = FULL_VOLUME;
    std::vector<int32_t> m_Sum;
    std::vector<float> m_MusicFrames;
};
