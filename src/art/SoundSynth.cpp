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

// One note: a waveform gliding from one pitch to another under an attack/decay envelope.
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
};

float WaveAt(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Triangle: {
            float p = std::fmod(phase / kTwoPi, 1.0f);
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        }
        case Wave::SoftSquare:  // the first three odd harmonics: buzzy but round
            return std::sin(phase) + std::sin(3 * phase) / 3.0f + std::sin(5 * phase) / 8.0f;
    }
    return 0;
}

void Ensure(Samples& out, float endSeconds) {
    size_t need = static_cast<size_t>(std::ceil(endSeconds * kSampleRate));
    if (out.size() < need) out.resize(need, 0.0f);
}

void AddVoice(Samples& out, const Voice& v) {
    Ensure(out, v.start + v.duration);
    int first = static_cast<int>(v.start * kSampleRate);
    int count = static_cast<int>(v.duration * kSampleRate);
    float phase = 0, bellPhase = 0;
    float ratio = v.freqTo / v.freqFrom;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float u = static_cast<float>(i) / static_cast<float>(count);
        float freq = v.freqFrom * std::pow(ratio, u);
        if (v.vibratoHz > 0) freq *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
        phase += kTwoPi * freq / kSampleRate;
        bellPhase += kTwoPi * freq * 2.76f / kSampleRate;
        float env = t < v.attack ? t / v.attack : std::exp(-(t - v.attack) / v.decay);
        float tail = std::min(1.0f, (count - i) / (0.004f * kSampleRate));  // no click at the note's end
        float s = WaveAt(v.wave, phase) + v.bell * std::sin(bellPhase) * std::exp(-t / (v.decay * 0.4f));
        out[first + i] += v.amp * env * tail * s;
    }
}

// A short burst of soft (low-passed) noise: the tap of a finger, the click of a tick.
void AddNoise(Samples& out, float start, float duration, float amp, float decay, float smoothing) {
    Ensure(out, start + duration);
    int first = static_cast<int>(start * kSampleRate);
    int count = static_cast<int>(duration * kSampleRate);
    uint32_t seed = 0x9E3779B9u;
    float low = 0;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float white = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        low += (white - low) * smoothing;
        float t = static_cast<float>(i) / kSampleRate;
        out[first + i] += amp * std::exp(-t / decay) * low;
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
    AddNoise(s, 0, 0.02f, 0.35f, 0.004f, 0.5f);
    return Master(s);
}

Samples ButtonPress() {
    Samples s;
    // A rounded wooden tock: short enough to sit under any cue that the press starts.
    AddVoice(s, {.start = 0, .duration = 0.06f, .freqFrom = 980, .freqTo = 620, .amp = 0.55f, .attack = 0.001f,
                 .decay = 0.02f});
    AddNoise(s, 0, 0.012f, 0.18f, 0.002f, 0.4f);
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
    AddNoise(s, 0, 0.015f, 0.3f, 0.003f, 0.35f);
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
    AddNoise(s, 0, 0.05f, 0.12f, 0.015f, 0.9f);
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
