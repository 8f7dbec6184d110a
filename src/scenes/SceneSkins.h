#pragma once
// What the save says the scenes should wear: the skin rows (for the board's model list) and the
// equipped background theme. Both fall back to the defaults when the save cannot be read.
#include <vector>

#include "core/Enums.h"

namespace SceneSkins {

// One entry per skin row in table order: the model's name, or None for a background row.
// Trailing background rows are dropped; without a readable save, the six models in order.
std::vector<SkinName> ModelRows();
// The equipped background theme, None when there is none or the save cannot be read.
SkinName EquippedTheme();

}  // namespace SceneSkins
