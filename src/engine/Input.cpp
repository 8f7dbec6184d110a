/*
 * Answers input queries straight from the current World's touch and key lists, keeping no state of
 * its own.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/World.h"

int Input::touchCount() { return static_cast<int>(World::Current().touches.size()); }
// A negative index wraps to a huge size_t, so at() throws.
Touch Input::GetTouch(int index) { return World::Current().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::AllTouches() { return World::Current().allTouches; }
bool Input::KeyDown(int sdlKeycode) {
    auto& keys = World::Current().keysDown;
    return std::find(keys.begin(), keys.end(), sdlKeycode) != keys.end();
}
