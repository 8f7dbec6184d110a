/*
 * Adds up the playing channels and the music stream in 32-bit sums, then clamps those to 16-bit
 * stereo. Play and PlayMusic set up what sounds, and Mix pulls each block of frames from it
 * through MixMusic and MixChannel. Both of these clear a playing flag when a source runs out, but
 * the sound or stream stays owned here until it is replaced or stopped.
 */
#include "engine/SoundMix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Out-of-range volumes are clamped first; 0.5 gives 64, and anything under 1/256 rounds to
// silence.
int SoundMix::Steps(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * FULL_VOLUME)); }

SoundMix::Channel* SoundMix::Find(int channel) {
    return channel >= 0 && channel < static_cast<int>(m_Channels.size()) ? &m_Channels[static_cast<size_t>(channel)] : nullptr;
}

void SoundMix::Play(int channel, std::shared_ptr<const ClipSound> sound, bool loop, float volume) {
    if (channel < 0 || !sound) return;
    if (channel >= static_cast<int>(m_Channels.size())) m_Channels.resize(static_cast<size_t>(channel) + 8);
    Channel& c = m_Channels[static_cast<size_t>(channel)];
    c.sound = std::move(sound);
    c.reader.emplace(c.sound->points);
    c.loop = loop;
    // An empty looping sound would keep MixChannel restarting forever without filling a frame, so
    // it never counts as playing.
    c.playing = !c.sound->points.empty();
    c.volume = Steps(volume);
}

void SoundMix::Stop(int channel) {
    if (Channel* c = Find(channel)) {
        c->playing = false;
        c->reader.reset();
        c->sound.reset();
    }
}

bool SoundMix::IsPlaying(int channel) const {
    return channel >= 0 && channel < static_cast<int>(m_Channels.size()) && m_Channels[static_cast<size_t>(channel)].playing;
}

void SoundMix::SetVolume(int channel, float volume) {
    if (Channel* c = Find(channel)) c->volume = Steps(volume);
}

std::unique_ptr<MusicStream> SoundMix::PlayMusic(std::unique_ptr<MusicStream> stream, float volume) {
    // After the swap `stream` holds the old music, or null if there was none; passing null in ends
    // the music.
    std::swap(stream, m_Music);
    m_MusicPlaying = m_Music != nullptr;
    m_MusicVolume = Steps(volume);
    return stream;
}

std::unique_ptr<MusicStream> SoundMix::StopMusic() {
    m_MusicPlaying = false;
    return std::move(m_Music);
}

bool SoundMix::IsMusicPlaying() const { return m_MusicPlaying; }

void SoundMix::SetMusicVolume(float volume) { m_MusicVolume = Steps(volume); }

void SoundMix::MixChannel(Channel& c, int frames) {
    PackedPoints::Reader& reader = *c.reader;
    int32_t* sum = m_Sum.data();
    int16_t points[256];
    for (int i = 0; i < frames;) {
        if (reader.AtEnd()) {
            if (!c.loop) {
                c.playing = false;  // the sound is let go of by the game's thread, never here
                return;
            }
            reader.Restart();
        }
        const size_t got = reader.Read(points, std::min<size_t>(std::size(points), static_cast<size_t>(frames - i)));
        for (size_t j = 0; j < got; ++j, ++i) {
            int32_t point = points[j] * c.volume / FULL_VOLUME;
            sum[2 * i] += point;
            sum[2 * i + 1] += point;
        }
    }
    // A sound ending exactly with the block stops now, not at the next Mix, so IsPlaying is right
    // at once.
    if (!c.loop && reader.AtEnd()) c.playing = false;
}

void SoundMix::MixMusic(int frames) {
    if (m_MusicFrames.size() < static_cast<size_t>(2 * frames)) m_MusicFrames.resize(static_cast<size_t>(2 * frames));
    int got = m_Music->Read(m_MusicFrames.data(), frames);
    // A short read alone leaves silence for the missing frames; only an ended stream stops the
    // music.
    if (got < frames && m_Music->Ended()) m_MusicPlaying = false;
    const float scale = 32767.0f * static_cast<float>(m_MusicVolume) / FULL_VOLUME;
    for (int i = 0; i < 2 * got; ++i) m_Sum[static_cast<size_t>(i)] += static_cast<int32_t>(std::lrint(m_MusicFrames[static_cast<size_t>(i)] * scale));
}

void SoundMix::Mix(int16_t* stereo, int frames) {
    if (frames <= 0) return;
    m_Sum.assign(static_cast<size_t>(2 * frames), 0);
    if (m_MusicPlaying) MixMusic(frames);
    for (Channel& c : m_Channels)
        if (c.playing) MixChannel(c, frames);
    // Clamping waits for the full sum, so 30000 + 10000 - 15000 comes out as 25000, not cut short
    // on the way.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = static_cast<int16_t>(std::clamp<int32_t>(m_Sum[static_cast<size_t>(i)], -32768, 32767));
}
