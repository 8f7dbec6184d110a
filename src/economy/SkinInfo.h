#pragma once
// A look a preview model can wear: for each of its parts, the model drawn there (or none, to keep
// what the part shows) and its tints.
#include <memory>
#include <string>
#include <vector>

#include "art/BoardArt.h"
#include "core/Enums.h"
#include "engine/Math.h"

struct SkinPart {
    std::string Name;
    std::shared_ptr<const BoardModelData> Mesh;
    std::vector<Color> Materials;
};

struct SkinInfo {
    SkinName Name = SkinName::None;
    std::vector<SkinPart> Skins;  // one per renderer of the model, same order
};
