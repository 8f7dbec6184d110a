#pragma once
// The one place the program learns which scenes the game has: registers them on the world and
// names the first one to load.
#include <string>

#include "app/AppOptions.h"

class World;

std::string RegisterGameScenes(World& world, const AppOptions& options);
