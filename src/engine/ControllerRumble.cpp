/*
 * Keeps at most one open rumble controller and routes Vibration's strength to its motors. Open and
 * plug-in events both go through TryTake, and when the held controller leaves, Release unhooks it
 * and the remaining devices are tried in turn.
 */
#include "engine/ControllerRumble.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Vibration.h"

ControllerRumble::~ControllerRumble() {
    Release();
    // The controller is closed first, since closing needs the subsystem still running.
    if (m_Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Open() {
    if (m_Started) return;
    // A failure leaves m_Started false, so events are ignored and Open can be tried again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    m_Started = true;
    for (int i = 0; i < SDL_NumJoysticks() && !m_Controller; ++i) TryTake(i);
}

bool ControllerRumble::TryTake(int deviceIndex) {
    if (m_Controller || !SDL_IsGameController(deviceIndex)) return false;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return false;
    if (!SDL_GameControllerHasRumble(controller)) {
        SDL_GameControllerClose(controller);
        return false;
    }
    m_Controller = controller;
    Log::Info(std::string("Vibration through the controller ") + (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?"));
    Vibration::SetRumble([controller](float strength, int milliseconds) {
        // Strength is held to 0..1 before scaling to 16 bits: 0.5 becomes 32767 for both motors.
        auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        SDL_GameControllerRumble(controller, motor, motor, static_cast<Uint32>(milliseconds));
    });
    return true;
}

void ControllerRumble::Release() {
    if (!m_Controller) return;
    // The callback holds the raw controller pointer, so it must be dropped before the controller
    // is closed.
    Vibration::SetRumble(nullptr);
    SDL_GameControllerClose(m_Controller);
    m_Controller = nullptr;
}

void ControllerRumble::HandleEvent(const SDL_Event& event) {
    if (!m_Started) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // SDL gives a device index when one is added but an instance id when one is removed, hence
        // the different comparison below.
        TryTake(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && m_Controller &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Controller)) == event.cdevice.which) {
        Release();
        for (int i = 0; i < SDL_NumJoysticks() && !m_Controller; ++i) TryTake(i);
    }
}
