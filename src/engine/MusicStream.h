#pragma once
// A piece of music decoded from an Ogg Vorbis file in small blocks as it plays, at the sound
// device's rate. A looping piece comes round to its first sample straight after its last, so a
// piece made to loop plays on without a seam.
#include <memory>
#include <string>

class MusicStream {
public:
    // Null when the file cannot be read or no decoder is there, `failure` saying why.
    static std::unique_ptr<MusicStream> Open(const std::string& path, int frequency, bool loop, std::string& failure);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Writes up to `frames` interleaved stereo frames (-1..1, louder parts may go beyond); fewer
    // only once a piece that does not loop has ended.
    int Read(float* stereo, int frames);
    bool Ended() const;

private:
    struct Parts;
    explicit MusicStream(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> m_Parts;
};
