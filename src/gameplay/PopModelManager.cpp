/*
 * Passes the model's ring colour and sizes to a bubble's effect; a null effect is skipped.
 */
#include "gameplay/PopModelManager.h"

#include "engine/VisualEffect.h"

void PopModelManager::SetEffect(VisualEffect* effect) const {
    if (!effect) return;
    effect->SetVector4("CircleColor", effectColor);
    effect->SetVector4("Color", effectColor);
    effect->SetFloat("CircleSize", ringSize);
    effect->SetFloat("EffectSize", effectSize);
}
