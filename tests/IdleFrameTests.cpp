// A frame that would look exactly like the last one is not drawn again, any visible change is, and
// the world says how soon it needs its next frame, so a window with nothing to show can sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/AmbientMotion.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Platform.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

namespace {

// Routines are started through a component, and this one adds no behaviour that could disturb the
// idle checks.
struct Host : Component {};

// Fills its label in when it starts, as a screen's components fill theirs from the save.
struct FillsInOnStart : Component {
    // Has to be set before the component starts, because Start writes through it without a null
    // check.
    Text* label = nullptr;
    void Start() override { label->text = "Best 120"; }
};

Routine WaitSecondsThenStop(float seconds) { co_await WaitSeconds{seconds}; }
// The routine holds a reference to the caller's bool, not a copy, so that variable must outlive
// the routine. That is also how a test makes the condition come true from outside.
Routine WaitForever(const bool& given) { co_await WaitUntil{[&given] { return given; }}; }
// It has no end of its own, so a test that wants the world idle again has to stop it by its
// handle.
Routine WaitFrameForever() {
    for (;;) co_await WaitFrame{};
}

struct IdleWorld : ::testing::Test {
    // Declared before the world so that it is destroyed after it: the renderer is given the
    // address of this platform's painter.
    HeadlessPlatform platform{270, 480};
    World world;
    Scene* scene = nullptr;
    MeshRenderer* bubble = nullptr;
    Text* label = nullptr;
    Host* host = nullptr;

    void SetUp() override {
        scene = world.BuildScene("Idle", [](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<Camera>()->backgroundColor = Color(0.1f, 0.1f, 0.2f);
        });
        GameObject* o = scene->CreateObject("Bubble");
        bubble = o->AddComponent<MeshRenderer>();
        bubble->material = Material::Create("Bubble");
        bubble->material->SetColor("_Base_Color", Color(0.9f, 0.3f, 0.3f));
        GameObject* t = scene->CreateObject("Label");
        t->transform.isRect = true;
        t->transform.sizeDelta = {600, 120};
        t->transform.anchoredPosition = {0, 600};
        label = t->AddComponent<Text>();
        label->text = "Score 0";
        host = scene->CreateObject("Host")->AddComponent<Host>();
        world.Service<WorldRenderer>().Attach(&platform.painter());
    }
    // Runs one step at 60 frames a second and tells whether that step painted, which is not the
    // same as whether it ran.
    bool Frame() {
        world.Step(1.0f / 60);
        return world.Service<WorldRenderer>().drewLastFrame();
    }
};

TEST_F(IdleWorld, OnlyAFrameThatLooksDifferentIsDrawn) {
    EXPECT_TRUE(Frame()) << "the first frame";
    EXPECT_FALSE(Frame()) << "nothing changed";
    const Color centre = platform.ReadPixel(135, 240);

    // The changes build on one another and run in this order: "shown" undoes "hidden", and "added"
    // leaves a second renderer that is switched off further down.
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"moved", [&] { bubble->gameObject()->transform.localPosition.x += 0.5f; }},
        {"scaled", [&] { bubble->gameObject()->transform.localScale = {1.2f, 1.2f, 1}; }},
        {"material", [&] { bubble->material->SetFloat("_Power", 1); }},
        {"text", [&] { label->text = "Score 10"; }},
        {"text colour", [&] { label->color = Color(1, 0.8f, 0); }},
        {"hidden", [&] { bubble->gameObject()->SetActive(false); }},
        {"shown", [&] { bubble->gameObject()->SetActive(true); }},
        {"added", [&] { scene->CreateObject("Second")->AddComponent<MeshRenderer>()->material = Material::Create("Second"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(Frame());
        // The second frame shows that a change is drawn once and then counts as the known picture.
        EXPECT_FALSE(Frame());
    }
    // The picture left on the surface by skipped frames is the current one.
    bubble->gameObject()->transform.localPosition.x = 0;
    bubble->gameObject()->transform.localScale = {1, 1, 1};
    bubble->material->SetFloat("_Power", 0);
    // The last renderer found is taken to be the one added by the final case. With it hidden and
    // the bubble put back, the centre pixel should match the first reading; the label keeps its
    // new text and colour, so the whole picture would not.
    world.FindAll<MeshRenderer>().back()->gameObject()->SetActive(false);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    const Color again = platform.ReadPixel(135, 240);
    EXPECT_NEAR(again.r, centre.r, 0.01f);
    EXPECT_NEAR(again.g, centre.g, 0.01f);
}

TEST_F(IdleWorld, AMoveWithinAPixelIsTheSamePicture) {
    // Two frames come first, so there is a drawn picture and a still frame behind it before the
    // small move.
    Frame();
    Frame();
    const Color before = platform.ReadPixel(135, 240);
    bubble->gameObject()->transform.localPosition.x += 0.0005f;  // a twentieth of a pixel
    EXPECT_FALSE(Frame()) << "the dome lands on the same pixels";
    bubble->gameObject()->transform.localPosition.x += 0.05f;  // several pixels
    EXPECT_TRUE(Frame());
    // Back at exactly 0 the pixel can be compared with the first reading, which also rules out
    // drift from the two moves.
    bubble->gameObject()->transform.localPosition.x = 0;
    EXPECT_TRUE(Frame());
    EXPECT_NEAR(platform.ReadPixel(135, 240).r, before.r, 0.01f);
}

TEST_F(IdleWorld, AFrameChangingAboveAStillPartLooksLikeOneDrawnWhole) {
    // The bubble stays; the label over it walks across and changes colour frame by frame, so
    // each frame starts from the kept picture of the bubble. Every frame must equal a drawing
    // of the whole world from nothing (a stale label left behind would show).
    label->color = Color(1, 1, 1, 0.6f);
    // The second surface is drawn from nothing at every step and serves as the reference for the
    // kept picture.
    HeadlessPlatform whole{270, 480};
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        // Over six steps x goes from -300 to 300 by 120 while y cycles through 0, 100 and 200, so
        // the label leaves its old place every time. Being partly transparent, it would also show
        // up wrong if it were blended over its own earlier drawing.
        label->gameObject()->transform.anchoredPosition = {-300.f + 120.f * static_cast<float>(step), 100.f * (step % 3)};
        label->text = "Score " + std::to_string(step * 10);
        ASSERT_TRUE(Frame());
        // Magenta is far from the scene's background, so any spot that Render failed to cover
        // would stand out as a difference.
        whole.painter().Clear(Color(1, 0, 1));
        world.Service<WorldRenderer>().Render(whole.painter());
        int differing = 0;
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 270; x += 2) {
                const Color a = platform.ReadPixel(x, y), b = whole.ReadPixel(x, y);
                // The three channel differences are summed before the comparison. One step of an
                // 8-bit channel is 1 / 255 = 0.0039 and passes; two steps do not.
                differing += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.004f ? 1 : 0;
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(IdleWorld, DrawingOutsideTheFrameStepIsRepaintedOver) {
    Frame();
    Frame();
    platform.painter().Clear(Color(0, 1, 0));
    // The renderer compares the world, which has not changed, so it has to be told that the
    // surface no longer holds its picture.
    world.Service<WorldRenderer>().Invalidate();
    EXPECT_TRUE(Frame());
    // The background's green is 0.1 and the foreign clear's is 1, so a value under one half shows
    // the corner was painted again.
    EXPECT_LT(platform.ReadPixel(5, 5).g, 0.5f);
}

TEST_F(IdleWorld, TheWorldSaysHowSoonItNeedsTheNextFrame) {
    const float never = std::numeric_limits<float>::infinity();
    Frame();
    EXPECT_EQ(world.SecondsUntilNeeded(), never) << "nothing runs";

    RoutineHandle timed = host->StartRoutine(WaitSecondsThenStop(2));
    EXPECT_NEAR(world.SecondsUntilNeeded(), 2, 1e-4f);
    Frame();
    EXPECT_NEAR(world.SecondsUntilNeeded(), 2 - 1.0f / 60, 1e-4f);
    world.timeScale = 0.5f;
    // About 1.983 s of world time are left, and at half speed they take 3.967 s of real time.
    EXPECT_NEAR(world.SecondsUntilNeeded(), 2 * (2 - 1.0f / 60), 1e-3f) << "slowed time: later in real time";
    world.timeScale = 1;

    RoutineHandle every = host->StartRoutine(WaitFrameForever());
    // The timed routine is still waiting, so the answer is the soonest need of all that runs, not
    // the latest.
    EXPECT_EQ(world.SecondsUntilNeeded(), 0) << "a routine waiting a frame";
    world.Routines().Stop(every);
    world.Routines().Stop(timed);
    EXPECT_EQ(world.SecondsUntilNeeded(), never);

    // A tween, even one still waiting on its delay, runs frame to frame.
    Tweens::Scale(bubble->gameObject()->transform, 1.5f, 0.1f)->SetDelay(0.5f);
    EXPECT_EQ(world.SecondsUntilNeeded(), 0);
    // Needing a frame and drawing one are separate: the tween keeps the world stepping, yet the
    // step paints nothing.
    EXPECT_FALSE(Frame()) << "the delay shows nothing new";
    // Sixty frames are one second, well past the 0.5 s delay and the 0.1 s tween.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(world.SecondsUntilNeeded(), never) << "the tween is over";

    // A condition is looked at every frame at first; one that stays false for long is waiting on
    // something slow, and is looked at only ten times a second while nothing else runs.
    bool given = false;
    host->StartRoutine(WaitForever(given));
    EXPECT_EQ(world.SecondsUntilNeeded(), 0) << "a condition just begun";
    // The extra 0.05 s is three frames, so the patience has surely run out when the answer is
    // read.
    for (float t = 0; t < RoutineScheduler::CONDITION_PATIENCE + 0.05f; t += 1.0f / 60) Frame();
    EXPECT_FLOAT_EQ(world.SecondsUntilNeeded(), RoutineScheduler::CONDITION_POLL) << "a condition long waited on";
    given = true;
    // One step is enough to notice the change: the slower polling sets how soon the world asks for
    // a frame, and a frame that does run looks at the condition.
    Frame();
    EXPECT_EQ(world.SecondsUntilNeeded(), never) << "the condition came true and the routine ended";

    world.LoadSceneAsync("Idle");
    EXPECT_EQ(world.SecondsUntilNeeded(), 0) << "a scene load waits for the next frame";
}

TEST_F(IdleWorld, ALoadedScreenIsFirstDrawnSetUp) {
    world.RegisterScene("Next", [](Scene& s) {
        GameObject* cam = s.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        GameObject* t = s.CreateObject("Best");
        t->transform.isRect = true;
        t->transform.sizeDelta = {600, 120};
        // The builder leaves "Best -" in the label and Start replaces it, so the two texts tell a
        // picture drawn before Start from one drawn after.
        auto* filler = t->AddComponent<FillsInOnStart>();
        filler->label = t->AddComponent<Text>();
        filler->label->text = "Best -";
    });
    Frame();
    world.LoadSceneAsync("Next");
    EXPECT_TRUE(Frame()) << "the frame that loads it draws it";
    EXPECT_EQ(world.FindFirst<Text>()->text, "Best 120");
    // Had the loading frame shown "Best -", the text set by Start would have made this frame draw.
    EXPECT_FALSE(Frame()) << "and that first picture was already the set-up one";
}

TEST_F(IdleWorld, AmbientMotionKeepsFramesComingOnlyWhileItSways) {
    const float never = std::numeric_limits<float>::infinity();
    auto& ambient = AmbientMotion::Of(world);
    Frame();
    EXPECT_EQ(world.SecondsUntilNeeded(), never) << "nothing on screen sways";
    // Asking for the amount is also what marks something as swaying, so the check for an idle
    // world above has to come before this call.
    EXPECT_FLOAT_EQ(ambient.Amount(), 1) << "a new world starts lively";
    EXPECT_EQ(world.SecondsUntilNeeded(), 0) << "asked this frame: it sways";
    float last = 1;
    for (float t = 0; t < AmbientMotion::REST_AFTER + AmbientMotion::SETTLE + 0.1f; t += 1.0f / 60) {
        // The amount is asked again after every step, as something swaying on screen would do, so
        // the fall to rest is seen frame by frame.
        Frame();
        float now = ambient.Amount();
        EXPECT_LE(now, last);
        // A steady fall would lose 1 / 60 / SETTLE a frame. An eased one is steeper in the middle,
        // 1.5 times for a smoothstep, so 1.6 allows the ease but not a jump.
        EXPECT_LT(last - now, 1.0f / 60 / AmbientMotion::SETTLE * 1.6f) << "eases, never jumps";
        last = now;
    }
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(ambient.AtRest());
    EXPECT_EQ(world.SecondsUntilNeeded(), never) << "at rest";
    world.FeedKey(32);
    Frame();
    // After a single frame the amount must be above zero but under 0.05, so waking eases in as
    // settling eases out.
    EXPECT_GT(ambient.Amount(), 0) << "a key wakes it";
    EXPECT_LT(ambient.Amount(), 0.05f) << "gently";
    EXPECT_EQ(world.SecondsUntilNeeded(), 0);
}

}  // namespace
