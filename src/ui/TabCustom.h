#pragma once
// Two tabs: turning one on shows its page and hides the other; turning one off changes nothing.
#include "engine/Component.h"

class Toggle;

class TabCustom : public Component {
public:
    Toggle* btnTab1 = nullptr;
    Toggle* btnTab2 = nullptr;
    GameObject* obj1 = nullptr;
    GameObject* obj2 = nullptr;

    void Start() override;
    void SelectTab1(bool isOn);
    void SelectTab2(bool isOn);
};
