#include "engine/SurfaceSender.h"

#include <utility>

// SDL keeps a little of its own for each thread that calls it (its error text among it), and lets
// it go by itself only on threads it started: this one gives it back as it ends.
SurfaceSender::SurfaceSender(Send send)
    : m_Send(std::move(send)), m_Thread([this] {
          Run();
          SDL_TLSCleanup();
      }) {}

SurfaceSender::~SurfaceSender() {
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Busy; });
        m_Stop = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void SurfaceSender::Start(std::vector<SDL_Rect> bands) {
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return !m_Busy; });
        m_Bands = std::move(bands);
        m_Busy = true;
    }
    m_Changed.notify_all();
}

void SurfaceSender::Wait() {
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [this] { return !m_Busy; });
}

void SurfaceSender::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Changed.wait(lock, [this] { return m_Busy || m_Stop; });
        if (!m_Busy) return;
        std::vector<SDL_Rect> bands = std::move(m_Bands);
        lock.unlock();
        m_Send(bands);
        lock.lock();
        m_Busy = false;
        m_Changed.notify_all();
    }
}
