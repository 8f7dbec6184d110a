/*
 * Spaces the active children evenly about the centre: three of them with a spacing of 240 get x =
 * -240, 0 and 240, while hidden ones take no place.
 */
#include "engine/RowLayout.h"

#include <vector>

#include "engine/GameObject.h"

void RowLayout::Arrange() {
    std::vector<GameObject*> row;
    for (const auto& child : gameObject()->children())
        if (!child->IsDestroyed() && child->activeSelf()) row.push_back(child.get());
    float left = -(static_cast<float>(row.size()) - 1) * spacing / 2;
    for (size_t i = 0; i < row.size(); ++i) row[i]->transform.anchoredPosition = {left + static_cast<float>(i) * spacing, 0};
}
