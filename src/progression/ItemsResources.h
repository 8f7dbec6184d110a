#pragma once
// The catalogue of every item the game can hand out (each money type and each skin) with its
// pictures by size. It also holds the authoring step that writes the catalogue into the template
// database, where the other authoring operations check their rewards against it.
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

    // Authoring: rewrites the template's Item table from `items` (rows 1, 2, ... in list order) and
    // resets the user database to the template. False after logging
    // "Can not insert Items. Please check again!".
    bool InsertItems();
};
