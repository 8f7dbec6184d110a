#pragma once
// Registers the game's three scenes with a world; the program boots into "SplashScene".
class World;

namespace QuilloScenes {
constexpr const char* BOOT_SCENE = "SplashScene";
void Register(World& world);
}  // namespace QuilloScenes
