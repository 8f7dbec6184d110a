/*
 * Start reads the stored settings, binds the controls and then shows the stored values on them.
 * From there each change goes from a control to its Change method, into the save and on to the
 * sound controller. Writing to disk is left to FlushSettings, on a slider's release and when the
 * screen is disabled.
 */
#include "ui/SettingController.h"

#include <exception>

#include "engine/AppInfo.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/LinkOpener.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "persistence/SaveData.h"
#include "services/SoundController.h"
#include "ui/ToggleCustom.h"
#include "ui/UIManager.h"

void SettingController::Start() {
    // A failed read is only logged: settingData keeps its defaults, and the controls are still
    // bound and filled from it.
    try {
        settingData = SaveData::Instance()->GetSettingData();
    } catch (const std::exception& e) {
        Log::Error(std::string("The settings could not be read: ") + e.what());
    }
    Wire();
    // Setting a slider tells its listeners when the value differs from the slider's own, which
    // stores the same value again and re-applies it.
    if (slide_Music) slide_Music->SetValue(settingData.MusicVolume);
    if (slide_Sound) slide_Sound->SetValue(settingData.SoundVolume);
    // Init shows the state without notifying, so unlike the sliders this stores nothing again.
    if (tog_Vibration) tog_Vibration->Init(settingData.VibrationOnOff);
}

void SettingController::Wire() {
    if (btn_AboutUs) btn_AboutUs->onClick.Add([this] { OnClick_AboutUs(); });
    if (btn_Policy) btn_Policy->onClick.Add([this] { OnClick_Policy(); });
    if (btn_Rateus) btn_Rateus->onClick.Add([this] { OnClick_RateUs(); });
    if (btn_MoreGame) btn_MoreGame->onClick.Add([this] { OnClick_MoreGame(); });
    if (slide_Music) slide_Music->onValueChanged.Add([this](float v) { ChangeMusicVolume(v); });
    if (slide_Sound) slide_Sound->onValueChanged.Add([this](float v) { ChangeSoundVolume(v); });
    // A drag stores every movement without waiting for the disk; letting go puts it all there.
    for (Slider* slider : {slide_Music, slide_Sound})
        if (slider) slider->onRelease.Add([](float) { SaveData::Instance()->FlushSettings(); });
    if (tog_Vibration) tog_Vibration->onValueChanged.Add([this](bool on) { ChangeVibration(on); });
    if (m_SettingFadeOut) m_SettingFadeOut->onComplete.Add([this] { OnFadeOutComplete(); });
    if (btn_Exit)
        btn_Exit->onClick.Add([this] {
            // With a closing feedback, leaving waits for its onComplete, bound above; without one
            // the screen leaves at once, so the exit button works either way.
            if (m_SettingFadeOut) m_SettingFadeOut->Play();
            else OnFadeOutComplete();
        });
}

// Covers changes that no slider release has flushed, such as a press on the vibration toggle.
void SettingController::OnDisable() { SaveData::Instance()->FlushSettings(); }

void SettingController::OnFadeOutComplete() {
    UIManager::Instance()->ShowUI(UIID::Home);
    // Switching the object off also brings on OnDisable, which flushes the settings.
    gameObject()->SetActive(false);
}

void SettingController::ChangeMusicVolume(float p_Value) {
    // ApplySetting is handed no value, so the new volume has to be in the save before the call.
    // The effect volume and vibration follow the same order.
    SaveData::Instance()->SetMusicVolume(p_Value);
    SoundController::Instance()->ApplySetting();
}

void SettingController::ChangeSoundVolume(float p_Value) {
    SaveData::Instance()->SetSoundVolume(p_Value);
    SoundController::Instance()->ApplySetting();
}

void SettingController::ChangeVibration(bool p_Value) {
    SaveData::Instance()->SetVibrate(p_Value);
    SoundController::Instance()->ApplySetting();
}

// The link buttons use the copy read in Start, so a link changed in the save later is not picked
// up here.
void SettingController::OnClick_Policy() { LinkOpener::Open(settingData.PolicyLink); }
void SettingController::OnClick_AboutUs() { LinkOpener::Open(settingData.AboutUs); }
void SettingController::OnClick_RateUs() { LinkOpener::Open(RateAddress()); }
// The Android store's developer page, on every platform.
void SettingController::OnClick_MoreGame() { LinkOpener::Open(settingData.MoreGameLinkAndroid); }

std::string SettingController::RateAddress() const { return settingData.Rate + AppInfo::Identifier(); }
