#pragma once
// A group setting for a whole UI subtree: its alpha multiplies every graphic under it, and it can
// make the widgets under it ignore touches (interactable) or let touches pass through them
// (blocksRaycasts). Not a graphic itself. A disabled group has no effect.
#include "engine/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // stops the walk: groups above this one no longer apply

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    // The combined effect of the enabled groups on `object` and its ancestors.
    static float GroupAlpha(const GameObject* object);
    static bool GroupsAllowInteraction(const GameObject* object);
    static bool GroupsBlockRaycasts(const GameObject* object);
};
