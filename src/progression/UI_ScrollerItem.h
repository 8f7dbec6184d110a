#pragma once
// One card of the mode carousel. When the card comes up (it is activated as its side of the
// flipping card turns to the player) it tells the carousel which mode is on show.
#include "core/Enums.h"
#include "engine/Component.h"

class UI_Scroller;

class UI_ScrollerItem : public Component {
public:
    GameMode Id = GameMode::Freeplay;
    GameObject* m_Lock = nullptr;
    UI_Scroller* parent = nullptr;

    void OnEnable() override;
};
