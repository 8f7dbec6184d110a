#pragma once
// A tiny game scene on the headless engine, driven frame by frame: a camera, a board of a few
// bubbles with short, known effect lengths, the mode rules, a countdown timer and the game
// controller with a small level catalogue of its own. Preferences and analytics go to a fresh
// temporary folder per fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GlobalVariable.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CircleCollider.h"
#include "engine/CountdownWidget.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/VisualEffect.h"
#include "engine/World.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"
#include "gameplay/LevelMode.h"
#include "gameplay/MemoryMode.h"
#include "gameplay/PopModelManager.h"
#include "gameplay/TimeCountdown.h"
#include "gameplay/UI_Ingame.h"
#include "gameplay/UnlessChallengeMode.h"

namespace quillo_test {

// 1/64 s: every timing of the game (0.25, 0.5, 1 s) is a whole number of such frames.
constexpr float DT = 1.0f / 64.0f;

// A game controller whose level catalogue is a plain list (the real one reads the database).
class ListedLevelsGameManager : public GameManager {
public:
    std::vector<Level> catalogue;
    std::vector<int> asked;  // every level number looked up, in order
    Level GetLevel(int level) override {
        asked.push_back(level);
        for (const Level& each : catalogue)
            if (each.ID == level) return each;
        return Level{};
    }
};

inline Level MakeLevel(int id, float seconds, std::array<int, 3> stars) {
    Level level;
    level.ID = id;
    level.IsClear = true;
    level.LevelRequire = LevelInfos(seconds, stars);
    level.HasRequire = true;
    return level;
}

struct BoardSetup {
    int bubbles = 6;
    std::vector<int> modelPositions{6};  // one board model per entry, with that many positions
    GameMode mode = GameMode::Freeplay;
    int currentLevel = 1;                // stored "CurLevel"
    float countdownStart = 1;
    float fillSeconds = 0.125f;
    float touchSeconds = 0.0625f;
    float errorSeconds = 0.125f;
    float errorTransitSeconds = 0.125f;
    float boardEffectSeconds = 0.0625f;
    std::string memoryCurve = R"([{"t":0,"v":3},{"t":1,"v":4}])";
    std::string challengeCurve = R"([{"t":0,"v":4},{"t":1,"v":3}])";
    std::vector<Level> levels;
    bool restartFlag = false;                     // GlobalVariable::g_IsRestartGame
    GameState lastGameState = GameState::Begin;   // how the previous Level game ended
    std::vector<SkinName> rewards;                // the controller's lst_Reward
    bool withController = true;  // false: a board alone, no game started
};

inline BoardSetup Mode(GameMode mode) {
    BoardSetup setup;
    setup.mode = mode;
    return setup;
}

class GameFixture {
public:
    explicit GameFixture(BoardSetup options = {}) : setup(std::move(options)) {
        folder = std::filesystem::temp_directory_path() /
                 ("quillo_gameplay_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter()));
        std::filesystem::create_directories(folder);
        AppPaths::SetPersistentDataPath(folder.string());
        Preferences::Open((folder / "prefs.json").string());
        Preferences::DeleteAll();
        Preferences::SetInt("CurLevel", setup.currentLevel);
        Analytics::ClearEvents();
        Random::Seed(1234);
        GlobalVariable::Reset();
        GlobalVariable::g_CurMode = setup.mode;
        GlobalVariable::g_IsRestartGame = setup.restartFlag;
        GameManager::s_LastGameState = setup.lastGameState;
        world.BuildScene("GameScene", [this](Scene& scene) { Build(scene); });
    }
    ~GameFixture() {
        AppPaths::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    BoardSetup setup;
    std::filesystem::path folder;
    World world;
    Camera* camera = nullptr;
    GridManager* grid = nullptr;
    ListedLevelsGameManager* game = nullptr;
    MemoryMode* memory = nullptr;
    UnlessChallengeMode* challenge = nullptr;
    TimeCountdown* timer = nullptr;
    CountdownWidget* widget = nullptr;
    std::vector<BubbleController*> bubbles;  // every bubble, parked ones included, in board order
    std::vector<GameObject*> models;
    AudioManager* audio = nullptr;
    UI_Ingame* ui = nullptr;

    // The cues played so far on the ordinary source and on the timer source, by name.
    std::vector<std::string> Cues() const { return audio->Source->PlayedClips(); }
    std::vector<std::string> TimerCues() const { return audio->TimerSource->PlayedClips(); }
    int CueCount(AUDIO_NAME cue) const {
        auto played = Cues();
        return static_cast<int>(std::count(played.begin(), played.end(), ToString(cue)));
    }

    // ---- time ----
    // Like the platform's loop: each frame it feeds the touches it has (here none), then steps.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.FeedTouches({});
            world.Step(DT);
        }
    }
    void RunFor(float seconds) { Step(static_cast<int>(std::lround(seconds / DT))); }
    // Steps until the condition holds; false if it did not within the time given.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 10) {
        for (int i = 0; i < static_cast<int>(maxSeconds / DT); ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    // Runs the start countdown until the first stage is lit and touchable.
    void PlayUntilLit() { ASSERT_TRUE(RunUntil([this] { return !grid->isErrorOn && State() == ::State::NORMAL && !Lit().empty(); })); }

    ::State State() const { return game ? game->State : ::State::NORMAL; }

    // ---- touches ----
    Vector2 ScreenOf(const BubbleController* bubble) const {
        Vector3 p = camera->WorldToScreenPoint(bubble->transform().position());
        return {p.x, p.y};
    }
    // Feeds the touches for the next frame and runs that frame.
    void Touches(const std::vector<Touch>& touches) {
        world.FeedTouches(touches);
        world.Step(DT);
    }
    void Tap(const BubbleController* bubble, int finger = 0) { Touches({Touch{finger, TouchPhase::Began, ScreenOf(bubble)}}); }

    // ---- board queries ----
    std::vector<BubbleController*> InState(BubbleState state) const {
        std::vector<BubbleController*> out;
        for (auto* b : grid->bubbleCollection)
            if (b->status == state) out.push_back(b);
        return out;
    }
    std::vector<BubbleController*> Lit() const { return InState(BubbleState::FULL); }
    std::vector<BubbleController*> Unlit() const { return InState(BubbleState::NORMAL); }
    // The lit bubbles of a Memory sequence, by their place in it.
    std::vector<BubbleController*> SequenceOrder() const {
        std::vector<BubbleController*> lit = Lit();
        std::sort(lit.begin(), lit.end(), [](auto* a, auto* b) { return a->memoryIndex < b->memoryIndex; });
        return lit;
    }

    // Counts the plays of a feedback player from now on.
    std::shared_ptr<int> CountPlays(FeedbackPlayer* player) {
        auto count = std::make_shared<int>(0);
        player->onPlay.Add([count] { ++*count; });
        return count;
    }

    static AnimationCurve Curve(const std::string& json) { return AnimationCurve::FromJson(nlohmann::json::parse(json)); }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }

    // A feedback player of a known length; `atStart` runs when it starts playing (an effect that
    // swaps a look, as the scene's effects do).
    FeedbackPlayer* MakePlayer(GameObject* parent, const std::string& name, float seconds,
                               std::function<void()> atStart = {}) {
        GameObject* holder = parent->CreateChild(name);
        auto* player = holder->AddComponent<FeedbackPlayer>();
        AddTimedStep(*player, seconds, std::move(atStart));
        return player;
    }
    // Lasts `seconds`; its start runs the given action.
    struct TimedStep : FeedbackStep {
        std::function<void()> atStart;
        void Begin() override {
            if (atStart) atStart();
        }
    };
    static void AddTimedStep(FeedbackPlayer& player, float seconds, std::function<void()> atStart) {
        auto* step = player.AddStep<TimedStep>();
        step->duration = seconds;
        step->atStart = std::move(atStart);
    }

    void Build(Scene& scene) {
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform.localPosition = {0, 0, -10};
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;

        GameObject* rules = scene.CreateObject("Rules");
        memory = rules->AddComponent<MemoryMode>();
        memory->p_DifficultLevelCurve = Curve(setup.memoryCurve);
        challenge = rules->AddComponent<UnlessChallengeMode>();
        challenge->p_TimeRequiped = Curve(setup.challengeCurve);
        auto* levelMode = rules->AddComponent<LevelMode>();

        GameObject* timerObject = scene.CreateObject("Timer");
        widget = timerObject->AddComponent<CountdownWidget>();
        timer = timerObject->AddComponent<TimeCountdown>();
        timer->m_Countdown = widget;

        GameObject* board = scene.CreateObject("Board");
        for (size_t m = 0; m < setup.modelPositions.size(); ++m) {
            GameObject* model = board->CreateChild("Model " + std::to_string(m));
            auto* pop = model->AddComponent<PopModelManager>();
            pop->popPositionZ = 0.5f;
            pop->popNormalColor = Color(0.2f, 0.3f, 0.9f);
            pop->popActiveColor = Color(1.0f, 0.8f, 0.1f);
            pop->effectColor = Color(1, 1, 1, 0.5f);
            pop->ringSize = 0.7f;
            pop->effectSize = 0.2f;
            for (int p = 0; p < setup.modelPositions[m]; ++p) {
                GameObject* spot = model->CreateChild("Spot " + std::to_string(p));
                spot->transform.localPosition = {(p % 4 - 1.5f) * 1.2f, (p / 4) * 1.2f - 3.0f, 0};
                pop->bubbleTransform.push_back(&spot->transform);
            }
            models.push_back(model);
        }
        grid = board->AddComponent<GridManager>();
        grid->m_ListModel = models;
        grid->timeCountdown = timer;
        grid->fb_Error = MakePlayer(board, "Board error", setup.boardEffectSeconds);
        grid->fb_Finish = MakePlayer(board, "Board finish", setup.boardEffectSeconds);
        for (int i = 0; i < setup.bubbles; ++i) bubbles.push_back(MakeBubble(board, i));
        grid->bubbleCollection = bubbles;

        GameObject* sound = scene.CreateObject("AudioManager");
        audio = sound->AddComponent<AudioManager>();
        audio->Source = sound->AddComponent<AudioSource>();
        audio->TimerSource = sound->AddComponent<AudioSource>();
        for (const auto& [cue, name] : EnumTable<AUDIO_NAME>::entries)
            audio->audioData.clipDatas.push_back({cue, AudioClip::Create(std::string(name), std::vector<float>(64, 0.0f))});

        GameObject* display = scene.CreateObject("UI_Ingame");
        display->transform.isRect = true;
        ui = display->AddComponent<UI_Ingame>();
        GameObject* countdown = display->CreateChild("Countdown");
        countdown->transform.isRect = true;
        ui->countdownText = countdown->AddComponent<Text>();
        ui->countdownText->SetEnabled(false);

        if (setup.withController) {
            GameObject* controller = scene.CreateObject("GameManager");
            game = controller->AddComponent<ListedLevelsGameManager>();
            game->catalogue = setup.levels;
            game->lst_Reward = setup.rewards;
            game->m_GridManager = grid;
            game->m_MemoryMode = memory;
            game->m_UnlessChallengeMode = challenge;
            game->m_LevelMode = levelMode;
            game->countdownStartGameTime = setup.countdownStart;
        } else {
            grid->_MemoryMode = memory;
        }
    }

    BubbleController* MakeBubble(GameObject* board, int index) {
        GameObject* object = board->CreateChild("Bubble " + std::to_string(index));
        auto* bubble = object->AddComponent<BubbleController>();
        bubble->full = Material::Create("full");
        bubble->normal = Material::Create("normal");
        bubble->transit = Material::Create("transit");
        bubble->popped = Material::Create("popped");
        bubble->meshRenderer = object->AddComponent<MeshRenderer>();
        bubble->meshRenderer->material = bubble->normal;
        bubble->meshRenderer->radius = 0.5f;
        object->AddComponent<CircleCollider>()->radius = 0.5f;
        bubble->border = object->CreateChild("border");
        bubble->border->AddComponent<VisualEffect>();
        bubble->border->SetActive(false);
        bubble->error = object->CreateChild("error");
        bubble->m_IdleParticle = object->CreateChild("idle");
        bubble->particle = object->CreateChild("particle");
        MeshRenderer* renderer = bubble->meshRenderer;
        bubble->fb_Fill = MakePlayer(object, "fill", setup.fillSeconds, [bubble, renderer] { renderer->material = bubble->full; });
        bubble->fb_Touch = MakePlayer(object, "touch", setup.touchSeconds, [bubble, renderer] { renderer->material = bubble->popped; });
        bubble->fb_Error = MakePlayer(object, "error", setup.errorSeconds);
        bubble->fb_Error_Transit =
            MakePlayer(object, "error transit", setup.errorTransitSeconds, [bubble, renderer] { renderer->material = bubble->normal; });
        return bubble;
    }
};

}  // namespace quillo_test
