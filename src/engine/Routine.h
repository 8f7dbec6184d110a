#pragma once
// Timed routines are C++20 coroutines owned by a component:
//
//   Routine C_Transit(float d) { ...; co_await WaitFrame{}; ... co_await WaitSeconds{0.5f}; }
//   StartRoutine(C_Transit(0.25f));
//
// A started routine runs at once up to its first wait. Waits are checked once per frame in the
// routine phase of the frame loop, never in the frame in which they began:
//  - WaitSeconds ends on the first frame whose accumulated (scaled) time reaches it; 0 or less ends at once.
//  - WaitFrame ends in the next frame.
//  - WaitUntil ends at once if its condition already holds, else on the first frame it holds.
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/Coroutine.h"

using RoutineHandle = std::uint64_t;  // 0 means none
constexpr RoutineHandle NO_ROUTINE = 0;

struct WaitSeconds {
    float seconds = 0;
};
struct WaitFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { None, Seconds, Frame, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0;
        float waited = 0;  // of a timed wait, scaled time; of a condition, real time
        std::function<bool()> condition;

        Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) {
            if (w.seconds <= 0) return {true};
            waitKind = WaitKind::Seconds;
            waitSeconds = w.seconds;
            waited = 0;
            return {false};
        }
        Awaiter await_transform(WaitFrame) {
            waitKind = WaitKind::Frame;
            return {false};
        }
        Awaiter await_transform(WaitUntil w) {
            if (!w.condition || w.condition()) return {true};
            waitKind = WaitKind::Until;
            condition = std::move(w.condition);
            waited = 0;
            return {false};
        }
    };

    Routine() = default;
    explicit Routine(coro::coroutine_handle<promise_type> h) : m_Handle(h) {}
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    coro::coroutine_handle<promise_type> Release() {
        auto h = m_Handle;
        m_Handle = {};
        return h;
    }

private:
    coro::coroutine_handle<promise_type> m_Handle;
};
