/*
 * Counts each vibration request and passes it to the installed rumble function, if there is one.
 */
#include "engine/Vibration.h"

#include <atomic>

namespace {
std::atomic<int> g_Calls{0};
std::function<void(float, int)>& Rumble() {
    static std::function<void(float, int)> rumble;
    return rumble;
}
}  // namespace

void Vibration::Vibrate(int milliseconds) {
    ++g_Calls;
    // Zero or negative durations become 250 ms, at strength 0.6.
    if (Rumble()) Rumble()(0.6f, milliseconds > 0 ? milliseconds : 250);
}
int Vibration::CallCount() { return g_Calls; }
void Vibration::ResetRecord() { g_Calls = 0; }
void Vibration::SetRumble(std::function<void(float, int)> rumble) { Rumble() = std::move(rumble); }
