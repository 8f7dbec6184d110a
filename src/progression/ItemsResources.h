#pragma once
// The catalogue of every item the game can hand out (each money type and each skin) with its
// pictures by size. The designer tool writes the catalogue into the template database
// (ItemAuthoring::InsertItems), where the other authoring steps check their rewards against it.
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/Painter.h"

struct Content {
    SpritePtr Image;
    ImageType Type = ImageType::Medium_128;
};

struct Item {
    ItemType Type = ItemType::None;
    SkinName Skin_Name = SkinName::None;  // meaningful for skins
    std::vector<Content> Contents;
};

class ItemsResources : public AppSingleton<ItemsResources> {
public:
    // A template builds one copy of itself under the given parent and returns it.
    using Template = std::function<GameObject*(GameObject* parent)>;

    std::vector<Item> items;
    Template pre_RewardItem;       // its copy carries a RewardItemIdentify
    Template pre_DailyRewardItem;

    // The picture of a money type, or of a skin by its name ("Frog"), at one size; nothing when
    // the catalogue has no such entry or the entry lacks that size (no other size stands in).
    SpritePtr GetSprite(ItemType type, ImageType imageType = ImageType::Medium_128) const;
    SpritePtr GetSkinSprite(const std::string& name = "", ImageType imageType = ImageType::Medium_128) const;
    static SpritePtr GetSpriteByType(const std::vector<Content>& contents, ImageType type);
};
