#include "engine/MidiSynth.h"

#if QUILLO_FLUIDSYNTH
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {
// The synthesiser renders in blocks of this many frames; the first block of a piece is rendered
// as it starts, so the instruments' samples are read there and not on the sound device's thread.
constexpr int BLOCK_FRAMES = 64;
constexpr int RENDER_FRAMES = 1024;
// FluidSynth's own gain at full volume, as the mixer's MIDI music played it.
constexpr float FULL_GAIN = 1.2f;

int16_t Saturated(int sum) { return static_cast<int16_t>(std::clamp(sum, -32768, 32767)); }
}  // namespace

struct MidiSynth::Parts {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    bool loaded = false;
    std::vector<int16_t> rendered = std::vector<int16_t>(RENDER_FRAMES * 2);
    std::vector<int16_t> firstBlock;  // rendered by Start, handed out first
    std::atomic<int> mostVoices{0};

    void FreePlayer() {
        if (!player) return;
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
    }

    void Render(int16_t* into, int frames) {
        fluid_synth_write_s16(synth, frames, into, 0, 2, into, 1, 2);
        int sounding = fluid_synth_get_active_voice_count(synth);
        if (sounding > mostVoices.load()) mostVoices = sounding;
    }
};

MidiSynth::MidiSynth(const std::string& soundFont, int frequency, int voices) : m_Parts(std::make_unique<Parts>()) {
    Parts& p = *m_Parts;
    p.settings = new_fluid_settings();
    if (!p.settings) return;
    fluid_settings_setnum(p.settings, "synth.sample-rate", frequency);
    fluid_settings_setint(p.settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(p.settings, "synth.polyphony", voices);
    p.synth = new_fluid_synth(p.settings);
    if (!p.synth) return;
    fluid_synth_set_gain(p.synth, FULL_GAIN);
    p.loaded = fluid_synth_sfload(p.synth, soundFont.c_str(), 1) != FLUID_FAILED;
}

MidiSynth::~MidiSynth() {
    Parts& p = *m_Parts;
    p.FreePlayer();
    if (p.synth) delete_fluid_synth(p.synth);
    if (p.settings) delete_fluid_settings(p.settings);
}

bool MidiSynth::IsLoaded() const { return m_Parts->loaded; }

bool MidiSynth::Start(const std::string& midiPath, bool loop) {
    Parts& p = *m_Parts;
    if (!p.loaded) return false;
    p.FreePlayer();
    p.firstBlock.clear();
    fluid_synth_system_reset(p.synth);  // nothing of the last piece sounds on
    p.mostVoices = 0;
    if (!fluid_is_midifile(midiPath.c_str())) return false;
    p.player = new_fluid_player(p.synth);
    if (!p.player || fluid_player_add(p.player, midiPath.c_str()) != FLUID_OK) {
        p.FreePlayer();
        return false;
    }
    fluid_player_set_loop(p.player, loop ? -1 : 1);
    if (fluid_player_play(p.player) != FLUID_OK) {
        p.FreePlayer();
        return false;
    }
    p.firstBlock.resize(BLOCK_FRAMES * 2);
    p.Render(p.firstBlock.data(), BLOCK_FRAMES);
    return true;
}

void MidiSynth::Stop() {
    Parts& p = *m_Parts;
    p.FreePlayer();
    p.firstBlock.clear();
    if (p.synth) fluid_synth_system_reset(p.synth);
}

bool MidiSynth::IsPlaying() const {
    const Parts& p = *m_Parts;
    return p.player && fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING;
}

void MidiSynth::SetVolume(float volume) {
    if (m_Parts->synth) fluid_synth_set_gain(m_Parts->synth, FULL_GAIN * std::clamp(volume, 0.0f, 1.0f));
}

void MidiSynth::MixInto(int16_t* stereo, int frames) {
    Parts& p = *m_Parts;
    if (!p.player) return;
    auto add = [&](const int16_t* from, int count) {
        for (int i = 0; i < count * 2; ++i) stereo[i] = Saturated(stereo[i] + from[i]);
        stereo += count * 2;
        frames -= count;
    };
    if (!p.firstBlock.empty()) {
        int count = std::min(frames, static_cast<int>(p.firstBlock.size() / 2));
        add(p.firstBlock.data(), count);
        p.firstBlock.erase(p.firstBlock.begin(), p.firstBlock.begin() + count * 2);
    }
    while (frames > 0) {
        int count = std::min(frames, RENDER_FRAMES);
        p.Render(p.rendered.data(), count);
        add(p.rendered.data(), count);
    }
}

int MidiSynth::VoicesSounding() const { return m_Parts->synth ? fluid_synth_get_active_voice_count(m_Parts->synth) : 0; }
int MidiSynth::MostVoicesSounding() const { return m_Parts->mostVoices.load(); }

#endif
