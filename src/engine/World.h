#pragma once
// The engine's world: loaded scenes, time, input and the frame loop. One frame, in this fixed order:
//   1. input snapshot (the touches fed for this frame; the UI takes the ones it owns)
//   2. pending Start calls
//   3. Update of every active component (scene order, then component order)
//   4. timed routines resume
//   5. tweens, then feedback players, advance
//   6. scene-load completions (the old scene goes, the new one is built, completion events fire)
//      and the new scene's Start calls, so its first drawn picture shows it set up
//   7. draw
// Objects destroyed during the frame are removed after the draw.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"

enum class FramePhase { Input, Animate, Draw };

// The handle of an asynchronous scene load.
struct AsyncOperation {
    std::string sceneName;
    bool isDone = false;
    Event<> completed;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Scenes are built by registered functions that create their objects and components.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    Scene* LoadScene(const std::string& name);                 // at once (boot, tests)
    AsyncOperation* LoadSceneAsync(const std::string& name);   // completes in the next frame's load step
    Scene* activeScene() const { return m_Active.get(); }
    std::string activeSceneName() const { return m_Active ? m_Active->name() : std::string(); }
    Scene& persistentScene() { return *m_Persistent; }
    // Builds a scene from a function without registering it (tests, tools).
    Scene* BuildScene(const std::string& name, const SceneBuilder& builder);

    template <typename T> std::vector<T*> FindAll(bool includeInactive = true) const {
        std::vector<T*> out;
        if (m_Active) m_Active->FindComponents(out, includeInactive);
        m_Persistent->FindComponents(out, includeInactive);
        return out;
    }
    template <typename T> T* FindFirst(bool includeInactive = true) const {
        auto all = FindAll<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // The frame loop.
    void Step(float deltaTime);
    void FeedTouches(std::vector<Touch> touches);  // the touches of the next frame
    // Touches made by the program itself (an autoplayer), added to the fed ones of the next
    // frame, so the platform feeding its own (none) every frame does not wipe them.
    void InjectTouches(std::vector<Touch> touches);
    void FeedKey(int sdlKeycode);                  // a key pressed before the next frame
    // The player did something that is neither a touch nor a key (moved the pointer over the
    // window, turned the wheel): counts as input for SecondsSinceInput.
    void FeedActivity() { m_FedActivity = true; }
    // Real seconds since the last frame that saw the player touch, press a key or move the pointer.
    double SecondsSinceInput() const { return realtime - m_LastInputRealtime; }
    void ConsumeTouch(int fingerId);               // the UI owns this finger until it lifts
    void AddPhaseHook(FramePhase phase, std::function<void(float)> hook);

    // How soon the world needs its next frame even with no input: 0 while anything runs from
    // frame to frame (a tween, a feedback, a routine waiting a frame or a condition, a scene
    // load), the seconds until the first timed routine is due, or infinity when nothing waits.
    // A frame loop with nothing new to show may sleep that long, or until input comes.
    float SecondsUntilNeeded() const;
    // A service that runs from frame to frame says here how soon it needs the next one.
    void AddWakeCheck(std::function<float()> secondsUntilNeeded);

    // Per-world services (tween manager, UI event system, renderer...), made on first use.
    template <typename T> T& Service() {
        auto key = std::type_index(typeid(T));
        auto it = m_Services.find(key);
        if (it == m_Services.end()) {
            auto holder = std::make_shared<T>(*this);
            it = m_Services.emplace(key, std::shared_ptr<void>(holder, holder.get())).first;
            m_ServiceOrder.push_back(it->second);
        }
        return *static_cast<T*>(it->second.get());
    }
    template <typename T> T* ServiceIfAny() const {
        auto it = m_Services.find(std::type_index(typeid(T)));
        return it == m_Services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    RoutineScheduler& Routines() { return m_Routines; }

    // Asks the frame loop to end after this frame; the program exits with the code.
    void RequestQuit(int code = 0) {
        quitRequested = true;
        exitCode = code;
    }
    bool quitRequested = false;
    int exitCode = 0;

    // Time of this world (Time:: reads the current world).
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    double realtime = 0;
    long frameCount = 0;
    float timeScale = 1;

    // Input of this frame (Input:: reads the current world).
    std::vector<Touch> touches;       // not owned by the UI
    std::vector<Touch> allTouches;
    std::vector<int> keysDown;
    // Size in pixels of the window the touches come from (the platform keeps it current); the UI
    // maps touches into the reference canvas with it. A test world's screen is the canvas itself.
    Vector2 screenSize{1080, 1920};

    // Raised after a scene is loaded by either kind of load.
    Event<Scene*> sceneLoaded;
    // Raised by the platform: the app goes to the background (true) or comes back (false), and
    // the app is about to quit.
    Event<bool> applicationPause;
    Event<> applicationQuit;

private:
    friend class GameObject;
    void SnapshotInput();
    void RunStarts();
    void RunUpdates();
    void RunLoads();
    void FlushDestroyed();
    void ReplaceActiveScene(const std::string& name);
    void ActivateBuiltScene(Scene& scene);
    void CollectComponents(std::vector<Component*>& out, bool includeInactive) const;
    std::vector<Component*> TakeFrameList();
    std::vector<Component*> m_FrameList;

    std::unique_ptr<Scene> m_Active;
    std::unique_ptr<Scene> m_Persistent;
    std::map<std::string, SceneBuilder> m_Builders;
    std::vector<std::unique_ptr<AsyncOperation>> m_PendingLoads;
    std::vector<std::unique_ptr<AsyncOperation>> m_DoneLoads;
    RoutineScheduler m_Routines;
    std::vector<Touch> m_FedTouches;
    std::vector<Touch> m_InjectedTouches;
    std::vector<int> m_FedKeys;
    bool m_FedActivity = false;
    double m_LastInputRealtime = 0;
    std::vector<int> m_UiFingers;
    std::vector<GameObject*> m_ToDestroy;
    std::map<FramePhase, std::vector<std::function<void(float)>>> m_Hooks;
    std::vector<std::function<float()>> m_WakeChecks;
    std::map<std::type_index, std::shared_ptr<void>> m_Services;
    std::vector<std::shared_ptr<void>> m_ServiceOrder;
    World* m_PreviousCurrent = nullptr;
};
