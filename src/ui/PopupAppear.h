#pragma once
// A popup's card springs in each time it is shown: it grows from a little smaller to its size
// with a soft overshoot. It runs on the real clock, so it plays over a paused game too.
#include "engine/Component.h"
#include "engine/Tween.h"

class PopupAppear : public Component {
public:
    float fromScale = 0.86f;
    float duration = 0.22f;

    void OnEnable() override;
    void OnDisable() override;

private:
    TweenPtr m_Tween;
};
