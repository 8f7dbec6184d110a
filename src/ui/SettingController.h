#pragma once
// The settings screen: music and effect volumes, vibration, and four outside links (privacy,
// about, rating this app in the store, the maker's other games). Every change is written to the
// save at once and re-applied by the sound controller. The exit button plays the closing
// feedback and only then returns to the home screen. The same controls sit on the settings
// panel of the pause screen, which has no exit button of its own (its close leads back to the
// pause screen).
#include "engine/Component.h"
#include "persistence/GeneralSettingEntity.h"

class Button;
class FeedbackPlayer;
class Slider;
class ToggleCustom;

class SettingController : public Component {
public:
    Slider* slide_Music = nullptr;
    Slider* slide_Sound = nullptr;
    ToggleCustom* tog_Vibration = nullptr;
    Button* btn_AboutUs = nullptr;
    Button* btn_Policy = nullptr;
    Button* btn_Rateus = nullptr;
    Button* btn_MoreGame = nullptr;
    Button* btn_Exit = nullptr;
    FeedbackPlayer* m_SettingFadeOut = nullptr;
    GeneralSettingEntity settingData;

    void Start() override;
    void OnDisable() override;  // the settings closing: what was set goes to disk

    void ChangeMusicVolume(float p_Value);
    void ChangeSoundVolume(float p_Value);
    void ChangeVibration(bool p_Value);
    void OnClick_Policy();
    void OnClick_AboutUs();
    void OnClick_RateUs();
    void OnClick_MoreGame();

    // The store page the rate button opens: the details-page prefix with this app's
    // identifier straight after it.
    std::string RateAddress() const;

private:
    void Wire();
    void OnFadeOutComplete();
};
