#pragma once
// The autoplayer's side of the home screen: between games it runs a player's errands through the
// real screens and their buttons. While today's calendar reward waits it claims it; while it can
// afford a skin it opens the shop, buys the cheapest and equips it; while it has spins (and once
// per run it takes the free spin) it opens the wheel, spins and claims the prize. Then it picks
// the Level card and presses PLAY, which plays the level to play next.
#include <optional>

#include "core/Records.h"
#include "engine/Component.h"
#include "gameplay/AutoFinger.h"

class Button;
class DailyRewardController;
class GachaRewardController;
class ShopController;
class SkinIdentify;
class World;

class HomeAutoplayer : public Component {
public:
    float p_ReadDelay = 1.0f;  // seconds a screen is looked at before its button is pressed
    int buttonsPressed = 0;

    // Every home scene loaded in this world from now on (and the one loaded now) gets one, and the
    // game's autoplayer learns when an errand waits at home.
    static void RunEveryHome(World& world);
    // An errand waits: the calendar reward, a skin within reach, a spin to take.
    static bool ErrandWaiting(World& world);

    void Update() override;

private:
    // What this run has done once (kept by the world across scenes).
    struct Run {
        explicit Run(World&) {}
        bool freeSpinTaken = false;
        // The balances when the shop was last left with nothing on screen within reach: it is not
        // worth opening again until they change.
        std::optional<Money> shopLeftAt;
    };
    enum class Intent { Other, FreeSpin, LeaveShop };

    Button* PickButton();
    Button* HomeStep();
    Button* ShopStep();
    Button* WheelStep();
    Button* CalendarStep();
    static Button* DialogStep();
    // The cheapest skin the balances pay for, of those whose cell can be pressed now.
    static SkinIdentify* SkinOnScreenWithinReach(ShopController* shop);
    static bool ShopWaiting(World& world);
    static bool SpinWaiting(World& world);

    AutoFinger m_Finger{8};
    Intent m_Intent = Intent::Other;  // what the button picked last is for
};
