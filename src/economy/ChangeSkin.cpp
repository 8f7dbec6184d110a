/*
 * Dresses a model by copying meshes and materials from a look's parts onto its renderers. The
 * first step that applies in Start decides the look: a random one, else the equipped one from the
 * save, else ChooseSkin. EquipedSkin remembers the saved look, so ResetEquipedSkin can undo a
 * later Change.
 */
#include "economy/ChangeSkin.h"

#include "art/BoardPreview.h"
#include "engine/Random.h"
#include "persistence/SaveData.h"

void ChangeSkin::Start() {
    if (IsRandom) {
        // A random entry number read as a skin name: what a decorative toy wears.
        if (const SkinInfo* info = FindSkinByName(static_cast<SkinName>(Random::Range(0, static_cast<int>(skins.size())))))
            Change(*info);
        return;
    }
    if (IsLoadEquiped && LoadEquipedSkin()) return;
    if (const SkinInfo* info = FindSkinByName(ChooseSkin)) Change(*info);
}

const SkinInfo* ChangeSkin::FindSkinByName(SkinName name) const {
    for (const auto& info : skins)
        if (info && info->Name == name) return info.get();
    return nullptr;
}

void ChangeSkin::Change(const SkinInfo& info) {
    // Only parts that both sides have are dressed: with 3 renderers and a 2-part look, the third
    // keeps what it wore.
    const size_t parts = std::min(meshs.size(), info.Skins.size());
    for (size_t i = 0; i < parts; ++i) {
        const SkinPart& part = info.Skins[i];
        if (!part.Mesh || !meshs[i]) continue;
        meshs[i]->sharedMesh = part.Mesh;
        meshs[i]->sharedMaterials = part.Materials;
    }
}

bool ChangeSkin::LoadEquipedSkin() {
    // A look already remembered is kept, and the false result sends Start on to ChooseSkin.
    if (EquipedSkin != SkinName::None) return false;
    for (const Skin& row : SaveData::Instance()->GetSkin()) {
        if (!row.IsEquipped) continue;
        EquipedSkin = row.SkinName;
        ChangeSkinWithName(EquipedSkin);
        return true;
    }
    return false;
}

void ChangeSkin::ChangeSkinWithName(SkinName name) {
    if (const SkinInfo* info = FindSkinByName(name)) Change(*info);
}

void ChangeSkin::ResetEquipedSkin() { ChangeSkinWithName(EquipedSkin); }
