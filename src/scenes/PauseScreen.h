#pragma once
// The pause screen of "GameScene" (Continue, Restart, Give up, Settings) and the in-game settings
// panel it opens. Both stand the game's time still while they are shown.
class GameObject;

namespace PauseScreen {

// Builds both under the game's canvas; returns the pause screen's panel.
GameObject* Build(GameObject* canvas);

}  // namespace PauseScreen
