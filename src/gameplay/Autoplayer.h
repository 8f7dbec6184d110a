#pragma once
// Plays the board by itself like a quick human: it waits a short, uneven moment, then touches a
// lit bubble (in Memory mode the one expected next) through the real touch path, and now and
// then slips onto an unlit one. It leaves alone bubbles hidden under the display. When a Level
// game is over it goes on through the screens that follow as a player would: it claims on the
// popups and the result screen, then plays the next level after a win and the same one again
// after a loss, or goes home first when an errand waits there (see HomeErrands). Used by soak
// runs, benchmarks, screenshots and the crash drill.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "gameplay/AutoFinger.h"

class BubbleController;
class Button;
class GameManager;
class GridManager;
class World;

// Errands a player runs on the home screen between games (the shop, the wheel, the calendar),
// told by the code that owns those screens: while `waiting` says one waits, a finished level
// goes home instead of on to the next.
struct HomeErrands {
    explicit HomeErrands(World&) {}
    std::function<bool()> waiting;
};

class Autoplayer : public Component {
public:
    GridManager* m_GridManager = nullptr;
    float p_MinDelay = 0.15f;       // seconds between two touches, at the quickest
    float p_MaxDelay = 0.45f;       // ... and at the slowest
    float p_MistakeChance = 0.03f;  // chance that a touch lands on an unlit bubble
    int p_FingerId = 7;
    float p_ReadDelay = 1.2f;       // seconds a screen is looked at before its button is pressed

    int touchesMade = 0;
    int mistakesMade = 0;
    int buttonsPressed = 0;

    void Update() override;

    // From now on every board of every scene loaded in this world (and of the one loaded now)
    // gets a player of its own.
    static void PlayEveryBoard(World& world);
    // The screen points of the lit bubbles a player can touch now (no panel or button over them),
    // on every board of the world: what an outside driver of the game (the browser test) aims at.
    static std::vector<Vector2> ReachableLitPoints(World& world);

private:
    BubbleController* PickTarget() const;
    BubbleController* PickUnlit() const;
    static bool Covered(BubbleController* bubble);
    void Press(BubbleController* bubble);
    static Vector2 ScreenPoint(BubbleController* bubble);
    // The button a player would press next on the screens after a game, or none.
    static Button* PickFlowButton();
    static bool GameIsOver(const GameManager* game);

    float m_Wait = -1;  // seconds left before the next touch; negative while no target is chosen
    AutoFinger m_Finger{p_FingerId};
};
