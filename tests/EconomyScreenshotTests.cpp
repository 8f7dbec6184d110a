// Pictures of the money screens in the states a player meets, from the real home screen: the
// shop with a bought and equipped model and the not-enough-money warning, the wheel in the middle
// of a spin and its prize popup, the calendar on day 3. They go to the test's own folder, or to
// QUILLO_SCREEN_DIR when that is set (scripts/make-screens.sh sets it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "HomeEconomyFixture.h"
#include "economy/GachaRewardController.h"
#include "economy/ShopController.h"
#include "economy/SkinIdentify.h"
#include "economy/UI_SkinManager.h"
#include "engine/Screenshot.h"
#include "ui/ButtonCustom.h"

namespace {

class EconomyPictures : public HomeEconomy {
protected:
    std::string Shot(const std::string& name) {
        const char* dir = std::getenv("QUILLO_SCREEN_DIR");
        const std::string path = (dir && *dir ? fs::path(dir) : root) / (name + ".png");
        EXPECT_TRUE(Screenshot::Capture(*world, 540, 960, path)) << path;
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    SkinIdentify* Cell(ShopController* shop, SkinName name) {
        for (SkinIdentify* cell : shop->skinIdentifies)
            if (cell->GetSkin().SkinName == name) return cell;
        return nullptr;
    }
};

TEST_F(EconomyPictures, ShopWithABoughtModelAndTheWarning) {
    ASSERT_TRUE(BootHome());
    SaveData::Instance()->SetMoney(1200, MoneyType::Gold);
    Open(UIID::Shop);
    auto* shop = world->FindFirst<ShopController>();
    ASSERT_NE(Cell(shop, SkinName::Frog), nullptr);
    Cell(shop, SkinName::Frog)->SelectSkin();
    shop->skinManager->btn_Buy->OnPointerClick();
    shop->skinManager->btn_Equip->OnPointerClick();
    Cell(shop, SkinName::Background_2)->SelectSkin();
    Run(1.f);
    const std::string cells = Shot("shop-bought-and-equipped");

    Cell(shop, SkinName::Dino)->SelectSkin();  // 1,500 gold, with 700 left
    shop->skinManager->btn_Buy->OnPointerClick();
    Run(0.6f);
    ASSERT_EQ(DialogText(), "Warning / You not have enough money");
    EXPECT_NE(Shot("shop-not-enough-money"), cells);
}

TEST_F(EconomyPictures, WheelMidSpinAndItsPrize) {
    ASSERT_TRUE(BootHome());
    SaveData::Instance()->SetGachaCount(3);
    Open(UIID::Gacha);
    auto* wheel = world->FindFirst<GachaRewardController>();
    ASSERT_NE(wheel, nullptr);
    wheel->spinButton->OnPointerClick();
    Run(0.9f);
    ASSERT_TRUE(wheel->isSpinning);
    const std::string spinning = Shot("wheel-mid-spin");
    Run(wheel->m_Duration);
    ASSERT_TRUE(Shown(UIID::Reward));
    EXPECT_NE(Shot("wheel-prize"), spinning);
}

TEST_F(EconomyPictures, CalendarOnDayThree) {
    ASSERT_TRUE(BootHome());
    SaveData::Instance()->UpdateLoginTime(3, SaveData::Instance()->GetUserInfo().Time);
    Open(UIID::Daily);
    Run(0.6f);
    ASSERT_TRUE(Shown(UIID::Daily));
    EXPECT_FALSE(Shot("daily-day-3").empty());
}

}  // namespace
