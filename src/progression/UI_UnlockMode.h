#pragma once
// The popup that announces a game mode opened by the level just won: the mode's picture and
// name, revealed by a fill; closing it opens the result screen.
#include <functional>
#include <map>
#include <string>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Painter.h"

class Button;
class FeedbackPlayer;
class Image;
class Text;

class UI_UnlockMode : public Component {
public:
    Image* m_ModeBG = nullptr;
    class Text* m_ModeName = nullptr;
    // The picture of a mode by its GameModes row id (1 to 4), made as the popup opens and let go
    // as it closes: the popup is seldom seen, and its picture need not be held all game long.
    std::function<SpritePtr(int)> m_ModeSprite;
    Button* m_ButtonClose = nullptr;
    FeedbackPlayer* m_FillFeelback = nullptr;
    Image* img_UnlockBG = nullptr;
    Image* img_GameBG = nullptr;
    std::map<int, std::string> modeNames;  // GameModes row id -> the name shown

    // Set up by the scene: how a screen is shown, and the sound cues.
    std::function<void(UIID)> m_ShowUI;
    std::function<void(AUDIO_NAME)> m_PlaySound;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowMode(int unlockMode);
};
