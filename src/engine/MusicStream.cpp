/*
 * Decodes an Ogg Vorbis file into stereo float frames at the device's rate, a piece at a time as
 * Read asks for them. Open checks the file and sets up a converter only where the rates differ.
 * Read then either decodes straight into the caller's buffer or draws from the converter and feeds
 * it when it runs dry. Decode handles looping and marks the end. In an Emscripten build Open
 * always fails with a reason.
 */
#include "engine/MusicStream.h"

#include "engine/VorbisCalls.h"

#ifdef __EMSCRIPTEN__
struct MusicStream::Parts {};

std::unique_ptr<MusicStream> MusicStream::Open(const std::string&, int, bool, std::string& failure) {
    failure = VorbisCalls::Failure();
    return nullptr;
}
MusicStream::MusicStream(std::unique_ptr<Parts> parts) : m_Parts(std::move(parts)) {}
MusicStream::~MusicStream() = default;
int MusicStream::Read(float*, int) { return 0; }
bool MusicStream::Ended() const { return true; }
#else
#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {
// Decoded at most this many frames at a time: the decoder's own buffer holds no more.
constexpr int kBlockFrames = 1024;
}  // namespace

struct MusicStream::Parts {
    const VorbisCalls* calls = nullptr;
    OggVorbis_File file{};
    bool fileOpen = false;
    int channels = 0;
    bool loop = false;
    bool ended = false;
    bool readSinceStart = false;   // a looping file that yields nothing must not spin
    SDL_AudioStream* resampled = nullptr;  // only where the file's rate is not the device's
    std::vector<float> block;

    // Open's early returns rely on this to release whatever was set up so far.
    ~Parts() {
        if (resampled) SDL_FreeAudioStream(resampled);
        if (fileOpen) calls->ov_clear(&file);
    }

    // Decodes the next frames into `stereo`; 0 once the piece is over (after its last loop).
    int Decode(float* stereo, int frames) {
        while (!ended) {
            float** pcm = nullptr;
            int section = 0;
            // May return fewer frames than asked for, so Read calls Decode in a loop.
            long got = calls->ov_read_float(&file, &pcm, std::min(frames, kBlockFrames), &section);
            if (got == OV_HOLE) continue;  // a damaged page: the decoder goes on after it
            if (got > 0) {
                readSinceStart = true;
                const float* left = pcm[0];
                // A mono file plays the same channel on both sides, and channels past the second
                // are not used.
                const float* right = pcm[channels > 1 ? 1 : 0];
                for (long i = 0; i < got; ++i) {
                    stereo[2 * i] = left[i];
                    stereo[2 * i + 1] = right[i];
                }
                return static_cast<int>(got);
            }
            // Zero means the end of the file. The piece ends here on a read error, when not
            // looping, when the last pass gave no frames, or when the rewind fails.
            if (got < 0 || !loop || !readSinceStart || calls->ov_pcm_seek(&file, 0) != 0) {
                ended = true;
                break;
            }
            // Cleared after each rewind, so every pass must yield at least one frame before
            // another rewind is tried.
            readSinceStart = false;
        }
        return 0;
    }
};

MusicStream::MusicStream(std::unique_ptr<Parts> parts) : m_Parts(std::move(parts)) {}
MusicStream::~MusicStream() = default;

std::unique_ptr<MusicStream> MusicStream::Open(const std::string& path, int frequency, bool loop, std::string& failure) {
    auto parts = std::make_unique<Parts>();
    parts->calls = VorbisCalls::Get();
    if (!parts->calls) {
        failure = VorbisCalls::Failure();
        return nullptr;
    }
    if (parts->calls->ov_fopen(path.c_str(), &parts->file) != 0) {
        failure = path + " is not an Ogg Vorbis file that can be read";
        return nullptr;
    }
    // Set only after a successful open, since ov_clear must not run on a file that ov_fopen
    // refused.
    parts->fileOpen = true;
    vorbis_info* info = parts->calls->ov_info(&parts->file, -1);
    if (!info || info->channels < 1 || info->rate <= 0) {
        failure = path + " holds no sound";
        return nullptr;
    }
    parts->channels = info->channels;
    parts->loop = loop;
    if (info->rate != frequency) {
        // Both sides are two-channel because Decode has already made the sound stereo, so only the
        // rate changes.
        parts->resampled = SDL_NewAudioStream(AUDIO_F32SYS, 2, static_cast<int>(info->rate), AUDIO_F32SYS, 2, frequency);
        if (!parts->resampled) {
            failure = std::string("The music cannot be played at the device's rate: ") + SDL_GetError();
            return nullptr;
        }
        parts->block.resize(2 * kBlockFrames);
    }
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(parts)));
}

// Returns the frames written. Fewer than asked for means the piece is over or the converter
// failed, and the rest of the buffer is left untouched.
int MusicStream::Read(float* stereo, int frames) {
    Parts& p = *m_Parts;
    int done = 0;
    if (!p.resampled) {
        while (done < frames) {
            int got = p.Decode(stereo + 2 * done, frames - done);
            if (got == 0) break;
            done += got;
        }
        return done;
    }
    // The converter counts in bytes: a stereo float frame is 8, so 512 frames are 4096 bytes.
    const int bytesPerFrame = 2 * static_cast<int>(sizeof(float));
    while (done < frames) {
        int got = SDL_AudioStreamGet(p.resampled, stereo + 2 * done, (frames - done) * bytesPerFrame);
        if (got > 0) {
            done += got / bytesPerFrame;
            continue;
        }
        // Checked only after the converter gave nothing, so sound still held there is played out
        // after decoding has ended.
        if (got < 0 || p.ended) break;
        // Zero also means ended is now set. The flush then releases the converter's last frames,
        // the next pass collects them, and the loop stops once it is empty.
        int decoded = p.Decode(p.block.data(), kBlockFrames);
        if (decoded > 0)
            SDL_AudioStreamPut(p.resampled, p.block.data(), decoded * bytesPerFrame);
        else
            SDL_AudioStreamFlush(p.resampled);
    }
    return done;
}

bool MusicStream::Ended() const {
    const Parts& p = *m_Parts;
    // Decoding finishes before the converter is drained, so with one in use both must be done.
    return p.ended && (!p.resampled || SDL_AudioStreamAvailable(p.resampled) == 0);
}
#endif
