// quillo-render-music: renders the composed MIDI piece through a General MIDI soundfont as a
// seamless loop and writes it as Ogg Vorbis (run by the build where FluidSynth, the encoder and a
// soundfont are there; the game plays its own synthesiser where the file is not).
#include <iostream>

#include "app/LoopRender.h"
#include "app/MidiEvents.h"
#include "app/OggWriter.h"

namespace {
// The encoder's quality scale (-0.1..1): about 120 kbit/s for this music.
constexpr float kQuality = 0.4f;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quillo-render-music PIECE.mid SOUNDFONT.sf2 OUTPUT.ogg\n";
        return 2;
    }
    MidiEvents piece;
    if (!piece.Read(argv[1])) {
        std::cerr << "quillo-render-music: " << argv[1] << " is not a MIDI file that can be read\n";
        return 1;
    }
    std::string failure;
    std::vector<float> loop = LoopRender::Render(piece, argv[2], failure);
    if (loop.empty()) {
        std::cerr << "quillo-render-music: " << failure << "\n";
        return 1;
    }
    if (!OggWriter::Write(argv[3], loop, LoopRender::kFrequency, kQuality)) {
        std::cerr << "quillo-render-music: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
