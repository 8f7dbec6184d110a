/*
 * Runs the frame loop over one replaceable scene and one that outlasts scene loads. Touches, keys,
 * asynchronous loads and destroyed objects are queued, and Step drains each queue at its own point
 * in the frame; LoadScene and BuildScene, by contrast, swap the scene on the spot. A single
 * pointer names the current world, and constructing a world, stepping it or calling MakeCurrent
 * moves that pointer.
 */
#include "engine/World.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/Log.h"

namespace {
World* g_Current = nullptr;
}

World::World() : m_Persistent(std::make_unique<Scene>("KeepAcrossScenes")) {
    m_PreviousCurrent = g_Current;
    g_Current = this;
}

World::~World() {
    World* saved = g_Current;
    // Code run by the dying scenes may ask for the current world, so it must be this one. The
    // scenes go while the services still exist.
    g_Current = this;
    m_Active.reset();
    m_Persistent.reset();
    m_Hooks.clear();
    m_WakeChecks.clear();
    while (!m_ServiceOrder.empty()) {  // newest first: later services may lean on earlier ones
        m_ServiceOrder.pop_back();
    }
    m_Services.clear();
    g_Current = (saved == this) ? m_PreviousCurrent : saved;
}

World& World::Current() {
    if (!g_Current) throw std::logic_error("no engine world exists");
    return *g_Current;
}
World* World::CurrentOrNull() { return g_Current; }
void World::MakeCurrent() { g_Current = this; }

void World::RegisterScene(const std::string& name, SceneBuilder builder) { m_Builders[name] = std::move(builder); }
bool World::HasScene(const std::string& name) const { return m_Builders.count(name) > 0; }

void World::ActivateBuiltScene(Scene& scene) {
    scene.m_Building = false;
    // Activation can run component code that adds roots, which could reallocate m_Roots during the
    // loop, so the loop walks a copy. Roots added meanwhile are not in it.
    std::vector<GameObject*> roots;
    for (auto& r : scene.m_Roots) roots.push_back(r.get());
    for (GameObject* root : roots)
        if (!root->IsDestroyed() && root->activeSelf()) root->PropagateActive(true);
}

Scene* World::BuildScene(const std::string& name, const SceneBuilder& builder) {
    // The old scene is gone before the new one exists, so pointers into it are dead once the
    // builder runs, and activeScene() already returns the scene being built.
    m_Active.reset();
    m_Active = std::make_unique<Scene>(name);
    m_Active->m_Building = true;
    builder(*m_Active);
    ActivateBuiltScene(*m_Active);
    sceneLoaded.Invoke(m_Active.get());
    return m_Active.get();
}

void World::ReplaceActiveScene(const std::string& name) {
    auto it = m_Builders.find(name);
    if (it == m_Builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not part of the game");
        return;
    }
    // A copy, so that a builder registering its own name again does not replace the function while
    // it runs.
    SceneBuilder builder = it->second;
    BuildScene(name, builder);
}

// An unknown name is logged and leaves the scene as it was; the result is then the old scene, or
// null if there was none.
Scene* World::LoadScene(const std::string& name) {
    ReplaceActiveScene(name);
    return m_Active.get();
}

// The world owns the handle: it lasts until eight later loads have finished. The name is looked up
// only in the load step.
AsyncOperation* World::LoadSceneAsync(const std::string& name) {
    m_PendingLoads.push_back(std::make_unique<AsyncOperation>());
    m_PendingLoads.back()->sceneName = name;
    return m_PendingLoads.back().get();
}

void World::FeedTouches(std::vector<Touch> fed) { m_FedTouches = std::move(fed); }
void World::InjectTouches(std::vector<Touch> injected) {
    m_InjectedTouches.insert(m_InjectedTouches.end(), injected.begin(), injected.end());
}
void World::FeedKey(int sdlKeycode) { m_FedKeys.push_back(sdlKeycode); }

// Removing the touch hides it for the rest of this frame; remembering the finger lets
// SnapshotInput hide it in later ones.
void World::ConsumeTouch(int fingerId) {
    if (std::find(m_UiFingers.begin(), m_UiFingers.end(), fingerId) == m_UiFingers.end())
        m_UiFingers.push_back(fingerId);
    std::erase_if(touches, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
}

void World::AddPhaseHook(FramePhase phase, std::function<void(float)> hook) { m_Hooks[phase].push_back(std::move(hook)); }

void World::AddWakeCheck(std::function<float()> check) { m_WakeChecks.push_back(std::move(check)); }

// A queued load or removal needs a frame at once. Otherwise the earliest answer wins: a routine
// due in 2 s and a check saying 0.5 give 0.5, and a negative answer becomes 0.
float World::SecondsUntilNeeded() const {
    if (!m_PendingLoads.empty() || !m_ToDestroy.empty()) return 0;
    float soonest = m_Routines.SecondsUntilDue(timeScale);
    for (const auto& check : m_WakeChecks) soonest = std::min(soonest, check());
    return std::max(0.0f, soonest);
}

void World::SnapshotInput() {
    allTouches = std::move(m_FedTouches);
    m_FedTouches.clear();
    allTouches.insert(allTouches.end(), m_InjectedTouches.begin(), m_InjectedTouches.end());
    m_InjectedTouches.clear();
    keysDown = std::move(m_FedKeys);
    m_FedKeys.clear();
    if (!allTouches.empty() || !keysDown.empty() || m_FedActivity) m_LastInputRealtime = realtime;
    m_FedActivity = false;
    touches.clear();
    for (auto& t : allTouches) {
        bool ui = std::find(m_UiFingers.begin(), m_UiFingers.end(), t.fingerId) != m_UiFingers.end();
        if (!ui) touches.push_back(t);
    }
    // The hooks come after the filter so that they can still take a new finger with ConsumeTouch
    // before any Start or Update sees it. Owned fingers are freed after the hooks, so the game
    // does not see the lift of a finger the UI held.
    for (auto& hook : m_Hooks[FramePhase::Input]) hook(deltaTime);
    // A finger that lifted is free again for the next touch.
    for (auto& t : allTouches)
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            int id = t.fingerId;
            std::erase(m_UiFingers, id);
        }
}

void World::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    if (m_Active) m_Active->FindComponents(out, includeInactive);
    m_Persistent->FindComponents(out, includeInactive);
}

// The frame's list of components reuses the room of the last one (a frame allocates nothing for
// it); a nested step, should one happen, simply starts a list of its own.
std::vector<Component*> World::TakeFrameList() {
    std::vector<Component*> all = std::move(m_FrameList);
    all.clear();
    CollectComponents(all, false);
    return all;
}

void World::RunStarts() {
    std::vector<Component*> all = TakeFrameList();
    for (Component* c : all)
        if (!c->m_Started && c->m_Awoken && c->isActiveAndEnabled()) {
            // Set before the call, so a nested pass started from inside Start() cannot start the
            // component twice.
            c->m_Started = true;
            c->Start();
        }
    m_FrameList = std::move(all);
}

// A component created during this loop is not in the list, and one created during RunStarts is not
// started yet; both get their first Update in a later frame.
void World::RunUpdates() {
    std::vector<Component*> all = TakeFrameList();
    for (Component* c : all)
        if (c->m_Started && c->isActiveAndEnabled()) c->Update();
    m_FrameList = std::move(all);
}

void World::RunLoads() {
    if (m_PendingLoads.empty()) return;
    // Taking the queue first lets a builder or a completion handler ask for another load: it lands
    // in the emptied queue and waits for the next frame.
    auto loads = std::move(m_PendingLoads);
    m_PendingLoads.clear();
    for (auto& op : loads) {
        ReplaceActiveScene(op->sceneName);
        op->isDone = true;
        op->completed.Invoke();
        m_DoneLoads.push_back(std::move(op));
    }
    // Keep only the latest few finished handles; callers look at them right after completion.
    while (m_DoneLoads.size() > 8) m_DoneLoads.erase(m_DoneLoads.begin());
    // The new screen's first picture is drawn in this frame: it shows it set up, not as built.
    RunStarts();
}

void World::FlushDestroyed() {
    if (m_ToDestroy.empty()) return;
    // Whatever is queued while these objects are torn down waits for the next flush. The whole
    // batch is torn down before the pruning below frees any of it.
    auto batch = std::move(m_ToDestroy);
    m_ToDestroy.clear();
    for (GameObject* obj : batch) obj->DestroyNow();
    // Erasing before descending frees a torn-down object with its whole subtree, so only survivors
    // are searched further.
    auto prune = [](auto& self, std::vector<std::unique_ptr<GameObject>>& list) -> void {
        std::erase_if(list, [](auto& o) { return o->m_TornDown; });
        for (auto& o : list) self(self, o->m_Children);
    };
    if (m_Active) prune(prune, m_Active->m_Roots);
    prune(prune, m_Persistent->m_Roots);
}

void World::Step(float dt) {
    MakeCurrent();
    ++frameCount;
    unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, time moves by 0.01 and realtime by 0.02; at timeScale 0 only
    // realtime goes on.
    deltaTime = dt * timeScale;
    time += deltaTime;
    realtime += dt;

    SnapshotInput();
    RunStarts();
    RunUpdates();
    m_Routines.Advance(deltaTime, unscaledDeltaTime, frameCount);
    for (auto& hook : m_Hooks[FramePhase::Animate]) hook(deltaTime);
    RunLoads();
    for (auto& hook : m_Hooks[FramePhase::Draw]) hook(deltaTime);
    FlushDestroyed();
}
