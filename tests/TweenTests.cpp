/*
 * Checks easing curves, tweens and keyframed animation curves against values worked out by hand.
 * The tween tests make a World, start tweens on local variables or on a scene object's transform,
 * and step the world in fixed frames, because a tween moves only when the world steps. Most use
 * quarter-second frames, so a one-second tween ends on its fourth step and values can be compared
 * exactly. The curve tests need no world: they build a curve from keys or JSON and evaluate it
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

constexpr float FRAME = 0.25f;  // exact in binary, so frame sums land on the ends exactly

struct Host : Component {};

// One curve with its expected output a quarter and half of the way through. InQuad, for example,
// gives 0.25 x 0.25 = 0.0625 and 0.5 x 0.5 = 0.25.
struct EaseCase {
    EaseType type;
    float quarter;
    float half;
};

// The out curves mirror the in curves: OutQuad at 0.25 is 1 - 0.75 x 0.75 = 0.4375. The in-out
// curves all cross 0.5 at half time. Back and elastic leave the 0 to 1 range on purpose, so an
// evaluator that clamped its result would fail here.
const EaseCase EASES[] = {
    {EaseType::Linear, 0.25f, 0.5f},
    {EaseType::InSine, 0.0761205f, 0.2928932f},      {EaseType::OutSine, 0.3826834f, 0.7071068f},
    {EaseType::InOutSine, 0.1464466f, 0.5f},
    {EaseType::InQuad, 0.0625f, 0.25f},               {EaseType::OutQuad, 0.4375f, 0.75f},
    {EaseType::InOutQuad, 0.125f, 0.5f},
    {EaseType::InCubic, 0.015625f, 0.125f},           {EaseType::OutCubic, 0.578125f, 0.875f},
    {EaseType::InOutCubic, 0.0625f, 0.5f},
    {EaseType::InQuart, 0.00390625f, 0.0625f},        {EaseType::OutQuart, 0.68359375f, 0.9375f},
    {EaseType::InOutQuart, 0.03125f, 0.5f},
    {EaseType::InQuint, 0.0009765625f, 0.03125f},     {EaseType::OutQuint, 0.7626953f, 0.96875f},
    {EaseType::InOutQuint, 0.015625f, 0.5f},
    {EaseType::InExpo, 0.0055243f, 0.03125f},         {EaseType::OutExpo, 0.8232233f, 0.96875f},
    {EaseType::InOutExpo, 0.015625f, 0.5f},
    {EaseType::InCirc, 0.0317542f, 0.1339746f},       {EaseType::OutCirc, 0.6614378f, 0.8660254f},
    {EaseType::InOutCirc, 0.0669873f, 0.5f},
    {EaseType::InBack, -0.0641366f, -0.0876975f},     {EaseType::OutBack, 0.8174097f, 1.0876975f},
    {EaseType::InOutBack, -0.0996818f, 0.5f},
    {EaseType::InElastic, -0.0055243f, -0.015625f},   {EaseType::OutElastic, 0.9116117f, 1.015625f},
    {EaseType::InOutElastic, 0.0119694f, 0.5f},
    {EaseType::InBounce, 0.0273438f, 0.234375f},      {EaseType::OutBounce, 0.4726562f, 0.765625f},
    {EaseType::InOutBounce, 0.1171875f, 0.5f},
};

// Four frames make one second of world time.
void Frames(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(FRAME);
}

// Records the value a tween writes, once per frame.
std::vector<float> Record(World& world, float& value, int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        // The value is read after the step, so the first entry is already one frame into the
        // tween, not its start value.
        world.Step(FRAME);
        seen.push_back(value);
    }
    return seen;
}

// The tween keeps a reference to the float, which must therefore outlive every step in which the
// tween still runs. Linear easing replaces the OutQuad default so that expected values are plain
// fractions of the way.
TweenPtr Linear(float& value, float end, float duration) {
    auto t = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    t->SetEase(EaseType::Linear);
    return t;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesKnownValues) {
    for (const auto& c : EASES) {
        SCOPED_TRACE(Ease::Name(c.type));
        EXPECT_FLOAT_EQ(Ease::Evaluate(c.type, 0), 0);
        EXPECT_NEAR(Ease::Evaluate(c.type, 1), 1, 1e-6);
        EXPECT_NEAR(Ease::Evaluate(c.type, 0.25f), c.quarter, 2e-6);
        EXPECT_NEAR(Ease::Evaluate(c.type, 0.5f), c.half, 2e-6);
        // Each name has to read back as the same type, so a curve whose name FromName cannot parse
        // fails here.
        EXPECT_EQ(Ease::FromName(Ease::Name(c.type)), c.type);
    }
}

TEST(Ease, NamesReadLooselyAndUnknownFallsBackToOutQuad) {
    EXPECT_EQ(Ease::FromName("out-elastic"), EaseType::OutElastic);
    EXPECT_EQ(Ease::FromName("in-out-quint"), EaseType::InOutQuint);
    EXPECT_EQ(Ease::FromName("EaseOutBounce"), EaseType::OutBounce);
    EXPECT_EQ(Ease::FromName("in_out_sine"), EaseType::InOutSine);
    // Capture has to be on before the bad name is read, since the fallback is reported as a logged
    // error as well as returned.
    Log::StartCapture();
    EXPECT_EQ(Ease::FromName("wobbly"), EaseType::OutQuad);
    EXPECT_TRUE(Log::HasError());
    Log::StopCapture();
    EXPECT_FALSE(Ease::TryFromName("").has_value());
}

TEST(Tween, DefaultEaseIsOutQuadAndCallbacksRunInOrderOnce) {
    World world;
    float value = 0;
    std::vector<std::string> log;
    auto tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1);
    tween->OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update " + std::to_string(value)); })
        .OnComplete([&] { log.push_back("complete"); });
    EXPECT_EQ(tween->Ease(), EaseType::OutQuad);
    // Six frames for a four-frame tween: the last two show that the value holds and that no
    // callback runs again.
    auto seen = Record(world, value, 6);
    EXPECT_FLOAT_EQ(seen[0], 4.375f);  // 10 x OutQuad(0.25)
    EXPECT_FLOAT_EQ(seen[1], 7.5f);
    EXPECT_FLOAT_EQ(seen[3], 10);
    EXPECT_FLOAT_EQ(seen[5], 10);
    // Start comes before the first update in the same frame, and the final value is written and
    // reported before complete runs. The third update is 10 x (1 - 0.25 x 0.25) = 9.375, and
    // std::to_string always prints six decimals.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 4.375000", "update 7.500000", "update 9.375000",
                                             "update 10.000000", "complete"}));
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(Tweens::Manager().RunningCount(), 0u);
}

// A tween made during a frame waits for the next one, like a routine's wait: a one-second tween
// and a one-second wait started together end in the same frame.
struct StartsTogether : Component {
    float value = 0;
    // Frame numbers in which each one ended; -1 means not yet.
    long tweenDone = -1, waitDone = -1;
    bool go = false;
    void Update() override {
        if (!go) return;
        // Cleared at once so that later frames do not start a second pair.
        go = false;
        Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 1)->SetLink(this).OnComplete([this] {
            tweenDone = World::Current().frameCount;
        });
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await WaitSeconds{1};
        waitDone = World::Current().frameCount;
    }
};

TEST(Tween, MadeInAFrameStartsNextFrameAndEndsWithAnEqualWait) {
    World world;
    StartsTogether* c = nullptr;
    world.BuildScene("T", [&](Scene& s) { c = s.CreateObject("o")->AddComponent<StartsTogether>(); });
    world.Step(FRAME);
    // Set between steps, so the tween and the wait are both made inside the next frame's Update,
    // which is the case under test.
    c->go = true;
    world.Step(FRAME);
    long made = world.frameCount;
    EXPECT_EQ(c->value, 0);
    // One second is four frames, counted from the one after the making, so both end at made + 4.
    // The fifth frame is slack.
    Frames(world, 5);
    EXPECT_EQ(c->tweenDone, made + 4);
    EXPECT_EQ(c->waitDone, c->tweenDone);
}

TEST(Tween, DelayWaitsThenTakesTheStartValueWhenItStarts) {
    World world;
    float value = 0;
    int starts = 0;
    // The delay takes two frames. The second step uses it up exactly, so the tween starts there
    // with no time of its own elapsed and the value stays at 6. The next step is halfway from 6 to
    // 10, which is 8.
    auto tween = Linear(value, 10, 0.5f);
    tween->SetDelay(0.5f).OnStart([&] { ++starts; });
    world.Step(FRAME);
    EXPECT_EQ(starts, 0);
    value = 6;  // moved by someone else during the delay: the tween leaves from here
    world.Step(FRAME);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 6);
    world.Step(FRAME);
    EXPECT_FLOAT_EQ(value, 8);
    world.Step(FRAME);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(starts, 1);
}

TEST(Tween, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        std::vector<float> frames;
    };
    // A loop takes two frames, so two loops end on the fourth and the fifth shows the value
    // holding. Restart shows 0 on the second frame, because the boundary already belongs to the
    // next loop, but the last loop rests on its end value 1. Yoyo comes back to 0, and Incremental
    // starts its second loop from 1 and ends at 2.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}},
        {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}},
        {LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        World world;
        float value = 0;
        int completes = 0;
        auto tween = Linear(value, 1, 0.5f);
        tween->SetLoops(2, c.type).OnComplete([&] { ++completes; });
        EXPECT_EQ(Record(world, value, 5), c.frames);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(tween->CompletedLoops(), 2);
    }
}

TEST(Tween, EndlessLoopsRunUntilKilledWithoutCompleting) {
    World world;
    float value = 0;
    bool completed = false;
    auto tween = Linear(value, 1, 0.5f);
    tween->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Each loop takes two frames, so 100 frames are 50 whole loops and the extra one stops halfway
    // through the next, at 0.5. An even count would land on an end and could not show that the
    // tween still moves.
    Frames(world, 101);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween->Kill();
    Frames(world, 1);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FALSE(completed);
    // Killing leaves the value where it stood, neither finished nor put back.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST(Tween, InvertedPlaysEndToStartAndRelativeEndsAtAnOffset) {
    World world;
    float inverted = 2, relative = 5;
    // Inverted swaps the ends: the value jumps to 10 and runs back to the 2 it held, losing 2 each
    // frame.
    Linear(inverted, 10, 1)->SetInverted();
    auto rel = Linear(relative, 10, 1);
    // One frame of delay and four of running fill the five frames recorded below, so the relative
    // tween has just ended at 7 + 10 = 17.
    rel->SetRelative().SetDelay(0.25f);
    relative = 7;  // the offset is from the value the tween starts with
    EXPECT_EQ(Record(world, inverted, 5), (std::vector<float>{8, 6, 4, 2, 2}));
    EXPECT_FLOAT_EQ(relative, 17);
}

TEST(Tween, KillStopsQuietlyOrCompletesAndKillAllTakesOneTarget) {
    World world;
    float a = 0, b = 0, c = 0;
    int completes = 0;
    auto ta = Linear(a, 1, 1);
    auto tb = Linear(b, 1, 1);
    auto tc = Linear(c, 1, 1);
    // Only the addresses matter: they are the tags by which KillAll finds its tweens.
    int targetA = 0, targetB = 0;
    ta->SetTarget(&targetA).OnComplete([&] { ++completes; });
    tb->SetTarget(&targetB).OnComplete([&] { ++completes; });
    tc->SetTarget(&targetB);
    world.Step(FRAME);
    // Passing true jumps to the end value and runs the completion callback at once, without
    // another step.
    ta->Kill(true);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(completes, 1);
    ta->Kill(true);  // already over
    EXPECT_EQ(completes, 1);
    // Takes both tweens tagged with targetB and no completion is asked for, so b and c stay at the
    // 0.25 of their single frame.
    EXPECT_EQ(Tweens::KillAll(&targetB), 2);
    Frames(world, 5);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::Manager().RunningCount(), 0u);
}

TEST(Tween, StopsQuietlyWhenItsObjectIsDestroyed) {
    World world;
    GameObject* obj = nullptr;
    world.BuildScene("T", [&](Scene& s) { obj = s.CreateObject("o"); });
    int updates = 0, completes = 0;
    // This tween is never linked by hand: moving a transform is enough to tie it to the object.
    // The one below writes a plain float and needs SetLink for the same protection.
    auto scale = Tweens::Scale(obj->transform, 3, 1);
    scale->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    float held = 0;
    auto linked = Linear(held, 1, 1);
    linked->SetLink(obj);
    world.Step(FRAME);
    GameObject::Destroy(obj);
    world.Step(FRAME);  // the object is freed at the end of this frame
    // Counted only after the frame of the destruction, because the tween may still update while
    // the object is waiting to be freed.
    int seen = updates;
    Frames(world, 6);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(scale->IsPlaying());
    EXPECT_FALSE(linked->IsPlaying());
    scale->Kill(true);  // must not touch the freed transform
    EXPECT_EQ(completes, 0);
}

TEST(Tween, CountsIntegersRoundingHalvesToEven) {
    World world;
    int shown = 0;
    std::vector<int> seen;
    // The exact values 1.5, 3, 4.5 and 6 are measured from the start value, so the rounding of one
    // frame does not carry into the next.
    Tweens::ToInt([&] { return shown; }, [&](int v) { shown = v; }, 6, 1)->SetEase(EaseType::Linear);
    for (int i = 0; i < 4; ++i) {
        world.Step(FRAME);
        seen.push_back(shown);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 6}));  // 1.5 -> 2, 4.5 -> 4
}

TEST(Tween, TransformTweensReachTheirEnds) {
    World world;
    GameObject* obj = nullptr;
    world.BuildScene("T", [&](Scene& s) {
        GameObject* parent = s.CreateObject("p");
        parent->transform.localPosition = {10, 0, 0};
        obj = parent->CreateChild("o");
    });
    Transform& t = obj->transform;
    // Move aims at a world position: with the parent at x 10, world 12 becomes local 2.
    Tweens::Move(t, {12, 3, 0}, 0.5f);
    Tweens::ScaleY(t, 0.25f, 0.5f);
    Tweens::Rotate(t, {0, 0, 90}, 0.5f);
    // Writes the anchored position from x and y and the local z from z. Move above also aims at a
    // z, namely 0, so the -1000 expected below depends on this later tween having the last word.
    Tweens::AnchorPos3D(t, {0, -1000, -1000}, 0.5f);
    Tweens::SizeDelta(t, {40, 20}, 0.5f);
    Frames(world, 2);
    EXPECT_FLOAT_EQ(t.position().x, 12);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    EXPECT_FLOAT_EQ(t.localScale.y, 0.25f);
    EXPECT_FLOAT_EQ(t.localScale.x, 1);
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, 90);
    EXPECT_EQ(t.anchoredPosition, (Vector2{0, -1000}));
    EXPECT_FLOAT_EQ(t.localPosition.z, -1000);
    EXPECT_EQ(t.sizeDelta, (Vector2{40, 20}));
    EXPECT_EQ(Tweens::CountFor(&t), 0);
}

TEST(Tween, PunchAndShakeWobbleThenComeBack) {
    World world;
    GameObject* obj = nullptr;
    world.BuildScene("T", [&](Scene& s) { obj = s.CreateObject("o"); });
    Transform& t = obj->transform;
    t.localEulerAngles = {0, 0, 15};
    Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1, 10);
    Tweens::ShakeRotation(t, 1, Vector3{0, 0, 30});
    float biggestScale = 1, widestTurn = 0;
    // 39 steps of 0.025 s stop at 0.975 s, just short of the end; the step after the loop finishes
    // both effects.
    for (int i = 0; i < 39; ++i) {
        world.Step(0.025f);
        biggestScale = std::max(biggestScale, t.localScale.x);
        widestTurn = std::max(widestTurn, std::abs(t.localEulerAngles.z - 15));
        // The turn is measured from the starting 15 degrees and may not exceed the strength of 30;
        // the extra 0.001 allows for float rounding.
        EXPECT_LE(std::abs(t.localEulerAngles.z - 15), 30.001f);
        EXPECT_FLOAT_EQ(t.localScale.z, 1);
    }
    EXPECT_GT(biggestScale, 1.2f);
    EXPECT_GT(widestTurn, 10);
    world.Step(0.025f);
    EXPECT_FLOAT_EQ(t.localScale.x, 1);
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, 15);
}

TEST(Tween, FadeAndSliderFindTheirValues) {
    World world;
    // These local types share no base for fading or sliding: Fade has to work from an alpha member
    // or from the alpha inside a color, and SliderValue from SetValue.
    struct Group : Component {
        float alpha = 1;
    };
    struct Picture {
        Color color{1, 0, 0, 1};
    };
    struct Slider {
        float value = 0;
        int changes = 0;
        void SetValue(float v) {
            value = v;
            ++changes;
        }
    };
    Group* group = nullptr;
    world.BuildScene("T", [&](Scene& s) { group = s.CreateObject("g")->AddComponent<Group>(); });
    Picture picture;
    Slider slider;
    Tweens::Fade(*group, 0, 0.5f);
    Tweens::Fade(picture, 0.5f, 0.5f);
    Tweens::SliderValue(slider, 0.75f, 0.5f);
    Frames(world, 2);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(picture.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(slider.value, 0.75f);
    // One SetValue for each of the two frames, so neither creating nor starting the tween calls
    // it.
    EXPECT_EQ(slider.changes, 2);
    EXPECT_EQ(Tweens::CountFor(group), 0);
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampOutside) {
    // Flat tangents: a smooth step from 0 to 10 (3s^2 - 2s^3 at s = 0.25 is 0.15625).
    AnimationCurve smooth({{0, 0, 0, 0}, {4, 10, 0, 0}});
    EXPECT_FLOAT_EQ(smooth.Evaluate(1), 1.5625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2), 5);
    EXPECT_FLOAT_EQ(smooth.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(smooth.Evaluate(9), 10);
    // Tangents shape the inside: a slope of 5 at both ends of a 0..10 span over 2 s is a line.
    EXPECT_FLOAT_EQ(AnimationCurve({{0, 0, 5, 5}, {2, 10, 5, 5}}).Evaluate(0.5f), 2.5f);
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4.5f).Evaluate(100), 4.5f);
}

TEST(AnimationCurve, ReadsDesignerKeysWithAndWithoutTangents) {
    // Keys out of order, the middle one with its own tangents.
    auto curve = AnimationCurve::FromJson(nlohmann::json::parse(R"([
        {"t": 10, "v": 8}, {"t": 0, "v": 3}, {"t": 5, "v": 4, "in": 0, "out": 0}])"));
    // Evaluating at 0 and 10 gives the values of those keys only if the list has been sorted by
    // time.
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), 8);
    EXPECT_FLOAT_EQ(curve.Evaluate(20), 8);
    // Between the first two keys: out tangent 0.2 (the slope to the next key), in tangent 0.
    // At s = 0.5: 0.5*3 + 0.125*5*0.2 + 0.5*4 - 0.125*5*0 = 3.625.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 3.625f);
    // No tangents at all: straight lines between the keys.
    auto lines = AnimationCurve::FromJson(nlohmann::json::parse(R"([{"t": 0, "v": 5}, {"t": 10, "v": 15}, {"t": 20, "v": 5}])"));
    EXPECT_FLOAT_EQ(lines.Evaluate(2.5f), 7.5f);
    EXPECT_FLOAT_EQ(lines.Evaluate(15), 10);

    // The second accepted form: an object holding the keys, with long field names and a wrap mode.
    // Time 3 is one past the last key at 2, so PingPong folds it back to 1, halfway up the line
    // from 0 to 4.
    auto looped = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 4}], "postWrap": "PingPong"})"));
    EXPECT_FLOAT_EQ(looped.Evaluate(3), 2);   // on the way back
    EXPECT_FLOAT_EQ(looped.Evaluate(-1), 0);  // before the keys it still clamps

    // An object without keys, a key without a value, a time that is text, and an unknown wrap
    // name.
    for (const char* bad : {R"({"t": 1})", R"([{"t": 1}])", R"([{"t": "x", "v": 1}])", R"({"keys": [], "postWrap": "Bounce"})"}) {
        SCOPED_TRACE(bad);
        // All four texts are valid JSON, so the throw comes from FromJson. The library's own
        // exceptions do not derive from std::invalid_argument, so one that slipped through would
        // fail the check.
        EXPECT_THROW(AnimationCurve::FromJson(nlohmann::json::parse(bad)), std::invalid_argument);
    }
}
