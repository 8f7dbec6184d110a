/*
 * Replaces the whole item list, then resets the user database only after the last row is in, so
 * the copy holds the full catalogue.
 */
#include "authoring/ItemAuthoring.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "persistence/UserDatabase.h"

namespace ItemAuthoring {

bool InsertItems(SaveData& save, const std::vector<Item>& items) {
    try {
        save.DeleteAllItems();
        // Ids follow position: the third entry gets id 3, so reordering the list renumbers items.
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

}  // namespace ItemAuthoring
