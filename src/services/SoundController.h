#pragma once
// The interface sounds of the whole run: the button press, success and failure cues on an effect
// source, and the music on its own source. Made on first use when no scene places one; it then
// makes its own sources and synthesises its clips.
#include <memory>

#include "core/Singleton.h"

class AudioClip;
class AudioSource;

class SoundController : public AppSingleton<SoundController> {
public:
    AudioSource* AudioSource_BGM = nullptr;
    AudioSource* AudioSource_EffectSound = nullptr;
    std::shared_ptr<AudioClip> buttonPress;
    std::shared_ptr<AudioClip> BGM;
    std::shared_ptr<AudioClip> success;
    std::shared_ptr<AudioClip> fail;
    bool isVibrationOn = false;

    void PlayButtonPressSound();
    void PlaySuccessSound();
    void PlayFailSound();

protected:
    void OnSingletonAwake() override;

private:
    void PlayEffect(const std::shared_ptr<AudioClip>& clip);
};
