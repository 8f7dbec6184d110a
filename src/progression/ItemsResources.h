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
    // Pictures drawn in code are painted the first time they are asked for (the catalogue holds
    // every item at five sizes; painting them all up front would cost a start-up of its own).
    std::function<SpritePtr()> paint;
    SpritePtr Picture() const { return Image ? Image : (paint ? paint() : nullptr); }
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
    Template pre_DailyRewardItem;  // the daily calendar's entry

    // Pictures by item and size; none when the catalogue has no such entry or size (there is no
    // fallback to another size).
    SpritePtr GetSprite(ItemType type, ImageType imageType = ImageType::Medium_128) const;
    // `name` is a skin's name ("Frog"); the search stops at the first skin of that name.
    SpritePtr GetSkinSprite(const std::string& name = "", ImageType imageType = ImageType::Medium_128) const;
    static SpritePtr GetSpriteByType(const std::vector<Content>& contents, ImageType type);
};
