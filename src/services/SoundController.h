#pragma once
// The game's music and interface sounds, for the whole run: the background music on one source,
// the button, success and fail sounds on another, the stored volumes applied to both, and a short
// rumble when vibration is on. The volumes apply once the save can be read; until then the
// sources keep the volumes the scene gave them and vibration stays off. Sources and clips a scene
// did not give it are made on first use: the interface sounds synthesised, the music the
// composed piece as rendered at build time, or its synthesised loop where that cannot play.
#include <memory>

#include "core/Singleton.h"
#include "engine/AudioClip.h"
#include "engine/Routine.h"
#include "persistence/GeneralSettingEntity.h"

class AudioSource;

class SoundController : public AppSingleton<SoundController> {
public:
    AudioSource* AudioSource_BGM = nullptr;
    AudioSource* AudioSource_EffectSound = nullptr;
    AudioClipPtr buttonPress;
    AudioClipPtr BGM;
    AudioClipPtr success;
    AudioClipPtr fail;
    bool isVibrationOn = false;
    GeneralSettingEntity settingData;

    // Re-reads the settings and applies them once the save is there.
    void ApplySetting();
    void PlayLobbyBGM();
    void PlayEffectSound(const AudioClipPtr& clip);
    void PlayButtonPressSound();
    void PlaySuccessSound();
    void PlayFailSound();
    void Vibrate();

    void Start() override;
    void Update() override;
    // Starts synthesising the interface sounds on a worker thread and returns at once, so the
    // controller finds them made when it first plays one (home starts it once it has been shown).
    static void SynthesiseAhead();
    static bool SynthesisStarted();

protected:
    void OnSingletonAwake() override;

private:
    Routine C_ApplySetting();
    void MakeMissingParts();
    void TakeInterfaceSounds();

    bool m_MusicChosenWithoutDevice = false;  // the device was not open yet when BGM was made
};
