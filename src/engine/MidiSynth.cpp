#include "engine/MidiSynth.h"

#if QUILLO_FLUIDSYNTH
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/SoundFontCut.h"
#include "engine/SynthCalls.h"

namespace {
// The synthesiser renders in blocks of this many frames; the first block of a piece is rendered
// as it starts, so the instruments' samples are read there and not on the sound device's thread.
constexpr int BLOCK_FRAMES = 64;
constexpr int RENDER_FRAMES = 1024;
// FluidSynth's own gain at full volume, as the mixer's MIDI music played it.
constexpr float FULL_GAIN = 1.2f;

int16_t Saturated(int sum) { return static_cast<int16_t>(std::clamp(sum, -32768, 32767)); }

// ---- soundfonts read from memory ----

// FluidSynth opens soundfonts by name: a cut one is lent under a name of its own while it loads.
constexpr const char* CUT_PREFIX = "quillo-cut:";
std::mutex g_LentLock;
std::map<std::string, const std::vector<uint8_t>*> g_Lent;

// An open soundfont: a file on disk, or a cut one in memory.
struct FontReader {
    FILE* file = nullptr;
    const std::vector<uint8_t>* bytes = nullptr;
    long long at = 0;
};

void* OpenFont(const char* name) {
    std::string key(name);
    if (key.rfind(CUT_PREFIX, 0) == 0) {
        std::lock_guard guard(g_LentLock);
        auto it = g_Lent.find(key);
        return it == g_Lent.end() ? nullptr : new FontReader{nullptr, it->second, 0};
    }
    FILE* file = std::fopen(name, "rb");
    return file ? new FontReader{file, nullptr, 0} : nullptr;
}

int ReadFont(void* into, fluid_long_long_t count, void* handle) {
    auto* r = static_cast<FontReader*>(handle);
    if (r->file) return std::fread(into, 1, static_cast<size_t>(count), r->file) == static_cast<size_t>(count) ? FLUID_OK : FLUID_FAILED;
    if (count < 0 || r->at + count > static_cast<long long>(r->bytes->size())) return FLUID_FAILED;
    std::copy_n(r->bytes->data() + r->at, count, static_cast<uint8_t*>(into));
    r->at += count;
    return FLUID_OK;
}

int SeekFont(void* handle, fluid_long_long_t offset, int origin) {
    auto* r = static_cast<FontReader*>(handle);
    if (r->file) return std::fseek(r->file, static_cast<long>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    long long to = origin == SEEK_SET ? offset : origin == SEEK_CUR ? r->at + offset : static_cast<long long>(r->bytes->size()) + offset;
    if (to < 0 || to > static_cast<long long>(r->bytes->size())) return FLUID_FAILED;
    r->at = to;
    return FLUID_OK;
}

fluid_long_long_t TellFont(void* handle) {
    auto* r = static_cast<FontReader*>(handle);
    return r->file ? std::ftell(r->file) : r->at;
}

int CloseFont(void* handle) {
    auto* r = static_cast<FontReader*>(handle);
    if (r->file) std::fclose(r->file);
    delete r;
    return FLUID_OK;
}

// The synthesiser's own warnings (a channel left on a preset the cut font does not hold) are
// not the player's business; its errors go to the game's log as they did.
void QuietWarnings(const SynthCalls& fluid) {
    static const bool done = [&fluid] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid.fluid_set_log_function(level, nullptr, nullptr);
        return true;
    }();
    (void)done;
}
}  // namespace

struct MidiSynth::Parts {
    const SynthCalls* fluid = SynthCalls::Get();  // null when FluidSynth is not there
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    bool loaded = false;
    std::vector<int16_t> rendered = std::vector<int16_t>(RENDER_FRAMES * 2);
    std::vector<int16_t> firstBlock;  // rendered by Start, handed out first
    std::atomic<int> mostVoices{0};
    std::string soundFont;
    int fontId = -1;
    std::vector<SoundFontCut::Preset> fontPresets;  // those of the cut loaded
    bool wholeFont = false;

    void FreePlayer() {
        if (!player) return;
        fluid->fluid_player_stop(player);
        fluid->delete_fluid_player(player);
        player = nullptr;
    }

    void Render(int16_t* into, int frames) {
        fluid->fluid_synth_write_s16(synth, frames, into, 0, 2, into, 1, 2);
        int sounding = fluid->fluid_synth_get_active_voice_count(synth);
        if (sounding > mostVoices.load()) mostVoices = sounding;
    }

    // Loads the soundfont cut to these presets, or the whole of it (its samples read as they
    // are played) when it cannot be cut.
    bool LoadFontFor(const std::vector<SoundFontCut::Preset>& presets) {
        if (fontId >= 0 && (wholeFont || presets == fontPresets)) return true;
        if (fontId >= 0) fluid->fluid_synth_sfunload(synth, fontId, 1);
        fontId = -1;
        std::vector<uint8_t> cut = presets.empty() ? std::vector<uint8_t>{} : SoundFontCut::Make(soundFont, presets);
        if (!cut.empty()) {
            std::string name = CUT_PREFIX + soundFont;
            {
                std::lock_guard guard(g_LentLock);
                g_Lent[name] = &cut;
            }
            fluid->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);  // every sample of it is played
            fontId = fluid->fluid_synth_sfload(synth, name.c_str(), 1);
            std::lock_guard guard(g_LentLock);
            g_Lent.erase(name);
            fontPresets = presets;
            wholeFont = false;
        }
        if (fontId < 0) {
            fluid->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
            fontId = fluid->fluid_synth_sfload(synth, soundFont.c_str(), 1);
            wholeFont = true;
        }
        return fontId >= 0;
    }
};

MidiSynth::MidiSynth(const std::string& soundFont, int frequency, int voices) : m_Parts(std::make_unique<Parts>()) {
    Parts& p = *m_Parts;
    if (!p.fluid) return;  // no FluidSynth: the synthesiser stays unloaded
    p.settings = p.fluid->new_fluid_settings();
    if (!p.settings) return;
    p.fluid->fluid_settings_setnum(p.settings, "synth.sample-rate", frequency);
    p.fluid->fluid_settings_setint(p.settings, "synth.dynamic-sample-loading", 1);
    p.fluid->fluid_settings_setint(p.settings, "synth.polyphony", voices);
    p.synth = p.fluid->new_fluid_synth(p.settings);
    if (!p.synth) return;
    QuietWarnings(*p.fluid);
    p.fluid->fluid_synth_set_gain(p.synth, FULL_GAIN);
    fluid_sfloader_t* loader = p.fluid->new_fluid_defsfloader(p.settings);
    if (loader) {
        p.fluid->fluid_sfloader_set_callbacks(loader, OpenFont, ReadFont, SeekFont, TellFont, CloseFont);
        p.fluid->fluid_synth_add_sfloader(p.synth, loader);
    }
    p.soundFont = soundFont;
    std::FILE* readable = std::fopen(soundFont.c_str(), "rb");
    p.loaded = readable != nullptr;
    if (readable) std::fclose(readable);
}

MidiSynth::~MidiSynth() {
    Parts& p = *m_Parts;
    p.FreePlayer();
    if (p.synth) p.fluid->delete_fluid_synth(p.synth);
    if (p.settings) p.fluid->delete_fluid_settings(p.settings);
}

bool MidiSynth::IsLoaded() const { return m_Parts->loaded; }

bool MidiSynth::Start(const std::string& midiPath, bool loop) {
    Parts& p = *m_Parts;
    if (!p.loaded) return false;
    p.FreePlayer();
    p.firstBlock.clear();
    p.fluid->fluid_synth_system_reset(p.synth);  // nothing of the last piece sounds on
    p.mostVoices = 0;
    if (!p.fluid->fluid_is_midifile(midiPath.c_str())) return false;
    if (!p.LoadFontFor(SoundFontCut::PlayedBy(midiPath))) return false;
    p.player = p.fluid->new_fluid_player(p.synth);
    if (!p.player || p.fluid->fluid_player_add(p.player, midiPath.c_str()) != FLUID_OK) {
        p.FreePlayer();
        return false;
    }
    p.fluid->fluid_player_set_loop(p.player, loop ? -1 : 1);
    if (p.fluid->fluid_player_play(p.player) != FLUID_OK) {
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
    if (p.synth) p.fluid->fluid_synth_system_reset(p.synth);
}

bool MidiSynth::IsPlaying() const {
    const Parts& p = *m_Parts;
    return p.player && p.fluid->fluid_player_get_status(p.player) == FLUID_PLAYER_PLAYING;
}

void MidiSynth::SetVolume(float volume) {
    if (m_Parts->synth) m_Parts->fluid->fluid_synth_set_gain(m_Parts->synth, FULL_GAIN * std::clamp(volume, 0.0f, 1.0f));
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

int MidiSynth::VoicesSounding() const { return m_Parts->synth ? m_Parts->fluid->fluid_synth_get_active_voice_count(m_Parts->synth) : 0; }
int MidiSynth::MostVoicesSounding() const { return m_Parts->mostVoices.load(); }
bool MidiSynth::HoldsACutSoundFont() const { return m_Parts->fontId >= 0 && !m_Parts->wholeFont; }

#endif
