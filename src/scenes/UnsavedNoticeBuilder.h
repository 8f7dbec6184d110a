#pragma once
// Puts the "playing without saving" strip at the top of a screen.
class GameObject;

void AddUnsavedNotice(GameObject* canvas);
