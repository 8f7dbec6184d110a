#pragma once
// The end of a Level game in "GameScene": the result screen (which is also the in-game display's
// end panel), the fragment popup and the mode-unlocked popup, the play flow that opens them, and
// the reward entries they show.
class GameManager;
class Scene;
class UI_Ingame;

namespace PlayFlowScreens {

// Builds the screens into `scene` and hands the game controller's end of a Level game to them.
void Build(Scene& scene, GameManager* game, UI_Ingame* ui);

}  // namespace PlayFlowScreens
