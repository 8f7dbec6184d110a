/*
 * Starts, resumes and stops coroutines, and owns their handles from Start until they end. Start
 * runs a routine to its first wait, and Advance later checks each wait and calls Resume when it is
 * over. Routine bodies may call back into the scheduler, so entries are looked up again by id
 * after a body has run. A stopped or ended entry first loses its handle, and Sweep erases it
 * later.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_Entries)
        if (e.handle && !e.running) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, long frame) {
    Handle h = routine.Release();
    if (!h) return NO_ROUTINE;
    RoutineHandle id = ++m_NextId;
    m_Entries.push_back({id, owner, h, frame});
    Entry* e = Find(id);
    if (!Resume(*e, frame) && m_Depth == 0) Sweep();
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle id) {
    for (auto& e : m_Entries)
        if (e.id == id) return &e;
    return nullptr;
}

bool RoutineScheduler::Resume(Entry& entry, long frame) {
    // Copied first, as a routine started by the body can make the vector reallocate and leave
    // `entry` dangling. The Find below still succeeds, because Sweep keeps entries marked as
    // running.
    RoutineHandle id = entry.id;
    Handle h = entry.handle;
    entry.running = true;
    h.promise().waitKind = Routine::WaitKind::None;
    ++m_Depth;
    h.resume();  // may start or stop other routines and so move entries
    --m_Depth;
    Entry* e = Find(id);
    e->running = false;
    e->suspendedFrame = frame;
    if (h.done() || e->stopRequested) {
        h.destroy();
        e->handle = {};
        return false;
    }
    return true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (!e || !e->handle) return;
    if (e->running) {
        e->stopRequested = true;  // ends when it next suspends
        return;
    }
    e->handle.destroy();
    e->handle = {};
    if (m_Depth == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    std::vector<RoutineHandle> ids;
    for (auto& e : m_Entries)
        if (e.owner == owner && e.handle) ids.push_back(e.id);
    for (auto id : ids) Stop(id);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : m_Entries)
        if (e.id == handle) return e.handle && !e.stopRequested;
    return false;
}

void RoutineScheduler::Advance(float deltaTime, float realDelta, long frame) {
    // Works from a copy of the ids, so routines started during this pass are not visited in it.
    std::vector<RoutineHandle> ids;
    ids.reserve(m_Entries.size());
    for (auto& e : m_Entries) ids.push_back(e.id);
    for (auto id : ids) {
        Entry* e = Find(id);
        // A wait that began in frame 7 is first checked in frame 8.
        if (!e || !e->handle || e->running || e->suspendedFrame >= frame) continue;
        auto& p = e->handle.promise();
        bool ready = false;
        switch (p.waitKind) {
        case Routine::WaitKind::Seconds:
            p.waited += deltaTime;
            // A wait of 0.5 with frames of 0.2 ends on the third check, at 0.6; the extra 0.1 is
            // not credited to the next wait.
            ready = p.waited >= p.waitSeconds;
            break;
        case Routine::WaitKind::Until:
            p.waited += realDelta;
            ready = p.condition();
            break;
        default: ready = true; break;
        }
        if (ready) Resume(*e, frame);
    }
    Sweep();
}

float RoutineScheduler::SecondsUntilDue(float timeScale) const {
    float soonest = std::numeric_limits<float>::infinity();
    for (const auto& e : m_Entries) {
        if (!e.handle || e.stopRequested) continue;
        const auto& p = e.handle.promise();
        if (p.waitKind == Routine::WaitKind::Until) {
            soonest = std::min(soonest, p.waited < CONDITION_PATIENCE ? 0.0f : CONDITION_POLL);
            continue;
        }
        if (p.waitKind != Routine::WaitKind::Seconds) return 0;
        // Scaled time left becomes real time: 0.3 left at a time scale of 0.5 takes 0.6 seconds.
        // At scale 0 a timed wait makes no progress, so it sets no due time.
        if (timeScale > 0) soonest = std::min(soonest, (p.waitSeconds - p.waited) / timeScale);
    }
    return soonest;
}

void RoutineScheduler::Sweep() {
    std::erase_if(m_Entries, [](const Entry& e) { return !e.handle && !e.running; });
}
