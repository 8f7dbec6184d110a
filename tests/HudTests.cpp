// The game scene's dressing: board models and the in-game display.
#include <gtest/gtest.h>

#include <cmath>

#include "art/BoardArt.h"
#include "engine/Log.h"

namespace {

// An edge counts when it crosses the horizontal line through p to the right of p, and an odd
// number of crossings means inside. For p (1,1) in the square (0,0), (2,0), (2,2), (0,2), the left
// edge crosses at x 0 and is not counted, the right edge at x 2 is, so the answer is true. The y
// test comes first because it also keeps the division away from level edges, where the divisor
// would be zero.
bool InsidePolygon(Vector2 p, const std::vector<Vector2>& poly) {
    bool in = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too. With an
    // empty polygon the subtraction wraps round, but the body does not run and the result is
    // false.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// The file name is the skin's ToString text, so a board file has to be named exactly like its
// skin.
std::string BoardPath(SkinName name) { return std::string(QUILLO_SOURCE_ASSETS) + "/boards/" + std::string(ToString(name)) + ".json"; }

}  // namespace

TEST(BoardModels, SixToysWhoseCupsSitOnTheBodyWithoutOverlapping) {
    bool someModelHasFewerThanTheBoard = false;
    for (SkinName skin : BoardArt::ModelOrder()) {
        SCOPED_TRACE(std::string(ToString(skin)));
        auto model = BoardArt::Load(BoardPath(skin));
        // A failed load ends the whole test here, because the lines below dereference the model;
        // skins later in the order then go unchecked.
        ASSERT_TRUE(model);
        EXPECT_EQ(model->name, ToString(skin));
        EXPECT_LE(model->bubbles.size(), 30u);
        EXPECT_GE(model->bubbles.size(), 20u);
        if (model->bubbles.size() < 30) someModelHasFewerThanTheBoard = true;
        std::vector<std::vector<Vector2>> outlines;
        // Outlines are worked out once per model, since five points of every bubble are tested
        // against them.
        for (const auto& s : model->shapes) outlines.push_back(BoardArt::Outline(s));
        for (size_t i = 0; i < model->bubbles.size(); ++i) {
            // At 16:9 the half width is 9.5 * 9 / 16 = 5.34 units, so the limit of 5.3 keeps the
            // cup's outer edge just inside the picture.
            Vector2 b = model->bubbles[i];
            // The whole cup stays in the portrait view (9.5 units either side of the centre, 16:9).
            EXPECT_LE(std::fabs(b.x) + model->bubbleRadius, 5.3f) << "bubble " << i;
            // A cup floating off the toy would look broken: its centre and four rim points lie on some shape.
            for (Vector2 d : {Vector2{0, 0}, Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
                // The rim points are taken at nine tenths of the radius, which lets a cup hang
                // over the edge of its shape by a sliver without failing.
                Vector2 p = b + d * (model->bubbleRadius * 0.9f);
                bool covered = false;
                // Outlines are tested one at a time and the answers joined with "or", so a point
                // where two shapes overlap still counts as covered, and the five points of one cup
                // may lie on different shapes.
                for (const auto& o : outlines) covered = covered || InsidePolygon(p, o);
                EXPECT_TRUE(covered) << "bubble " << i << " rim " << d.x << "," << d.y;
            }
            // Starting at i + 1 compares a pair once and keeps a bubble from being compared with
            // itself. Cups that exactly touch, at a distance of two radii, pass.
            for (size_t j = i + 1; j < model->bubbles.size(); ++j)
                EXPECT_GE((b - model->bubbles[j]).Length(), 2 * model->bubbleRadius) << i << " and " << j;
        }
    }
    EXPECT_TRUE(someModelHasFewerThanTheBoard);
}

TEST(BoardModels, MalformedModelIsRefusedWithAnError) {
    // The first text has a three-digit colour, the second a shape of kind "star", and the third an
    // empty bubble list.
    const char* bad[] = {
        R"({"name": "X", "popNormalColor": "#FFF", "popActiveColor": "#FFFFFF", "effectColor": "#FFFFFF", "shapes": [], "bubbles": [[0,0]]})",
        R"({"name": "X", "popNormalColor": "#FFFFFF", "popActiveColor": "#FFFFFF", "effectColor": "#FFFFFF", "shapes": [{"kind": "star", "color": "#FFFFFF"}], "bubbles": [[0,0]]})",
        R"({"name": "X", "popNormalColor": "#FFFFFF", "popActiveColor": "#FFFFFF", "effectColor": "#FFFFFF", "shapes": [], "bubbles": []})",
    };
    for (const char* text : bad) {
        Log::StartCapture();
        EXPECT_FALSE(BoardArt::Parse(text)) << text;
        // The log is asked while the capture is still open; a refusal that returned nothing but
        // logged no error would fail here.
        EXPECT_TRUE(Log::HasError());
        Log::StopCapture();
    }
}

// ---- the in-game display ----
#include <unistd.h>

#include <filesystem>

#include "engine/AppPaths.h"
#include "engine/AudioSource.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "gameplay/AudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/UI_Ingame.h"

namespace {

// Sixteen steps make exactly 0.25 s, with no rounding error to push an event one frame early or
// late.
constexpr float kFrame = 1.0f / 64;  // exact in binary, so frame counts land on the timings

// A feedback player that takes a while, so "is playing" can be seen.
FeedbackPlayer* Player(GameObject* parent, const std::string& name) {
    // The player is a child of the object it animates: the punch scales the parent, not the new
    // child. At 0.3 s it spans about 19 frames, so a test can still see it playing right after the
    // call that started it.
    auto* fb = parent->CreateChild(name)->AddComponent<FeedbackPlayer>();
    auto* punch = fb->AddStep<ScalePunchStep>();
    punch->SetTarget(&parent->transform);
    punch->duration = 0.3f;
    return fb;
}

GameObject* RectObject(GameObject* parent, const std::string& name) {
    GameObject* o = parent->CreateChild(name);
    o->transform.isRect = true;
    return o;
}

// The display with its score texts, a Level slider with three markers (0 and 1 at the bar's start,
// 2 at its end), an end panel with three counting items, a game controller and the two sound sources.
// The stored best score the display reads lives in a folder of the fixture's own, gone after the
// world that read it.
struct OwnDataFolder {
    // The process id in the name keeps test programs running side by side out of each other's
    // folder. Fixtures within one process share the name, so one has to be destroyed before the
    // next is built.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quillo-hud-" + std::to_string(::getpid()));
    OwnDataFolder() { AppPaths::SetPersistentDataPath(folder.string()); }
    // The path is reset before the folder goes, so nothing is pointed at a deleted place. The
    // error_code overload reports failure without throwing, which matters in a destructor.
    ~OwnDataFolder() {
        AppPaths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

struct HudFixture {
    // Members are built in this order and destroyed in reverse, so the data path is set before the
    // world exists and the folder outlives it. Moving this below world would break both.
    OwnDataFolder data;
    World world;
    // These pointers are filled in by the scene callback below and refer to components that belong
    // to the world, so they are good for as long as the fixture is.
    UI_Ingame* ui = nullptr;
    GameManager* game = nullptr;
    AudioSource* source = nullptr;

    // The third threshold is the full length of the bar; the other two are placed in proportion to
    // it.
    explicit HudFixture(std::array<int, 3> thresholds = {5, 10, 20}) {
        world.BuildScene("Hud", [&](Scene& scene) {
            GameObject* gm = scene.CreateObject("GameManager");
            game = gm->AddComponent<GameManager>();
            game->CurrentLevel.LevelRequire = LevelInfos(30, thresholds);
            game->CurrentLevel.HasRequire = true;

            GameObject* audioObject = scene.CreateObject("AudioManager");
            auto* audio = audioObject->AddComponent<AudioManager>();
            // The fixture keeps the same source the audio manager plays through, which is how
            // tests read back the cues from PlayedClips.
            source = audio->Source = audioObject->CreateChild("Source")->AddComponent<AudioSource>();
            audio->TimerSource = audioObject->CreateChild("Timer")->AddComponent<AudioSource>();
            audio->audioData = AudioData::Synthesised();

            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->transform.isRect = true;
            ui = canvas->AddComponent<UI_Ingame>();
            ui->m_Score = RectObject(canvas, "Score")->AddComponent<class Text>();
            ui->m_HighScore = RectObject(canvas, "Best")->AddComponent<class Text>();
            ui->fb_ComboIncrease = Player(canvas, "fb_ComboIncrease");
            ui->fb_ComboDrop = Player(canvas, "fb_ComboDrop");
            GameObject* bar = RectObject(canvas, "Slider");
            ui->m_LevelSlider = bar->AddComponent<Slider>();
            ui->p_SliderWidth = 600;
            for (int i = 0; i < 3; ++i) {
                GameObject* star = RectObject(bar, "Star" + std::to_string(i));
                star->transform.anchoredPosition = {i < 2 ? -300.0f : 300.0f, 10};
                Player(star, "fb");
                // Markers start hidden, so a test that finds one active knows UpdateStar turned it
                // on.
                star->SetActive(false);
                ui->lst_Stars.push_back(star);
            }
            GameObject* end = RectObject(canvas, "End");
            ui->m_EndCanvasGroup = end->AddComponent<CanvasGroup>();
            ui->m_EndRectTransform = RectObject(end, "Card");
            ui->m_EndParticle = RectObject(end, "Confetti")->AddComponent<ParticleSystem>();
            for (int i = 0; i < 3; ++i) {
                GameObject* item = RectObject(ui->m_EndRectTransform, "Item" + std::to_string(i));
                item->AddComponent<NumberIncreasePerSecond>()->m_Value = RectObject(item, "Value")->AddComponent<class Text>();
                ui->m_EndItems.push_back(item);
            }
            end->SetActive(false);
        });
        // One frame passes before a test gets the fixture, so calls made by the test come after
        // the scene's first step.
        world.Step(kFrame);
    }
    void Run(float seconds) {
        // Rounding to the nearest frame makes 12 * kFrame give exactly 12 steps, where plain
        // truncation could lose one to a rounding error. A time that is no whole number of frames
        // is rounded too: 0.3 s is 19.2 frames and runs 19.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Step(kFrame);
    }
    float StarX(int i) const { return ui->lst_Stars[i]->transform.anchoredPosition.x; }
};

}  // namespace

TEST(UI_Ingame, DroppedScoreShowsAfterAFifthOfASecondWhileARiseShowsAtOnce) {
    HudFixture f;
    f.ui->IncreaseScore(7);
    EXPECT_EQ(f.ui->m_Score->text, "7");
    EXPECT_TRUE(f.ui->fb_ComboIncrease->IsPlaying());
    EXPECT_FALSE(f.ui->fb_ComboDrop->IsPlaying());

    // The drop's feedback starts at once but the text holds the old score. Twelve frames stay
    // below the 0.2 s wait and the thirteenth passes it.
    f.ui->IncreaseScore(0, true);
    EXPECT_TRUE(f.ui->fb_ComboDrop->IsPlaying());
    f.Run(12 * kFrame);  // 0.1875 s
    EXPECT_EQ(f.ui->m_Score->text, "7");
    f.Run(kFrame);       // 0.203 s
    EXPECT_EQ(f.ui->m_Score->text, "0");
    f.ui->UpdateHighScore(12);
    EXPECT_EQ(f.ui->m_HighScore->text, "Best: 12");
}

TEST(UI_Ingame, StarMarkersSitAtTheirThresholdsAlongTheSlider) {
    HudFixture f;  // thresholds 5, 10, 20 over 600 units
    f.ui->UpdateStar(0);
    f.ui->UpdateStar(1);
    f.ui->UpdateStar(2);
    // The offset is 600 * 5 / 20 = 150 from the bar's start, and for the second marker 600 * 10 /
    // 20 = 300, which puts it in the middle at 0.
    EXPECT_FLOAT_EQ(f.StarX(0), -300 + 150);
    EXPECT_FLOAT_EQ(f.StarX(1), -300 + 300);
    EXPECT_FLOAT_EQ(f.StarX(2), 300);  // the third marks the end of the bar where the scene put it
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.ui->lst_Stars[i]->activeSelf()) << i;

    f.ui->UpdateLevelScore(5, 20);
    EXPECT_EQ(f.ui->m_Score->text, "5");
    // The slider is read after half a second, which leaves it time to reach 5 / 20 = 0.25.
    f.Run(0.5f);
    EXPECT_FLOAT_EQ(f.ui->m_LevelSlider->value(), 0.25f);

    // GainStarUI counts stars from one, so 3 means the marker at index 2.
    f.ui->GainStarUI(3);
    EXPECT_TRUE(f.ui->lst_Stars[2]->GetComponentInChildren<FeedbackPlayer>(true)->IsPlaying());
    EXPECT_FALSE(f.ui->lst_Stars[0]->GetComponentInChildren<FeedbackPlayer>(true)->IsPlaying());

    // Leaving puts the markers back, so the next Level game places them from the start again.
    f.ui->ResetStarPos();
    EXPECT_FLOAT_EQ(f.StarX(0), -300);
    EXPECT_FLOAT_EQ(f.StarX(1), -300);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.ui->lst_Stars[i]->activeSelf()) << i;
    // Placing the marker a second time has to give -150 again; an offset added to the earlier
    // place would end at 0.
    f.ui->UpdateStar(0);
    EXPECT_FLOAT_EQ(f.StarX(0), -300 + 150);
}

TEST(UI_Ingame, LevelWithoutAThirdThresholdShowsAnEmptyBarAndNoMarkers) {
    HudFixture f({0, 0, 0});
    for (int i = 0; i < 3; ++i) f.ui->UpdateStar(i);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.ui->lst_Stars[i]->activeSelf()) << i;
        // Dividing by a third threshold of zero would give a position that is not a number, and
        // this check catches it even though the marker is hidden.
        EXPECT_TRUE(std::isfinite(f.StarX(i))) << i;
    }
    EXPECT_FLOAT_EQ(f.StarX(0), -300);
    // A full score of zero must leave the bar empty, while the score text still shows the 3.
    f.ui->UpdateLevelScore(3, 0);
    f.Run(0.5f);
    EXPECT_FLOAT_EQ(f.ui->m_LevelSlider->value(), 0.0f);
    EXPECT_EQ(f.ui->m_Score->text, "3");
}

TEST(UI_Ingame, EndPanelOpensWithTheOutcomesCueAndRevealsItemsInTurn) {
    struct Case {
        GameState outcome;
        const char* cue;
        bool confetti;
    };
    for (const Case& c : {Case{GameState::Win, "END", true}, Case{GameState::Lose, "LOSE", false}}) {
        SCOPED_TRACE(c.cue);
        // A fresh fixture for each outcome keeps the cues of the first case out of the second.
        HudFixture f;
        NumberIncreasePerSecond* counters[3];
        for (int i = 0; i < 3; ++i) counters[i] = f.ui->m_EndItems[i]->GetComponent<NumberIncreasePerSecond>();
        // the board's score is what the items count to; without a board they count to 0
        f.ui->m_EndState = c.outcome;
        // The cue and the confetti follow m_EndState, so the outcome has to be set before the
        // panel opens.
        f.ui->PanelFaceIn();
        EXPECT_TRUE(f.ui->m_EndCanvasGroup->gameObject()->activeSelf());
        // Calling back() on an empty list is undefined, hence the check that stops the test first.
        ASSERT_FALSE(f.source->PlayedClips().empty());
        EXPECT_EQ(f.source->PlayedClips().back(), c.cue);
        EXPECT_EQ(f.ui->m_EndParticle->IsAlive(), c.confetti);
        EXPECT_FLOAT_EQ(f.ui->m_EndCanvasGroup->alpha, 0.0f);
        // An item drops to zero scale when its turn comes and grows from there; until then it
        // keeps its scale of 1. The checks below use that drop to see when an item starts.
        EXPECT_FLOAT_EQ(f.ui->m_EndItems[0]->transform.localScale.x, 0.0f);
        // Items start 0.25 s apart: the second waits until 0.25 s.
        EXPECT_FLOAT_EQ(f.ui->m_EndItems[1]->transform.localScale.x, 1.0f);
        f.Run(15 * kFrame);  // 0.234 s
        EXPECT_FLOAT_EQ(f.ui->m_EndItems[1]->transform.localScale.x, 1.0f);
        f.Run(kFrame);       // 0.25 s
        EXPECT_LT(f.ui->m_EndItems[1]->transform.localScale.x, 0.2f);
        // Sixteen more frames bring the time to 0.5 s, which is the third item's turn at 2 * 0.25
        // s.
        f.Run(0.25f);
        EXPECT_LT(f.ui->m_EndItems[2]->transform.localScale.x, 0.2f);
        f.Run(1.0f);  // the panel has faded in and the card has landed
        EXPECT_FLOAT_EQ(f.ui->m_EndCanvasGroup->alpha, 1.0f);
        EXPECT_FLOAT_EQ(f.ui->m_EndRectTransform->transform.anchoredPosition.y, 0.0f);
        EXPECT_EQ(counters[2]->m_Value->text, "0");
    }
}

TEST(UI_Ingame, EndPanelItemsCountUpToTheScore) {
    HudFixture f;
    auto* counter = f.ui->m_EndItems[0]->GetComponent<NumberIncreasePerSecond>();
    counter->IncreaseNumber(40);
    EXPECT_EQ(counter->m_Value->text, "0");
    f.Run(0.5f);
    // The halfway value is just required to lie strictly between the ends, so the shape of the
    // count may change, but it must take more than half a second and finish within one.
    int halfway = std::stoi(counter->m_Value->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 40);
    f.Run(0.5f);
    EXPECT_EQ(counter->m_Value->text, "40");
}

TEST(UI_Ingame, EndPanelLeavesAtOnceWithTheDoneCue) {
    HudFixture f;
    f.ui->m_EndState = GameState::Win;
    f.ui->PanelFaceIn();
    f.Run(1.0f);
    // A visible score is put in first, so the empty text at the end proves that PanelFaceOut
    // cleared it. No frame runs between that call and the checks, which is what "at once" means
    // here.
    f.ui->m_Score->text = "9";
    f.ui->PanelFaceOut();
    EXPECT_EQ(f.source->PlayedClips().back(), "DONE");
    EXPECT_FALSE(f.ui->m_EndCanvasGroup->gameObject()->activeSelf());
    EXPECT_FALSE(f.ui->m_EndParticle->IsAlive());
    EXPECT_EQ(f.ui->m_Score->text, "");
}
