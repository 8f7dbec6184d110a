#include "progression/ItemsResources.h"

#include <exception>
#include <string>

#include "persistence/UserDatabase.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"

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
