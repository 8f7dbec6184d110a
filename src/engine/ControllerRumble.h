#pragma once
// The rumble of the first connected game controller that has one: it becomes the motor behind
// Vibration, follows controllers being plugged in and out, and leaves Vibration only counting
// when none is there.
#include <SDL.h>

class ControllerRumble {
public:
    ControllerRumble() = default;
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Starts SDL's controller support and takes the first controller with a motor.
    void Open();
    // SDL_CONTROLLERDEVICEADDED and SDL_CONTROLLERDEVICEREMOVED.
    void HandleEvent(const SDL_Event& event);
    bool HasController() const { return m_Controller != nullptr; }

private:
    bool TryTake(int deviceIndex);
    void Release();

    bool m_Started = false;
    SDL_GameController* m_Controller = nullptr;
};
