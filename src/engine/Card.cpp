#include "engine/Card.h"

#include "engine/GameObject.h"

bool Card::IsFrontShown() const { return transform().localScale.x > threshold; }

void Card::Refresh() {
    bool showFront = IsFrontShown();
    // Hide first, so the side going away hears OnDisable before the new one hears OnEnable.
    GameObject* hide = showFront ? back : front;
    GameObject* show = showFront ? front : back;
    if (hide && hide != show) hide->SetActive(false);
    if (show) show->SetActive(true);
}
