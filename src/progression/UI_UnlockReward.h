#pragma once
// The fragment popup after a won level: the reward skin under a lock cover that shrinks by one
// fragment's share while the percentage counts up; the last fragment makes the skin owned. Its
// claim control leads on to the mode-unlocked popup or the result screen.
#include <functional>

#include "core/Enums.h"
#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Painter.h"

class Button;
class FeedbackPlayer;
class Image;
class PlaySession;
class Text;

class UI_UnlockReward : public Component {
public:
    static constexpr float FILL_DELAY = 1.25f;    // the cover stands still this long...
    static constexpr float FILL_DURATION = 0.5f;  // ...then shrinks by one fragment's share

    Image* img_Skin = nullptr;  // its shadow is the glow switched on once the skin is complete
    Image* img_Lock = nullptr;  // vertical scale = share of fragments still missing
    class Text* txt_Percent = nullptr;
    Button* btn_Claim = nullptr;
    class Text* txt_ClaimLabel = nullptr;  // the claim control's label
    Button* btn_Exit = nullptr;
    Image* img_UnlockBG = nullptr;
    Image* img_GameBG = nullptr;
    FeedbackPlayer* fb_CollectAllFragment = nullptr;
    FeedbackPlayer* fb_InitReward = nullptr;
    FeedbackPlayer* fb_EffectGlow = nullptr;

    // Set up by the scene: the game controller, how a screen is shown, and the sound cues.
    PlaySession* m_Game = nullptr;
    std::function<void(UIID)> m_ShowUI;
    std::function<void(AUDIO_NAME)> m_PlaySound;

    void SetInfo(SpritePtr skinImage, SkinName skinName);
    void OnUnlock_Complete(const Skin& skin, int curFragment = 1);
    void ShowResultPopup();
    void Init();

    // The share still covered after n of need fragments, as the popup computes it.
    static float CoverShare(int need, int n);
    // "25%" for a fill value of 0.75 (halves go to the even neighbour).
    static std::string PercentText(float fillValue);

    void Awake() override;
    void OnEnable() override;

private:
    void Play(AUDIO_NAME cue);
    void SizeSkinPicture();

    Skin m_Skin;            // as read before the new fragment was stored
    float m_FillValue = 1;  // the cover share the percentage counts from
};
