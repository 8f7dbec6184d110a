#pragma once
// A MIDI file played through a General MIDI soundfont on FluidSynth, feeding the sound device's
// music stream. The synthesiser holds only the instruments the piece plays (a whole General MIDI
// set is megabytes of instrument zones and samples, a piece uses a handful): the soundfont is cut
// to them as the piece starts, or, where it cannot be cut, its samples are read as they are
// played. It keeps only as many voices as the game's music ever sounds at once.
#include <cstdint>
#include <memory>
#include <string>

class MidiSynth {
public:
    // More than the game's piece ever sounds at once, reverb tails included.
    static constexpr int VOICES = 64;

    // A synthesiser for a device of that frequency; IsLoaded() says whether the soundfont is there
    // (it is read as the first piece starts).
    MidiSynth(const std::string& soundFont, int frequency, int voices = VOICES);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    bool IsLoaded() const;
    // Plays the file from its start, over and over when looping; false when it cannot be read.
    bool Start(const std::string& midiPath, bool loop);
    void Stop();
    bool IsPlaying() const;
    // 0 to 1, as a channel's volume.
    void SetVolume(float volume);
    // Adds the next frames (16-bit stereo, interleaved) onto what the buffer already holds.
    void MixInto(int16_t* stereo, int frames);
    // Voices sounding now, and the most sounding at once since the last Start.
    int VoicesSounding() const;
    int MostVoicesSounding() const;
    // True when the soundfont held is cut to the piece's instruments, not the whole of it.
    bool HoldsACutSoundFont() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_Parts;
};
