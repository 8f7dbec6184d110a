#pragma once
// The boot scene "SplashScene": the game's title over the backdrop, the start-up component and the
// screen it shows when the save cannot be used.
class World;
class Scene;

namespace SplashScene {
constexpr const char* NAME = "SplashScene";
void Build(Scene& scene);
void Register(World& world);
}  // namespace SplashScene
