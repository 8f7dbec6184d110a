#pragma once
// The sound device: SDL_mixer with one channel per audio source. When no device can be opened
// (a headless run, a machine without sound) everything still works and only nothing is heard;
// every clip started is recorded either way.
#include <string>
#include <vector>

class AudioClip;

class AudioMixer {
public:
    static bool Open(int frequency = 44100);
    static void Close();
    static bool IsOpen();

    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    // Replaces whatever the channel plays. Nothing is heard when the device is closed.
    static void Play(int channel, const AudioClip& clip, bool loop, float volume);
    static void Stop(int channel);
    static bool IsPlaying(int channel);
    static void SetVolume(int channel, float volume);

    // Names of every clip started since the last clear, in order, on any source.
    static std::vector<std::string> History();
    static void ClearHistory();
    static void Record(const std::string& clipName);
};
