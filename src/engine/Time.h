#pragma once
// Frame time, fed by the real loop or by a test. A time scale of 0 stands a paused game still.
class Time {
public:
    static float deltaTime();         // scaled seconds of this frame
    static float unscaledDeltaTime();
    static float time();              // scaled seconds since start
    static double realtimeSinceStartup();
    static long frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};
