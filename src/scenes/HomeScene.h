#pragma once
// The home scene "Quillo", plain for now: the title and one button per play mode. A button sets
// the mode to play and opens the game scene.
#include "core/Enums.h"
#include "engine/Component.h"

class World;
class Scene;

// Starts a game of one mode from the home screen.
class HomeModeButtons : public Component {
public:
    void Play(GameMode mode);
};

namespace HomeScene {
void Build(Scene& scene);
void Register(World& world);
}  // namespace HomeScene
