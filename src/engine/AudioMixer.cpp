#include "engine/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/MidiSynth.h"
#include "engine/MixerCalls.h"
#include "engine/SynthCalls.h"

namespace {
struct MixerState {
    bool open = false;
    const MixerCalls* calls = nullptr;  // SDL_mixer, loaded when the device first opens
    int generation = 0;  // bumps on every open, so chunks made for an older device are remade
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<bool> used;
    std::vector<std::string> history;
    std::mutex historyLock;
    Mix_Music* music = nullptr;
    std::string musicPath;
#if QUILLO_FLUIDSYNTH
    // MIDI music on the game's own synthesiser, fed to the device through the music hook; made
    // at the first piece and kept while the device is open.
    std::unique_ptr<MidiSynth> synth;
    bool synthHooked = false;
#endif
    // Written by the sound device's thread after every mixed buffer.
    std::atomic<long> buffers{0};
    std::atomic<long> lateBuffers{0};
    std::atomic<double> longestMixMs{0};
    double bufferMs = 0;
    std::chrono::steady_clock::time_point lastMix;
};
MixerState& State() {
    // Never destroyed: clips held by other statics may still release their chunks at exit.
    static MixerState* state = new MixerState;
    return *state;
}

// SDL_mixer's calls: used only while the device is open, so always there.
const MixerCalls& Mix() { return *State().calls; }

// A clip's sound in a device's format; it outlives the device it was made for.
struct ClipChunk {
    Mix_Chunk* chunk = nullptr;
    int generation = 0;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ~ClipChunk() {
        if (!chunk) return;
        if (State().open && generation == State().generation) {
            Mix().Mix_FreeChunk(chunk);  // halts the channels still playing it
        } else {
            SDL_free(chunk->abuf);
            SDL_free(chunk);
        }
    }
    bool Fits(const MixerState& s) const { return frequency == s.frequency && format == s.format && channels == s.channels; }
};

// Sound points converted to the open device's format, in a buffer of just their size.
Mix_Chunk* Converted(const void* points, int bytes, Uint16 format, int channels, int frequency) {
    MixerState& s = State();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency, s.format, static_cast<Uint8>(s.channels),
                          s.frequency) < 0)
        return nullptr;
    cvt.len = bytes;
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, points, static_cast<size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    int converted = cvt.needed ? cvt.len_cvt : bytes;
    // The conversion needs room for its widest step; what it leaves is often half of that.
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(cvt.buf, static_cast<size_t>(std::max(1, converted))))) cvt.buf = fitted;
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(converted);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

Mix_Chunk* ChunkFor(const AudioClip& clip) {
    MixerState& s = State();
    auto* held = static_cast<ClipChunk*>(clip.mixerChunk.get());
    if (held && held->generation == s.generation) return held->chunk;
    if (held && held->Fits(s)) {
        held->generation = s.generation;  // the device opened again as it was: the sound still fits it
        return held->chunk;
    }
    Mix_Chunk* chunk = nullptr;
    if (!clip.samples.empty() && clip.frequency > 0)
        chunk = Converted(clip.samples.data(), static_cast<int>(clip.samples.size() * sizeof(float)), AUDIO_F32SYS, 1,
                          clip.frequency);
    else if (held)  // the samples were handed over: convert from the last device's copy
        chunk = Converted(held->chunk->abuf, static_cast<int>(held->chunk->alen), held->format, held->channels, held->frequency);
    if (!chunk) return nullptr;
    auto holder = std::make_shared<ClipChunk>();
    holder->chunk = chunk;
    holder->generation = s.generation;
    holder->frequency = s.frequency;
    holder->format = s.format;
    holder->channels = s.channels;
    clip.mixerChunk = holder;
    clip.HandOverSamples();
    return chunk;
}

// The device asks for a buffer, sleeps while it plays, asks again: the time between two asks
// beyond one buffer's length is what mixing cost. When that reaches a whole buffer, a real
// device would have run dry.
void SDLCALL AfterMix(void*, Uint8*, int) {
    MixerState& s = State();
    auto now = std::chrono::steady_clock::now();
    if (s.buffers.fetch_add(1) > 0) {
        double between = std::chrono::duration<double, std::milli>(now - s.lastMix).count();
        double cost = std::max(0.0, between - s.bufferMs);
        if (cost > s.longestMixMs.load()) s.longestMixMs = cost;
        if (cost >= s.bufferMs) ++s.lateBuffers;
    }
    s.lastMix = now;
}

void FreeMusic(MixerState& s) {
    if (!s.music) return;
    Mix().Mix_HaltMusic();
    Mix().Mix_FreeMusic(s.music);
    s.music = nullptr;
    s.musicPath.clear();
}

int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if QUILLO_FLUIDSYNTH
// The same steps of loudness as the mixer's own music volume.
float SynthVolume(float volume) { return static_cast<float>(ToMixVolume(volume)) / MIX_MAX_VOLUME; }

void SDLCALL MixSynth(void* synth, Uint8* stream, int bytes) {
    static_cast<MidiSynth*>(synth)->MixInto(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// After this the device's thread no longer touches the synthesiser.
void UnhookSynth(MixerState& s) {
    if (!s.synthHooked) return;
    Mix().Mix_HookMusic(nullptr, nullptr);
    s.synthHooked = false;
    s.synth->Stop();
}

bool IsMidiFile(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".mid" || ext == ".midi";
}

// The synthesiser writes 16-bit stereo; a device opened otherwise plays MIDI through the mixer.
bool SynthFits(const MixerState& s) { return s.format == AUDIO_S16SYS && s.channels == 2; }

bool PlayOnSynth(MixerState& s, const std::string& path, bool loop, float volume) {
    UnhookSynth(s);
    FreeMusic(s);
    if (!s.synth) {
        std::string soundFont = AudioMixer::FindSoundFont();
        if (soundFont.empty()) return false;
        s.synth = std::make_unique<MidiSynth>(soundFont, s.frequency);
    }
    if (!s.synth->IsLoaded()) return false;
    s.synth->SetVolume(SynthVolume(volume));
    if (!s.synth->Start(path, loop)) {
        Log::Error("Cannot play the music " + path);
        return false;
    }
    Mix().Mix_HookMusic(MixSynth, s.synth.get());
    s.synthHooked = true;
    return true;
}
#endif
}  // namespace

void AudioMixer::LoadLibraries() {
    MixerCalls::Get();
#if QUILLO_FLUIDSYNTH
    SynthCalls::Get();
#endif
}

bool AudioMixer::Open(int frequency) {
    MixerState& s = State();
    if (s.open) return true;
    s.calls = MixerCalls::Get();
    if (!s.calls) {
        Log::Info("No sound: " + MixerCalls::Failure());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
#if !QUILLO_FLUIDSYNTH
    Mix().Mix_Init(MIX_INIT_MID);  // MIDI music through FluidSynth, where it is there
#endif
    constexpr int kBufferFrames = 1024;
    if (Mix().Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Info(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    Mix().Mix_QuerySpec(&s.frequency, &s.format, &channels);
    s.channels = channels;
    s.open = true;
    ++s.generation;
    Mix().Mix_AllocateChannels(std::max<int>(16, static_cast<int>(s.used.size())));
    s.bufferMs = 1000.0 * kBufferFrames / s.frequency;
    s.buffers = 0;
    s.lateBuffers = 0;
    s.longestMixMs = 0;
    Mix().Mix_SetPostMix(AfterMix, nullptr);
    std::string soundFont = FindSoundFont();
    if (!soundFont.empty()) Mix().Mix_SetSoundFonts(soundFont.c_str());
    return true;
}

void AudioMixer::Close() {
    MixerState& s = State();
    if (!s.open) return;
    Mix().Mix_HaltChannel(-1);
#if QUILLO_FLUIDSYNTH
    UnhookSynth(s);
    s.synth.reset();
#endif
    FreeMusic(s);
    Mix().Mix_SetPostMix(nullptr, nullptr);
    s.open = false;
    Mix().Mix_CloseAudio();
    Mix().Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::IsOpen() { return State().open; }

int AudioMixer::AcquireChannel() {
    MixerState& s = State();
    for (size_t i = 0; i < s.used.size(); ++i)
        if (!s.used[i]) {
            s.used[i] = true;
            return static_cast<int>(i);
        }
    s.used.push_back(true);
    int channel = static_cast<int>(s.used.size()) - 1;
    if (s.open && Mix().Mix_AllocateChannels(-1) <= channel) Mix().Mix_AllocateChannels(channel + 8);
    return channel;
}

void AudioMixer::ReleaseChannel(int channel) {
    MixerState& s = State();
    if (channel < 0 || channel >= static_cast<int>(s.used.size())) return;
    Stop(channel);
    s.used[channel] = false;
}

void AudioMixer::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    Record(clip.name);
    if (!IsOpen() || channel < 0) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    if (Mix().Mix_AllocateChannels(-1) <= channel) Mix().Mix_AllocateChannels(channel + 8);
    Mix().Mix_Volume(channel, ToMixVolume(volume));
    Mix().Mix_PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
}

void AudioMixer::Stop(int channel) {
    if (IsOpen() && channel >= 0 && channel < Mix().Mix_AllocateChannels(-1)) Mix().Mix_HaltChannel(channel);
}

bool AudioMixer::IsPlaying(int channel) {
    return IsOpen() && channel >= 0 && channel < Mix().Mix_AllocateChannels(-1) && Mix().Mix_Playing(channel) != 0;
}

void AudioMixer::SetVolume(int channel, float volume) {
    if (IsOpen() && channel >= 0 && channel < Mix().Mix_AllocateChannels(-1)) Mix().Mix_Volume(channel, ToMixVolume(volume));
}

bool AudioMixer::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    Record(clip.name);
    MixerState& s = State();
    if (!s.open || !clip.IsStream()) return false;
#if QUILLO_FLUIDSYNTH
    if (IsMidiFile(clip.streamPath) && SynthFits(s) && SynthCalls::Get()) return PlayOnSynth(s, clip.streamPath, loop, volume);
    UnhookSynth(s);
#endif
    if (s.musicPath != clip.streamPath) {
        FreeMusic(s);
        s.music = Mix().Mix_LoadMUS(clip.streamPath.c_str());
        if (!s.music) {
            Log::Error("Cannot play the music " + clip.streamPath + ": " + SDL_GetError());
            return false;
        }
        s.musicPath = clip.streamPath;
    }
    Mix().Mix_VolumeMusic(ToMixVolume(volume));
    return Mix().Mix_PlayMusic(s.music, loop ? -1 : 1) == 0;
}

void AudioMixer::StopMusic() {
    if (!IsOpen()) return;
#if QUILLO_FLUIDSYNTH
    UnhookSynth(State());
#endif
    Mix().Mix_HaltMusic();
}

bool AudioMixer::IsMusicPlaying() {
    if (!IsOpen()) return false;
#if QUILLO_FLUIDSYNTH
    if (MixerState& s = State(); s.synthHooked && s.synth->IsPlaying()) return true;
#endif
    return Mix().Mix_PlayingMusic() != 0;
}

void AudioMixer::SetMusicVolume(float volume) {
    if (!IsOpen()) return;
#if QUILLO_FLUIDSYNTH
    if (MixerState& s = State(); s.synth) s.synth->SetVolume(SynthVolume(volume));
#endif
    Mix().Mix_VolumeMusic(ToMixVolume(volume));
}

std::string AudioMixer::FindSoundFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* listed = std::getenv("SDL_SOUNDFONTS"); listed && *listed) {
        std::stringstream paths(listed);
        std::string path;
        bool any = true;
        while (std::getline(paths, path, ';')) any = any && fs::is_regular_file(path, ec);
        if (any) return listed;
    }
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"})
        if (fs::is_regular_file(path, ec)) return path;
    return "";
}

bool AudioMixer::CanPlayMidi() {
#if QUILLO_FLUIDSYNTH
    if (IsOpen() && SynthFits(State()) && SynthCalls::Get()) return !FindSoundFont().empty();
#endif
    return IsOpen() && Mix().Mix_HasMusicDecoder("MIDI") && !FindSoundFont().empty();
}

AudioMixer::MixReport AudioMixer::Report() {
    MixerState& s = State();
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
    auto& h = State().history;
    if (h.capacity() < 4096) h.reserve(4096);  // room taken once: recording never reallocates
    if (h.size() >= 4096) h.erase(h.begin(), h.begin() + 1024);  // a soak run must not grow without end
    h.push_back(clipName);
}
