#pragma once
// The mode carousel of the home screen: four cards (Freeplay, Level, Challenge, Memory, in the
// order of the GameModes rows) on one two-sided card that flips to the next or previous one, page
// markers under it, swipes and arrow buttons that wrap around at both ends, locks read from the
// save, and the play button. Play on a locked mode gets the failure cue and a warning that names
// the level that opens it; play on an open mode starts a game of it.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "persistence/GameModeEntity.h"
#include "progression/SwipeItem.h"

class Button;
class Card;
class FeedbackPlayer;
class SizeChangeStep;
class SwipeDetector;
class Text;

class UI_Scroller : public Component {
public:
    // Raised with the cue to play (FAILED when a locked mode is chosen); the scene wires it to the
    // game's sound cues.
    Event<AUDIO_NAME> evt_PlayCue;
    std::vector<SwipeItem> lst_Items;
    SwipeDetector* m_SwipeListener = nullptr;
    FeedbackPlayer* m_SwipeFeelback = nullptr;
    FeedbackPlayer* m_NodeFeelback = nullptr;
    Card* m_TwoSidedUI = nullptr;
    Button* btn_Play = nullptr;
    Button* btn_Left = nullptr;
    Button* btn_Right = nullptr;
    GameObject* m_Warning = nullptr;
    class Text* m_WarningText = nullptr;
    FeedbackPlayer* m_WarningFeelback = nullptr;
    GameMode CurMode = GameMode::Freeplay;
    std::vector<GameModeEntity> gameModes;
    int curIndex = 0;
    bool canSwipe = true;
    SizeChangeStep* upNode = nullptr;
    SizeChangeStep* downNode = nullptr;

    void Awake() override;
    void OnEnable() override;

    void OnSwipe(const std::string& swipe);
    void OnSwipeLeft_OnClick();
    void OnSwipeRight_OnClick();
    void UpdateItemChoose(int value = 1);
    void PreSwap();
    void OnSwipeComplete();
    bool CurrentModeIsLocked();
    void OnStartGame();

private:
    GameObject* CardObject(int index) const;
    Transform* Marker(int index) const;
    void ReadLocks();
    // The play button takes no touch at all while a move animates (it is still drawn).
    void SetPlayReacts(bool reacts);
};
