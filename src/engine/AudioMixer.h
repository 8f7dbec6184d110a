#pragma once
// The sound device: SDL's own audio device, with the game mixing its sounds itself (see
// SoundMix): one channel per audio source and one music stream decoded from an Ogg Vorbis file as
// it plays. When no device can be opened (a headless run, a machine without sound) everything
// still works and only nothing is heard; every clip started is recorded either way.
#include <string>
#include <vector>

class AudioClip;

class AudioMixer {
public:
    static bool Open(int frequency = 44100);
    // Loads the music's decoder, which playing a music file needs, without opening anything: safe
    // on any thread, and cheap once done.
    static void LoadLibraries();
    static void Close();
    static bool IsOpen();

    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    // Replaces whatever the channel plays. Nothing is heard when the device is closed.
    static void Play(int channel, const AudioClip& clip, bool loop, float volume);
    static void Stop(int channel);
    static bool IsPlaying(int channel);
    static void SetVolume(int channel, float volume);

    // The one music stream (an Ogg Vorbis file). False when it cannot play: no device, no
    // decoder, an unreadable file (which stops the music that played).
    static bool PlayMusic(const AudioClip& clip, bool loop, float volume);
    static void StopMusic();
    static bool IsMusicPlaying();
    static void SetMusicVolume(float volume);
    // True when the device is open and its music decoder is there.
    static bool CanPlayMusicFiles();

    // What the sound device has mixed since it opened: buffers, and those whose mixing took
    // longer than the buffer lasts (each one an audible gap on a real device).
    struct MixReport {
        long buffers = 0;
        long lateBuffers = 0;
        double longestMixMs = 0;
        double bufferMs = 0;
    };
    static MixReport Report();

    // Names of the latest clips started since the last clear (the last 192 to 256), in order, on any source.
    static std::vector<std::string> History();
    static void ClearHistory();
    static void Record(const std::string& clipName);
};
