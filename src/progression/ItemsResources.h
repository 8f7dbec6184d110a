#pragma once
// The catalogue of every item the game can hand out (each money type and each skin) with its
// pictures by size. The designer tool writes the catalogue into the template database
// (ItemAuthoring::InsertItems), where the other authoring steps check their rewards against it.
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
    std::vector<Item> items;
    GameObject* pre_RewardItem = nullptr;
    GameObject* pre_DailyRewardItem = nullptr;
};
