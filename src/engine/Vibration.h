#pragma once
// A short buzz of the device where it has a rumble motor; every call is counted for tests.
#include <functional>

class Vibration {
public:
    static void Vibrate(int milliseconds = 250);
    static int CallCount();
    static void ResetRecord();
    // The platform's motor (strength 0..1, duration); none means the call is only counted.
    static void SetRumble(std::function<void(float, int)> rumble);
};
