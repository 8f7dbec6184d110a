#pragma once
// A preview model that can wear any look of its list: the shop's turning toy. It starts in the
// equipped look (or a chosen or random one) and returns to the equipped look on request.
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "economy/SkinInfo.h"
#include "engine/Component.h"

class BoardPreview;

class ChangeSkin : public Component {
public:
    std::vector<std::shared_ptr<const SkinInfo>> skins;  // an entry may be missing (null)
    bool IsRandom = true;
    bool IsLoadEquiped = true;
    SkinName ChooseSkin = SkinName::None;
    SkinName EquipedSkin = SkinName::None;  // the look it returns to; not saved with the scene
    std::vector<BoardPreview*> meshs;       // the model's renderers, one per part

    void Start() override;

    const SkinInfo* FindSkinByName(SkinName name) const;
    void Change(const SkinInfo& info);
    // Takes the first equipped skin row as the look to wear; false when a look is already set or
    // nothing is equipped.
    bool LoadEquipedSkin();
    void ChangeSkinWithName(SkinName name);
    void ResetEquipedSkin();
};
