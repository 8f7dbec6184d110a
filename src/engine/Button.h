#pragma once
// A pressable button. It shrinks a little while held and clicks when the finger lifts inside it.
// It draws a rounded, raised body in its colour (switch drawBackground off when an Image or
// children give it its look); a button that is not interactable looks faded and raises no click.
#include "engine/Event.h"
#include "engine/UIEventSystem.h"

class Button : public Selectable {
public:
    Event<> onClick;
    bool drawBackground = true;
    float cornerRadius = 36;  // canvas units
    float lipHeight = 10;     // the darker edge under the body that makes it look pressable
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.6f};

    Button() {
        pressedScale = 0.95f;
        color = Color::FromHex(0xFFB23E);
    }
    // Raises onClick when the button is interactable.
    void OnPointerClick() override;
    void Draw(Painter& painter, const DrawContext& context) override;
};
