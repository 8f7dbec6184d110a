/*
 * Fills one ItemsResources component with the game's items and builds the entry that shows such an
 * item as a reward. Each item carries paint functions rather than finished pictures, so building
 * the catalogue loads the board files but paints nothing. Currency comes first, then the boards in
 * the order BoardArt gives, then the themes. The two entry builders are stored on the catalogue as
 * functions, so its users can make entries when they need them.
 */
#include "scenes/ItemCatalogue.h"

#include <memory>

#include "art/BoardArt.h"
#include "art/ItemArt.h"
#include "art/Palette.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Text.h"
#include "progression/ItemsResources.h"
#include "progression/RewardItemIdentify.h"
#include "scenes/DailyScreen.h"
#include "scenes/GameScene.h"
#include "scenes/ScreenKit.h"

namespace ItemCatalogue {
namespace {

constexpr ImageType kSizes[] = {ImageType::Small_32, ImageType::Small_64, ImageType::Medium_128, ImageType::Large_256,
                                ImageType::Large_512};

// Wraps one paint function into a Content per size. Each closure holds its own copy of paint and
// size, so whatever paint captures must be cheap to copy and stay valid after this call returns.
template <typename Paint> Item MakeItem(ItemType type, SkinName skin, Paint paint) {
    Item item;
    item.Type = type;
    item.Skin_Name = skin;
    for (ImageType size : kSizes) {
        Content content;
        content.Type = size;
        content.paint = [paint, size] { return paint(size); };
        item.Contents.push_back(content);
    }
    return item;
}

}  // namespace

GameObject* BuildRewardEntry(GameObject* parent) {
    GameObject* entry = RectLayout::CreateChild(parent, "RewardItem", {0, 0}, {220, 300});
    auto* identify = entry->AddComponent<RewardItemIdentify>();
    auto* backdrop = RectLayout::CreateChild(entry, "BG", {0, 30}, {220, 220})->AddComponent<Image>();
    backdrop->color = Palette::Lilac.WithAlpha(0.25f);
    // Half the 220 side, which turns the square into a disc.
    backdrop->cornerRadius = 110;
    identify->img_BG = backdrop;
    auto* picture = RectLayout::CreateChild(entry, "Picture", {0, 30}, {128, 128})->AddComponent<Image>();
    picture->preserveAspect = true;
    identify->img_Reward = picture;
    identify->txt_RewardValues = ScreenKit::Caption(entry, "Value", "", {0, -130}, {300, 70}, 54, Palette::Ink);
    GameObject* bonus = RectLayout::CreateChild(entry, "Bonus", {80, 110}, {110, 50});
    auto* tag = bonus->AddComponent<Image>();
    tag->color = Palette::Coral;
    tag->cornerRadius = 25;
    ScreenKit::Caption(bonus, "Label", "BONUS", {0, 2}, {110, 50}, 28, Palette::White);
    bonus->SetActive(false);
    identify->img_Bonus = bonus;
    return entry;
}

ItemsResources* Build(GameObject* holder) {
    auto* catalogue = holder->AddComponent<ItemsResources>();
    catalogue->items.push_back(MakeItem(ItemType::Gold, SkinName::None, [](ImageType s) { return ItemArt::Gold(s); }));
    catalogue->items.push_back(MakeItem(ItemType::Diamond, SkinName::None, [](ImageType s) { return ItemArt::Diamond(s); }));
    for (SkinName model : BoardArt::ModelOrder()) {
        auto data = BoardArt::Load(GameScene::AssetPath("boards/" + ToString(model) + ".json"));
        // A board whose file does not load gets no item, so the catalogue can hold fewer boards
        // than ModelOrder lists.
        if (!data) continue;
        // The five closures of a board share this one copy of its data, which lives until the last
        // of them is gone.
        auto shared = std::make_shared<const BoardModelData>(*data);
        catalogue->items.push_back(MakeItem(ItemType::Skin, model, [shared](ImageType s) { return ItemArt::Model(*shared, s); }));
    }
    for (SkinName theme : {SkinName::Background_1, SkinName::Background_2, SkinName::Background_3, SkinName::Background_4})
        catalogue->items.push_back(MakeItem(ItemType::Skin, theme, [theme](ImageType s) { return ItemArt::Theme(theme, s); }));
    catalogue->pre_RewardItem = BuildRewardEntry;
    catalogue->pre_DailyRewardItem = DailyScreen::RewardEntry;
    return catalogue;
}

}  // namespace ItemCatalogue
