#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace SoundSynth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

enum class Wave { Sine, Triangle, SoftSquare };

// Nothing above this is ever synthesised: partials that would pass it fade out before they get
// there, so a gliding note never aliases and never drops a partial with a step.
constexpr float kTopFrequency = 10000.0f;

// One note: a waveform gliding from one pitch to another under its own envelope (a smooth
// attack, an exponential fall, a smooth release at its end).
struct Voice {
    float start = 0;      // seconds into the clip
    float duration = 0.2f;
    float freqFrom = 440;
    float freqTo = 440;   // exponential glide over the note
    float amp = 1;
    float attack = 0.005f;
    float decay = 0.1f;   // time constant of the exponential fall after the attack
    Wave wave = Wave::Sine;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the pitch
    float bell = 0;          // weight of an inharmonic partial (2.76x) that makes it ring like a bell
    float release = 0.03f;   // smooth fade at the note's end
};

// Weight of a partial at `freq`: 1 well below the top, easing to 0 at it.
float PartialGain(float freq) {
    constexpr float fadeFrom = 0.75f * kTopFrequency;
    if (freq <= fadeFrom) return 1;
    if (freq >= kTopFrequency) return 0;
    float u = (freq - fadeFrom) / (kTopFrequency - fadeFrom);
    return 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * u);
}

// The waveforms as sums of their harmonics, each weighted by PartialGain: a triangle's odd
// harmonics falling as 1/k^2 with alternating sign, the soft square's first three odd ones.
float WaveAt(Wave wave, float phase, float freq) {
    switch (wave) {
        case Wave::Sine: return PartialGain(freq) * std::sin(phase);
        case Wave::Triangle: {
            float sum = 0;
            for (int k = 1; k * freq < kTopFrequency; k += 2) {
                float sign = (k / 2) % 2 == 0 ? 1.0f : -1.0f;
                sum += sign * PartialGain(k * freq) * std::sin(k * phase) / static_cast<float>(k * k);
            }
            return sum * 8.0f / (std::numbers::pi_v<float> * std::numbers::pi_v<float>);
        }
        case Wave::SoftSquare:  // buzzy but round
            return PartialGain(freq) * std::sin(phase) + PartialGain(3 * freq) * std::sin(3 * phase) / 3.0f +
                   PartialGain(5 * freq) * std::sin(5 * phase) / 8.0f;
    }
    return 0;
}

// Rises from 0 to 1 over `length` with no corner at either end.
float SmoothRamp(float t, float length) {
    if (length <= 0 || t >= length) return 1;
    if (t <= 0) return 0;
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / length);
}

void Ensure(Samples& out, float endSeconds) {
    size_t need = static_cast<size_t>(std::ceil(endSeconds * kSampleRate));
    if (out.size() < need) out.resize(need, 0.0f);
}

void AddVoice(Samples& out, const Voice& v) {
    Ensure(out, v.start + v.duration);
    int first = static_cast<int>(v.start * kSampleRate);
    int count = static_cast<int>(v.duration * kSampleRate);
    float attack = std::max(v.attack, 0.002f);
    float release = std::min(v.release, v.duration * 0.5f);
    // The falls are kept as running products: one multiplication a sample instead of an exp.
    const float fallStep = std::exp(-1.0f / (v.decay * kSampleRate));
    const float bellStep = std::exp(-1.0f / (v.decay * 0.4f * kSampleRate));
    const bool glides = v.freqTo != v.freqFrom;
    const float ratio = v.freqTo / v.freqFrom;
    float phase = 0, bellPhase = 0, fall = 1, bellFall = 1;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float freq = glides ? v.freqFrom * std::pow(ratio, static_cast<float>(i) / static_cast<float>(count)) : v.freqFrom;
        if (v.vibratoHz > 0) freq *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
        phase += kTwoPi * freq / kSampleRate;
        if (phase >= kTwoPi) phase -= kTwoPi;
        float s = WaveAt(v.wave, phase, freq);
        if (v.bell > 0) {
            bellPhase += kTwoPi * freq * 2.76f / kSampleRate;
            if (bellPhase >= kTwoPi) bellPhase -= kTwoPi;
            s += v.bell * PartialGain(freq * 2.76f) * std::sin(bellPhase) * bellFall;
            bellFall *= bellStep;
        }
        if (t >= attack) fall *= fallStep;
        out[first + i] += v.amp * SmoothRamp(t, attack) * fall * SmoothRamp(v.duration - t, release) * s;
    }
}

// A short burst of soft noise: the tap of a finger, the click of a tick, the air of a sparkle.
// Two one-pole low-passes at `cutoffHz` keep it from hissing; it rises over `attack`.
void AddNoise(Samples& out, float start, float duration, float amp, float decay, float cutoffHz, float attack = 0) {
    Ensure(out, start + duration);
    int first = static_cast<int>(start * kSampleRate);
    int count = static_cast<int>(duration * kSampleRate);
    float smoothing = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    uint32_t seed = 0x9E3779B9u;
    float low = 0, lower = 0;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float white = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        low += (white - low) * smoothing;
        lower += (low - lower) * smoothing;
        float t = static_cast<float>(i) / kSampleRate;
        float env = SmoothRamp(t, attack) * std::exp(-t / decay) * SmoothRamp(duration - t, duration * 0.3f);
        out[first + i] += amp * env * lower;
    }
}

// Brings the loudest sample to the shared peak and fades both ends, so every cue sits at the
// same loudness and none clicks or clips.
Samples Master(Samples s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : s) v *= kPeak / peak;
    int fade = std::min<int>(static_cast<int>(0.004f * kSampleRate), static_cast<int>(s.size() / 2));
    for (int i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
    if (!s.empty()) {
        s.front() = 0;
        s.back() = 0;
    }
    return s;
}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }
// A few notes of the C major scale, named as the cues use them.
const float C5 = Note(3), E5 = Note(7), G5 = Note(10), A5 = Note(12), C6 = Note(15), E6 = Note(19), G6 = Note(22),
            C7 = Note(27);

}  // namespace

Samples Pop() {
    Samples s;
    // A quick downward blip is what a pressed silicone dome sounds like; the click is the snap.
    AddVoice(s, {.start = 0, .duration = 0.11f, .freqFrom = 720, .freqTo = 260, .amp = 1.0f, .attack = 0.002f,
                 .decay = 0.03f});
    AddVoice(s, {.start = 0, .duration = 0.06f, .freqFrom = 1440, .freqTo = 520, .amp = 0.25f, .attack = 0.001f,
                 .decay = 0.012f});
    AddNoise(s, 0, 0.012f, 0.4f, 0.004f, 6000);  // the snap: over within the first 10 ms
    return Master(s);
}

Samples Clear() {
    Samples s;
    const float notes[] = {C6, E6, G6};
    for (int i = 0; i < 3; ++i)
        AddVoice(s, {.start = i * 0.07f, .duration = 0.55f - i * 0.07f, .freqFrom = notes[i], .freqTo = notes[i],
                     .amp = 0.8f, .attack = 0.004f, .decay = 0.16f, .bell = 0.35f});
    AddVoice(s, {.start = 0.21f, .duration = 0.35f, .freqFrom = C7, .freqTo = C7, .amp = 0.3f, .attack = 0.003f,
                 .decay = 0.1f});
    return Master(s);
}

Samples Failed() {
    Samples s;
    // Two soft low buzzes, the second a little lower: "uh-oh", not an alarm.
    AddVoice(s, {.start = 0, .duration = 0.2f, .freqFrom = 233, .freqTo = 220, .amp = 0.8f, .attack = 0.01f,
                 .decay = 0.12f, .wave = Wave::SoftSquare, .vibratoHz = 18, .vibratoDepth = 0.01f});
    AddVoice(s, {.start = 0.2f, .duration = 0.3f, .freqFrom = 196, .freqTo = 175, .amp = 0.8f, .attack = 0.01f,
                 .decay = 0.16f, .wave = Wave::SoftSquare, .vibratoHz = 18, .vibratoDepth = 0.01f});
    return Master(s);
}

Samples End() {
    Samples s;
    const float notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i)
        AddVoice(s, {.start = i * 0.13f, .duration = 0.2f, .freqFrom = notes[i], .freqTo = notes[i], .amp = 0.7f,
                     .attack = 0.006f, .decay = 0.12f, .wave = Wave::Triangle});
    // The held top chord.
    for (float f : {C6, E6, G6})
        AddVoice(s, {.start = 0.39f, .duration = 0.9f, .freqFrom = f, .freqTo = f, .amp = 0.45f, .attack = 0.01f,
                     .decay = 0.35f, .wave = Wave::Triangle, .vibratoHz = 5.5f, .vibratoDepth = 0.004f});
    AddVoice(s, {.start = 0.39f, .duration = 0.6f, .freqFrom = C7, .freqTo = C7, .amp = 0.25f, .attack = 0.005f,
                 .decay = 0.15f, .bell = 0.4f});
    return Master(s);
}

Samples Done() {
    Samples s;
    AddVoice(s, {.start = 0, .duration = 0.14f, .freqFrom = G5, .freqTo = G5, .amp = 0.8f, .attack = 0.004f,
                 .decay = 0.07f, .wave = Wave::Triangle});
    AddVoice(s, {.start = 0.1f, .duration = 0.26f, .freqFrom = C6, .freqTo = C6, .amp = 0.8f, .attack = 0.004f,
                 .decay = 0.1f, .wave = Wave::Triangle, .bell = 0.2f});
    return Master(s);
}

Samples Countdown() {
    Samples s;
    AddVoice(s, {.start = 0, .duration = 0.12f, .freqFrom = 1050, .freqTo = 980, .amp = 1.0f, .attack = 0.001f,
                 .decay = 0.025f});
    AddVoice(s, {.start = 0, .duration = 0.08f, .freqFrom = 525, .freqTo = 500, .amp = 0.5f, .attack = 0.001f,
                 .decay = 0.02f, .wave = Wave::Triangle});
    AddNoise(s, 0, 0.015f, 0.3f, 0.003f, 3000);
    return Master(s);
}

Samples Fill() {
    Samples s;
    // Little bells climbing the scale while the bar fills.
    const float notes[] = {C6, Note(17), E6, Note(20), G6, Note(24), Note(26), C7};
    for (int i = 0; i < 8; ++i)
        AddVoice(s, {.start = i * 0.085f, .duration = 0.18f, .freqFrom = notes[i], .freqTo = notes[i] * 1.01f,
                     .amp = 0.45f + i * 0.04f, .attack = 0.002f, .decay = 0.05f, .bell = 0.3f});
    return Master(s);
}

Samples FillDone() {
    Samples s;
    for (float f : {C6, E6, G6, C7})
        AddVoice(s, {.start = 0, .duration = 0.75f, .freqFrom = f, .freqTo = f, .amp = 0.5f, .attack = 0.004f,
                     .decay = 0.22f, .bell = 0.4f});
    AddNoise(s, 0, 0.06f, 0.12f, 0.015f, 5000, 0.004f);
    return Master(s);
}

Samples Lose() {
    Samples s;
    // A slide whistle sinking down, with a wobble at its end.
    AddVoice(s, {.start = 0, .duration = 0.9f, .freqFrom = 660, .freqTo = 200, .amp = 0.9f, .attack = 0.02f,
                 .decay = 0.6f, .wave = Wave::Triangle, .vibratoHz = 6, .vibratoDepth = 0.02f});
    AddVoice(s, {.start = 0, .duration = 0.9f, .freqFrom = 330, .freqTo = 100, .amp = 0.3f, .attack = 0.02f,
                 .decay = 0.5f, .vibratoHz = 6, .vibratoDepth = 0.02f});
    return Master(s);
}

Samples Ting() {
    Samples s;
    AddVoice(s, {.start = 0, .duration = 0.28f, .freqFrom = Note(27), .freqTo = Note(27), .amp = 0.8f,
                 .attack = 0.0015f, .decay = 0.07f, .bell = 0.5f});
    return Master(s);
}

Samples Finish() {
    Samples s;
    // A friendly two-tone horn: the timer is done.
    for (float f : {Note(0), Note(4), Note(7)})
        AddVoice(s, {.start = 0, .duration = 0.6f, .freqFrom = f, .freqTo = f * 0.98f, .amp = 0.5f, .attack = 0.01f,
                     .decay = 0.35f, .wave = Wave::SoftSquare, .vibratoHz = 7, .vibratoDepth = 0.006f});
    return Master(s);
}

Samples ButtonPress() {
    Samples s;
    AddVoice(s, {.start = 0, .duration = 0.07f, .freqFrom = 880, .freqTo = 620, .amp = 1.0f, .attack = 0.002f,
                 .decay = 0.018f, .release = 0.02f});
    AddVoice(s, {.start = 0, .duration = 0.05f, .freqFrom = 1760, .freqTo = 1500, .amp = 0.2f, .attack = 0.002f,
                 .decay = 0.01f, .release = 0.015f});
    AddNoise(s, 0, 0.008f, 0.2f, 0.002f, 4000);
    return Master(s);
}

Samples Success() {
    Samples s;
    AddVoice(s, {.start = 0, .duration = 0.16f, .freqFrom = E5 * 2, .freqTo = E5 * 2, .amp = 0.7f, .attack = 0.004f,
                 .decay = 0.08f, .bell = 0.25f});
    AddVoice(s, {.start = 0.09f, .duration = 0.36f, .freqFrom = A5 * 2, .freqTo = A5 * 2, .amp = 0.8f,
                 .attack = 0.004f, .decay = 0.14f, .bell = 0.3f, .release = 0.06f});
    return Master(s);
}

Samples Fail() {
    Samples s;
    AddVoice(s, {.start = 0, .duration = 0.16f, .freqFrom = Note(-2), .freqTo = Note(-2), .amp = 0.8f,
                 .attack = 0.006f, .decay = 0.1f, .wave = Wave::Triangle});
    AddVoice(s, {.start = 0.13f, .duration = 0.3f, .freqFrom = Note(-7), .freqTo = Note(-8), .amp = 0.8f,
                 .attack = 0.006f, .decay = 0.15f, .wave = Wave::Triangle, .release = 0.06f});
    return Master(s);
}

namespace {

float KeyHz(int key) { return 440.0f * std::pow(2.0f, (key - 69) / 12.0f); }

// How each part of the score sounds on the synthesiser, by its General MIDI family.
Voice InstrumentVoice(int program, float seconds, float hz, float loudness) {
    Voice v{.duration = seconds, .freqFrom = hz, .freqTo = hz, .amp = loudness};
    if (program >= 88 && program < 96) {  // pads: slow swell, long hold
        v.wave = Wave::SoftSquare;
        v.attack = std::min(0.6f, seconds * 0.3f);
        v.decay = 6;
        v.release = std::min(0.5f, seconds * 0.3f);
        v.amp *= 0.3f;
    } else if (program >= 32 && program < 40) {  // bass
        v.wave = Wave::SoftSquare;
        v.attack = 0.01f;
        v.decay = 1.2f;
        v.release = 0.08f;
    } else if (program >= 8 && program < 16) {  // vibraphone and bells
        v.attack = 0.004f;
        v.decay = 0.9f;
        v.release = 0.12f;
        v.bell = 0.2f;
        v.vibratoHz = 4.5f;
        v.vibratoDepth = 0.003f;
    } else {  // electric piano
        v.attack = 0.004f;
        v.decay = 0.5f;
        v.release = 0.1f;
        v.bell = 0.12f;
        v.amp *= 0.6f;
    }
    return v;
}

}  // namespace

Samples MusicLoop(const MusicScore& score, double fromBeat, double beats) {
    Samples s;
    Ensure(s, static_cast<float>(beats * score.SecondsPerBeat()));
    for (const MusicNote& note : score.notes) {
        if (note.beat < fromBeat || note.beat >= fromBeat + beats) continue;
        double length = std::min(note.beats, fromBeat + beats - note.beat);
        Voice v = InstrumentVoice(score.parts[note.part].program, static_cast<float>(length * score.SecondsPerBeat()),
                                  KeyHz(note.key), note.velocity / 127.0f);
        v.start = static_cast<float>((note.beat - fromBeat) * score.SecondsPerBeat());
        AddVoice(s, v);
    }
    s.resize(static_cast<size_t>(beats * score.SecondsPerBeat() * kSampleRate), 0.0f);
    Samples out = Master(s);
    for (float& v : out) v *= 0.85f;  // music sits under the cues
    return out;
}

Samples Make(AUDIO_NAME name) {
    switch (name) {
        case AUDIO_NAME::POP: return Pop();
        case AUDIO_NAME::CLEAR: return Clear();
        case AUDIO_NAME::FAILED: return Failed();
        case AUDIO_NAME::END: return End();
        case AUDIO_NAME::DONE: return Done();
        case AUDIO_NAME::COUNTDOWN: return Countdown();
        case AUDIO_NAME::FILL: return Fill();
        case AUDIO_NAME::FILLDONE: return FillDone();
        case AUDIO_NAME::LOSE: return Lose();
        case AUDIO_NAME::TING: return Ting();
        case AUDIO_NAME::FINISH: return Finish();
    }
    return {};
}

Stats Analyze(const Samples& samples) {
    Stats st;
    if (samples.empty()) return st;
    st.durationSeconds = static_cast<float>(samples.size()) / kSampleRate;
    double sum = 0;
    for (float v : samples) {
        float a = std::fabs(v);
        st.peak = std::max(st.peak, a);
        if (a >= 1.0f) ++st.clippedSamples;
        sum += static_cast<double>(v) * v;
    }
    st.rms = static_cast<float>(std::sqrt(sum / samples.size()));
    st.firstSample = std::fabs(samples.front());
    st.lastSample = std::fabs(samples.back());
    return st;
}

bool WriteWav(const std::string& path, const Samples& samples, int sampleRate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (float v : samples) {
        float c = std::clamp(v, -1.0f, 1.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return static_cast<bool>(f);
}

}  // namespace SoundSynth
