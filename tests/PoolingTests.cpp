// The object pools: their size rules, the order copies go out in, automatic give-back and the
// answers to copies given to the wrong pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "kit/ObjectPool.h"
#include "kit/PoolTemplate.h"
#include "kit/PoolableObject.h"
#include "kit/PoolingManager.h"
#include "kit/PoolingStartup.h"

using namespace Core;

namespace {

// A world whose scene holds one manager with its startup component, stepped once so that a test
// begins with both in place. Log capture lasts as long as the object does.
struct PoolWorld {
    World world;
    PoolingManager* manager = nullptr;
    PoolTemplate spark{"Spark", [](GameObject&) {}};
    PoolTemplate puff{"Puff", [](GameObject&) {}};

    // The effects are handed over inside the build callback, before the first Step, so their pools
    // exist by the time the constructor returns.
    explicit PoolWorld(std::vector<EffectInfo> startup = {}) {
        world.BuildScene("Pools", [&](Scene& scene) {
            GameObject* o = scene.CreateObject("PoolingManager");
            manager = o->AddComponent<PoolingManager>();
            o->AddComponent<PoolingStartup>()->startupEffects = std::move(startup);
        });
        Step();
        // Capture starts after the set-up step, so Lines().front() is the first line the test
        // itself caused.
        Log::StartCapture();
    }
    ~PoolWorld() { Log::StopCapture(); }
    void Step(float dt = 1 / 60.f) { world.Step(dt); }
    // Time is rounded up to whole frames: 0.51 s is 30.6 frames and takes 31 steps.
    void StepFor(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.f) Step();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& line : Log::Captured()) out.push_back(line.text);
        return out;
    }
};

}  // namespace

TEST(ObjectPoolSize, MinimumIsMadeAtOnceAndTheCapNeverFallsBelowIt) {
    PoolWorld w;
    // The cap asked for, 3, is below the minimum of 5. The cap is raised to 5; the minimum is not
    // cut.
    ObjectPool* pool = w.manager->CreatePool(&w.spark, 5, 3, true, "sparks");
    EXPECT_EQ(pool->CurrentSize(), 5);
    EXPECT_EQ(pool->MaxSize(), 5);
    EXPECT_EQ(pool->AvailableObjects().size(), 5u);
    for (PoolableObject* copy : pool->AvailableObjects()) {
        EXPECT_FALSE(copy->gameObject()->activeSelf());
        EXPECT_EQ(copy->PoolId(), "sparks");
    }
    // Asking again under the same id finds the same pool, whatever the other arguments say.
    EXPECT_EQ(w.manager->CreatePool(&w.puff, 1, 1, false, "sparks"), pool);
    // A pool with room grows one copy a request up to its cap, then hands out copies again.
    ObjectPool* grow = w.manager->CreatePool(&w.puff, 0, 2, true, "puffs");
    EXPECT_EQ(grow->CurrentSize(), 0);
    grow->GetObject();
    grow->GetObject();
    grow->GetObject();
    EXPECT_EQ(grow->CurrentSize(), 2);
}

TEST(ObjectPoolSize, StartupMakesOnePoolPerEffectAndNoneForAnEmptyOne) {
    PoolTemplate ring{"Ring", [](GameObject&) {}}, dust{"Dust", [](GameObject&) {}};
    PoolWorld w({{&ring, 4, 8, true, 1.0f}, {&dust, 0, 8, true}});
    ObjectPool* rings = w.manager->FindPool(PoolingManager::PoolIdOf(ring));
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->CurrentSize(), 4);
    EXPECT_EQ(rings->MaxSize(), 8);
    // CreatePool accepts a minimum of 0, as the puffs pool in the test above shows, so it is the
    // startup list that passes over an effect with nothing to make in advance.
    EXPECT_EQ(w.manager->FindPool(PoolingManager::PoolIdOf(dust)), nullptr);
}

TEST(ObjectPoolShrink, AMinuteWithoutHandOutsGivesBackOneSurplusCopyEveryHalfSecond) {
    PoolWorld w;
    ObjectPool* pool = w.manager->CreatePool(&w.spark, 2, 6, true, "sparks");
    std::vector<PoolableObject*> out;
    // Five requests in a row grow the pool from 2 to 5 copies, below the cap of 6. Once they are
    // all given back, three are surplus to the minimum.
    for (int i = 0; i < 5; ++i) out.push_back(pool->GetObject());
    for (PoolableObject* copy : out) pool->TryPoolObject(copy);
    w.StepFor(59.5f);
    pool->Update();
    EXPECT_EQ(pool->CurrentSize(), 5);  // not yet a minute
    // This brings the time since the last hand-out to about 60.5 s, just past the minute.
    w.StepFor(1.0f);
    pool->Update();
    pool->Update();  // twice in one frame: still one copy
    EXPECT_EQ(pool->CurrentSize(), 4);
    // Ten waits of just over half a second leave time for ten removals, but only two happen: 4 to
    // 3 to 2, where the minimum stops the shrinking.
    for (int i = 0; i < 10; ++i) {
        w.StepFor(0.51f);
        pool->Update();
    }
    EXPECT_EQ(pool->CurrentSize(), 2);
    EXPECT_EQ(pool->AvailableObjects().size(), 2u);
}

TEST(ObjectPoolReuse, LastGivenBackGoesOutFirstAndAFullPoolHandsOutItsOldestCopyAgain) {
    PoolWorld w;
    ObjectPool* pool = w.manager->CreatePool(&w.spark, 2, 2, true, "sparks");
    int uses = 0, releases = 0;
    // The cap equals the minimum, so these two copies are the only ones the pool will have and the
    // counters see every use and release.
    for (PoolableObject* copy : pool->AvailableObjects()) {
        copy->OnUseEvent.Add([&] { ++uses; });
        copy->OnReleasedEvent.Add([&] { ++releases; });
    }
    PoolableObject* first = pool->GetObject();
    PoolableObject* second = pool->GetObject();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // Both copies are out and the pool is at its cap, so the one in use longest goes out again. It
    // moves to the back of the in-use list and its use event fires a third time.
    PoolableObject* third = pool->GetObject();
    EXPECT_EQ(third, first);
    EXPECT_EQ(pool->InUseObjects(), (std::vector<PoolableObject*>{second, first}));
    EXPECT_EQ(uses, 3);
    EXPECT_EQ(releases, 0);  // reused without being given back

    // The order matters: second goes back before first, which leaves first on top of the stack.
    EXPECT_TRUE(pool->TryPoolObject(second));
    EXPECT_TRUE(pool->TryPoolObject(first));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(pool->GetObject(), first);  // a stack: the last given back
    // A copy given back twice is stocked once, so it can never be out twice at the same time.
    EXPECT_TRUE(pool->TryPoolObject(first));
    // The repeated call still answers true but adds nothing: the stock was {second} and became
    // {second, first} with the first call.
    EXPECT_TRUE(pool->TryPoolObject(first));
    EXPECT_EQ(pool->AvailableObjects(), (std::vector<PoolableObject*>{second, first}));
}

TEST(PoolingReleaseQueue, CopiesComeBackAfterTheirDelayOneAFrameAndEqualTimesAreKeptApart) {
    PoolWorld w;
    // The last argument is the release delay. With it set, GetObject itself queues the return of
    // the copy it hands out.
    ObjectPool* pool = w.manager->CreatePool(&w.spark, 3, 3, true, "sparks", 0.5f);
    PoolableObject* a = pool->GetObject();
    PoolableObject* b = pool->GetObject();  // the same frame: the same release time asked
    // This is a reference to the live queue, so the emptiness check further down sees the queue as
    // it is by then.
    const auto& queue = w.manager->QueuedReleases();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].obj, a);
    // The second release is shifted by 0.05 to 0.5 s. The extra 1e-4 allows for rounding when two
    // float times are subtracted.
    float moved = queue[1].time - queue[0].time;
    EXPECT_GE(moved, 0.05f);
    EXPECT_LE(moved, 0.5f + 1e-4f);
    EXPECT_EQ(queue[1].obj, b);

    w.StepFor(0.45f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    w.StepFor(0.1f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // At the latest b is due at 1.0 s, the 0.5 s delay plus a shift of up to 0.5 s, and about 1.1
    // s have passed after this.
    w.StepFor(0.55f);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(queue.empty());

    // Due at once, three copies come back on three frames.
    for (int i = 0; i < 3; ++i) w.manager->QueueObjectRelease(pool->GetObject(), -1);
    // Three frames are a twentieth of a second, far short of the pool's own 0.5 s delay, so these
    // returns come from the releases queued with -1.
    w.Step();
    EXPECT_EQ(pool->AvailableObjects().size(), 1u);
    w.Step();
    w.Step();
    EXPECT_EQ(pool->AvailableObjects().size(), 3u);
}

TEST(PoolingWrongPool, ACopyOfAnotherPoolOrOfNoPoolIsRefusedWithItsLine) {
    PoolWorld w;
    ObjectPool* sparks = w.manager->CreatePool(&w.spark, 1, 2, true, "sparks");
    ObjectPool* puffs = w.manager->CreatePool(&w.puff, 1, 2, true, "puffs");
    PoolableObject* spark = sparks->GetObject();
    // A refusal must change neither pool: the checks below find the copy still active and in use
    // in its own pool, and the other pool's stock still at one.
    EXPECT_FALSE(puffs->TryPoolObject(spark));
    EXPECT_EQ(w.Lines().back(), "You want to put an object back in this pool, but it doesn't belong here!!");
    EXPECT_EQ(sparks->InUseObjects(), std::vector<PoolableObject*>{spark});
    EXPECT_EQ(puffs->AvailableObjects().size(), 1u);
    EXPECT_TRUE(puffs->InUseObjects().empty());
    EXPECT_TRUE(spark->gameObject()->activeSelf());
    EXPECT_FALSE(puffs->TryPoolObject(nullptr));
    EXPECT_EQ(w.Lines().back(), "The object you want to pool is null!!");

    // A copy whose pool id names no pool.
    GameObject* stray = w.world.activeScene()->CreateObject("Stray");
    auto* marker = stray->AddComponent<PoolableObject>();
    marker->Init("404");
    // The second Init is refused and the first id stays, which is why the failed release below
    // names 404 and not 405.
    marker->Init("405");
    EXPECT_EQ(w.Lines().back(), "You are attempting to initialize a poolable object, but it's already initialized!!");
    EXPECT_EQ(marker->PoolId(), "404");
    // ReleaseObject finds the pool through the id the copy carries, so an id without a pool gives
    // false, while the spark's id leads back to its own pool.
    EXPECT_FALSE(w.manager->ReleaseObject(marker));
    EXPECT_EQ(w.Lines().back(), "key not found: 404");
    EXPECT_TRUE(w.manager->ReleaseObject(spark));
}

TEST(PoolingWrongPool, APoolWithoutTemplateStaysRegisteredAndAnswersWithItsLine) {
    PoolWorld w;
    // No copies can be made without a template, yet the pool is still returned and can be found by
    // its id. Requests to it then give null.
    ObjectPool* broken = w.manager->CreatePool(nullptr, 3, 3, true, "broken");
    EXPECT_EQ(w.Lines().front(), "You want to create an object pool for an object that is null!!");
    EXPECT_EQ(w.manager->FindPool("broken"), broken);
    EXPECT_EQ(broken->GetObject(), nullptr);
    EXPECT_EQ(w.Lines().back(), "This pool can not be used, it's not initialized properly!");
    // The cast gives the null pointer a type, so the overload taking a template is the one called.
    EXPECT_EQ(w.manager->GetObject(static_cast<const PoolTemplate*>(nullptr), {}, {}), nullptr);
    EXPECT_EQ(w.manager->GetObject(std::string("missing")), nullptr);
}

TEST(PoolingGetObject, ATemplateGetsItsOwnPoolAndTheCopyIsPlaced) {
    PoolWorld w;
    GameObject* holder = w.world.activeScene()->CreateObject("Holder");
    // No pool was made for this template, so the request makes one under the template's instance
    // id written as text.
    PoolableObject* copy = w.manager->GetObject(&w.spark, {1, 2, 0}, {0, 0, 30}, holder, 2.0f);
    ASSERT_NE(copy, nullptr);
    ObjectPool* pool = w.manager->FindPool(std::to_string(w.spark.InstanceId()));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CurrentSize(), 10);  // a pool made on demand: 10 copies, up to 30
    EXPECT_EQ(pool->MaxSize(), 30);
    EXPECT_EQ(copy->gameObject()->parent(), holder);
    EXPECT_FLOAT_EQ(copy->gameObject()->transform.position().x, 1);
    EXPECT_FLOAT_EQ(copy->gameObject()->transform.position().y, 2);
    EXPECT_EQ(w.manager->QueuedReleases().size(), 1u);
    // This passes the 2 s release delay given above. The return changes the parent back but leaves
    // the position where the copy was placed.
    w.StepFor(2.1f);
    EXPECT_EQ(copy->gameObject()->parent(), w.manager->gameObject());  // back under the pools, where it was
    EXPECT_FLOAT_EQ(copy->gameObject()->transform.position().x, 1);
}
