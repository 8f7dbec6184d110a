#pragma once
// The equipped board on the home screen, as a toy on a shelf: it shows one stage lit, the way a
// game starts, and floats gently while the player is about (it settles when nobody is). Nothing plays on it: the board takes no touches while the home
// screen is current.
#include "engine/Component.h"

class GridManager;

class ToyBoard : public Component {
public:
    GridManager* m_GridManager = nullptr;
    float p_FloatHeight = 0.08f;  // world units up and down
    float p_FloatSpeed = 1.4f;    // radians per second

    void Start() override;
    void Update() override;

private:
    float m_BaseY = 0;
    float m_Time = 0;
};
