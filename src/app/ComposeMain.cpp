// quillo-compose: writes the game's background music as a MIDI file (run by the build).
#include <iostream>

#include "art/MidiFile.h"
#include "art/MusicComposer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quillo-compose OUTPUT.mid\n";
        return 2;
    }
    if (!MidiFile::Write(argv[1], MusicComposer::Compose())) {
        std::cerr << "quillo-compose: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
