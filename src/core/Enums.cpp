#include "core/Enums.h"
// The name tables live in the header; this unit keeps the core library non-empty and checks them.
static_assert(static_cast<int>(SkinName::Background_4) == 104);
