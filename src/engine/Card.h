#pragma once
// A two-sided card: while the card's horizontal scale is above the threshold its front object is
// shown and its back hidden, otherwise the other way round. A flip animation that scales the card
// through the threshold turns it over; the side that comes up is activated, so its components
// hear OnEnable as it appears. Either side may be swapped for another object between flips.
#include "engine/Component.h"

class Card : public Component {
public:
    GameObject* front = nullptr;
    GameObject* back = nullptr;
    float threshold = 0;

    bool IsFrontShown() const;
    // Brings the sides in line with the scale now (the card also does it every frame).
    void Refresh();

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
};
