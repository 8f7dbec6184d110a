/*
 * Hangs a rounded strip with a line of text on the canvas, switched off, and hands it to an
 * UnsavedNotice component.
 */
#include "scenes/UnsavedNoticeBuilder.h"

#include "art/Palette.h"
#include "boot/UnsavedNotice.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/SceneKit.h"

void AddUnsavedNotice(GameObject* canvas) {
    GameObject* holder = SceneKit::RectChild(canvas, "UnsavedNotice", {0, 0}, {0, 0});
    GameObject* strip = SceneKit::RectChild(holder, "Strip", {0, 905}, {1000, 84});
    auto* face = strip->AddComponent<Image>();
    face->color = Color{0.55f, 0.16f, 0.22f, 0.92f};
    face->cornerRadius = 42;
    SceneKit::Label(strip, "Text", UnsavedNotice::TEXT, {0, 0}, {960, 70}, 32, Palette::Cream);
    // Sits on the holder, not on the strip, so switching the strip off leaves this component's own
    // object active.
    auto* notice = holder->AddComponent<UnsavedNotice>();
    notice->obj_Strip = strip;
    strip->SetActive(false);
}
