#pragma once
// The strip on the home screen that tells the player this run is not being saved (their save
// could not be written and they chose to play without saving). Hidden on a normal run.
#include "engine/Component.h"

class UnsavedNotice : public Component {
public:
    GameObject* obj_Strip = nullptr;

    void Start() override;

    static constexpr const char* TEXT = "Playing without saving: nothing of this game is kept";
};
