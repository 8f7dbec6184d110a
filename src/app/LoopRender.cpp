/*
 * Renders a MIDI piece through FluidSynth into interleaved stereo samples that can be repeated
 * without a break. Render places the events of three passes on one timeline, then alternates
 * between rendering up to an event's frame and sending that event. The second pass becomes the
 * loop, so notes still ringing from the first are heard in its start. A failure returns an empty
 * vector and puts the reason in the failure text.
 */
#include "app/LoopRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace {
struct Timed {
    long frame = 0;
    MidiEvent event;
};

void Send(fluid_synth_t* synth, const MidiEvent& e) {
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
        case 0x80: fluid_synth_noteoff(synth, channel, e.first); break;
        // In MIDI a note-on with velocity 0 means note-off.
        case 0x90:
            if (e.second == 0)
                fluid_synth_noteoff(synth, channel, e.first);
            else
                fluid_synth_noteon(synth, channel, e.first, e.second);
            break;
        case 0xB0: fluid_synth_cc(synth, channel, e.first, e.second); break;
        case 0xC0: fluid_synth_program_change(synth, channel, e.first); break;
        case 0xD0: fluid_synth_channel_pressure(synth, channel, e.first); break;
        // The bend is 14 bits with the low seven first: bytes 0 and 64 give 8192, the centre.
        case 0xE0: fluid_synth_pitch_bend(synth, channel, e.first | (e.second << 7)); break;
        default: break;
    }
}

struct Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        // The synth goes before the settings it was created from. The destructor also covers the
        // early returns of Render.
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};
}  // namespace

std::vector<float> LoopRender::Render(const MidiEvents& piece, const std::string& soundFont, std::string& failure) {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    Synth s;
    if (!s.settings) {
        failure = "FluidSynth has no settings";
        return {};
    }
    // These settings must be in place before new_fluid_synth, which reads them as it creates the
    // synth.
    fluid_settings_setnum(s.settings, "synth.sample-rate", kFrequency);
    fluid_settings_setint(s.settings, "synth.polyphony", kVoices);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth || fluid_synth_sfload(s.synth, soundFont.c_str(), 1) < 0) {
        failure = "cannot load the soundfont " + soundFont;
        return {};
    }
    fluid_synth_set_gain(s.synth, kGain);

    const long length = std::lround(piece.lengthSeconds * kFrequency);
    if (length <= 0) {
        failure = "the piece is empty";
        return {};
    }
    // The synthesiser starts notes on its own blocks of 64 frames, so a second time through the
    // piece is not to the sample the first: the loop's start is faded over from the third time
    // through (what follows its end when played on) to the second (the rest of the loop).
    const long fade = std::min<long>(length, kFrequency / 10);
    // With a length of 1000 frames, an event at frame 10 is listed at 10, 1010 and 2010.
    std::vector<Timed> timed;
    for (long pass = 0; pass < 3; ++pass)
        for (const MidiEvent& e : piece.events) timed.push_back({std::lround(e.seconds * kFrequency) + pass * length, e});
    // Being stable, the sort keeps events of the same frame in the piece's order, such as a
    // program change before its note.
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.frame < b.frame; });

    const long total = 2 * length + fade;
    std::vector<float> rendered(static_cast<size_t>(2 * total));
    long done = 0;
    auto renderTo = [&](long frame) {
        frame = std::min(frame, total);
        while (done < frame) {
            int count = static_cast<int>(std::min<long>(frame - done, 4096));
            float* at = rendered.data() + 2 * done;
            // Left goes to the even floats and right to the odd ones, both with a step of 2.
            fluid_synth_write_float(s.synth, count, at, 0, 2, at, 1, 2);
            done += count;
        }
    };
    for (const Timed& t : timed) {
        if (t.frame >= total) break;
        renderTo(t.frame);
        Send(s.synth, t.event);
    }
    renderTo(total);
    // At two floats a frame, this is the second pass: for 1000 frames, floats 2000 up to 4000.
    std::vector<float> loop(rendered.begin() + 2 * length, rendered.begin() + 4 * length);
    for (long i = 0; i < fade; ++i) {
        // The weight rises from 0 through 0.5 halfway towards 1. The loop's first frame is thus
        // wholly the third pass's, which was rendered straight after the loop's last frame.
        const float second = 0.5f - 0.5f * static_cast<float>(std::cos(M_PI * static_cast<double>(i) / static_cast<double>(fade)));
        for (long side = 0; side < 2; ++side) {
            float& at = loop[static_cast<size_t>(2 * i + side)];
            at = second * at + (1 - second) * rendered[static_cast<size_t>(2 * (2 * length + i) + side)];
        }
    }
    return loop;
}
