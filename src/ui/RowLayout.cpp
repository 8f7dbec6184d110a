/*
 * Measures the shown children, places them left to right around x = 0, then scales the whole row
 * by one factor if it is too wide.
 */
#include "ui/RowLayout.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace {
// Direct children count with their own scale, then the entry's scale applies to the result: a 100
// wide entry at scale 0.5 with a 120 wide child gives 60.
float WidthOf(const GameObject* o) {
    float width = o->transform.sizeDelta.x;
    for (auto& child : o->children())
        if (child->activeSelf()) width = std::max(width, child->transform.sizeDelta.x * child->transform.localScale.x);
    return width * o->transform.localScale.x;
}
}  // namespace

void RowLayout::Arrange() {
    std::vector<GameObject*> shown;
    for (auto& child : gameObject()->children())
        if (!child->IsDestroyed() && child->activeSelf()) shown.push_back(child.get());
    float total = 0;
    for (GameObject* o : shown) total += WidthOf(o);
    total += gap * (shown.empty() ? 0 : static_cast<float>(shown.size() - 1));
    // Widths 100 and 60 with a gap of 40 total 200, so x starts at -100 and the centres land at
    // -50 and 70.
    float x = -total / 2;
    for (GameObject* o : shown) {
        float width = WidthOf(o);
        o->transform.anchoredPosition = {x + width / 2, o->transform.anchoredPosition.y};
        x += width + gap;
    }
    float fit = maxWidth > 0 && total > maxWidth ? maxWidth / total : 1;
    transform().localScale = {fit, fit, 1};
}

void RowLayout::Update() { Arrange(); }
