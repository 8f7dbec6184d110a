#include "progression/CarouselKeys.h"

#include <SDL2/SDL_keycode.h>

#include "engine/Button.h"
#include "engine/Input.h"
#include "progression/UI_Scroller.h"

void CarouselKeys::Update() {
    if (!m_Scroller || (m_IsInFront && !m_IsInFront())) return;
    if (Input::KeyDown(SDLK_LEFT)) m_Scroller->OnSwipeLeft_OnClick();
    if (Input::KeyDown(SDLK_RIGHT)) m_Scroller->OnSwipeRight_OnClick();
    bool press = Input::KeyDown(SDLK_RETURN) || Input::KeyDown(SDLK_KP_ENTER) || Input::KeyDown(SDLK_SPACE);
    Button* play = m_Scroller->btn_Play;
    // While the card turns the play button takes no touch, and no key either.
    if (press && play && play->isActiveAndEnabled() && play->raycastTarget) play->OnPointerClick();
}
