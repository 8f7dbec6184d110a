#include "progression/ItemsResources.h"

#include <exception>
#include <string>

#include "persistence/UserDatabase.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"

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

SpritePtr ItemsResources::GetSpriteByType(const std::vector<Content>& contents, ImageType type) {
    for (const Content& content : contents)
        if (content.Type == type) return content.Image;
    return nullptr;
}

bool ItemsResources::InsertItems() {
    try {
        SaveData& save = *SaveData::Instance();
        save.DeleteAllItems();
        for (size_t i = 0; i < items.size(); ++i)
            save.InitItem(static_cast<int>(i) + 1, std::string(ToString(items[i].Type)),
                          std::string(ToString(items[i].Skin_Name)));
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert Items. Please check again!");
        return false;
    }
}
