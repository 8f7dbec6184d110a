#pragma once
// Builds the shop screen of the home scene: the turning preview toy, the wallet, the models and
// themes lists with their buttons, and the offers list. Hidden until the home screen opens it.
class GameObject;
class GridManager;
class ShopController;

namespace ShopScreen {

// `board` is the home board the shop re-dresses when a model is equipped (may be none).
ShopController* Build(GameObject* canvas, GridManager* board);

// The cell templates, for the shop and for tests: each builds one cell at the next free place
// of a horizontal list's content.
GameObject* ModelCell(GameObject* content);
GameObject* ThemeCell(GameObject* content);
GameObject* OfferCell(GameObject* content);

}  // namespace ShopScreen
