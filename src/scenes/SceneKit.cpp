/*
 * Creates the common objects of a plain scene: a camera with its backdrop, a canvas root, and
 * rects, labels and buttons under a given parent. Label and LabelledButton both place their
 * objects through RectChild, so centre and size mean the same in each. The returned objects and
 * components are already attached, ready for the caller to adjust.
 */
#include "scenes/SceneKit.h"

#include "art/Palette.h"
#include "engine/RectLayout.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scenes/ThemeBackdrop.h"
#include "ui/ButtonCustom.h"

namespace SceneKit {

ThemeBackdrop* CameraAndBackdrop(Scene& scene, float orthographicSize, float cameraY) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform.localPosition = {0, cameraY, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    // Taken from the default backdrop, whatever theme is equipped.
    camera->backgroundColor = Palette::BackdropFor(SkinName::None).top;
    return scene.CreateObject("Backdrop")->AddComponent<ThemeBackdrop>();
}

GameObject* CanvasRoot(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    root->transform.isRect = true;
    root->transform.sizeDelta = {1080, 1920};
    return root;
}

GameObject* RectChild(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
    return RectLayout::CreateChild(parent, name, center, size);
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 center, Vector2 size,
            float fontSize, Color color) {
    auto* label = RectChild(parent, name, center, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 center,
                       Vector2 size, Color color) {
    GameObject* object = RectChild(parent, name, center, size);
    auto* button = object->AddComponent<ButtonCustom>();
    button->color = color;
    // The label is a child of the button, 40 units narrower and 30 lower in height: a 400 by 150
    // button gets a 360 by 120 label.
    auto* label = Label(object, "Label", text, {0, 4}, {size.x - 40, size.y - 30}, 56, Color{1, 1, 1, 1});
    label->shadow = true;
    return button;
}

}  // namespace SceneKit
