/*
 * Plays the game's sounds and one music stream through a single SDL audio device. Game code
 * changes a shared SoundMix while holding the device lock, and SDL's own thread calls MixDevice to
 * turn that mix into the next buffer. Everything sits in one process-wide state, so Open has to
 * succeed before a sound reaches the mix. Channel numbers and the history of clip names work
 * without a device. Slow work, such as converting a clip or opening a music file, is done before
 * the lock is taken.
 */
#include "engine/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "engine/AudioClip.h"
#include "engine/ClipSound.h"
#include "engine/Log.h"
#include "engine/MusicStream.h"
#include "engine/SoundMix.h"
#include "engine/VorbisCalls.h"

namespace {
// At 44100 Hz, 1024 frames last about 23.2 ms. A smaller buffer lowers the delay before a sound is
// heard but leaves less time to mix it.
constexpr int kBufferFrames = 1024;

struct MixerState {
    bool open = false;
    SDL_AudioDeviceID device = 0;
    int frequency = 0;
    // The index is the channel number; true means a source holds it.
    std::vector<bool> used;
    std::vector<std::string> history;
    std::mutex historyLock;
    SoundMix mix;  // touched by the device's thread: only with the device locked
    // Written by the sound device's thread after every mixed buffer.
    std::atomic<long> buffers{0};
    // Atomic because the device's thread counts while the game reads the figures in Report.
    std::atomic<long> lateBuffers{0};
    std::atomic<double> longestMixMs{0};
    // A plain double will do: Open writes it while the device is still paused, before MixDevice
    // can read it.
    double bufferMs = 0;
};
MixerState& State() {
    // Never destroyed: clips held by other statics may still let go of their sounds at exit.
    static MixerState* state = new MixerState;
    return *state;
}

// Holds the device's thread off the mix while the game changes it.
struct DeviceLock {
    SDL_AudioDeviceID device;
    explicit DeviceLock(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
};

// The device asks for the next buffer; what mixing it cost is measured against how long it lasts.
void SDLCALL MixDevice(void*, Uint8* stream, int bytes) {
    MixerState& s = State();
    auto started = std::chrono::steady_clock::now();
    // A frame is two 16-bit samples, 4 bytes, so a buffer of 4096 bytes asks for 1024 frames.
    s.mix.Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
    double cost = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++s.buffers;
    if (cost > s.longestMixMs.load()) s.longestMixMs = cost;
    if (cost >= s.bufferMs) ++s.lateBuffers;
}

// Gives the clip's sound at the device's rate, converting it on first use and keeping the result
// in the clip. Null when the clip has neither samples nor a kept sound to convert from.
std::shared_ptr<const ClipSound> SoundFor(const AudioClip& clip) {
    const int frequency = State().frequency;
    auto held = std::static_pointer_cast<ClipSound>(clip.mixerChunk);
    // A kept sound may have another rate if the device was closed and opened again at a new one.
    if (held && held->frequency == frequency) return held;
    std::shared_ptr<ClipSound> sound;
    if (!clip.samples.empty() && clip.frequency > 0)
        sound = ClipSound::FromFloats(clip.samples, clip.frequency, frequency);
    else if (held && !held->points.empty())  // the samples were handed over: convert from the copy kept
        sound = held->At(frequency);
    if (!sound) return nullptr;
    clip.mixerChunk = sound;
    // Comes after the sound is stored, because later conversions may have only that copy to start
    // from.
    clip.HandOverSamples();
    return sound;
}
}  // namespace

void AudioMixer::LoadLibraries() { VorbisCalls::Get(); }

bool AudioMixer::Open(int frequency) {
    MixerState& s = State();
    // A second call keeps the open device and ignores the frequency it was given.
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = MixDevice;
    SDL_AudioSpec got{};
    s.mix = SoundMix{};
    // Allowing no changes means the callback gets the 16-bit stereo asked for, which MixDevice's
    // cast and its 4 bytes a frame rely on.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);  // SDL converts to whatever the card takes
    if (s.device == 0) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        // SDL counts its subsystem starts, so each successful one needs its own quit.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.frequency = got.freq;
    s.open = true;
    // 1024 frames at 44100 Hz give 23.2 ms, the limit from which MixDevice counts a buffer as
    // late.
    s.bufferMs = 1000.0 * got.samples / got.freq;
    s.buffers = 0;
    s.lateBuffers = 0;
    s.longestMixMs = 0;
    if (!VorbisCalls::Get()) Log::Info("No music decoder: " + VorbisCalls::Failure());
    // SDL opens a device paused. Starting it last means the first callback finds the limit set and
    // the counters at zero.
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioMixer::Close() {
    MixerState& s = State();
    if (!s.open) return;
    SDL_CloseAudioDevice(s.device);  // the device's thread has stopped once this returns
    s.device = 0;
    s.open = false;
    // `used` is left alone, so sources keep their channel numbers if the device is opened again.
    s.mix = SoundMix{};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::IsOpen() { return State().open; }

// Hands out the lowest free number before adding one: with 0 and 1 taken and 0 released, the next
// caller gets 0.
int AudioMixer::AcquireChannel() {
    MixerState& s = State();
    for (size_t i = 0; i < s.used.size(); ++i)
        if (!s.used[i]) {
            s.used[i] = true;
            return static_cast<int>(i);
        }
    s.used.push_back(true);
    return static_cast<int>(s.used.size()) - 1;
}

void AudioMixer::ReleaseChannel(int channel) {
    MixerState& s = State();
    if (channel < 0 || channel >= static_cast<int>(s.used.size())) return;
    // Silences the channel before it is free, so the next owner doesn't inherit a playing sound.
    Stop(channel);
    s.used[static_cast<size_t>(channel)] = false;
}

void AudioMixer::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    Record(clip.name);
    if (!IsOpen() || channel < 0) return;
    // Converted before the lock is taken, as a long clip would otherwise hold up the device's
    // thread.
    std::shared_ptr<const ClipSound> sound = SoundFor(clip);
    if (!sound) return;
    DeviceLock lock(State().device);
    State().mix.Play(channel, std::move(sound), loop, volume);
}

void AudioMixer::Stop(int channel) {
    if (!IsOpen()) return;
    DeviceLock lock(State().device);
    State().mix.Stop(channel);
}

bool AudioMixer::IsPlaying(int channel) {
    if (!IsOpen()) return false;
    DeviceLock lock(State().device);
    return State().mix.IsPlaying(channel);
}

void AudioMixer::SetVolume(int channel, float volume) {
    if (!IsOpen()) return;
    DeviceLock lock(State().device);
    State().mix.SetVolume(channel, volume);
}

bool AudioMixer::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    Record(clip.name);
    MixerState& s = State();
    // Leaves any music already playing alone, unlike a file that fails to open below.
    if (!s.open || !clip.IsStream()) return false;
    std::string failure;
    std::unique_ptr<MusicStream> stream = MusicStream::Open(clip.streamPath, s.frequency, loop, failure);
    if (!stream) {
        Log::Error("Cannot play the music " + clip.streamPath + ": " + failure);
        StopMusic();
        return false;
    }
    std::unique_ptr<MusicStream> replaced;
    {
        DeviceLock lock(s.device);
        replaced = s.mix.PlayMusic(std::move(stream), volume);
    }
    return true;  // the piece it replaced closes here, off the device's thread
}

void AudioMixer::StopMusic() {
    if (!IsOpen()) return;
    // Declared before the lock, so it is destroyed after it: the stream closes once the device's
    // thread can run again.
    std::unique_ptr<MusicStream> stopped;
    DeviceLock lock(State().device);
    stopped = State().mix.StopMusic();
}

bool AudioMixer::IsMusicPlaying() {
    if (!IsOpen()) return false;
    DeviceLock lock(State().device);
    return State().mix.IsMusicPlaying();
}

void AudioMixer::SetMusicVolume(float volume) {
    if (!IsOpen()) return;
    DeviceLock lock(State().device);
    State().mix.SetMusicVolume(volume);
}

bool AudioMixer::CanPlayMusicFiles() { return IsOpen() && VorbisCalls::Get() != nullptr; }

AudioMixer::MixReport AudioMixer::Report() {
    MixerState& s = State();
    // The figures are loaded one by one, so they may straddle two buffers. They stay readable
    // after Close.
    return {s.buffers.load(), s.lateBuffers.load(), s.longestMixMs.load(), s.bufferMs};
}

std::vector<std::string> AudioMixer::History() {
    std::lock_guard guard(State().historyLock);
    return State().history;
}
void AudioMixer::ClearHistory() {
    std::lock_guard guard(State().historyLock);
    State().history.clear();
}
void AudioMixer::Record(const std::string& clipName) {
    std::lock_guard guard(State().historyLock);
    // The latest names only, in room taken once: recording never reallocates, and a soak run
    // neither grows the list nor holds more than a few kB in it.
    constexpr size_t kKept = 256;
    auto& h = State().history;
    if (h.capacity() < kKept) h.reserve(kKept);
    // At 256 names the oldest 64 go and 192 stay, so the list is shifted once in 64 calls rather
    // than on each one.
    if (h.size() >= kKept) h.erase(h.begin(), h.begin() + kKept / 4);
    h.push_back(clipName);
}
