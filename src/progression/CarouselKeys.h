#pragma once
// The mode carousel on a keyboard: Left and Right turn it like its arrow buttons, Enter or Space
// presses its play button (as a finger would, so a locked mode still gets its warning).
#include <functional>

#include "engine/Component.h"

class UI_Scroller;

class CarouselKeys : public Component {
public:
    UI_Scroller* m_Scroller = nullptr;
    // Whether the keys reach the carousel now (no popup over the home screen); always when unset.
    std::function<bool()> m_IsInFront;

    void Update() override;
};
