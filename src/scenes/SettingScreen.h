#pragma once
// The settings screens: the home scene's settings screen (screen id Setting) and the controls
// of the pause screen's settings panel (SettingInGameplay). Both carry the same rows: music and
// sound volume sliders, the vibration switch and the four link buttons.
class GameObject;
class SettingController;

namespace SettingScreen {

// Puts the setting rows on `card` (centred at its middle) and a controller on `host` wired to them.
SettingController* BuildControls(GameObject* host, GameObject* card);
// The home scene's settings screen, hidden.
GameObject* Build(GameObject* canvas);

}  // namespace SettingScreen
