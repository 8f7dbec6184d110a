/*
 * Steps a World by hand with fixed time steps and checks what happens in which frame. Components
 * and routines write to a shared log or to counters, so order and timing can be compared exactly:
 * lifecycle callbacks first, then routines resuming after Update, timed waits and stopping. The
 * last tests switch scenes to see which singletons stay alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/World.h"

namespace {

// The callbacks use log without a null check, so it must be set before the first one runs. The
// tests do that inside BuildScene, right after AddComponent.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

struct Host : Component {};

// Both pointers are written only after the wait, so their targets must outlive the routine or its
// being stopped.
Routine WaitThenMark(float seconds, int* marks, long* frameSeen) {
    co_await WaitSeconds{seconds};
    ++*marks;
    *frameSeen = World::Current().frameCount;
}

// The part before co_await runs ahead of the next Update, the part after it once that Update is
// done.
Routine FrameThenMark(std::vector<std::string>* log) {
    log->push_back("routine-begin");
    co_await WaitFrame{};
    log->push_back("routine-resumed");
}

}  // namespace

TEST(FrameLoop, ComponentLifecycleRunsInDocumentedOrder) {
    std::vector<std::string> log;
    World world;
    GameObject* obj = nullptr;
    world.BuildScene("Test", [&](Scene& s) {
        obj = s.CreateObject("obj");
        obj->AddComponent<Recorder>()->log = &log;
        // Logged after AddComponent, yet expected ahead of Awake: adding a component does not wake
        // it on the spot.
        log.push_back("built");
    });
    world.Step(1 / 60.f);
    // Disabling before destroying must give a single OnDisable, and the second step must add no
    // further Update.
    obj->SetActive(false);
    GameObject::Destroy(obj);
    world.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"built", "Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}));
}

TEST(FrameLoop, RoutinesResumeAfterUpdates) {
    std::vector<std::string> log;  // outlives the world: its components log while it goes
    World world;
    Recorder* rec = nullptr;
    world.BuildScene("Test", [&](Scene& s) {
        rec = s.CreateObject("obj")->AddComponent<Recorder>();
        rec->log = &log;
    });
    world.Step(1 / 60.f);
    // Drops the start-up callbacks so that only the next frame is compared.
    log.clear();
    rec->StartRoutine(FrameThenMark(&log));
    world.Step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"routine-begin", "Update", "routine-resumed"}));
}

TEST(Routines, WaitSecondsEndsOnFirstFrameReachingIt) {
    World world;
    Host* host = nullptr;
    world.BuildScene("Test", [&](Scene& s) { host = s.CreateObject("h")->AddComponent<Host>(); });
    int marks = 0;
    long frame = -1;
    // The expected frame is counted from here, so frames already spent on building the scene do
    // not matter.
    long startFrame = world.frameCount;
    host->StartRoutine(WaitThenMark(0.1f, &marks, &frame));
    // The fifth step is there to expose a late resume, which would record startFrame + 5.
    for (int i = 0; i < 5; ++i) world.Step(0.025f);  // 0.1 reached on the 4th frame
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(frame, startFrame + 4);

    int zeroMarks = 0;
    long zeroFrame = -1;
    // No step follows, so the mark must be made inside StartRoutine itself.
    host->StartRoutine(WaitThenMark(0.0f, &zeroMarks, &zeroFrame));
    EXPECT_EQ(zeroMarks, 1) << "a zero wait ends at once";
}

TEST(Routines, StopAllOfOwnerEndsThemMidWait) {
    World world;
    Host* host = nullptr;
    world.BuildScene("Test", [&](Scene& s) { host = s.CreateObject("h")->AddComponent<Host>(); });
    int marks = 0;
    long frame = 0;
    host->StartRoutine(WaitThenMark(0.05f, &marks, &frame));
    host->StartRoutine(WaitThenMark(0.05f, &marks, &frame));
    // Takes 0.02 of the 0.05 seconds, leaving both routines in mid-wait.
    world.Step(0.02f);
    host->StopAllRoutines();
    // Ten more steps add 0.2 seconds, far beyond the 0.03 left, so a routine that survived would
    // have marked by now.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

namespace {
struct Keeper : AppSingleton<Keeper> {};
struct Local : SceneSingleton<Local> {};
}  // namespace

TEST(Singletons, AppSingletonSurvivesScenesAndNewcomerDestroysItself) {
    World world;
    world.RegisterScene("A", [](Scene& s) { s.CreateObject("keeper")->AddComponent<Keeper>(); });
    world.RegisterScene("B", [](Scene& s) { s.CreateObject("keeper2")->AddComponent<Keeper>(); });
    world.LoadScene("A");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    world.LoadScene("B");
    // The second Keeper is counted after a full step, by which time its removal must be complete.
    world.Step(0.016f);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(world.FindAll<Keeper>().size(), 1u);
}

TEST(Singletons, SceneSingletonIsCreatedOnDemandAndGoesWithItsScene) {
    World world;
    // The scene is empty, so the Local found below can only have been made by Instance().
    world.RegisterScene("A", [](Scene&) {});
    world.LoadScene("A");
    Local* made = Local::Instance();
    ASSERT_NE(made, nullptr);
    // The object is named after the full type name, so moving Local to another namespace changes
    // this text.
    EXPECT_EQ(made->gameObject()->name, "(anonymous namespace)::Local");
    world.LoadScene("A");
    // Asks Exists() because Instance() would create a new one and hide the loss.
    EXPECT_FALSE(Local::Exists());
}
