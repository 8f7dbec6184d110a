#pragma once
// Touches of the current frame. The mouse is touch 0. A touch that began on an interactive
// widget belongs to the UI for its whole life and is not listed here.
#include <vector>

#include "engine/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // window pixels, origin top-left
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    // Every touch of this frame, the UI's included.
    static const std::vector<Touch>& AllTouches();
    static bool KeyDown(int sdlKeycode);  // pressed in this frame
};
