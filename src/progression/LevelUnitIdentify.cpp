/*
 * Shows one level's state on its button and passes a press on as the id last given to SetInfo, so
 * a refresh needs no new listener.
 */
#include "progression/LevelUnitIdentify.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void LevelUnitIdentify::Start() {
    if (btn) btn->onClick.Add([this] { OnClick_LoadLevel(); });
}

void LevelUnitIdentify::SetInfo(int p_Level, int p_Stars, bool p_IsFocus, bool p_IsClear) {
    id = p_Level;
    if (txt_Number) txt_Number->SetText(std::to_string(p_Level));
    // Two stars light slots 0 and 1 and leave slot 2 black; a null slot is skipped.
    for (size_t k = 0; k < stars.size(); ++k)
        if (stars[k]) stars[k]->SetSprite(static_cast<int>(k) < p_Stars ? spr_twinkleStar : spr_BlackStar);
    if (obj_BGLock) obj_BGLock->SetActive(!p_IsClear);
    if (btn) btn->interactable = p_IsClear || p_IsFocus;  // the next level can always be played
    if (starParent) starParent->SetActive(p_IsClear);
    if (img_Focus) img_Focus->SetEnabled(p_IsFocus);
    if (focus) focus->SetActive(p_IsFocus);
}

void LevelUnitIdentify::OnClick_LoadLevel() { evt_LoadLevel.Invoke(id); }
