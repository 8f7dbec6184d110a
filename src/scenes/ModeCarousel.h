#pragma once
// Builds the home screen's mode carousel: the flipping card with one face per mode, the arrows,
// the page markers, the locked-mode warning and the play button.
#include "engine/Math.h"

class GameObject;
class UI_Scroller;

namespace ModeCarousel {

constexpr float kCardWidth = 660;
constexpr float kCardHeight = 520;
constexpr float kFlipSeconds = 0.36f;
constexpr float kWarningSeconds = 2.2f;

// Everything under `parent`, the card centred at `cardCenter`, the play button at `playCenter`.
UI_Scroller* Build(GameObject* parent, Vector2 cardCenter, Vector2 playCenter);

}  // namespace ModeCarousel
