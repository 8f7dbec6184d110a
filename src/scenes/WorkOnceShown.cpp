/*
 * Counts updates and runs the queued jobs once, on the 30th.
 */
#include "scenes/WorkOnceShown.h"

void WorkOnceShown::Update() {
    if (m_Started || ++m_UpdatesSeen < FRAMES_BEFORE_START) return;
    m_Started = true;
    for (const auto& start : work) start();
}
