#pragma once
// The designer's step that writes the item catalogue into the template database.
#include <vector>

#include "persistence/SaveData.h"
#include "progression/ItemsResources.h"

namespace ItemAuthoring {

// Rewrites the template's Item table (ids 1..N in list order) and resets the user database to the
// template. False after logging "Can not insert Items. Please check again!".
bool InsertItems(SaveData& save, const std::vector<Item>& items);

}  // namespace ItemAuthoring
