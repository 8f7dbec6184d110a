#pragma once
// The finger of the autoplayers: it touches a screen point or a button through the real touch
// path (down on one frame, lifted on the next where it went down), and it presses the buttons of a
// screen the way a player does, after looking at the screen for a moment.
#include <functional>

#include "engine/Math.h"

class Button;

class AutoFinger {
public:
    explicit AutoFinger(int id) : m_Id(id) {}

    // Lifts a finger put down on the frame before; true when it did, and the frame is spent.
    bool Lift();
    void TouchAt(Vector2 screenPoint);
    void Press(const Button* button);
    // Once `pick` has offered a button for `readDelay` seconds in a row, presses the one it offers
    // then (the screen may have changed while it was read). True on the frame of the press.
    bool PressAfterReading(const std::function<Button*()>& pick, float readDelay);
    // Only a shown, interactable button on top (not under a popup) can be pressed.
    static bool Reachable(const Button* button);

private:
    int m_Id;
    bool m_Down = false;
    Vector2 m_At;
    float m_Wait = -1;  // seconds left before the press; negative while nothing is offered
};
