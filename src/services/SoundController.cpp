#include "services/SoundController.h"

#include "art/SoundSynth.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"

void SoundController::OnSingletonAwake() {
    if (!AudioSource_EffectSound) AudioSource_EffectSound = gameObject()->CreateChild("EffectSound")->AddComponent<AudioSource>();
    if (!AudioSource_BGM) AudioSource_BGM = gameObject()->CreateChild("BGM")->AddComponent<AudioSource>();
    if (!buttonPress) buttonPress = AudioClip::Create("BUTTON", SoundSynth::ButtonPress());
    if (!success) success = AudioClip::Create("SUCCESS", SoundSynth::Clear());
    if (!fail) fail = AudioClip::Create("FAIL", SoundSynth::Failed());
}

void SoundController::PlayButtonPressSound() { PlayEffect(buttonPress); }
void SoundController::PlaySuccessSound() { PlayEffect(success); }
void SoundController::PlayFailSound() { PlayEffect(fail); }

void SoundController::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource_EffectSound && clip) AudioSource_EffectSound->PlayOneShot(clip);
}
