// Scene changes: one screen view per accepted request, fade-in before the load (none from the
// splash scene), fade-out after it, and backgrounds dressed in the equipped theme.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/SceneTransititonManager.h"
#include "services/ZorvelSceneManager.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1 / 60.f;
// At 60 frames a second, a fade of 0.25 s spans about 15 frames. The waits in the tests below are
// sized from these two numbers.
constexpr float kFade = 0.25f;

// Builds a player with one plain step that has just a duration, so it plays for kFade without
// needing a cover image. The holder is a child of parent and so lives as long as parent does.
FeedbackPlayer* MakeFade(GameObject* parent, const std::string& name) {
    GameObject* holder = parent->CreateChild(name);
    auto* player = holder->AddComponent<FeedbackPlayer>();
    auto* step = player->AddStep<FeedbackStep>();
    step->duration = kFade;
    return player;
}

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name gives each test its own folder, so tests run in parallel
        // processes don't share saved files.
        folder = fs::temp_directory_path() / ("quillo-scenes-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        AppPaths::SetPersistentDataPath(folder.string());
        // Events are kept in static storage, so those of an earlier test in the same process would
        // otherwise show up in ScreenViews().
        Analytics::ClearEvents();
        world.MakeCurrent();
        // The builders create nothing and just count how often each scene is built. name is
        // captured by value because the loop variable is gone by the time a scene loads.
        for (const char* name : {"SplashScene", "Quillo", "GameScene"})
            world.RegisterScene(name, [this, name](Scene&) { ++builds[name]; });
    }
    void TearDown() override {
        // The data path is reset before the folder it points to is removed. remove_all accepts a
        // folder that was never created.
        AppPaths::Reset();
        fs::remove_all(folder);
    }

    // The two run-long managers on one surviving object, as the boot scene sets them up.
    void StartIn(const std::string& scene) {
        // The first scene is loaded through the world itself, not the loader, so it reports no
        // screen view. Clearing the counts afterwards leaves just the builds caused by the test's
        // own requests.
        world.LoadScene(scene);
        builds.clear();
        GameObject* root = world.activeScene()->CreateObject("SceneTransition");
        transition = root->AddComponent<SceneTransititonManager>();
        transition->m_FadeInEffect = MakeFade(root, "FadeIn");
        transition->m_FadeOutEffect = MakeFade(root, "FadeOut");
        // An empty skin list keeps the managers off the save data until a test supplies its own
        // rows.
        transition->m_SkinSource = [] { return std::vector<Skin>{}; };
        loader = root->AddComponent<ZorvelSceneManager>();
        // One frame lets the managers start up. After it the loader is expected to know the
        // current scene's name.
        world.Step(kFrame);
    }

    // Rounds up to whole frames: 0.125 s takes 8 steps, since 7 frames reach just 0.117 s.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }

    std::vector<std::string> ScreenViews() const {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Events())
            if (e.name == "screen_view") out.push_back(e.Param("screen_name"));
        return out;
    }

    fs::path folder;
    World world;
    // Reading a scene that was not built yields 0, because operator[] inserts a zero count.
    std::map<std::string, int> builds;
    // Both manager pointers are null until StartIn runs. The objects belong to the world, so the
    // fixture must not delete them.
    SceneTransititonManager* transition = nullptr;
    ZorvelSceneManager* loader = nullptr;
};
}  // namespace

TEST_F(SceneLoadingTest, ChangeFadesInLoadsThenFadesOut) {
    StartIn("Quillo");
    EXPECT_EQ(loader->currentSceneName, "Quillo");

    ZorvelSceneManager::LoadScene("GameScene");
    EXPECT_TRUE(transition->m_FadeInEffect->IsPlaying());
    EXPECT_FALSE(loader->isLoadingScene);  // still fading in: the old scene stays until it is covered
    world.Step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Quillo");

    // Long enough to finish the fade-in and the load, yet short enough that the fade-out, also
    // 0.25 s, is still playing when checked below. A longer wait would break that check.
    StepSeconds(kFade + 2 * kFrame);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_EQ(builds["GameScene"], 1);
    EXPECT_EQ(loader->currentSceneName, "GameScene");
    EXPECT_FALSE(loader->isLoadingScene);
    EXPECT_TRUE(transition->m_FadeOutEffect->IsPlaying());
    // The view names the scene being left, Quillo, not the one being opened.
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"Quillo"}));
}

TEST_F(SceneLoadingTest, SecondTapDuringFadeInReplacesTheFirst) {
    StartIn("Quillo");
    ZorvelSceneManager::LoadScene("SplashScene");
    StepSeconds(kFade / 2);
    ZorvelSceneManager::LoadScene("GameScene");  // the later request wins
    ZorvelSceneManager::LoadScene("GameScene");
    // Two fade lengths leave room for a whole fade-in counted from the last request, plus the
    // load.
    StepSeconds(2 * kFade);

    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_EQ(builds["GameScene"], 1);
    EXPECT_EQ(builds["SplashScene"], 0);
    // Each accepted request reports the scene being left.
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"Quillo", "Quillo", "Quillo"}));

    // Nothing left over: replaying the fade-in on its own loads nothing.
    transition->m_FadeInEffect->Play();
    // A load still tied to the end of the fade-in would run during this wait and raise the count
    // to 2.
    StepSeconds(2 * kFade);
    EXPECT_EQ(builds["GameScene"], 1);
}

TEST_F(SceneLoadingTest, SplashLoadsAtOnceAndTapsDuringTheLoadAreDropped) {
    StartIn("SplashScene");
    ZorvelSceneManager::LoadScene("Quillo");
    EXPECT_FALSE(transition->m_FadeInEffect->IsPlaying());
    // The load has begun but completes in the next world step, which leaves a window in which
    // further requests can arrive.
    EXPECT_TRUE(loader->isLoadingScene);

    ZorvelSceneManager::LoadScene("GameScene");  // while loading: ignored, not even reported
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"SplashScene"}));

    world.Step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Quillo");
    EXPECT_TRUE(transition->m_FadeOutEffect->IsPlaying());
    EXPECT_FALSE(loader->isLoadingScene);
    // Enough time for a fade-in and a load, so a count of 0 for GameScene shows the request was
    // dropped rather than postponed.
    StepSeconds(2 * kFade);
    EXPECT_EQ(builds["GameScene"], 0);
    EXPECT_EQ(builds["Quillo"], 1);
}

TEST_F(SceneLoadingTest, UnknownSceneDoesNotLockTheLoader) {
    StartIn("SplashScene");
    Log::StartCapture();
    ZorvelSceneManager::LoadScene("NoSuchScene");
    world.Step(kFrame);
    Log::StopCapture();
    // Requests are ignored while this flag is set, so a failed load has to clear it or no other
    // scene could be opened.
    EXPECT_FALSE(loader->isLoadingScene);
    ZorvelSceneManager::LoadScene("Quillo");
    world.Step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Quillo");
}

namespace {
SpritePtr MakeSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Six models then four themes, as the skin table holds them.
std::vector<Skin> SkinRows(SkinName equippedTheme) {
    std::vector<Skin> rows;
    // The first model is equipped in every list, so the theme lookup must skip equipped rows that
    // are not themes.
    for (int i = 1; i <= 6; ++i) rows.emplace_back(static_cast<SkinName>(i), 0, true, i == 1, 0, 0, 0, 0);
    for (int i = 101; i <= 104; ++i) {
        auto name = static_cast<SkinName>(i);
        rows.emplace_back(name, 1, true, name == equippedTheme, 0, 0, 0, 0);
    }
    return rows;
}
}  // namespace

TEST_F(SceneLoadingTest, BackgroundsFollowTheEquippedTheme) {
    StartIn("Quillo");
    for (const char* n : {"theme1", "theme2", "theme3", "theme4"}) transition->m_ListBackgroundSprites.push_back(MakeSprite(n));
    GameObject* screen = world.activeScene()->CreateObject("Home");
    Image* a = screen->CreateChild("BG_A")->AddComponent<Image>();
    Image* b = screen->CreateChild("BG_B")->AddComponent<Image>();
    transition->m_BackgroundsInScene.push_back(a);
    transition->m_BackgroundsInScene.push_back(b);

    // With nothing equipped the first theme is used. Going from theme3 back to theme1 shows that a
    // picture already set gets replaced.
    struct Case {
        SkinName equipped;
        const char* sprite;
    } cases[] = {{SkinName::None, "theme1"},
                 {SkinName::Background_3, "theme3"},
                 {SkinName::Background_1, "theme1"},
                 {SkinName::Background_4, "theme4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        // Capturing c by reference is sound because the source is called within the same pass and
        // replaced before the next call.
        transition->m_SkinSource = [&c] { return SkinRows(c.equipped); };
        transition->ApplyBackground();
        ASSERT_TRUE(a->sprite && b->sprite);
        EXPECT_EQ(a->sprite->name, c.sprite);
        EXPECT_EQ(b->sprite->name, c.sprite);
        EXPECT_EQ(transition->curSpriteBG, b->sprite);
    }

    // A theme without a sprite leaves the pictures as they are.
    transition->m_ListBackgroundSprites.resize(2);
    // Background_3 needs index 2, but the list now holds just 0 and 1, so theme4 from the last
    // case stays.
    transition->m_SkinSource = [] { return SkinRows(SkinName::Background_3); };
    transition->ApplyBackground();
    EXPECT_EQ(a->sprite->name, "theme4");
}

TEST_F(SceneLoadingTest, BackgroundsOfAnUnloadedSceneArePrunedQuietly) {
    StartIn("Quillo");
    transition->m_ListBackgroundSprites = {MakeSprite("theme1"), MakeSprite("theme2")};
    Image* home = world.activeScene()->CreateObject("BG_Home")->AddComponent<Image>();
    // A child of the managers' object outlives the scene change, unlike home, which belongs to the
    // Quillo scene.
    Image* kept = transition->gameObject()->CreateChild("BG_Shared")->AddComponent<Image>();
    transition->m_BackgroundsInScene = {home, kept};

    world.LoadScene("GameScene");  // the home background goes with its scene
    world.Step(kFrame);
    Log::StartCapture();
    transition->m_SkinSource = [] { return SkinRows(SkinName::Background_2); };
    transition->ApplyBackground();
    for (const auto& line : Log::Captured()) EXPECT_FALSE(line.isError) << line.text;
    Log::StopCapture();
    // The entry of the destroyed image has been taken out of the list, leaving the one that
    // survived.
    ASSERT_EQ(transition->m_BackgroundsInScene.size(), 1u);
    EXPECT_EQ(transition->m_BackgroundsInScene[0].Get(), kept);
    EXPECT_EQ(kept->sprite->name, "theme2");
}

TEST_F(SceneLoadingTest, OnlyTheThemeShownIsPaintedAndKept) {
    StartIn("Quillo");
    std::vector<int> painted;
    // Null entries stand for themes not painted yet. Indexes count from zero, so Background_3 asks
    // the painter for index 2 and gets "painted3".
    transition->m_ListBackgroundSprites.assign(4, nullptr);
    transition->m_PaintTheme = [&painted](int index) {
        painted.push_back(index);
        return MakeSprite("painted" + std::to_string(index + 1));
    };
    Image* bg = world.activeScene()->CreateObject("BG")->AddComponent<Image>();
    transition->m_BackgroundsInScene.push_back(bg);
    for (SkinName equipped : {SkinName::Background_3, SkinName::Background_3, SkinName::Background_1, SkinName::Background_3}) {
        transition->m_SkinSource = [equipped] { return SkinRows(equipped); };
        transition->ApplyBackground();
    }
    // Shown again while on show: kept. Shown after another: painted again (a few milliseconds),
    // since painting the other let it go.
    EXPECT_EQ(painted, (std::vector<int>{2, 0, 2}));
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->name, "painted3");
    EXPECT_EQ(transition->m_ListBackgroundSprites[0], nullptr);
    // Index 4 is past the last theme. It yields null and doesn't reach the painter, as the final
    // list of painted indexes confirms.
    EXPECT_EQ(transition->ThemeSprite(4), nullptr);

    // The images showing a theme keep its picture until they are dressed in the next one;
    // nothing else holds it then.
    std::weak_ptr<const Sprite> third = bg->sprite;
    // Painting theme 0 makes the list drop theme 2's picture, but bg still shows it, so the weak
    // pointer stays valid.
    EXPECT_EQ(transition->ThemeSprite(0)->name, "painted1");
    EXPECT_FALSE(third.expired());
    transition->m_SkinSource = [] { return SkinRows(SkinName::Background_1); };
    transition->ApplyBackground();
    EXPECT_EQ(bg->sprite->name, "painted1");
    EXPECT_TRUE(third.expired());
    // The last 0 comes from the direct ThemeSprite(0) call; ApplyBackground reused that picture
    // instead of painting it again.
    EXPECT_EQ(painted, (std::vector<int>{2, 0, 2, 0}));
}

TEST_F(SceneLoadingTest, ANewThemeIsPaintedOnlyOnceTheOneShownBeforeIsLetGo) {
    StartIn("Quillo");
    transition->m_ListBackgroundSprites.assign(4, nullptr);
    // A weak pointer watches the previous picture without keeping it alive. It starts out empty,
    // which counts as expired, so the first entry recorded is false.
    std::weak_ptr<const Sprite> before;
    std::vector<bool> heldWhilePainting;
    transition->m_PaintTheme = [&](int index) {
        heldWhilePainting.push_back(!before.expired());
        return MakeSprite("painted" + std::to_string(index + 1));
    };
    Image* a = world.activeScene()->CreateObject("BG_A")->AddComponent<Image>();
    Image* b = world.activeScene()->CreateObject("BG_B")->AddComponent<Image>();
    transition->m_BackgroundsInScene = {a, b};
    for (SkinName equipped : {SkinName::Background_2, SkinName::Background_4, SkinName::Background_1}) {
        SCOPED_TRACE(static_cast<int>(equipped));
        transition->m_SkinSource = [equipped] { return SkinRows(equipped); };
        transition->ApplyBackground();
        ASSERT_TRUE(a->sprite && b->sprite);
        // Comparing the pointers, not the names, shows that both images share one picture.
        EXPECT_EQ(a->sprite, b->sprite);
        EXPECT_EQ(transition->curSpriteBG, a->sprite);
        before = a->sprite;
    }
    // Three entries mean one painting per theme. Each false means that both images, curSpriteBG
    // and the list had let the old picture go before the painter ran, so two full pictures are not
    // in memory together.
    EXPECT_EQ(heldWhilePainting, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(a->sprite->name, "painted1");
}

TEST_F(SceneLoadingTest, UnreadableSkinsFallBackToTheFirstTheme) {
    StartIn("Quillo");
    transition->m_ListBackgroundSprites = {MakeSprite("theme1"), MakeSprite("theme2")};
    Image* bg = world.activeScene()->CreateObject("BG")->AddComponent<Image>();
    transition->m_BackgroundsInScene.push_back(bg);
    // The return type is spelled out because a body that just throws would be deduced as void.
    transition->m_SkinSource = []() -> std::vector<Skin> { throw std::runtime_error("no user database yet"); };
    Log::StartCapture();
    transition->ApplyBackground();
    // The exception must not leave ApplyBackground; it ends up as exactly one log line.
    EXPECT_EQ(Log::Captured().size(), 1u);
    Log::StopCapture();
    ASSERT_TRUE(bg->sprite);
    EXPECT_EQ(bg->sprite->name, "theme1");
}
