/*
 * Synthesises a clip for each cue once per process through std::async and plays the cues on two
 * sources, one for ordinary sounds and one for the countdown. SynthesiseAhead only launches the
 * work; the first call of Synthesised, possibly from the first sound played, waits for what is
 * unfinished.
 */
#include "gameplay/AudioManager.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <utility>

#include "art/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Threads.h"
#include "services/SoundController.h"

std::shared_ptr<AudioClip> AudioData::GetDataByName(AUDIO_NAME name) const {
    for (const auto& entry : clipDatas)
        if (entry.name == name) return entry.clip;
    return nullptr;
}

namespace {

using ClipMaking = std::shared_future<std::shared_ptr<AudioClip>>;

// Kept apart from the list so that SynthesisStarted() can ask without starting the work, as
// calling CuesBeingMade() would.
std::atomic<bool> g_CuesStarted{false};

std::vector<std::pair<AUDIO_NAME, ClipMaking>>& CuesBeingMade() {
    static std::vector<std::pair<AUDIO_NAME, ClipMaking>> making = [] {
        g_CuesStarted = true;
        std::vector<std::pair<AUDIO_NAME, ClipMaking>> out;
        for (const auto& [name, text] : EnumTable<AUDIO_NAME>::entries) {
            AUDIO_NAME cue = name;
            std::string clipName(text);
            out.push_back({cue, std::async(SIDE_BY_SIDE, [cue, clipName] {
                                    return std::make_shared<AudioClip>(clipName, SoundSynth::Make(cue));
                                }).share()});
        }
        return out;
    }();
    return making;
}

// The player's sound volume, the one the interface's own sounds play at; full where no sound
// controller runs.
float PlayersSoundVolume() {
    if (!SoundController::Exists()) return 1;
    const AudioSource* effects = SoundController::Instance()->AudioSource_EffectSound;
    return effects ? effects->volume : 1;
}

}  // namespace

void AudioData::SynthesiseAhead() { CuesBeingMade(); }

bool AudioData::SynthesisStarted() { return g_CuesStarted; }

AudioData AudioData::Synthesised() {
    // The clips are made once per run and shared by every scene's table.
    static const std::vector<ClipData> clips = [] {
        std::vector<ClipData> out;
        // get() blocks until that clip is ready, so an early first call waits here.
        for (const auto& [name, making] : CuesBeingMade()) out.push_back({name, making.get()});
        return out;
    }();
    AudioData data;
    data.clipDatas = clips;
    return data;
}

void AudioManager::Play(AUDIO_NAME name) { PlayOn(Source, name); }

void AudioManager::PlayCountDown(AUDIO_NAME name) { PlayOn(TimerSource, name); }

void AudioManager::PlayOn(AudioSource* source, AUDIO_NAME name) {
    if (!source) return;
    if (synthesisedOnFirstUse) {
        synthesisedOnFirstUse = false;
        audioData = AudioData::Synthesised();
        defaultClip = audioData.GetDataByName(AUDIO_NAME::POP);
    }
    auto clip = audioData.GetDataByName(name);
    // A cue missing from the table plays the default clip, and with no default nothing plays.
    if (!clip) clip = defaultClip;
    if (!clip) return;
    source->clip = clip;
    // A sound slider at 0 silences the pops and ticks too.
    const float volume = PlayersSoundVolume();
    // While both sources sound, neither is to exceed TOGETHER_VOLUME; a player's volume below that
    // limit is kept. If both members name the same source, no lowering happens.
    AudioSource* other = source == Source ? TimerSource : Source;
    const bool together = other && other != source && other->isPlaying();
    source->volume = together ? std::min(volume, TOGETHER_VOLUME) : volume;
    source->Play();
    // Nothing here raises the other source again; its own next PlayOn sets its volume afresh.
    if (together && other->volume > TOGETHER_VOLUME) other->SetVolumeNow(TOGETHER_VOLUME);
}
