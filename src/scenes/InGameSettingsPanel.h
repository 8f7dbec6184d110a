#pragma once
// The settings panel laid over the pause screen during a game (screen id SettingInGameplay). Its
// card is left for the settings controls; its close button leads back to the pause screen.
class GameObject;

namespace InGameSettingsPanel {

// Returns the panel, hidden.
GameObject* Build(GameObject* canvas);

}  // namespace InGameSettingsPanel
