#pragma once
// Builds the spin wheel popup of the home scene: the wheel with its segments, the pointer, the
// slowly turning glow, the spin count and the spin and free-spin buttons.
class GameObject;
class GachaRewardController;

namespace GachaScreen {

GachaRewardController* Build(GameObject* canvas);
// The segment template: one segment view at the centre of the wheel.
GameObject* Segment(GameObject* wheel);

}  // namespace GachaScreen
