/*
 * Starts clips and passes streams to the mixer's music and other clips to a channel of the
 * source's own. The channel is taken at the first start and kept until the source is destroyed.
 * Start also notes the time, length and volume, which isPlaying uses when there is no device and
 * Update uses to send on volume changes.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioMixer.h"
#include "engine/World.h"

// OnDestroy sets the channel to -1, so this releases only one that is still held.
AudioSource::~AudioSource() {
    if (m_Channel >= 0) AudioMixer::ReleaseChannel(m_Channel);
}

double AudioSource::Now() const {
    World* world = World::CurrentOrNull();
    return world ? world->realtime : 0;  // sound plays on through a paused game
}

// A volume of 0.8 with a one-shot scale of 0.5 gives 0.4; a volume of 1.5 counts as 1.
float AudioSource::EffectiveVolume() const { return mute ? 0 : std::clamp(volume, 0.0f, 1.0f) * m_Scale; }

// `what` must not be null; both callers check it first.
void AudioSource::Start(const std::shared_ptr<AudioClip>& what, bool looping, float scale) {
    if (m_Channel < 0) m_Channel = AudioMixer::AcquireChannel();
    m_Current = what;
    // The list keeps the latest names only, in room taken once: a long session neither grows it
    // nor reallocates it.
    constexpr size_t kKept = 256;
    if (m_Played.capacity() < kKept) m_Played.reserve(kKept);
    if (m_Played.size() >= kKept) m_Played.erase(m_Played.begin(), m_Played.begin() + kKept / 4);
    m_Played.push_back(what->name);
    m_Playing = true;
    m_Looping = looping;
    m_StartedAt = Now();
    m_Length = what->length();
    m_Scale = std::clamp(scale, 0.0f, 1.0f);
    m_AppliedVolume = EffectiveVolume();
    if (what->IsStream())
        AudioMixer::PlayMusic(*what, looping, m_AppliedVolume);
    else
        AudioMixer::Play(m_Channel, *what, looping, m_AppliedVolume);
}

bool AudioSource::IsStreaming() const { return m_Current && m_Current->IsStream(); }

void AudioSource::Play() {
    if (clip) Start(clip, loop, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot) Start(oneShot, false, volumeScale);
}

void AudioSource::Stop() {
    m_Playing = false;
    if (IsStreaming()) AudioMixer::StopMusic();
    if (m_Channel >= 0) AudioMixer::Stop(m_Channel);
    // Cleared last, because IsStreaming looks at the current clip to decide whether the music has
    // to stop.
    m_Current.reset();
}

bool AudioSource::isPlaying() const {
    if (!m_Playing) return false;
    if (AudioMixer::IsOpen()) return IsStreaming() ? AudioMixer::IsMusicPlaying() : AudioMixer::IsPlaying(m_Channel);
    // With no device the clock decides: a 2-second clip started at 10 counts as playing until 12,
    // and a looping one until Stop.
    return m_Looping || Now() - m_StartedAt < m_Length;
}

void AudioSource::SetVolumeNow(float value) {
    volume = value;
    Update();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Volume and mute are plain fields (the settings screen drags them): keep the channel in step.
    float v = EffectiveVolume();
    // Unchanged fields give exactly the same float, so the device is locked only for a real
    // change.
    if (m_Playing && v != m_AppliedVolume) {
        m_AppliedVolume = v;
        if (IsStreaming())
            AudioMixer::SetMusicVolume(v);
        else
            AudioMixer::SetVolume(m_Channel, v);
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (m_Channel >= 0) AudioMixer::ReleaseChannel(m_Channel);
    // Keeps the destructor from releasing the number again, when another source may already hold
    // it.
    m_Channel = -1;
}
