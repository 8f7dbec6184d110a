/*
 * Forwards the reads of frame time, and the one write of the time scale, to whichever World is
 * current at the moment of the call.
 */
#include "engine/Time.h"

#include "engine/World.h"

float Time::deltaTime() { return World::Current().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime; }
float Time::time() { return World::Current().time; }
double Time::realtimeSinceStartup() { return World::Current().realtime; }
long Time::frameCount() { return World::Current().frameCount; }
float Time::timeScale() { return World::Current().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().timeScale = scale; }
