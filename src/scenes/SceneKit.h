#pragma once
// Little builders the plain scenes share: a full-canvas root, a rect child, a label, a button.
#include <string>

#include "engine/Math.h"

class GameObject;
class Scene;
class Text;
class Button;
class ThemeBackdrop;

namespace SceneKit {

// The main camera (half the view height in world units, and where it looks) and the backdrop
// behind everything, in the equipped theme.
ThemeBackdrop* CameraAndBackdrop(Scene& scene, float orthographicSize = 5, float cameraY = 0);
GameObject* CanvasRoot(Scene& scene, const std::string& name);
GameObject* RectChild(GameObject* parent, const std::string& name, Vector2 center, Vector2 size);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 center, Vector2 size,
            float fontSize, Color color);
Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 center,
                       Vector2 size, Color color);

}  // namespace SceneKit
