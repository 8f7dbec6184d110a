#pragma once
// What the home screen starts only once it has been on screen for half a second: the pictures of
// the mode cards still face down, the game's sound cues and the buttons' sounds, made on worker
// threads, ready long before the player flips a card, presses a button or starts a game, without
// competing with the home's first frames.
#include <functional>
#include <vector>

#include "engine/Component.h"

class WorkOnceShown : public Component {
public:
    static constexpr int FRAMES_BEFORE_START = 30;
    std::vector<std::function<void()>> work;

    void Update() override;
    bool Started() const { return m_Started; }

private:
    bool m_Started = false;
    int m_UpdatesSeen = 0;
};
