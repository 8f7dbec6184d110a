// The reward popup and the item catalogue: what is shown is what is credited, once.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempSaveFolders.h"
#include "core/GlobalVariable.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/RectLayout.h"
#include "engine/WorldRenderer.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progression/ItemsResources.h"
#include "progression/RewardItemIdentify.h"
#include "progression/RewardPopupController.h"
#include "scenes/SharedDialogs.h"
#include "ui/ButtonCustom.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"
#include "persistence/SaveData.h"  // last: it declares a free function named Text

namespace {

// Builds the shared dialogs afresh for each test and keeps the reward popup found in them, so a
// test can fill it directly or through UIManager.
class RewardPopup : public TempSaveFolders {
protected:
    void SetUp() override {
        TempSaveFolders::SetUp();
        // The first test credits a Frog, so its row must exist. Duck gets none here, and the
        // second test relies on that.
        SaveData::Instance()->InsertSkin(SkinName::Frog, MoneyType::Gold, 100, 4, SkinType::Model);
        ProvisionUser();
        GlobalVariable::Reset();
        world.BuildScene("Quillo", [](Scene& scene) { SharedDialogs::Build(scene); });
        popup = world.FindFirst<RewardPopupController>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use popup without
        // checking it.
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        // These globals outlive the fixture, so g_CurrentUI would otherwise carry over to the next
        // test.
        GlobalVariable::Reset();
        TempSaveFolders::TearDown();
    }
    // Returns the entries in child order, which the tests index by. It advances the world one
    // frame, and its pointers are good for the current opening only, so call it again after each
    // new one.
    std::vector<RewardItemIdentify*> Entries() {
        world.Step(1 / 60.f);  // the entries of an earlier opening go at the end of the frame
        std::vector<RewardItemIdentify*> out;
        for (auto& child : popup->itemParent->children())
            if (auto* e = child->GetComponent<RewardItemIdentify>()) out.push_back(e);
        return out;
    }
    Money Balance() { return SaveData::Instance()->GetMoney(); }
    ItemsResources& Catalogue() { return *ItemsResources::Instance(); }

    RewardPopupController* popup = nullptr;
};

// Opens the popup twice and then claims, measuring both balances from the start: 5 diamonds, then
// 100 gold. Diamonds still at +5 after the second opening show that the first reward is not
// credited again.
TEST_F(RewardPopup, CreditsWhatItShowsAndEachOpeningShowsOnlyItsOwnRewards) {
    Money before = Balance();
    UIManager::Instance()->SetRewardInfo(ItemReward(ItemType::Diamond, "5"));
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Reward);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The credit is checked before any claim: opening the popup is what pays.
    EXPECT_EQ(Balance().Diamond, before.Diamond + 5);
    EXPECT_EQ(entries[0]->txt_RewardValues->text, "5");
    EXPECT_EQ(entries[0]->img_Reward->sprite, Catalogue().GetSprite(ItemType::Diamond, ImageType::Medium_128));
    EXPECT_EQ(entries[0]->img_Reward->sprite->width, 128);
    EXPECT_FALSE(entries[0]->img_Bonus->activeSelf());
    EXPECT_FALSE(entries[0]->img_BG->enabled());

    UIManager::Instance()->SetRewardInfo(std::vector<ItemReward>{ItemReward(ItemType::Gold, "100"), ItemReward(ItemType::Skin, "Frog")});
    entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->txt_RewardValues->text, "100");
    EXPECT_EQ(entries[1]->txt_RewardValues->text, "Frog");
    EXPECT_EQ(entries[1]->img_Reward->sprite, Catalogue().GetSkinSprite("Frog", ImageType::Large_256));
    EXPECT_EQ(entries[1]->img_Reward->sprite->width, 256);
    EXPECT_EQ(Balance().Gold, before.Gold + 100);
    EXPECT_EQ(Balance().Diamond, before.Diamond + 5);
    EXPECT_TRUE(SaveData::Instance()->GetSkinByName(SkinName::Frog).IsUnLock);

    // Claiming closes the popup and credits nothing more.
    ButtonCustom* claim = nullptr;
    for (UIIdentify* panel : world.FindAll<UIIdentify>())
        if (panel->id == UIID::Reward) claim = panel->btnClose;
    ASSERT_NE(claim, nullptr);
    claim->OnPointerClick();
    world.Step(1 / 60.f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Balance().Gold, before.Gold + 100);
    EXPECT_EQ(Balance().Diamond, before.Diamond + 5);
}

// Rewards are handled in order: Duck is shown, 7 gold is shown and credited, "12abc" stops the
// run, and the 3 diamonds after it are neither shown nor credited. Gold at +7 and not +19 also
// shows that the leading 12 is not taken as an amount.
TEST_F(RewardPopup, AnAmountThatIsNotANumberStopsThePopupThereAndAnUnknownSkinIsShownOnly) {
    Money before = Balance();
    Log::StartCapture();
    popup->SetDataReward(std::vector<ItemReward>{ItemReward(ItemType::Skin, "Duck"), ItemReward(ItemType::Gold, "7"),
                                                 ItemReward(ItemType::Gold, "12abc"), ItemReward(ItemType::Diamond, "3")});
    std::vector<Log::Line> lines;
    for (const Log::Line& line : Log::Captured())
        if (line.isError) lines.push_back(line);
    Log::StopCapture();
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);  // Duck (not in this save: shown, not credited) and the 7 gold
    EXPECT_EQ(entries[0]->txt_RewardValues->text, "Duck");
    EXPECT_THROW(SaveData::Instance()->GetSkinByName(SkinName::Duck), std::exception);  // still no row
    EXPECT_EQ(Balance().Gold, before.Gold + 7);
    EXPECT_EQ(Balance().Diamond, before.Diamond);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isError);
}

// Works on a small local catalogue first. Gold has sizes 128 and 256, so asking for 512 gives
// null, and leaving the size out means 128. The sprites are compared by pointer, so they need no
// pixels.
TEST_F(RewardPopup, CatalogueLookupsHaveNoFallbackToAnotherSize) {
    ItemsResources items;
    Item gold;
    gold.Type = ItemType::Gold;
    auto medium = std::make_shared<Sprite>();
    auto large = std::make_shared<Sprite>();
    gold.Contents = {{medium, ImageType::Medium_128, nullptr}, {large, ImageType::Large_256, nullptr}};
    Item frog;
    frog.Type = ItemType::Skin;
    frog.Skin_Name = SkinName::Frog;  // a first Frog entry without the size stops the search
    // Shares the name and type of the first entry, then gets the 32 size. The null result for Frog
    // at 32 below proves the search does not go on to this entry.
    Item frog2 = frog;
    frog2.Contents = {{large, ImageType::Small_32, nullptr}};
    items.items = {gold, frog, frog2};
    EXPECT_EQ(items.GetSprite(ItemType::Gold, ImageType::Large_256), large);
    EXPECT_EQ(items.GetSprite(ItemType::Gold), medium);
    EXPECT_EQ(items.GetSprite(ItemType::Gold, ImageType::Large_512), nullptr);
    EXPECT_EQ(items.GetSprite(ItemType::Diamond), nullptr);
    EXPECT_EQ(items.GetSkinSprite("Frog", ImageType::Small_32), nullptr);
    EXPECT_EQ(items.GetSkinSprite("Crab"), nullptr);

    // The game's own catalogue paints every item at the five sizes.
    for (ImageType size : {ImageType::Small_32, ImageType::Large_512})
        for (const Item& item : Catalogue().items) {
            SpritePtr picture = ItemsResources::GetSpriteByType(item.Contents, size);
            ASSERT_NE(picture, nullptr) << ToString(item.Type) << " " << ToString(item.Skin_Name);
            EXPECT_EQ(picture->width, size == ImageType::Small_32 ? 32 : 512);
        }
    EXPECT_EQ(Catalogue().items.size(), 12u);  // gold, diamond, six models, four themes
}

TEST_F(RewardPopup, PictureShowsEachRewardOnTheCard) {
    HeadlessPlatform platform(540, 960);
    UIManager::Instance()->SetRewardInfo(std::vector<ItemReward>{
        ItemReward(ItemType::Gold, "100"), ItemReward(ItemType::Diamond, "5"), ItemReward(ItemType::Skin, "Frog")});
    // Thirty frames make half a second. Entries() below adds one more after the picture is drawn,
    // so the card must be at rest by then for the computed rects to match the pixels.
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);  // laid out, the card sprung in
    world.Service<WorldRenderer>().Render(platform.painter());
    std::filesystem::path dir = std::filesystem::path(QUILLO_TEST_BIN) / "screens";
    std::filesystem::create_directories(dir);
    // Saved before the pixel checks, so the picture is there to look at when one fails.
    ASSERT_TRUE(platform.SavePng((dir / "reward_popup.png").string()));
    // Each entry's picture stands out from the cream card at its centre.
    auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (auto* entry : entries) {
        Rect r = RectLayout::ComputeRect(entry->img_Reward->transform());
        // Layout units are half a pixel each: a rect at x 400 and 200 wide has its centre at 500,
        // which is pixel 250.
        Color c = platform.ReadPixel(static_cast<int>((r.x + r.w / 2) / 2), static_cast<int>((r.y + r.h / 2) / 2));
        // A sum of 2.7 is 0.9 per channel on average; 0.95, 0.92 and 0.85 add up to 2.72 and fail
        // as too close to the card.
        EXPECT_LT(c.r + c.g + c.b, 2.7f) << entry->txt_RewardValues->text;
    }
}

}  // namespace
