/*
 * Runs feedback steps in a small world moved forward by hand, and checks the values they write and
 * the order of the play and complete events. Fixture builds two players on separate objects and
 * logs the events of the first. A test adds steps, calls Play, advances the world by fixed frames
 * and then reads the targets, so no result depends on real time. The last test starts a particle
 * burst through a step and follows it until it dies out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FeedbackPlayer.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

// A quarter of a second is exact in binary floating point, so two frames add up to exactly 0.5 and
// the tests can compare many results for equality.
constexpr float FRAME = 0.25f;

// The world owns the objects and both players; the pointers only borrow them. The second player
// sits on its own object, so it outlives the destruction of obj, and its events are not logged.
struct Fixture {
    World world;
    GameObject* obj = nullptr;
    FeedbackPlayer* fb = nullptr;
    FeedbackPlayer* other = nullptr;
    std::vector<std::string> log;
    Fixture() {
        world.BuildScene("T", [&](Scene& s) {
            obj = s.CreateObject("o");
            fb = obj->AddComponent<FeedbackPlayer>();
            other = s.CreateObject("p")->AddComponent<FeedbackPlayer>();
        });
        fb->onPlay.Add([this] { log.push_back("play"); });
        fb->onComplete.Add([this] { log.push_back("complete"); });
        // One frame passes before any step is added, so the tests count their time from Play.
        world.Step(FRAME);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(FRAME);
    }
};

}  // namespace

TEST(FeedbackPlayer, PlaysStepsOnTheirTimesAndCompletesOnce) {
    Fixture f;
    auto* renderer = f.obj->AddComponent<MeshRenderer>();
    renderer->material = Material::Create("lit");
    auto* glow = f.fb->AddStep<FloatPropertyStep>();
    glow->BindRenderer(renderer, "_Power");
    glow->from = 0;
    glow->to = 1;
    glow->delay = 0.25f;
    glow->duration = 0.5f;
    glow->ease = EaseType::Linear;
    int sounds = 0;
    f.fb->AddStep<SoundStep>()->action = [&] { ++sounds; };
    // Steps run side by side and not one after another, so the total is the latest end: the glow's
    // 0.25 + 0.5 against 0 for the sound.
    EXPECT_FLOAT_EQ(f.fb->TotalDuration(), 0.75f);

    f.fb->Play();
    EXPECT_TRUE(f.fb->IsPlaying());
    EXPECT_EQ(sounds, 1);                 // no delay: at once
    renderer->material = Material::Create("swapped");  // the step follows the renderer's material
    EXPECT_FALSE(renderer->material->HasFloat("_Power"));  // the glow waits for its delay
    std::vector<float> power;
    for (int i = 0; i < 3; ++i) {
        f.world.Step(FRAME);
        // The fallback of -1 tells a property that was never written from one written as 0.
        power.push_back(renderer->material->GetFloat("_Power", -1));
        if (i < 2) {
            EXPECT_TRUE(f.fb->IsPlaying());
        }
    }
    // The frames fall at 0.25, 0.5 and 0.75 seconds. Less the delay, the glow is 0, 0.25 and 0.5
    // seconds into its half second, which gives 0, 0.5 and 1. The third frame also ends the play.
    EXPECT_EQ(power, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_FALSE(f.fb->IsPlaying());
    f.Frames(4);
    EXPECT_EQ(f.log, (std::vector<std::string>{"play", "complete"}));
    EXPECT_EQ(sounds, 1);
}

// With no delay and no duration there is nothing to wait for, so both events fire before Play
// returns and no frame is needed. A listener has to be added before Play to hear such a
// completion.
TEST(FeedbackPlayer, AllZeroStepsCompleteInsidePlay) {
    Fixture f;
    GameObject* shown = f.world.activeScene()->CreateObject("shown");
    shown->SetActive(false);
    int buzz = 0;
    f.fb->AddStep<HapticStep>()->action = [&] { ++buzz; };
    f.fb->AddStep<SetActiveStep>()->SetObject(shown);
    f.fb->Play();
    EXPECT_EQ(f.log, (std::vector<std::string>{"play", "complete"}));
    EXPECT_FALSE(f.fb->IsPlaying());
    EXPECT_EQ(buzz, 1);
    EXPECT_TRUE(shown->activeSelf());
    f.Frames(2);
    EXPECT_EQ(f.log.size(), 2u);

    f.other->Play();  // no steps at all
    EXPECT_FALSE(f.other->IsPlaying());
}

TEST(FeedbackPlayer, PlayingAgainRestartsAndCompletesOnlyTheNewPlay) {
    Fixture f;
    // Set before the step gets its target, so 2 is the resting scale that the punch has to return
    // to.
    f.obj->transform.localScale = {2, 2, 2};
    auto* punch = f.fb->AddStep<ScalePunchStep>();
    punch->SetTarget(&f.obj->transform);
    punch->amount = {1, 1, 1};
    punch->duration = 1;
    punch->ease = EaseType::Linear;
    f.fb->Play();
    f.Frames(1);
    EXPECT_GT(f.obj->transform.localScale.x, 2.1f);
    f.fb->Play();
    EXPECT_FLOAT_EQ(f.obj->transform.localScale.x, 2);  // halted back on its prepared scale, then t = 0
    // The second Play starts again from zero, so the one-second punch needs four more frames. Had
    // the first play's frame counted, it would end after these three.
    f.Frames(3);
    EXPECT_TRUE(f.fb->IsPlaying());
    f.Frames(1);
    EXPECT_FALSE(f.fb->IsPlaying());
    EXPECT_FLOAT_EQ(f.obj->transform.localScale.x, 2);
    // The play that was cut short logs no completion of its own.
    EXPECT_EQ(f.log, (std::vector<std::string>{"play", "play", "complete"}));
}

TEST(FeedbackPlayer, StopHaltsWithoutCompletingAndRestoresAFlash) {
    Fixture f;
    auto material = Material::Create("bubble");
    material->SetColor("_Base_Color", {0, 0, 1, 1});
    auto* flash = f.fb->AddStep<ColorFlashStep>();
    flash->BindMaterial(material, "_Base_Color");
    flash->flash = {1, 0, 0, 1};
    flash->duration = 1;
    flash->ease = EaseType::Linear;
    f.fb->Play();
    f.Frames(2);
    EXPECT_EQ(material->GetColor("_Base_Color"), (Color{1, 0, 0, 1}));  // the peak, half way
    f.fb->Stop();
    EXPECT_FALSE(f.fb->IsPlaying());
    EXPECT_EQ(material->GetColor("_Base_Color"), (Color{0, 0, 1, 1}));
    // Six more frames run well past the flash's one second, so a completion that Stop failed to
    // cancel would show in the log.
    f.Frames(6);
    EXPECT_EQ(f.log, (std::vector<std::string>{"play"}));
}

// A bubble's pop waits for its light-up: the pop joins the light-up's completion and takes itself
// off again when it has played, so the next light-up does not pop it.
TEST(FeedbackPlayer, ListenerAddedForOnePlayCanRemoveItself) {
    Fixture f;
    FeedbackPlayer* fill = f.fb;
    FeedbackPlayer* pop = f.other;
    fill->AddStep<CallbackStep>()->duration = 0.5f;
    pop->AddStep<CallbackStep>()->duration = 0.25f;
    int pops = 0;
    // Captured by reference, because the handle gets its value only at the Add further down, after
    // the listener that uses it was made. A copy would keep 0.
    ListenerHandle deferred = 0;
    pop->onPlay.Add([&] { ++pops; });
    pop->onComplete.Add([&] { fill->onComplete.Remove(deferred); });
    fill->Play();
    // Added while the light-up is already playing, and still heard when it ends.
    deferred = fill->onComplete.Add([&] { pop->Play(); });
    // The light-up ends on the second frame and starts the pop within it. The pop still needs a
    // frame of its own, and when that one completes it removes the listener.
    f.Frames(2);
    EXPECT_EQ(pops, 1);
    EXPECT_TRUE(pop->IsPlaying());
    f.Frames(1);
    EXPECT_FALSE(pop->IsPlaying());
    fill->Play();
    // The light-up ends after two frames. The third leaves room for a pop that should not come.
    f.Frames(3);
    EXPECT_EQ(pops, 1);
}

TEST(FeedbackPlayer, SizeChangeLeavesFromThePreparedSize) {
    Fixture f;
    GameObject* left = f.obj->CreateChild("left");
    GameObject* entered = f.obj->CreateChild("entered");
    left->transform.sizeDelta = {60, 60};
    entered->transform.sizeDelta = {30, 30};
    auto* down = f.fb->AddStep<SizeChangeStep>();
    auto* up = f.fb->AddStep<SizeChangeStep>();
    // Steps<T> returns the steps of that type in the order they were added, and an empty list when
    // there are none.
    auto sizes = f.fb->Steps<SizeChangeStep>();
    ASSERT_EQ(sizes, (std::vector<SizeChangeStep*>{down, up}));
    EXPECT_TRUE(f.fb->Steps<FadeStep>().empty());
    down->to = {30, 30};
    up->to = {60, 60};
    for (auto* s : sizes) {
        s->duration = 0.5f;
        s->ease = EaseType::Linear;
    }
    down->SetTarget(&left->transform);
    // PrepareTargets fixes the size the step leaves from. Half way from 60 to 30 is 45; leaving
    // from the later 50 would give 40.
    down->PrepareTargets();
    up->SetTarget(&entered->transform);
    up->PrepareTargets();
    left->transform.sizeDelta = {50, 50};  // later changes do not move the starting point
    f.fb->Play();
    f.Frames(1);
    EXPECT_EQ(left->transform.sizeDelta, (Vector2{45, 45}));
    EXPECT_EQ(entered->transform.sizeDelta, (Vector2{45, 45}));
    f.Frames(1);
    EXPECT_EQ(left->transform.sizeDelta, (Vector2{30, 30}));
    EXPECT_EQ(entered->transform.sizeDelta, (Vector2{60, 60}));
}

TEST(FeedbackPlayer, AdvancesAfterTweensInTheSameFrame) {
    Fixture f;
    std::vector<std::string> order;
    auto* step = f.fb->AddStep<CallbackStep>();
    step->delay = 0.25f;
    step->action = [&] { order.push_back("player"); };
    float v = 0;
    f.fb->Play();
    // The tween and the step both fall due on the frame at 0.25. The tween was created after Play,
    // so its coming first shows that tweens run before players whatever the order of creation.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.25f)->OnComplete([&] { order.push_back("tween"); });
    f.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "player"}));
}

TEST(FeedbackPlayer, DestroyedWhilePlayingStopsQuietly) {
    Fixture f;
    // The target is a child of obj but is driven by the player on the other object, so destroying
    // obj takes the targets from under a player that lives on.
    GameObject* target = f.obj->CreateChild("target");
    auto* fade = f.other->AddStep<FadeStep>();
    struct Group : Component {
        float alpha = 1;
    };
    Group* group = target->AddComponent<Group>();
    fade->BindAlpha(group);
    fade->duration = 1;
    f.other->AddStep<ScaleToStep>()->SetTarget(&target->transform);
    f.other->Play();
    f.fb->AddStep<CallbackStep>()->duration = 1;
    f.fb->Play();
    f.Frames(1);
    GameObject::Destroy(f.obj);  // takes the target and the first player with it
    f.Frames(5);                 // the other player writes to nothing freed (ASan would tell)
    EXPECT_FALSE(f.other->IsPlaying());
    // The destroyed player was one frame into its second, and being destroyed must not count as
    // completing.
    EXPECT_EQ(f.log, (std::vector<std::string>{"play"}));
}

TEST(ParticleSystem, BurstFliesFallsFadesAndVanishes) {
    Fixture f;
    auto* sparks = f.obj->AddComponent<ParticleSystem>();
    sparks->count = 12;
    sparks->lifetime = 1;
    // With no spread in lifetime or direction, all particles rise and expire alike, so the checks
    // on the first one do not depend on chance.
    sparks->lifetimeSpread = 0;
    sparks->direction = 90;
    sparks->spread = 0;  // straight up, so gravity's pull shows
    sparks->emitRadius = 0;
    auto* step = f.fb->AddStep<ParticlesStep>();
    step->SetSystem(sparks);
    f.fb->Play();
    // The whole burst exists as soon as Play returns, before any frame.
    ASSERT_EQ(sparks->Particles().size(), 12u);
    EXPECT_TRUE(sparks->IsAlive());
    f.world.Step(0.1f);
    const auto& p = sparks->Particles().front();
    // Copied, because p refers into the system's own list, which the next step changes.
    float rising = p.velocity.y;
    EXPECT_GT(p.position.y, 0);
    EXPECT_LT(sparks->ColorAt(p).a, 1);
    EXPECT_LT(sparks->RadiusAt(p), sparks->sizeStart * p.size);
    f.world.Step(0.1f);
    EXPECT_LT(sparks->Particles().front().velocity.y, rising);
    // Nine more steps make 1.1 seconds in all, just past the lifetime of 1.
    for (int i = 0; i < 9; ++i) f.world.Step(0.1f);
    EXPECT_FALSE(sparks->IsAlive());
}
