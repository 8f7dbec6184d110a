#pragma once
// A stand-in "GameScene" until the real one is registered: it names the chosen mode and has a
// back button (and Esc) to the home scene.
#include "engine/Component.h"

class World;

class BackToHome : public Component {
public:
    void Update() override;
    void GoHome();
};

namespace GameSceneStub {
void Register(World& world);
}  // namespace GameSceneStub
