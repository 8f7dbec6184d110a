// The level catalogue: the designer's level list, the level grid and the home progress bar.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "progression/LevelCatalogue.h"
#include "progression/LevelDesignData.h"

// Tests the level catalogue from the designer's text up to the screens that show it. The first
// tests pass text or plain Level vectors straight to LevelDesignData and LevelCatalogue, the next
// drive one level cell in its own World, and the last group works on a save in temporary folders.
// In that group the rows are seeded before a screen reads them, and the world is stepped before
// results that need a frame are checked. Where log lines are counted, capture starts just before
// the call under test, so the lines belong to that call.
TEST(LevelDesignData, ReadsRequirementsRewardsAndUnlocks) {
    auto levels = LevelDesignData::Parse(R"([
        {"id": 1, "time": 20, "stars": [3, 6, 9], "unlockMode": 0,
         "rewards": [{"type": "Gold", "value": "50"}, {"type": "Skin", "value": "Frog"}]},
        {"id": 2, "stars": [4, 8, 12], "unlockMode": 3, "bestStars": 2, "unlocked": true}
    ])");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->size(), 2u);
    const Level& a = (*levels)[0];
    EXPECT_EQ(a.ID, 1);
    EXPECT_FLOAT_EQ(a.LevelRequire.TimeCountdown, 20);
    EXPECT_EQ(a.LevelRequire.StarBubbleRequire, (std::array<int, 3>{3, 6, 9}));
    ASSERT_EQ(a.RewardItems.size(), 2u);
    EXPECT_EQ(a.RewardItems[0].Type, ItemType::Gold);
    EXPECT_EQ(a.RewardItems[0].Value, "50");
    // The reward's text "Frog" has already been turned into the SkinName value by the parser, so
    // users of a Skin reward need not look the name up again.
    EXPECT_EQ(a.RewardItems[1].SkinValue, SkinName::Frog);
    // The first entry gives neither "bestStars" nor "unlocked" and loads as not clear; the second
    // gives both, so b below has two stars and is clear.
    EXPECT_FALSE(a.IsClear);
    const Level& b = (*levels)[1];
    EXPECT_FLOAT_EQ(b.LevelRequire.TimeCountdown, 0);  // the timer's default
    EXPECT_EQ(b.UnlockMode, 3);
    EXPECT_EQ(b.Stars, 2);
    EXPECT_TRUE(b.IsClear);
}

// One bad entry refuses the whole list: the result is empty, not a list with the bad entry left
// out.
TEST(LevelDesignData, MalformedListsAreRefusedWithOneErrorLine) {
    const char* bad[] = {
        "not json",
        R"({"id": 1})",                                                   // not a list
        R"([{"id": 1, "stars": [3, 6]}])",                                // two thresholds
        R"([{"stars": [3, 6, 9]}])",                                      // no id
        R"([{"id": 1, "stars": [3, 6, 9], "rewards": [{"type": "Gems", "value": "1"}]}])",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Capture is restarted for each text, so the count of one is per input. The lines are
        // taken and capture is stopped before the ASSERT, which returns from the test when it
        // fails and would otherwise leave capture on for later tests.
        Log::StartCapture();
        EXPECT_FALSE(LevelDesignData::Parse(text));
        auto lines = Log::Captured();
        Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].isError);
    }
}

namespace {

// Ten rows with `unlocked` of them unlocked (the last of those focused) and the given stars.
std::vector<Level> Catalogue(int count, int unlocked, std::vector<int> stars = {}) {
    std::vector<Level> out;
    for (int i = 0; i < count; ++i) {
        Level lv;
        lv.ID = i + 1;
        lv.IsClear = i < unlocked;
        // With 3 unlocked, max(3, 1) - 1 = 2, so the third row has the focus. With 0 unlocked the
        // first row still gets it, although its IsClear is false.
        lv.IsFocus = i == std::max(unlocked, 1) - 1;
        // A stars list shorter than count is padded with zeros: Catalogue(10, 3, {3, 2, 0}) gives
        // rows four to ten no stars.
        lv.Stars = i < static_cast<int>(stars.size()) ? stars[i] : 0;
        out.push_back(lv);
    }
    return out;
}

}  // namespace

TEST(LevelCatalogue, NextLevelToPlay) {
    struct Case {
        const char* what;
        std::vector<Level> levels;
        int expected;
    };
    // With 3 unlocked the focus is on ID 3, which is the answer. When all ten are won there is no
    // level 11 to go on to, so the answer stays at 10. With no rows at all it falls back to level
    // 1.
    const Case cases[] = {
        {"focused level without stars", Catalogue(10, 3, {3, 2, 0}), 3},
        {"last level won already", Catalogue(10, 10, {3, 3, 3, 3, 3, 3, 3, 3, 3, 2}), 10},
        {"empty catalogue", {}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelCatalogue::LastLevel(c.levels), c.expected) << c.what;
}

TEST(LevelCatalogue, RequirementsMergeByPositionAndUnknownLevelIsAllZero) {
    auto levels = Catalogue(10, 1);
    levels[0].ID = 7;  // IDs need not match the designer entries: the merge goes by position
    std::vector<Level> init(9);
    // Entry i gets 10 + i seconds and thresholds i + 1 to i + 3, so each row's rules show which
    // position they came from: the first row must end up with 10 s and {1, 2, 3}.
    for (int i = 0; i < 9; ++i) init[i].LevelRequire = LevelInfos(10.0f + i, {i + 1, i + 2, i + 3});
    LevelCatalogue::MergeRequirements(levels, init);
    EXPECT_EQ(levels[0].LevelRequire.StarBubbleRequire, (std::array<int, 3>{1, 2, 3}));
    EXPECT_TRUE(levels[8].HasRequire);
    EXPECT_FALSE(levels[9].HasRequire);  // a designer list one short leaves the last row without rules
    EXPECT_EQ(levels[9].LevelRequire.StarBubbleRequire, (std::array<int, 3>{0, 0, 0}));

    Level found = LevelCatalogue::FindLevel(levels, 7);
    EXPECT_EQ(found.ID, 7);
    EXPECT_FLOAT_EQ(found.LevelRequire.TimeCountdown, 10.0f);
    // No row has ID 12, and the lookup returns a blank Level instead of failing. Callers can tell
    // it by ID 0 or by HasRequire being false.
    Level missing = LevelCatalogue::FindLevel(levels, 12);
    EXPECT_EQ(missing.ID, 0);
    EXPECT_FALSE(missing.HasRequire);
    EXPECT_TRUE(missing.RewardItems.empty());
}

TEST(LevelCatalogue, GridRowsStarCounterAndProgressBar) {
    // Seven cells in threes leave a last row of one, while six fill two rows exactly and add no
    // empty third row.
    EXPECT_EQ(LevelCatalogue::RowSizes(7, 3), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(LevelCatalogue::RowSizes(6, 3), (std::vector<int>{3, 3}));
    EXPECT_EQ(LevelCatalogue::RowSizes(3, 0), (std::vector<int>{1, 1, 1}));  // no division by a zero column
    EXPECT_TRUE(LevelCatalogue::RowSizes(0, 3).empty());

    // The stars add up to 3 + 2 + 0 = 5; the 30 is passed in by the caller, three for each of the
    // ten levels.
    EXPECT_EQ(LevelCatalogue::StarCounterText(LevelCatalogue::SumStars(Catalogue(10, 3, {3, 2, 0})), 30), "5/30");

    auto twenty = Catalogue(20, 4);
    // Four unlocked rows put the highest one at index 3. That zero-based index serves directly as
    // the number of levels passed, hence 3/20 in the text and 3 / 20 = 0.15 on the bar.
    int highest = LevelCatalogue::HighestUnlockedIndex(twenty, 0);
    EXPECT_EQ(highest, 3);
    EXPECT_EQ(LevelCatalogue::ProgressText(highest, 20), "<size=66><color=#0EEEF1>SEASON 1</color>    </size> 3/20");
    EXPECT_FLOAT_EQ(LevelCatalogue::ProgressValue(highest, 20), 0.15f);
    // Nothing unlocked keeps the previous index; an empty catalogue shows an empty bar, not NaN.
    EXPECT_EQ(LevelCatalogue::HighestUnlockedIndex(Catalogue(5, 0), 2), 2);
    EXPECT_FLOAT_EQ(LevelCatalogue::ProgressValue(0, 0), 0.0f);
}

// ---- one level button ----
#include "art/Icons.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "progression/LevelUnitIdentify.h"

namespace {

// Builds one level cell by hand, setting the fields that SetInfo and the press test go through.
// The world owns the objects, so cell and what it points to are good only while the fixture lives.
// The single Step lets the new components start before a test uses them.
struct CellFixture {
    World world;
    LevelUnitIdentify* cell = nullptr;
    CellFixture() {
        world.BuildScene("Cells", [this](Scene& scene) {
            GameObject* o = scene.CreateObject("Level");
            cell = o->AddComponent<LevelUnitIdentify>();
            cell->txt_Number = o->CreateChild("Number")->AddComponent<Text>();
            cell->btn = o->CreateChild("Button")->AddComponent<Button>();
            cell->obj_BGLock = o->CreateChild("Lock");
            cell->focus = o->CreateChild("Focus");
            cell->img_Focus = cell->focus->AddComponent<Image>();
            cell->starParent = o->CreateChild("Stars");
            // Three slots, one for each of a level's three star thresholds.
            for (int k = 0; k < 3; ++k) cell->stars.push_back(cell->starParent->CreateChild("Star")->AddComponent<Image>());
            cell->spr_BlackStar = Icons::Star(false);
            cell->spr_twinkleStar = Icons::Star(true);
        });
        world.Step(1 / 60.f);
    }
};

}  // namespace

TEST(LevelUnitIdentify, ShowsNumberStarsLockAndFocus) {
    struct Case {
        const char* what;
        int stars;
        bool focus, clear;
        bool lockShown, pressable, starsShown;
    };
    // The lock and the star row follow clear alone, while the button can be pressed when the level
    // is clear or focused. The last case tells the two apart: focused but not clear, it shows the
    // lock and hides the stars, yet can still be pressed.
    const Case cases[] = {
        {"won level", 2, false, true, false, true, true},
        {"locked level", 0, false, false, true, false, false},
        {"next level to play", 0, true, true, false, true, true},
        {"focused even though its row is locked", 0, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps what an earlier SetInfo switched on or off from hiding
        // a missing update.
        CellFixture f;
        f.cell->SetInfo(7, c.stars, c.focus, c.clear);
        EXPECT_EQ(f.cell->id, 7);
        EXPECT_EQ(f.cell->txt_Number->text, "7");
        EXPECT_EQ(f.cell->obj_BGLock->activeSelf(), c.lockShown);
        EXPECT_EQ(f.cell->btn->interactable, c.pressable);
        EXPECT_EQ(f.cell->starParent->activeSelf(), c.starsShown);
        EXPECT_EQ(f.cell->focus->activeSelf(), c.focus);
        EXPECT_EQ(f.cell->img_Focus->enabled(), c.focus);
        // Slots fill from the left: with 2 stars, slots 0 and 1 are earned and slot 2 is not. The
        // comparison relies on Icons::Star giving the same sprite each time it is asked for the
        // same kind.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(f.cell->stars[k]->sprite, k < c.stars ? Icons::Star(true) : Icons::Star(false)) << "slot " << k;
    }
}

// The listener records every call, so a vector holding just 4 proves both that the ID given to
// SetInfo is passed on and that one press raises the event once.
TEST(LevelUnitIdentify, PressRaisesItsLevelOnce) {
    CellFixture f;
    f.cell->SetInfo(4, 0, true, true);
    std::vector<int> loaded;
    f.cell->evt_LoadLevel.Add([&](int id) { loaded.push_back(id); });
    f.cell->btn->onClick.Invoke();
    EXPECT_EQ(loaded, std::vector<int>{4});
}

// ---- the catalogue on a real save ----
#include <unistd.h>

#include <filesystem>

#include "core/GlobalVariable.h"
#include "engine/AppPaths.h"
#include "engine/Preferences.h"
#include "engine/Slider.h"
#include "authoring/LevelAuthoring.h"
#include "progression/LevelController.h"
#include "progression/LevelProgress.h"
#include "engine/RectLayout.h"
#include "progression/LevelSelectScreen.h"
#include "ui/ButtonCustom.h"
#include "TempSaveFolders.h"
#include "persistence/SaveData.h"

namespace {

namespace fs = std::filesystem;

// A temp install and user folder with a fresh template; SeedLevels writes the level rows into the
// template and copies it over the user save, as a first start does.
class CatalogueFixture : public TempSaveFolders {
protected:
    // The base class runs first so that the temporary folders are in place before the save is
    // fetched.
    void SetUp() override {
        TempSaveFolders::SetUp();
        save = SaveData::Instance();
    }
    std::filesystem::path UserDb() const { return UserPath(); }
    // Makes one row per entry of stars, with IDs from 1, and unlocks the first `open` of them;
    // `open` is a count, not an ID. IsFocus is not set here, so a focus seen in the grid was
    // worked out later from the unlocked rows.
    void SeedLevels(std::vector<int> stars, int open) {
        std::vector<Level> levels(stars.size());
        for (size_t i = 0; i < stars.size(); ++i) {
            levels[i].ID = static_cast<int>(i) + 1;
            levels[i].Stars = stars[i];
            levels[i].IsClear = static_cast<int>(i) < open;
        }
        // The template must be written before the user copy is made from it, or the user save
        // would keep the rows of the older template.
        save->InitLv(levels, true);
        ProvisionUser();
    }
    // The level-select screen, built and started.
    LevelController* BuildScreen() {
        // Filled in by the scene callback. Tests that change column or initLevels do so on the
        // returned controller and then call Init themselves, since Init is what reads those
        // settings.
        LevelController* controller = nullptr;
        world.BuildScene("Levels", [&](Scene& scene) {
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->transform.isRect = true;
            controller = LevelSelectScreen::Build(canvas);
        });
        world.Step(1 / 60.f);
        return controller;
    }

    SaveData* save = nullptr;
};

// Turns a cell's star images into ones and zeros by comparing sprite pointers, so two stars of
// three read {1, 1, 0}. Pass the cell's own spr_twinkleStar as `earned`; a different sprite object
// with the same look would count as not earned.
std::vector<int> Stars(const LevelUnitIdentify* cell, const Sprite* earned) {
    std::vector<int> out;
    for (auto* img : cell->stars) out.push_back(img->sprite.get() == earned ? 1 : 0);
    return out;
}

}  // namespace

TEST_F(CatalogueFixture, GridRowsCounterAndARaisedLevel) {
    SeedLevels({3, 2, 0, 0, 0, 0, 0}, 3);
    LevelController* controller = BuildScreen();
    // Set before Init, which lays out the grid: seven levels in three columns give rows of 3, 3
    // and 1.
    controller->column = 3;
    controller->Init();
    controller->gameObject()->SetActive(true);  // the screen opens
    world.Step(1 / 60.f);                        // and its new buttons start

    const auto& rows = controller->parent->children();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->children().size(), 3u);
    EXPECT_EQ(rows[1]->children().size(), 3u);
    EXPECT_EQ(rows[2]->children().size(), 1u);
    ASSERT_EQ(controller->levelUnitIdentifies.size(), 7u);
    // 3 + 2 = 5 stars earned, out of 7 levels times 3 = 21.
    EXPECT_EQ(controller->txt_StarAmount->text, "5/21");
    EXPECT_EQ(controller->GetLastLevel(), 3);

    const Sprite* earned = controller->levelUnitIdentifies[0]->spr_twinkleStar.get();
    auto* second = controller->levelUnitIdentifies[1];
    EXPECT_EQ(Stars(second, earned), (std::vector<int>{1, 1, 0}));
    // Three rows are open, so level 3 is the furthest one and has the focus, and level 4 is the
    // first to show its lock.
    EXPECT_TRUE(controller->levelUnitIdentifies[2]->focus->activeSelf());
    EXPECT_TRUE(controller->levelUnitIdentifies[3]->obj_BGLock->activeSelf());

    // Level 2 goes from two stars to three, which lifts the total from 5 to 6 and lights its last
    // slot.
    controller->UpdateLv(2, 3);
    EXPECT_EQ(controller->txt_StarAmount->text, "6/21");
    EXPECT_EQ(Stars(second, earned), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(controller->levelUnitIdentifies.size(), 7u);  // refreshed, not rebuilt

    // A press plays that level: a Level game of level 2 in the game scene.
    bool gameLoaded = false;
    // The scene is registered before the press so that the name can be found, and the Step after
    // the press gives the world a frame to load it.
    world.RegisterScene("GameScene", [&](Scene&) { gameLoaded = true; });
    controller->levelUnitIdentifies[1]->btn->onClick.Invoke();
    world.Step(1 / 60.f);
    EXPECT_EQ(GlobalVariable::g_CurrentLevel, 2);
    EXPECT_EQ(GlobalVariable::g_CurMode, GameMode::Level);
    // The fallback given here is 1, so reading 2 shows that the press really stored the level.
    EXPECT_EQ(Preferences::GetInt("CurLevel", 1), 2);
    EXPECT_TRUE(gameLoaded);
    // These globals outlive the fixture; without the reset the next test would begin in Level mode
    // on level 2.
    GlobalVariable::Reset();
}

TEST_F(CatalogueFixture, RequirementsComeFromTheDesignerListByPosition) {
    SeedLevels({0, 0, 0}, 1);
    LevelController* controller = BuildScreen();
    // Two entries for three saved levels. Their IDs are not set, so level 2 can find its 25
    // seconds only through its position, index 1.
    controller->initLevels.resize(2);
    controller->initLevels[1].LevelRequire = LevelInfos(25, {5, 10, 20});
    controller->Init();
    Level two = controller->GetLevelRequire(2);
    EXPECT_TRUE(two.HasRequire);
    EXPECT_FLOAT_EQ(two.LevelRequire.TimeCountdown, 25);
    EXPECT_FALSE(controller->GetLevelRequire(3).HasRequire);  // the designer list is one short
    EXPECT_EQ(controller->GetLevelRequire(12).ID, 0);
}

TEST_F(CatalogueFixture, DesignerLevelsAreValidatedBeforeAnythingIsWritten) {
    SeedLevels({2, 0}, 2);
    // The saved list has two rows and the refused one has three, so an unchanged size afterwards
    // shows that the new rows did not reach the save.
    auto before = save->GetLevel();
    struct Case {
        const char* what;
        ItemReward reward;
        std::string error;
    };
    const Case cases[] = {
        {"reward of type None in the third entry", ItemReward(ItemType::None, ""), "Element 2 can not be None: "},
        {"skin missing from the item catalogue", ItemReward(ItemType::Skin, "Duck"), "This skin not exist: Duck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelController controller;
        controller.initLevels.resize(3);
        for (int i = 0; i < 3; ++i) controller.initLevels[i].ID = i + 1;
        // The bad reward sits in the last entry, after two good ones, so a check that wrote
        // entries as it went would already have changed something. The message counts from zero:
        // the third entry is "Element 2".
        controller.initLevels[2].RewardItems = {c.reward};
        Log::StartCapture();
        LevelAuthoring::GenLevelData(*save, controller.initLevels, controller.IsManualDataConfig);
        auto lines = Log::Captured();
        Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].isError);
        EXPECT_EQ(lines[0].text, c.error);
        auto after = save->GetLevel();
        ASSERT_EQ(after.size(), before.size());  // the user save still holds the old rows
        EXPECT_EQ(after[0].Stars, 2);
    }
}

TEST_F(CatalogueFixture, DesignerLevelsReplaceTheTemplateAndResetTheUserSave) {
    SeedLevels({3, 3}, 2);
    LevelController controller;
    controller.initLevels.resize(4);
    for (int i = 0; i < 4; ++i) controller.initLevels[i].ID = i + 1;
    Log::StartCapture();
    LevelAuthoring::GenLevelData(*save, controller.initLevels, controller.IsManualDataConfig);
    // Other log lines are allowed here; only an error fails the test, and its text is printed.
    for (const auto& line : Log::Captured()) EXPECT_FALSE(line.isError) << line.text;
    Log::StopCapture();
    auto levels = save->GetLevel();
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].Stars, 0);  // progress is gone: the user copy is the new template
    // None of the four entries sets IsClear, yet the first comes out unlocked and the second
    // locked, so a reset save still has a level to start with.
    EXPECT_TRUE(levels[0].IsClear);
    EXPECT_FALSE(levels[1].IsClear);
}

TEST_F(CatalogueFixture, ProgressBarShowsLevelsPassedAFrameAfterItOpens) {
    std::vector<int> twenty(20, 0);
    SeedLevels(twenty, 4);
    LevelProgress* bar = nullptr;
    world.BuildScene("Home", [&](Scene& scene) {
        GameObject* o = scene.CreateObject("Progress");
        o->transform.isRect = true;
        bar = o->AddComponent<LevelProgress>();
        bar->txt_Progress = o->CreateChild("Text")->AddComponent<class Text>();  // the store declares a function Text
        bar->slide_Progress = o->CreateChild("Bar")->AddComponent<Slider>();
    });
    // Building the scene does not fill the label yet; the text appears only after the two steps
    // below.
    EXPECT_EQ(bar->txt_Progress->text, "");
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(bar->txt_Progress->text, "<size=66><color=#0EEEF1>SEASON 1</color>    </size> 3/20");
    EXPECT_FLOAT_EQ(bar->slide_Progress->value(), 0.15f);
}

TEST_F(CatalogueFixture, UnreadableSaveLeavesAnEmptyCatalogueAndOneErrorLine) {
    // Removed before the screen is built, so nothing can have read the rows earlier.
    std::filesystem::remove(UserDb());  // no user save at all
    LevelController* controller = BuildScreen();
    // Capture begins after the build, so the single error line counted below comes from Init.
    Log::StartCapture();
    controller->Init();
    auto lines = Log::Captured();
    Log::StopCapture();
    EXPECT_TRUE(controller->levels.empty());
    EXPECT_EQ(controller->txt_StarAmount->text, "0/0");
    // With no rows the last level falls back to 1, so a caller still gets a level number it can
    // use.
    EXPECT_EQ(controller->GetLastLevel(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isError);
}

TEST_F(CatalogueFixture, SeasonBarCountsAndTheLevelsButtonFillsTheGridOnce) {
    SeedLevels(std::vector<int>(12, 0), 4);
    GameObject* canvas = nullptr;
    LevelProgress* bar = nullptr;
    LevelController* controller = nullptr;
    ButtonCustom* open = nullptr;
    world.BuildScene("Home", [&](Scene& scene) {
        canvas = scene.CreateObject("Canvas");
        canvas->transform.isRect = true;
        bar = LevelSelectScreen::BuildSeasonBar(canvas, {0, 600});
        controller = LevelSelectScreen::Build(canvas);
        open = RectLayout::CreateChild(canvas, "OpenLevels", {0, -700}, {400, 120})->AddComponent<ButtonCustom>();
        // This value is what makes a click open the level screen; nothing else links the button to
        // the controller.
        open->BtnFunction = UIID::Level;
    });
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_EQ(bar->txt_Progress->text, "<size=66><color=#0EEEF1>SEASON 1</color>    </size> 3/12");

    EXPECT_FALSE(controller->gameObject()->activeSelf());
    for (int opening = 0; opening < 2; ++opening) {  // the second opening refreshes, not rebuilds
        open->OnPointerClick();
        EXPECT_TRUE(controller->gameObject()->activeSelf());
        EXPECT_EQ(controller->levelUnitIdentifies.size(), 12u);
        // Twelve levels in fives make rows of 5, 5 and 2. A second build on top of the first would
        // double the 12 cells and the 3 rows.
        EXPECT_EQ(controller->parent->children().size(), 3u);  // rows of five
        EXPECT_EQ(controller->txt_StarAmount->text, "0/36");
        // Closed again so that the next click has to open it; otherwise the activeSelf check would
        // pass without the click doing anything.
        controller->gameObject()->SetActive(false);
    }
}
