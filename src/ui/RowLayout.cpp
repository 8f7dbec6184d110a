#include "ui/RowLayout.h"

#include <vector>

#include "engine/GameObject.h"

void RowLayout::Arrange() {
    std::vector<GameObject*> shown;
    for (auto& child : gameObject()->children())
        if (!child->IsDestroyed() && child->activeSelf()) shown.push_back(child.get());
    float total = 0;
    for (GameObject* o : shown) total += o->transform.sizeDelta.x * o->transform.localScale.x;
    total += gap * (shown.empty() ? 0 : static_cast<float>(shown.size() - 1));
    float x = -total / 2;
    for (GameObject* o : shown) {
        float width = o->transform.sizeDelta.x * o->transform.localScale.x;
        o->transform.anchoredPosition = {x + width / 2, o->transform.anchoredPosition.y};
        x += width + gap;
    }
}

void RowLayout::Update() { Arrange(); }
