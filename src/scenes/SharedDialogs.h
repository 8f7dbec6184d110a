#pragma once
// What every scene carries for the screens: the screen manager, the item catalogue, and the
// canvas of the shared dialogs (the confirmation dialog and the reward popup). The first scene's copies live for the
// whole run, drawn above every scene; a later scene's copies remove themselves.
class Scene;
class GameObject;

namespace SharedDialogs {

void Build(Scene& scene);
// The confirmation dialog alone, under a canvas.
GameObject* BuildConfirmDialog(GameObject* canvas);
// The reward popup alone: the rewards in a row and a Claim button that closes it.
GameObject* BuildRewardPopup(GameObject* canvas);

}  // namespace SharedDialogs
