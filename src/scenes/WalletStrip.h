#pragma once
// The wallet strip: a gold pill and a diamond pill, each a money icon and its balance, with the
// component that counts them to every new balance. For the home screen and the shop.
#include "engine/Math.h"

class GameObject;
class MoneyController;

namespace WalletStrip {

constexpr float PILL_WIDTH = 300;
constexpr float PILL_HEIGHT = 96;

// The strip centred at `center` of the parent, the two pills side by side.
MoneyController* Build(GameObject* parent, Vector2 center, Vector2 anchor = {0.5f, 0.5f});

}  // namespace WalletStrip
