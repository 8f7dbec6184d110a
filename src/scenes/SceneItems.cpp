/*
 * Paints the catalogue's pictures and appends one Item for each currency, toy model and background
 * theme. The builders share the sizes in kSizes, 128 and 256 pixels, and store every picture with
 * its ImageType. The order is fixed: gold, diamond, the models in BoardArt's order, then the four
 * themes.
 */
#include "scenes/SceneItems.h"

#include <algorithm>

#include "art/BackdropArt.h"
#include "art/BoardArt.h"
#include "art/Icons.h"
#include "progression/ItemsResources.h"
#include "scenes/GameScene.h"

namespace SceneItems {
namespace {

constexpr ImageType kSizes[] = {ImageType::Medium_128, ImageType::Large_256};

int Pixels(ImageType type) {
    switch (type) {
        case ImageType::Small_32: return 32;
        case ImageType::Small_64: return 64;
        case ImageType::Medium_128: return 128;
        case ImageType::Large_256: return 256;
        case ImageType::Large_512: return 512;
    }
    return 128;
}

Item Money(ItemType type) {
    Item item;
    item.Type = type;
    for (ImageType size : kSizes)
        item.Contents.push_back({type == ItemType::Gold ? Icons::Coin(Pixels(size)) : Icons::Diamond(Pixels(size)), size});
    return item;
}

// The toy as it stands on the board, scaled so its wider side fills the picture size.
Item Model(SkinName skin) {
    Item item;
    item.Type = ItemType::Skin;
    item.Skin_Name = skin;
    auto data = BoardArt::Load(GameScene::AssetPath("boards/" + std::string(ToString(skin)) + ".json"));
    // A toy whose board does not load still gets its catalogue entry, with the skin name set but
    // no pictures.
    if (!data) return item;
    Vector2 origin, extent;
    // This first painting only measures: the picture is dropped and the extent sets the scale
    // below. An extent of 4 by 8 at 256 pixels gives 256 / 8 = 32 pixels per unit.
    BoardSilhouette::Paint(*data, 1, origin, extent);
    for (ImageType size : kSizes) {
        float ppu = static_cast<float>(Pixels(size)) / std::max(extent.x, extent.y);
        item.Contents.push_back({BoardSilhouette::Paint(*data, ppu, origin, extent), size});
    }
    return item;
}

Item Theme(SkinName skin, int index) {
    Item item;
    item.Type = ItemType::Skin;
    item.Skin_Name = skin;
    for (ImageType size : kSizes) {
        int side = Pixels(size);
        item.Contents.push_back({BackdropArt::Theme(index, side, side), size});
    }
    return item;
}

}  // namespace

void FillCatalogue(ItemsResources& catalogue) {
    if (!catalogue.items.empty()) return;
    catalogue.items.push_back(Money(ItemType::Gold));
    catalogue.items.push_back(Money(ItemType::Diamond));
    for (SkinName skin : BoardArt::ModelOrder()) catalogue.items.push_back(Model(skin));
    // The position in this array is also the index handed to BackdropArt::Theme, so reordering it
    // would pair names with other pictures.
    const SkinName themes[] = {SkinName::Background_1, SkinName::Background_2, SkinName::Background_3, SkinName::Background_4};
    for (int i = 0; i < 4; ++i) catalogue.items.push_back(Theme(themes[i], i));
}

}  // namespace SceneItems
