/*
 * Logs what a routine throws instead of passing it on to whoever resumed it, and destroys the
 * coroutine a Routine still owns; a released or moved-from Routine has an empty handle.
 */
#include "engine/Routine.h"

#include "engine/Log.h"

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = other.m_Handle;
        other.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}
