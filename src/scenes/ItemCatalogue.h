#pragma once
// The item catalogue of the game: gold, diamonds, the six board models and the four themes, each
// with its pictures at the five sizes (painted when first shown), and the reward entry template.
class GameObject;
class ItemsResources;

namespace ItemCatalogue {

// Puts the catalogue on `holder`.
ItemsResources* Build(GameObject* holder);
// One reward entry (picture, amount, bonus mark, backdrop) under `parent`.
GameObject* BuildRewardEntry(GameObject* parent);

}  // namespace ItemCatalogue
