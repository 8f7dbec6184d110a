#pragma once
// Lays its shown children out in a centred row with `gap` canvas units between neighbours; a
// child is as wide as the widest of its own rect and its direct children's (a picture shown at
// its native size may be wider than its entry). A row wider than `maxWidth` shrinks to fit. It
// follows the children every frame, so entries added or removed by code fall into place.
#include "engine/Component.h"

class RowLayout : public Component {
public:
    float gap = 40;
    float maxWidth = 0;  // 0: no limit

    void Update() override;
    void Arrange();
};
