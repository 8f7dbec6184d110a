#pragma once
// Lays its shown children out in a centred row with `gap` canvas units between neighbours. It
// follows the children every frame, so entries added or removed by code fall into place.
#include "engine/Component.h"

class RowLayout : public Component {
public:
    float gap = 40;

    void Update() override;
    void Arrange();
};
