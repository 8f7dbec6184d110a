#pragma once
// The settings panel laid over the pause screen during a game (screen id SettingInGameplay): the
// settings screen's controls; its close button leads back to the pause screen.
class GameObject;

namespace InGameSettingsPanel {

// Returns the panel, hidden.
GameObject* Build(GameObject* canvas);

}  // namespace InGameSettingsPanel
