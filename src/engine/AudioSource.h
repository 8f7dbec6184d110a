#pragma once
// Plays clips on its own mixer channel: starting a clip replaces whatever the source was playing.
// Without a sound device it behaves the same (isPlaying follows the clip's length) and still
// records what it played.
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    // Sets the volume and applies it to what plays now, not only from the next frame.
    void SetVolumeNow(float value);
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

    // Names of the clips this source started, oldest first.
    const std::vector<std::string>& PlayedClips() const { return m_Played; }
    void ClearPlayedClips() { m_Played.clear(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Start(const std::shared_ptr<AudioClip>& what, bool looping, float scale);
    float EffectiveVolume() const;
    bool IsStreaming() const;
    double Now() const;

    int m_Channel = -1;
    std::shared_ptr<AudioClip> m_Current;  // kept alive while it plays: freeing it would cut the sound
    std::vector<std::string> m_Played;
    bool m_Playing = false;
    bool m_Looping = false;
    double m_StartedAt = 0;
    float m_Length = 0;
    float m_Scale = 1;
    float m_AppliedVolume = -1;
};
