/*
 * Plays the home scene by itself, pressing one button at a time. Update asks PickButton for the
 * next press, and the choice is made afresh from the open screen, the save and the Run service, so
 * a chain such as select, buy, equip comes from repeated picks and not from a stored plan. The Run
 * service remembers whether the free spin was taken and how much money was held when the shop was
 * left. The same waiting checks steer HomeStep and answer HomeErrands.
 */
#include "economy/HomeAutoplayer.h"

#include <vector>

#include "core/GlobalVariable.h"
#include "economy/DailyRewardController.h"
#include "economy/DailyRewardIdentify.h"
#include "economy/GachaRewardController.h"
#include "economy/ShopController.h"
#include "economy/SkinIdentify.h"
#include "economy/UI_SkinManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "gameplay/Autoplayer.h"
#include "progression/UI_Scroller.h"
#include "ui/ButtonCustom.h"
#include "ui/ConfirmController.h"
#include "ui/HomeController.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

namespace {
void AttachToHome(World& world) {
    // On an object of its own: the home screen's panel is hidden while another screen is open.
    HomeController* home = world.FindFirst<HomeController>(true);
    // A scene without a home screen, or one that already has a player, is left alone, so calling
    // this again adds no second player.
    if (!home || world.FindFirst<HomeAutoplayer>(true)) return;
    home->gameObject()->scene()->CreateObject("HomeAutoplayer")->AddComponent<HomeAutoplayer>();
}

bool Shown(UIID screen) {
    UIManager* screens = UIManager::Instance();
    UIIdentify* panel = screens ? screens->FindPanel(screen) : nullptr;
    return panel && panel->IsShown();
}

Button* CloseOf(UIID screen) {
    UIIdentify* panel = UIManager::Instance()->FindPanel(screen);
    return panel ? panel->btnClose : nullptr;
}

Button* Reachable(Button* button) { return AutoFinger::Reachable(button) ? button : nullptr; }

// Owned skins and the None entry do not count. A price equal to the money held is still
// affordable; a price in neither gold nor diamonds is not.
bool Affordable(const Skin& skin, const Money& money) {
    if (skin.IsUnLock || skin.SkinName == SkinName::None) return false;
    if (skin.Price_Type == MoneyType::Gold) return skin.Price <= money.Gold;
    if (skin.Price_Type == MoneyType::Diamond) return skin.Price <= money.Diamond;
    return false;
}
}  // namespace

void HomeAutoplayer::RunEveryHome(World& world) {
    // A home that is already loaded gets its player now; later ones get theirs through
    // sceneLoaded.
    AttachToHome(world);
    world.sceneLoaded.Add([&world](Scene*) { AttachToHome(world); });
    world.Service<HomeErrands>().waiting = [&world] { return ErrandWaiting(world); };
}

bool HomeAutoplayer::SpinWaiting(World& world) {
    return SaveData::Instance()->GetGachaCount() > 0 || !world.Service<Run>().freeSpinTaken;
}

bool HomeAutoplayer::ShopWaiting(World& world) {
    SaveData& save = *SaveData::Instance();
    const Money money = save.GetMoney();
    // Without this check an affordable skin out of the finger's reach would send the player back
    // to the shop for ever. Having left with 500 gold while a 300 gold skin could not be reached,
    // it stays away until the money changes.
    if (world.Service<Run>().shopLeftAt == money) return false;
    for (const Skin& skin : save.GetSkin())
        if (Affordable(skin, money)) return true;
    return false;
}

bool HomeAutoplayer::ErrandWaiting(World& world) {
    SaveData& save = *SaveData::Instance();
    if (HomeController::IsDailyRewardWaiting(save.GetUserInfo(), save.GetAllItemRewardDay())) return true;
    if (!save.GetGachaData().empty() && SpinWaiting(world)) return true;
    return ShopWaiting(world);
}

void HomeAutoplayer::Update() {
    if (m_Finger.Lift()) return;
    if (World::Current().activeSceneName() != GlobalVariable::g_Scene_Home || !UIManager::Instance()) return;
    // PickButton sets m_Intent as it picks, but the Run service is written only once a press went
    // through, so a button picked and not pressed leaves no trace there.
    if (!m_Finger.PressAfterReading([this] { return PickButton(); }, p_ReadDelay)) return;
    ++buttonsPressed;
    Run& run = World::Current().Service<Run>();
    if (m_Intent == Intent::FreeSpin) run.freeSpinTaken = true;
    if (m_Intent == Intent::LeaveShop) run.shopLeftAt = SaveData::Instance()->GetMoney();
}

Button* HomeAutoplayer::PickButton() {
    // Reset on each pick, so that an intent from an earlier pick is not credited to this press.
    m_Intent = Intent::Other;
    // The screen on top decides: a dialog or the reward popup first, then the open screen.
    if (Button* answer = DialogStep()) return answer;
    // From here on a shown screen has the final say: if its button cannot be reached the result is
    // null, and the finger waits instead of acting on a screen beneath.
    if (Shown(UIID::Reward)) return Reachable(CloseOf(UIID::Reward));
    if (Shown(UIID::Shop)) return ShopStep();
    if (Shown(UIID::Gacha)) return WheelStep();
    if (Shown(UIID::Daily)) return CalendarStep();
    if (Shown(UIID::Home) && !UIManager::Instance()->TopPopup()) return HomeStep();
    return nullptr;
}

Button* HomeAutoplayer::DialogStep() {
    if (!Shown(UIID::PopupConfirm)) return nullptr;
    auto* dialog = World::Current().FindFirst<ConfirmController>(false);
    if (!dialog) return nullptr;
    // A notice is acknowledged; a question (quit the game?) is answered no.
    if (Button* ok = Reachable(dialog->btn_OK)) return ok;
    return Reachable(dialog->btn_No);
}

Button* HomeAutoplayer::HomeStep() {
    World& world = World::Current();
    SaveData& save = *SaveData::Instance();
    // Buttons are found by object name, so renaming Daily, Shop or Wheel in the scene makes the
    // player pass that errand by. A null result lets the next errand be tried.
    const auto menu = [&world](const char* name) -> Button* {
        for (ButtonCustom* button : world.FindAll<ButtonCustom>(false))
            if (button->gameObject()->name == name) return Reachable(button);
        return nullptr;
    };
    if (HomeController::IsDailyRewardWaiting(save.GetUserInfo(), save.GetAllItemRewardDay()))
        if (Button* daily = menu("Daily")) return daily;
    if (ShopWaiting(world))
        if (Button* open = menu("Shop")) return open;
    if (!save.GetGachaData().empty() && SpinWaiting(world))
        if (Button* wheel = menu("Wheel")) return wheel;
    // Nothing left to do here: the Level card, then PLAY.
    auto* carousel = world.FindFirst<UI_Scroller>(false);
    if (!carousel) return nullptr;
    // Outside Level mode btn_Right is pressed, and later picks repeat this until CurMode is Level.
    return Reachable(carousel->CurMode == GameMode::Level ? carousel->btn_Play : carousel->btn_Right);
}

SkinIdentify* HomeAutoplayer::SkinOnScreenWithinReach(ShopController* shop) {
    const Money money = SaveData::Instance()->GetMoney();
    SkinIdentify* cheapest = nullptr;
    for (SkinIdentify* cell : shop->skinIdentifies) {
        if (!Affordable(cell->GetSkin(), money)) continue;
        // A cell scrolled out of the list is out of the finger's reach, unless it is the chosen one.
        const bool chosen = cell->SkinParent && cell->SkinParent->Choose == cell;
        if (!chosen && !AutoFinger::Reachable(cell->btn_Select)) continue;
        // The strict comparison keeps the first of several equally priced cells.
        if (!cheapest || cell->GetSkin().Price < cheapest->GetSkin().Price) cheapest = cell;
    }
    return cheapest;
}

Button* HomeAutoplayer::ShopStep() {
    auto* shop = World::Current().FindFirst<ShopController>(false);
    if (!shop) return nullptr;
    // A skin just bought is equipped first.
    for (UI_SkinManager* list : {shop->skinManager, shop->themeManager}) {
        if (!list || !list->Choose) continue;
        const Skin& chosen = list->Choose->GetSkin();
        if (chosen.IsUnLock && !chosen.IsEquipped)
            if (Button* equip = Reachable(list->btn_Equip)) return equip;
    }
    // Buying takes several picks: btn_Select first, btn_Buy once the cell is its list's choice,
    // and then the check above finds the skin unlocked but not equipped and picks btn_Equip.
    if (SkinIdentify* wanted = SkinOnScreenWithinReach(shop)) {
        UI_SkinManager* list = wanted->SkinParent;
        if (list && list->Choose == wanted) return Reachable(list->btn_Buy);
        return Reachable(wanted->btn_Select);
    }
    // Makes Update note the money held at the press, which ShopWaiting compares later.
    m_Intent = Intent::LeaveShop;
    return Reachable(shop->btn_Back);
}

Button* HomeAutoplayer::WheelStep() {
    auto* wheel = World::Current().FindFirst<GachaRewardController>(false);
    // Nothing is pressed during a spin: Spin() answers a press with a warning dialog while
    // isSpinning is set.
    if (!wheel || wheel->isSpinning) return nullptr;
    if (wheel->count > 0) return Reachable(wheel->spinButton);
    if (!World::Current().Service<Run>().freeSpinTaken) {
        // GetDailySpin raises count by one, so a later pick spins it; the flag set by Update keeps
        // this to one free spin per Run.
        m_Intent = Intent::FreeSpin;
        return Reachable(wheel->dailySpin);
    }
    return Reachable(wheel->closeButton);
}

Button* HomeAutoplayer::CalendarStep() {
    auto* calendar = World::Current().FindFirst<DailyRewardController>(false);
    if (!calendar) return nullptr;
    // Only today's unclaimed cell has a live claim button, and a claim turns it off, which lets a
    // later pick run through the list and reach the close button.
    for (DailyRewardIdentify* day : calendar->listDayItem)
        if (Button* claim = Reachable(day->btn_Claim)) return claim;
    return Reachable(CloseOf(UIID::Daily));
}
