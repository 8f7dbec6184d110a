#pragma once
// Lays the children of a UI object out in one row, centred on it, `spacing` canvas units from
// centre to centre, whatever their number; children that come or go are placed on the next
// frame (and whenever the row is shown).
#include "engine/Component.h"

class RowLayout : public Component {
public:
    float spacing = 240;

    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
    void Arrange();
};
