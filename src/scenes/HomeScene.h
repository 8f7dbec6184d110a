#pragma once
// The home scene "Quillo": the title, the season bar, the equipped toy on show, the mode carousel
// with its play button, the LEVELS button with the level grid, and the buttons to the shop, the
// daily calendar, the spin wheel and the settings.
#include "engine/Math.h"

class World;
class Scene;

namespace HomeScene {

// Where the parts sit on the 1080x1920 canvas (y up from the middle).
constexpr Vector2 kCardCenter{0, -190};
constexpr Vector2 kPlayCenter{0, -660};
constexpr float kToyCenterY = 282;         // canvas units
constexpr float kToyCameraSize = 24.5f;       // half the view height in world units: a small toy

void Build(Scene& scene);
void Register(World& world);

}  // namespace HomeScene
