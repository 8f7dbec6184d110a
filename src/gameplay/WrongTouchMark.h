#pragma once
// The mark on a bubble that was touched when it should not have been: the bubble flushes red,
// a soft cross pops up on it with a little shake, and a red ring bursts outward; then it all
// fades and the mark hides itself. It runs on the game's clock, so a paused game holds it.
#include "engine/Graphic.h"

class WrongTouchMark : public Graphic {
public:
    float radius = 0.5f;      // the bubble's radius, world units
    float duration = 0.9f;    // seconds from the touch until the mark is gone
    Color tint{1.0f, 0.42f, 0.42f, 1};

    // Shows the mark from its start (again, if it is still showing).
    void Play();
    // 0 at the touch, 1 when gone.
    float Progress() const;
    bool IsShowing() const;

    void Update() override;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    float m_Elapsed = 0;
};
