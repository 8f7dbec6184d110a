#pragma once
// Runs the timed routines of all components, once per frame, in the order they were started.
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Routine.h"

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine, long frame);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return m_Entries.size(); }
    // Seconds of real time until the first routine's wait can end: 0 when one waits a frame or
    // has just begun waiting on a condition, CONDITION_POLL once a condition has been waited on
    // for CONDITION_PATIENCE (it hangs on something slow: a file, a worker thread, a scene that
    // never gives it), infinity when none waits at all.
    float SecondsUntilDue(float timeScale) const;
    // Resumes every routine whose wait is over; deltaTime is the frame's scaled time, realDelta
    // the real time the frame stands for.
    void Advance(float deltaTime, float realDelta, long frame);

    static constexpr float CONDITION_PATIENCE = 0.5f;
    static constexpr float CONDITION_POLL = 0.1f;

private:
    using Handle = coro::coroutine_handle<Routine::promise_type>;
    struct Entry {
        RoutineHandle id;
        Component* owner;
        Handle handle;
        long suspendedFrame;
        bool stopRequested = false;
        bool running = false;
    };
    bool Resume(Entry& entry, long frame);  // false when the routine ended or was stopped
    Entry* Find(RoutineHandle id);
    void Sweep();

    std::vector<Entry> m_Entries;
    RoutineHandle m_NextId = 0;
    int m_Depth = 0;  // nesting of routine bodies being resumed
};
