#pragma once
// Registers every scene the program can open (the game's three and the engine showcase) on a
// world. Which one opens first is the program's choice.
class World;

void RegisterGameScenes(World& world);
