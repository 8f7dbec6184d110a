#pragma once
// The pictures of the item catalogue, painted in code: the coin, the gem, each toy and each
// background theme, at the sizes the reward entries, the popups and the shop ask for.
class ItemsResources;

namespace SceneItems {

// Fills the catalogue once per run; a catalogue that already holds entries is left alone.
void FillCatalogue(ItemsResources& catalogue);

}  // namespace SceneItems
