/*
 * Finds a picture in two steps, the item by type or skin name and then its content by size; the
 * first matching item decides, so a size it lacks gives null even if a later item has it.
 */
#include "progression/ItemsResources.h"

SpritePtr ItemsResources::GetSpriteByType(const std::vector<Content>& contents, ImageType type) {
    for (const Content& c : contents)
        if (c.Type == type) return c.Picture();
    return nullptr;
}

SpritePtr ItemsResources::GetSprite(ItemType type, ImageType imageType) const {
    for (const Item& item : items)
        if (item.Type == type) return GetSpriteByType(item.Contents, imageType);
    return nullptr;
}

SpritePtr ItemsResources::GetSkinSprite(const std::string& name, ImageType imageType) const {
    for (const Item& item : items)
        if (item.Type == ItemType::Skin && ToString(item.Skin_Name) == name) return GetSpriteByType(item.Contents, imageType);
    return nullptr;
}
