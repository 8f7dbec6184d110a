#pragma once
// Hands a window surface's changed bands to the display on a thread of its own. An X server is a
// program of its own, and a send returns only once the server has taken the pixels in: a round
// trip that costs about a tenth of a millisecond however little was sent. The next frame need not
// wait for it to be drawn, only to be copied into the surface. While a send runs the display reads
// the window's surface, so nothing may write it (or make it anew) until Wait() returns.
#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class SurfaceSender {
public:
    // Sends one frame's bands to the display; called on the sender's thread.
    using Send = std::function<void(const std::vector<SDL_Rect>&)>;

    explicit SurfaceSender(Send send);
    ~SurfaceSender();  // after the last send is done
    SurfaceSender(const SurfaceSender&) = delete;
    SurfaceSender& operator=(const SurfaceSender&) = delete;

    // Once the send before is done, starts sending `bands` and returns.
    void Start(std::vector<SDL_Rect> bands);
    // Returns once every band started has been sent.
    void Wait();

private:
    void Run();

    Send m_Send;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<SDL_Rect> m_Bands;  // started, not yet sent
    bool m_Busy = false;            // a send is started and not yet done
    bool m_Stop = false;
    std::thread m_Thread;
};
