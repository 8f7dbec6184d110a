/*
 * Starts loading the libraries at the first frame, then makes one attempt to open the device, on
 * the caller's thread, when the delay has passed and loading is done.
 */
#include "engine/SoundDeviceOpener.h"

#include "engine/AudioMixer.h"
#include "engine/Threads.h"

void SoundDeviceOpener::FrameShown() {
    if (m_FrameShown) return;
    m_FrameShown = true;
    m_FirstFrame = std::chrono::steady_clock::now();
    m_Loading = std::async(SIDE_BY_SIDE, AudioMixer::LoadLibraries);
}

void SoundDeviceOpener::OpenWhenDue() {
    if (!m_FrameShown || m_Tried) return;
    if (std::chrono::steady_clock::now() - m_FirstFrame < AFTER_FIRST_FRAME) return;
    // A zero wait only polls, so the game loop is not held up.
    if (HAS_THREADS && m_Loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    m_Loading.get();
    m_Tried = true;
    m_Opened = AudioMixer::Open();
}
