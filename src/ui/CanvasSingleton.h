#pragma once
// Marks the canvas of the shared dialogs: the first one placed lives for the whole run, above
// every scene, and the copies later scenes bring remove themselves.
#include "core/Singleton.h"

class CanvasSingleton : public AppSingleton<CanvasSingleton> {};
