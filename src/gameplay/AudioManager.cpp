#include "gameplay/AudioManager.h"

#include "art/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

std::shared_ptr<AudioClip> AudioData::GetDataByName(AUDIO_NAME name) const {
    for (const auto& entry : clipDatas)
        if (entry.name == name) return entry.clip;
    return nullptr;
}

AudioData AudioData::Synthesised() {
    // The clips are made once per run and shared by every scene's table.
    static const std::vector<ClipData> clips = [] {
        std::vector<ClipData> out;
        for (const auto& [name, text] : EnumTable<AUDIO_NAME>::entries)
            out.push_back({name, std::make_shared<AudioClip>(std::string(text), SoundSynth::Make(name))});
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
    auto clip = audioData.GetDataByName(name);
    if (!clip) clip = defaultClip;
    if (!clip) return;
    source->clip = clip;
    source->Play();
}
