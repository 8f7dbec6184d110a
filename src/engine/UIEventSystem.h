#pragma once
// Routes touches to the UI. In the input phase of each frame, a touch that begins over an
// interactive graphic (raycastTarget, active, the topmost one in draw order under the finger, not
// let through by a CanvasGroup) is taken by the UI: World::ConsumeTouch hides it from the game's
// Input for the rest of its life, and its later phases go to the Selectable on that graphic's
// object or its nearest ancestor: press, drag, release, and a click when it lifts inside.
#include <vector>

#include "engine/Graphic.h"

class World;

// A widget that takes touches: buttons, toggles, sliders. It is its own raycast target.
class Selectable : public Graphic {
public:
    bool interactable = true;
    float pressedScale = 1;  // scale of the object while a finger holds it inside

    Selectable() { raycastTarget = true; }
    // Interactable, active and not switched off by a CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return m_PressLook; }

    // Pointer entries, in canvas units. A click arrives even when the widget is not interactable,
    // so a widget (or a game control built on it) decides what a click on a disabled widget does.
    virtual void OnPointerDown(Vector2 canvasPoint);
    virtual void OnDrag(Vector2 canvasPoint);
    virtual void OnPointerInside(bool inside);
    virtual void OnPointerUp(Vector2 canvasPoint, bool inside);
    virtual void OnPointerClick() {}
    // A widget that uses drags itself (a slider, a scroll view). A finger that drags far enough on
    // a widget that does not is handed to the nearest dragging widget above it, without a click,
    // so a list of buttons still scrolls.
    virtual bool HandlesDrag() const { return false; }
    // Where this widget shows its children; touches outside it do not reach them (scroll views).
    virtual bool ClipsChildren() const { return false; }

    // Containment as laid out, without the shrink of the pressed look.
    bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    // Derived widgets that override these call the base first.
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPressLook(bool on);
    bool m_PressLook = false;
    Vector3 m_ScaleBeforePress;
};

class UIEventSystem {
public:
    explicit UIEventSystem(World& world);
    UIEventSystem(const UIEventSystem&) = delete;
    UIEventSystem& operator=(const UIEventSystem&) = delete;

    // Makes sure the world routes touches to the UI (widgets call it when they are enabled).
    static UIEventSystem& Ensure(World& world);

    // The topmost graphic that takes a touch at this canvas point, or none.
    Graphic* RaycastTop(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    // UI graphics (objects with a layout rect) in draw order: later ones are drawn on top.
    static std::vector<Graphic*> UIGraphicsInDrawOrder(const World& world, bool includeInactive = false);

    bool IsHeld(const Selectable* widget) const;
    void Forget(const Selectable* widget);  // the widget went away: drop its fingers

private:
    struct Pointer {
        int fingerId;
        Selectable* target;
        Vector2 pressPoint;
    };
    static constexpr float kDragThreshold = 24;  // canvas units a finger moves before it drags
    bool HandOverDrag(int index, Vector2 point);
    void ProcessTouches();
    int FindPointer(int fingerId) const;

    World& m_World;
    std::vector<Pointer> m_Pointers;
};
