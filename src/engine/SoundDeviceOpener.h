#pragma once
// The sound device of a window opens once the game's first frame has been on screen a moment:
// nothing is heard on the first frames anyway, and loading the music's decoder and opening the
// device would hold them up. The decoder loads on a worker from the first frame on; the device
// opens on the game's own thread once they are in and the frame has been up long enough. Music
// started before plays from then on (see SoundController).
#include <chrono>
#include <future>

class SoundDeviceOpener {
public:
    static constexpr std::chrono::milliseconds AFTER_FIRST_FRAME{150};

    SoundDeviceOpener() = default;
    SoundDeviceOpener(const SoundDeviceOpener&) = delete;
    SoundDeviceOpener& operator=(const SoundDeviceOpener&) = delete;

    // A frame was shown: the first starts the libraries loading.
    void FrameShown();
    // Opens the device once it is due; called at every turn of the game loop.
    void OpenWhenDue();
    // The device was opened here (and is closed with the window).
    bool Opened() const { return m_Opened; }

private:
    bool m_FrameShown = false;
    bool m_Tried = false;
    bool m_Opened = false;
    std::chrono::steady_clock::time_point m_FirstFrame;
    std::future<void> m_Loading;
};
