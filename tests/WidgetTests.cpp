/*
 * Runs the UI widgets without a window: a scene is built in code, touches are fed to its World,
 * and a Step lets the widgets react before clicks, events, rects or Input are read. Touch points
 * and expected rects are in canvas units, 1080 by 1920 with y down, unless a test sets a smaller
 * window; anchored positions run y up from the parent. Drawing goes to a painter that records the
 * calls, so positions can be worked out by hand. Touches that a widget takes are hidden from the
 * game's view of Input, which many tests use as proof of who got the finger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Card.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/SwipeDetector.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

namespace {

// Compares within a thousandth of a unit, because the rects come out of float products of anchors,
// pivots and scales.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.w, expected.w, 1e-3);
    EXPECT_NEAR(actual.h, expected.h, 1e-3);
}

// A null parent makes a root object, laid out against the canvas. Anchors and pivot keep their
// defaults, the centre, so centre {0, 0} and size {200, 100} give 440..640 by 910..1010.
GameObject* MakeRect(Scene& scene, GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
    GameObject* o = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    o->transform.isRect = true;
    o->transform.anchoredPosition = center;  // from the parent's centre, y up
    o->transform.sizeDelta = size;
    return o;
}

// A painter that only records what was asked of it; letters are half as wide as they are tall.
struct RecordingPainter : Painter {
    struct TextCall {
        std::string text;
        Vector2 position;
        float size;
        Color color;
    };
    std::vector<TextCall> texts;
    std::vector<std::pair<Rect, Color>> rects;
    std::vector<Rect> clips;
    std::vector<std::string> order;  // "push", "pop" and the texts, as drawn
    std::vector<Rect> sprites;

    Vector2 OutputSize() const override { return {1080, 1920}; }
    void Clear(Color) override {}
    void FillRect(Rect r, Color c) override { rects.push_back({r, c}); }
    // Recorded together with plain rects and without the radius, so a test of a panel does not
    // depend on how its corners are drawn.
    void FillRoundedRect(Rect r, float, Color c) override { rects.push_back({r, c}); }
    void StrokeRoundedRect(Rect, float, float, Color) override {}
    void FillCircle(Vector2, float, Color) override {}
    void StrokeCircle(Vector2, float, float, Color) override {}
    void FillPolygon(const std::vector<Vector2>&, Color) override {}
    void FillTriangles(const std::vector<Vertex>&, const Sprite*) override {}
    void DrawDome(Vector2, float, Color, float) override {}
    // The position is kept exactly as the widget passed it, and the alignment is dropped, so the
    // widget must have worked out the left edge itself for the tests to hold.
    void DrawText(const std::string& s, Vector2 p, float size, Color c, TextAlign, bool) override {
        texts.push_back({s, p, size, c});
        order.push_back(s);
    }
    // The fixed letter width makes layouts predictable: "ab" at size 40 is 2 * 40 * 0.5 = 40 wide
    // and 40 tall.
    Vector2 MeasureText(const std::string& s, float size, bool) override { return {s.size() * size * 0.5f, size}; }
    void DrawSprite(const Sprite&, Rect d, Color, float) override { sprites.push_back(d); }
    // Goes into two lists: clips keeps the rect, order keeps its place among the texts, which
    // shows what was drawn inside the clip.
    void PushClip(Rect r) override {
        clips.push_back(r);
        order.push_back("push");
    }
    void PopClip() override { order.push_back("pop"); }
};

}  // namespace

// ---- Layout -------------------------------------------------------------------------------

TEST(RectLayout, ComputesCanvasRectsFromAnchorsPivotAndPosition) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localPosition;
        Rect expected;
    };
    // First case: the centre is 540 + 10 and 960 - 20, less half the size, so 450 and 890. When
    // the anchors span the canvas, sizeDelta is added to the span: 1080 - 40 = 1040. In the
    // bottom-right case the lower edge is 1920 - 10 = 1910, so the top is 1860.
    const std::vector<Case> cases = {
        {"centred, y up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {}, {450, 890, 200, 100}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {}, {20, 20, 1040, 1880}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {100, 50}, {}, {30, 40, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {}, {970, 1860, 100, 50}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {}, {0, 0, 1080, 200}},
        {"local position adds, y up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 100}, {5, 30, 0}, {505, 880, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no parent the transform is laid out against the whole canvas.
        Transform t;
        t.isRect = true;
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.anchoredPosition;
        t.sizeDelta = c.sizeDelta;
        t.localPosition = c.localPosition;
        ExpectRect(RectLayout::ComputeRect(t), c.expected);
    }
}

TEST(RectLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
    World world;
    GameObject *parent = nullptr, *child = nullptr, *own = nullptr, *mirrored = nullptr;
    world.BuildScene("layout", [&](Scene& s) {
        parent = MakeRect(s, nullptr, "parent", {0, 0}, {400, 400});
        child = MakeRect(s, parent, "child", {0, 0}, {100, 100});
        // Anchor and pivot both sit at the top-right corner, so the child's corner stays pinned to
        // the parent's while the parent shrinks about its centre.
        child->transform.anchorMin = child->transform.anchorMax = {1, 1};
        child->transform.pivot = {1, 1};
        own = MakeRect(s, nullptr, "own", {0, 0}, {100, 100});
        own->transform.pivot = {0, 0};
        mirrored = MakeRect(s, nullptr, "mirrored", {0, 0}, {100, 60});
    });
    parent->transform.localScale = {0.5f, 0.5f, 1};
    own->transform.localScale = {2, 2, 1};
    // A negative scale must still give a rect of positive width: 490..590, the same as unmirrored,
    // or hit tests against it would fail.
    mirrored->transform.localScale = {-1, 1, 1};

    ExpectRect(RectLayout::ComputeRect(parent->transform), {440, 860, 200, 200});
    // The halved parent spans 440..640 from y 860. The child, 100 * 0.5 = 50 on a side, ends at x
    // 640 and so starts at 590.
    ExpectRect(RectLayout::ComputeRect(child->transform), {590, 860, 50, 50});  // the parent's top-right corner
    ExpectRect(RectLayout::ComputeRect(own->transform), {540, 760, 200, 200});  // grows up and right from its pivot
    ExpectRect(RectLayout::ComputeRect(mirrored->transform), {490, 930, 100, 60});
    // The scale is the product down the chain: the child's own 1 times the parent's 0.5.
    EXPECT_EQ(RectLayout::ComputeScale(child->transform), Vector2(0.5f, 0.5f));
}

TEST(CanvasScaler, LetterboxesTheCanvasIntoTheWindowBothWays) {
    Vector2 window{540, 1200};  // taller than the canvas: bars above and below
    // The smaller ratio wins: 540 / 1080 = 0.5 against 1200 / 1920 = 0.625. The canvas is then 960
    // pixels tall, and the 240 left over are split into bars of 120.
    auto fit = CanvasScaler::FitWindow(window);
    EXPECT_FLOAT_EQ(fit.scale, 0.5f);
    EXPECT_FLOAT_EQ(fit.offset.y, 120);
    // The bar is taken off before dividing: (600 - 120) / 0.5 = 960.
    Vector2 canvas = CanvasScaler::ScreenToCanvas({270, 600}, window);
    EXPECT_FLOAT_EQ(canvas.x, 540);
    EXPECT_FLOAT_EQ(canvas.y, 960);
    Vector2 back = CanvasScaler::CanvasToScreen({100, 200}, window);
    EXPECT_EQ(CanvasScaler::ScreenToCanvas(back, window), Vector2(100, 200));

    Transform t;
    t.isRect = true;
    t.sizeDelta = {100, 100};  // canvas 490..590 wide, centred
    EXPECT_TRUE(RectLayout::ContainsScreenPoint(t, {270, 600}, window));
    EXPECT_FALSE(RectLayout::ContainsScreenPoint(t, {300, 600}, window));  // canvas x 600
}

// ---- Touch routing and buttons --------------------------------------------------------------

namespace {

// A single centred button with a click counter. The listener captures this, so the scene must stay
// at the address where it was built.
struct ButtonScene {
    World world;
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    ButtonScene() {
        world.BuildScene("ui", [&](Scene& s) {
            object = MakeRect(s, nullptr, "button", {0, 0}, {200, 100});  // canvas 440..640 x 910..1010
            button = object->AddComponent<Button>();
        });
        button->onClick.Add([this] { ++clicks; });
    }
    // Feeds one event and runs one frame, so the effects can be read as soon as it returns. Press
    // and release through it are two separate frames.
    void Touch(TouchPhase phase, Vector2 at, int finger = 0) {
        world.FeedTouches({{finger, phase, at}});
        world.Step(1 / 60.f);
    }
};

constexpr Vector2 kOnButton{540, 960};
// 60 units to the right of the button's edge at 640, at the same height.
constexpr Vector2 kBesideButton{700, 960};

}  // namespace

TEST(Button, ClicksOnlyWhenReleasedInsideAndInteractable) {
    struct Case {
        const char* name;
        bool interactable;
        Vector2 release;
        TouchPhase liftPhase;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"release inside", true, kOnButton, TouchPhase::Ended, 1},
        {"release outside", true, kBesideButton, TouchPhase::Ended, 0},
        {"cancelled touch", true, kOnButton, TouchPhase::Canceled, 0},
        {"not interactable", false, kOnButton, TouchPhase::Ended, 0},
    };
    // A fresh scene for each case keeps a press or a click from carrying over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene ui;
        ui.button->interactable = c.interactable;
        ui.Touch(TouchPhase::Began, kOnButton);
        // The finger reaches its release point before the lift, so the lift itself adds no
        // movement and the cases differ by where and how it ends.
        ui.Touch(TouchPhase::Moved, c.release);
        EXPECT_EQ(ui.clicks, 0);  // nothing before the lift
        ui.Touch(c.liftPhase, c.release);
        EXPECT_EQ(ui.clicks, c.clicks);
    }
}

TEST(Button, ShrinksWhileHeldAndRestoresItsScale) {
    ButtonScene ui;
    // Starting from 2 shows that the press multiplies the object's own scale, 2 * 0.95 = 1.9, and
    // that letting go brings back 2 and not 1.
    ui.object->transform.localScale = {2, 2, 1};
    ui.Touch(TouchPhase::Began, kOnButton);
    EXPECT_TRUE(ui.button->isPressed());
    EXPECT_FLOAT_EQ(ui.object->transform.localScale.x, 1.9f);
    ui.Touch(TouchPhase::Moved, {1000, 100});  // slides off: the look lets go
    EXPECT_FLOAT_EQ(ui.object->transform.localScale.x, 2);
    // Coming back onto the button presses it again: leaving it does not give up the finger, and
    // the lift below still clicks.
    ui.Touch(TouchPhase::Moved, kOnButton);
    EXPECT_FLOAT_EQ(ui.object->transform.localScale.x, 1.9f);
    ui.Touch(TouchPhase::Ended, kOnButton);
    EXPECT_FALSE(ui.button->isPressed());
    EXPECT_EQ(ui.object->transform.localScale, Vector3(2, 2, 1));
    EXPECT_EQ(ui.clicks, 1);
}

TEST(Button, ReleaseJustInsideTheUnshrunkEdgeStillClicks) {
    ButtonScene ui;
    ui.Touch(TouchPhase::Began, kOnButton);
    // The button spans 440..640, but at 95% just 445..635. Testing the lift against the shrunken
    // look would lose a tap at 442.
    ui.Touch(TouchPhase::Ended, {442, 960});  // inside the laid-out rect, outside the pressed 95%
    EXPECT_EQ(ui.clicks, 1);
}

TEST(UIEventSystem, TouchOnAWidgetIsHiddenFromTheGameOthersAreNot) {
    ButtonScene ui;
    ui.button->interactable = false;  // a disabled-looking button still covers what is under it
    ui.world.FeedTouches({{0, TouchPhase::Began, kOnButton}, {1, TouchPhase::Began, kBesideButton}});
    ui.world.Step(1 / 60.f);
    // The game sees finger 1 alone, while AllTouches still lists both.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::AllTouches().size(), 2u);

    // The finger stays the UI's for its whole life, even once it slides off the button.
    ui.world.FeedTouches({{0, TouchPhase::Moved, kBesideButton}, {1, TouchPhase::Moved, kOnButton}});
    // It works both ways: finger 1 is now over the button but began beside it, so it stays with
    // the game. The owner is settled when the touch begins.
    ui.world.Step(1 / 60.f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // Once lifted, the same finger id on empty canvas belongs to the game again.
    ui.Touch(TouchPhase::Ended, kBesideButton);
    ui.Touch(TouchPhase::Began, kBesideButton);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(UIEventSystem, PopupBackdropSwallowsTouchesOnAScreenWithoutButtons) {
    World world;
    Image* backdrop = nullptr;
    world.BuildScene("popup", [&](Scene& s) {
        GameObject* o = s.CreateObject("backdrop");
        o->transform.isRect = true;
        // Anchors from corner to corner with no sizeDelta make the image as large as the canvas,
        // so a touch near the bottom edge lands on it too.
        o->transform.anchorMin = {0, 0};
        o->transform.anchorMax = {1, 1};
        o->transform.sizeDelta = {0, 0};
        backdrop = o->AddComponent<Image>();
        // This flag alone makes the image take touches. There is no button in the scene to do it.
        backdrop->raycastTarget = true;
    });
    world.FeedTouches({{0, TouchPhase::Began, {100, 1800}}});
    world.Step(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 0);

    backdrop->gameObject()->SetActive(false);
    // A new finger id is needed: finger 0 was not lifted, and a finger the UI has taken stays with
    // it until then.
    world.FeedTouches({{1, TouchPhase::Began, {100, 1800}}});
    world.Step(1 / 60.f);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(UIEventSystem, MapsWindowPixelsThroughTheLetterbox) {
    ButtonScene ui;
    ui.world.screenSize = {540, 1200};
    // Canvas (540, 960), the middle of the button: 270 / 0.5 and (600 - 120) / 0.5.
    ui.Touch(TouchPhase::Began, {270, 600});
    ui.Touch(TouchPhase::Ended, {270, 600});
    EXPECT_EQ(ui.clicks, 1);
    // The same numbers as kOnButton, so reading window pixels as canvas units would hit the button
    // here.
    ui.Touch(TouchPhase::Began, {540, 960});  // canvas (1080, 1680): far from the button
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(UIEventSystem, TopmostWidgetTakesTheTouchUnlessAGroupLetsItThrough) {
    World world;
    Button *below = nullptr, *above = nullptr;
    GameObject* aboveObject = nullptr;
    CanvasGroup* group = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        below = MakeRect(s, nullptr, "below", {0, 0}, {300, 300})->AddComponent<Button>();
        // Made after the other button and so drawn over it; both are centred, and the tap point
        // lies inside the two of them.
        aboveObject = MakeRect(s, nullptr, "above", {0, 0}, {200, 200});
        group = aboveObject->AddComponent<CanvasGroup>();
        above = aboveObject->AddComponent<Button>();
    });
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.Add([&] { ++belowClicks; });
    above->onClick.Add([&] { ++aboveClicks; });
    // One full tap at the shared centre. The counts add up over the test, so later checks compare
    // with the totals so far.
    auto tap = [&] {
        world.FeedTouches({{0, TouchPhase::Began, kOnButton}});
        world.Step(1 / 60.f);
        world.FeedTouches({{0, TouchPhase::Ended, kOnButton}});
        world.Step(1 / 60.f);
    };

    tap();
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    group->interactable = false;  // still covers the one below, but does not react
    tap();
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    // interactable is still false here, so this flag alone decides whether the group covers what
    // is below.
    group->blocksRaycasts = false;  // touches fall through to the button under it
    tap();
    EXPECT_EQ(belowClicks, 1);

    // Both flags go back first, so that hiding the object is the one reason left for the tap to
    // pass through.
    group->blocksRaycasts = true;
    group->interactable = true;
    aboveObject->SetActive(false);  // hidden widgets take nothing
    tap();
    EXPECT_EQ(belowClicks, 2);
    EXPECT_EQ(aboveClicks, 1);
}

TEST(UIEventSystem, ChildGraphicRoutesToTheButtonAboveIt) {
    World world;
    Button* button = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        GameObject* b = MakeRect(s, nullptr, "button", {0, 0}, {300, 300});
        button = b->AddComponent<Button>();
        Image* icon = MakeRect(s, b, "icon", {0, 0}, {100, 100})->AddComponent<Image>();
        // The icon lies on top at the touch point and takes the hit. Having no button of its own,
        // it must pass the touch up to its parent's, or a button would go dead under its own
        // picture.
        icon->raycastTarget = true;
    });
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    world.FeedTouches({{3, TouchPhase::Began, kOnButton}});
    world.Step(1 / 60.f);
    world.FeedTouches({{3, TouchPhase::Ended, kOnButton}});
    world.Step(1 / 60.f);
    EXPECT_EQ(clicks, 1);
}

TEST(UIEventSystem, ButtonHiddenWhileHeldForgetsTheFinger) {
    ButtonScene ui;
    ui.object->transform.localScale = {1, 1, 1};
    ui.Touch(TouchPhase::Began, kOnButton);
    // No frame runs before the scale is checked, so hiding must undo the pressed look at once and
    // not wait for the next Step.
    ui.object->SetActive(false);
    EXPECT_EQ(ui.object->transform.localScale, Vector3(1, 1, 1));  // pressed look undone
    // Visible again before the lift, and the lift is inside the button: the missing click shows
    // that the press itself was forgotten, not merely that the button could not be hit.
    ui.object->SetActive(true);
    ui.Touch(TouchPhase::Ended, kOnButton);
    EXPECT_EQ(ui.clicks, 0);
}

// ---- Drawing ----------------------------------------------------------------------------------

TEST(Text, DrawsRunsCentredInItsRectWithTheirOwnSizeAndColour) {
    World world;
    Text* text = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        text = MakeRect(s, nullptr, "label", {0, 0}, {400, 200})->AddComponent<Text>();  // 340..740 x 860..1060
    });
    text->fontSize = 40;
    text->color = Color::FromHex(0x102030);
    text->text = "ab<color=#FF0000><size=80>cd</size></color>";
    RecordingPainter painter;
    // The default context is full size and unfaded, so the first figures are plain canvas units.
    DrawContext context;
    text->Draw(painter, context);

    ASSERT_EQ(painter.texts.size(), 2u);
    // Widths: "ab" 2*20 = 40, "cd" 2*40 = 80: the line of 120 is centred from x 480.
    EXPECT_FLOAT_EQ(painter.texts[0].position.x, 480);
    // The second run starts where the first one ends: 480 + 40 = 520.
    EXPECT_FLOAT_EQ(painter.texts[1].position.x, 520);
    // The line is 80 tall, centred in 860..1060; the small run sits on the common bottom.
    EXPECT_FLOAT_EQ(painter.texts[1].position.y, 920);
    // The line reaches from 920 to 1000, and a run 40 tall that ends at 1000 starts at 960.
    EXPECT_FLOAT_EQ(painter.texts[0].position.y, 960);
    EXPECT_FLOAT_EQ(painter.texts[0].size, 40);
    EXPECT_FLOAT_EQ(painter.texts[1].size, 80);
    EXPECT_EQ(painter.texts[0].color, Color::FromHex(0x102030));
    EXPECT_EQ(painter.texts[1].color, Color::FromHex(0xFF0000));

    // Fading the widget fades the tagged part too.
    painter.texts.clear();
    // A colour tag replaces red, green and blue, but the widget's alpha still applies. Otherwise
    // tagged words would stay solid while the rest of the label fades.
    text->color.a = 0.5f;
    text->Draw(painter, context);
    ASSERT_EQ(painter.texts.size(), 2u);
    EXPECT_FLOAT_EQ(painter.texts[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(painter.texts[1].color.r, 1);

    // Through a half-size window and a canvas group's fade the letters shrink and fade with it.
    painter.texts.clear();
    // Back to solid, so the 0.5 expected below comes from the context alone.
    text->color.a = 1;
    context.canvasScale = 0.5f;
    context.alpha = 0.5f;
    text->text = "ab";
    text->alignment = TextAlign::Right;
    text->Draw(painter, context);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_FLOAT_EQ(painter.texts[0].size, 20);
    // The right edge is 740 * 0.5 = 370 in the window. The text is 2 * 20 * 0.5 = 20 wide there,
    // so it starts at 350.
    EXPECT_FLOAT_EQ(painter.texts[0].position.x, 740 * 0.5f - 20);
    EXPECT_FLOAT_EQ(painter.texts[0].color.a, 0.5f);
}

TEST(Text, AWrappedTextBreaksBetweenWordsToFitItsRect) {
    World world;
    Text* text = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        text = MakeRect(s, nullptr, "label", {0, 0}, {400, 200})->AddComponent<Text>();  // 340..740 x 860..1060
    });
    text->fontSize = 40;  // letters 20 wide: 20 fit on a line
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // "You not have enough" is 19 characters, 380 wide; with " money" it would be 500. Ten single
    // letters with their spaces are also 380, and an eleventh makes 420. A word too long for a
    // line is kept whole on its own, and a newline in the text breaks as well.
    for (const Case& c : std::vector<Case>{
             {"You not have enough money", {"You not have enough", "money"}},
             {"Do you want to exit", {"Do you want to exit"}},
             {"a b c d e f g h i j k l m n o p q r s t u v w x y z", {"a b c d e f g h i j", "k l m n o p q r s t", "u v w x y z"}},
             {"Unbreakablewordlongerthanitsbox ok", {"Unbreakablewordlongerthanitsbox", "ok"}},
             {"Two\nlines given", {"Two", "lines given"}},
         }) {
        RecordingPainter painter;
        text->text = c.text;
        text->wrap = true;
        text->Draw(painter, DrawContext{});
        std::vector<std::string> drawn;
        for (const auto& call : painter.texts) drawn.push_back(call.text);
        EXPECT_EQ(drawn, c.lines) << c.text;
        for (size_t i = 0; i < painter.texts.size(); ++i) {
            const auto& call = painter.texts[i];
            const float width = call.text.size() * 20.0f;
            // The 31-letter word is 620 wide and sticks out of the rect, so it is exempt from the
            // side checks.
            if (width <= 400) {
                EXPECT_GE(call.position.x, 340) << call.text;
                EXPECT_LE(call.position.x + width, 740) << call.text;
            }
            if (i > 0) {
                EXPECT_FLOAT_EQ(call.position.y, painter.texts[i - 1].position.y + 40) << "one line under the other";
            }
        }
        // The lines stay centred in the rect as a block.
        ASSERT_FALSE(painter.texts.empty());
        // Lines are 40 tall, so a block of n starts n * 20 above the middle: one line at 940, two
        // at 920, three at 900.
        EXPECT_FLOAT_EQ(painter.texts.front().position.y, 960 - painter.texts.size() * 20.0f) << c.text;
    }

    // Without wrapping a line keeps going past the rect's sides.
    RecordingPainter painter;
    text->wrap = false;
    text->text = "You not have enough money";
    text->Draw(painter, DrawContext{});
    ASSERT_EQ(painter.texts.size(), 1u);
    // 25 characters are 500 wide; centred on 540 they start at 290, left of the rect's 340.
    EXPECT_LT(painter.texts[0].position.x, 340);
}

TEST(Image, NativeSizeFillAndAspect) {
    World world;
    Image* image = nullptr;
    world.BuildScene("ui", [&](Scene& s) { image = MakeRect(s, nullptr, "picture", {0, 0}, {400, 100})->AddComponent<Image>(); });
    auto sprite = std::make_shared<Sprite>();
    // A size is enough, since the painter notes just the target rect and does not look at the
    // picture.
    sprite->width = 64;
    sprite->height = 32;
    RecordingPainter painter;
    DrawContext context;

    image->Draw(painter, context);  // no picture yet: a panel in its colour
    ASSERT_EQ(painter.rects.size(), 1u);
    ExpectRect(painter.rects[0].first, {340, 910, 400, 100});

    image->sprite = sprite;
    image->preserveAspect = true;
    image->Draw(painter, context);
    ASSERT_EQ(painter.sprites.size(), 1u);
    // 64 by 32 at height 100 is 200 wide, and centred on 540 that starts at 440. Stretching would
    // have given the full 400.
    ExpectRect(painter.sprites[0], {440, 910, 200, 100});  // 2:1 fitted to the height, centred

    image->fillAmount = 0.25f;
    // A partial fill draws through a clip: a quarter of 200 is 50, measured from the fitted
    // picture's left edge at 440 and not from the rect's at 340.
    image->Draw(painter, context);
    ASSERT_EQ(painter.clips.size(), 1u);
    EXPECT_FLOAT_EQ(painter.clips[0].x, 440);
    EXPECT_FLOAT_EQ(painter.clips[0].w, 50);

    image->SetNativeSize();
    EXPECT_EQ(image->transform().sizeDelta, Vector2(64, 32));
}

// ---- Toggle, slider, card, swipe ----------------------------------------------------------------

namespace {
// Press and lift at one point in two frames. Fed together, they would not give the widget a frame
// in which it is held.
void Tap(World& world, Vector2 at) {
    world.FeedTouches({{0, TouchPhase::Began, at}});
    world.Step(1 / 60.f);
    world.FeedTouches({{0, TouchPhase::Ended, at}});
    world.Step(1 / 60.f);
}
}  // namespace

TEST(Toggle, ClickFlipsAndNotifiesButWithoutNotifyStaysQuiet) {
    World world;
    Toggle* toggle = nullptr;
    GameObject* check = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        GameObject* o = MakeRect(s, nullptr, "toggle", {0, 0}, {200, 100});
        toggle = o->AddComponent<Toggle>();
        check = o->CreateChild("check");
        toggle->graphic = check;
    });
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });

    // A new toggle is on, so the first tap turns it off and hides the check mark with it.
    Tap(world, kOnButton);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->activeSelf());
    toggle->SetIsOn(false);  // no change, no event
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->activeSelf());
    // One event in all: setting the value it already has is no change, and the quiet setter moves
    // the check mark without telling the listeners.
    EXPECT_EQ(heard, std::vector<bool>{false});

    toggle->interactable = false;
    Tap(world, kOnButton);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard.size(), 1u);
}

TEST(Toggle, GroupedTogglesKeepExactlyOneOn) {
    World world;
    Toggle *tab1 = nullptr, *tab2 = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        ToggleGroup* group = s.CreateObject("tabs")->AddComponent<ToggleGroup>();
        tab1 = MakeRect(s, nullptr, "tab1", {-200, 0}, {200, 100})->AddComponent<Toggle>();  // canvas x 240..440
        tab2 = MakeRect(s, nullptr, "tab2", {200, 0}, {200, 100})->AddComponent<Toggle>();   // canvas x 640..840
        tab1->group = tab2->group = group;
        // Toggles start on, so one has to go off, quietly, before the listeners are added. The
        // group then begins with tab1 alone on.
        tab2->SetIsOnWithoutNotify(false);
    });
    std::vector<std::string> heard;
    tab1->onValueChanged.Add([&](bool on) { heard.push_back(on ? "1 on" : "1 off"); });
    tab2->onValueChanged.Add([&](bool on) { heard.push_back(on ? "2 on" : "2 off"); });

    Tap(world, {740, 960});
    // The order counts: the old tab reports off before the new one reports on, so a listener that
    // hides and shows pages ends with the new page visible.
    EXPECT_EQ(heard, (std::vector<std::string>{"1 off", "2 on"}));
    EXPECT_FALSE(tab1->isOn());
    // An ungrouped toggle would flip off here, which would leave the group with no tab on.
    Tap(world, {740, 960});  // the open tab stays open
    EXPECT_TRUE(tab2->isOn());
    EXPECT_EQ(heard.size(), 2u);

    // The quiet setter must still keep the group's rule: tab2 goes off, and neither tab raises an
    // event.
    tab1->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(tab2->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST(Slider, RaisesOnlyOnChangeAndFollowsTheFinger) {
    World world;
    Slider* slider = nullptr;
    GameObject *fill = nullptr, *handle = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        GameObject* o = MakeRect(s, nullptr, "slider", {0, 0}, {400, 40});  // canvas x 340..740
        slider = o->AddComponent<Slider>();
        // No size of its own: how far the fill reaches comes from its anchors, which the slider
        // moves with the value.
        fill = MakeRect(s, o, "fill", {0, 0}, {0, 0});
        handle = MakeRect(s, o, "handle", {0, 0}, {40, 40});
        slider->fillRect = fill;
        slider->handleRect = handle;
    });
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(7);  // clamped to the maximum
    slider->SetValueWithoutNotify(0.5f);
    // Four calls, two events: the repeat changes nothing, 7 becomes 1, and the last call is
    // silent. The fill and handle must follow that silent change too.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1}));
    EXPECT_FLOAT_EQ(fill->transform.anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(handle->transform.anchorMin.x, 0.5f);

    heard.clear();
    // (440 - 340) / 400 = 0.25. The value stood at 0.5, so this counts as a change and is heard.
    world.FeedTouches({{0, TouchPhase::Began, {440, 960}}});  // a quarter along
    world.Step(1 / 60.f);
    // A finger that began on the bar keeps control wherever it goes. Its x is past 740, so the
    // value stops at 1, and the lift at the same spot raises nothing more.
    world.FeedTouches({{0, TouchPhase::Moved, {1000, 700}}});  // dragged past the end, off the bar
    world.Step(1 / 60.f);
    world.FeedTouches({{0, TouchPhase::Ended, {1000, 700}}});
    world.Step(1 / 60.f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1}));
    EXPECT_EQ(Input::touchCount(), 0);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    heard.clear();
    slider->SetValue(3.4f);
    // The comparison with the old value comes after rounding. Comparing 2.6 with 3 directly would
    // raise a second event for the same whole number.
    slider->SetValue(2.6f);  // rounds to 3 again: no change
    EXPECT_EQ(heard, std::vector<float>{3});
}

TEST(Card, ShowsTheFrontAboveTheThresholdAndTheBackOtherwise) {
    World world;
    Card* card = nullptr;
    GameObject *front = nullptr, *back = nullptr, *other = nullptr;
    world.BuildScene("ui", [&](Scene& s) {
        GameObject* o = MakeRect(s, nullptr, "card", {0, 0}, {600, 800});
        front = o->CreateChild("front");
        back = o->CreateChild("back");
        other = o->CreateChild("other");
        other->SetActive(false);
        card = o->AddComponent<Card>();
        card->front = front;
        card->back = back;
    });
    // The faces are switched during a frame, so a Step is needed before they can be read, here and
    // after the scale changes below.
    world.Step(1 / 60.f);
    EXPECT_TRUE(front->activeSelf());
    EXPECT_FALSE(back->activeSelf());

    struct Case {
        float scaleX;
        bool frontShown;
    };
    // Exactly 0 already shows the back and 0.01 shows the front, so an edge-on card counts as
    // turned away. A card scaled below zero shows its back.
    for (Case c : std::vector<Case>{{0.5f, true}, {0, false}, {-0.8f, false}, {0.01f, true}}) {
        SCOPED_TRACE(c.scaleX);
        card->transform().localScale.x = c.scaleX;
        world.Step(1 / 60.f);
        EXPECT_EQ(card->IsFrontShown(), c.frontShown);
        EXPECT_EQ(front->activeSelf(), c.frontShown);
        EXPECT_EQ(back->activeSelf(), !c.frontShown);
    }

    // Swapping the back while the front shows keeps it hidden until the flip.
    card->back = other;
    // The loop's last case left the front showing at 0.01, so the new back must wait even though
    // it has just been assigned.
    world.Step(1 / 60.f);
    EXPECT_FALSE(other->activeSelf());
    card->transform().localScale.x = -1;
    world.Step(1 / 60.f);
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(front->activeSelf());
}

TEST(SwipeDetector, NamesTheDirectionOfALongEnoughMove) {
    World world;
    SwipeDetector* swipe = nullptr;
    world.BuildScene("ui", [&](Scene& s) { swipe = s.CreateObject("swipe")->AddComponent<SwipeDetector>(); });
    std::vector<std::string> heard;
    swipe->onSwipe.Add([&](const std::string& d) { heard.push_back(d); });
    world.screenSize = {540, 960};  // half the canvas: 100 window pixels are 200 canvas units

    struct Case {
        Vector2 to;
        TouchPhase lift;
        std::string expected;
    };
    const Vector2 from{270, 480};
    // The axis with the larger move names the direction: (-100, 10) is LEFT despite the drift.
    // Window y runs down, so going from 480 to 380 is UP.
    const std::vector<Case> cases = {
        {{170, 490}, TouchPhase::Ended, "LEFT"}, {{370, 450}, TouchPhase::Ended, "RIGHT"},
        {{280, 380}, TouchPhase::Ended, "UP"},   {{260, 580}, TouchPhase::Ended, "DOWN"},
        {{300, 480}, TouchPhase::Ended, ""},     // 60 canvas units: a tap, not a swipe
        {{170, 480}, TouchPhase::Canceled, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        heard.clear();
        // Began, Moved and the lift take a frame each, and the lift is where the swipe is judged:
        // the same long move ends without a name when the touch is cancelled.
        world.FeedTouches({{2, TouchPhase::Began, from}});
        world.Step(1 / 60.f);
        world.FeedTouches({{2, TouchPhase::Moved, c.to}});
        world.Step(1 / 60.f);
        world.FeedTouches({{2, c.lift, c.to}});
        world.Step(1 / 60.f);
        // An empty name stands for no event at all, which differs from an event carrying an empty
        // string.
        if (c.expected.empty())
            EXPECT_TRUE(heard.empty());
        else
            EXPECT_EQ(heard, std::vector<std::string>{c.expected});
    }
}

TEST(SwipeDetector, SeesSwipesThatStartOnAWidget) {
    ButtonScene ui;
    SwipeDetector* swipe = ui.world.activeScene()->CreateObject("swipe")->AddComponent<SwipeDetector>();
    std::string heard;
    swipe->onSwipe.Add([&](const std::string& d) { heard = d; });
    ui.Touch(TouchPhase::Began, kOnButton);
    // The whole move arrives with the lift, with no Moved before it, and still counts. It ends at
    // x 240, off the button, so one gesture gives a swipe and no click.
    ui.Touch(TouchPhase::Ended, {kOnButton.x - 300, kOnButton.y});
    EXPECT_EQ(heard, "LEFT");
    EXPECT_EQ(ui.clicks, 0);
}

// ---- Scroll view --------------------------------------------------------------------------------

namespace {

// A 400-tall view over 1000 of content, so 600 is the furthest it can scroll. The button's
// listener captures this, so the scene must not be moved or copied.
struct ListScene {
    World world;
    ScrollView* view = nullptr;
    GameObject* content = nullptr;
    Button* first = nullptr;
    Text* label = nullptr;
    int clicks = 0;

    ListScene() {
        world.BuildScene("list", [&](Scene& s) {
            GameObject* v = MakeRect(s, nullptr, "view", {0, 0}, {400, 400});  // canvas 340..740 x 760..1160
            view = v->AddComponent<ScrollView>();
            content = MakeRect(s, v, "content", {0, 0}, {400, 1000});
            content->transform.anchorMin = content->transform.anchorMax = {0.5f, 1};
            content->transform.pivot = {0.5f, 1};  // hangs from the view's top edge
            view->content = content;
            GameObject* b = MakeRect(s, content, "first", {0, -100}, {300, 100});
            b->transform.anchorMin = b->transform.anchorMax = {0.5f, 1};  // canvas y 810..910
            first = b->AddComponent<Button>();
            label = MakeRect(s, b, "label", {0, 0}, {300, 100})->AddComponent<Text>();
            label->text = "Level 1";
        });
        first->onClick.Add([this] { ++clicks; });
        // One frame before the first touch, so the view has been through a Step when a test
        // begins.
        world.Step(1 / 60.f);
    }
    void Feed(TouchPhase phase, Vector2 at) {
        world.FeedTouches({{0, phase, at}});
        world.Step(1 / 60.f);
    }
    // Anchored y runs up and the content hangs from the top edge, so this is 0 at the top and
    // grows as later rows come into view.
    float Scrolled() const { return content->transform.anchoredPosition.y; }
};

}  // namespace

TEST(ScrollView, DragsTheContentWithinItsEnds) {
    ListScene list;
    // Without this the lift could leave the content gliding, and the exact positions would not
    // hold.
    list.view->inertia = false;
    list.Feed(TouchPhase::Began, {540, 1100});
    list.Feed(TouchPhase::Moved, {540, 800});  // finger up 300: the list follows
    EXPECT_FLOAT_EQ(list.Scrolled(), 300);
    list.Feed(TouchPhase::Moved, {540, 100});  // 1000 in all, but only 600 is left to show
    EXPECT_FLOAT_EQ(list.Scrolled(), 600);
    EXPECT_FLOAT_EQ(list.view->normalizedPosition().y, 0);
    // 800 below where the finger began, so the list is held at its top end. Normalized y is 1
    // there and 0 at the bottom.
    list.Feed(TouchPhase::Moved, {540, 1900});
    EXPECT_FLOAT_EQ(list.Scrolled(), 0);
    EXPECT_FLOAT_EQ(list.view->normalizedPosition().y, 1);
    list.Feed(TouchPhase::Ended, {540, 1900});

    // Halfway along the 600 that can scroll is 300.
    list.view->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(list.Scrolled(), 300);
}

TEST(ScrollView, TapClicksAButtonInsideButADragScrollsInstead) {
    ListScene list;
    list.Feed(TouchPhase::Began, {540, 860});
    list.Feed(TouchPhase::Ended, {540, 860});
    EXPECT_EQ(list.clicks, 1);

    list.view->inertia = false;
    list.Feed(TouchPhase::Began, {540, 860});
    // The finger is down on the button when it drags. The view takes the touch over and the button
    // lets go, so the lift must not count as a click.
    list.Feed(TouchPhase::Moved, {540, 760});
    EXPECT_FALSE(list.first->isPressed());
    EXPECT_FLOAT_EQ(list.Scrolled(), 100);
    list.Feed(TouchPhase::Ended, {540, 760});
    EXPECT_EQ(list.clicks, 1);

    // Scrolled up by 100, the button's top half sits above the view: touches there pass by it.
    list.Feed(TouchPhase::Began, {540, 740});
    // The button now spans y 710..810 but the view starts at 760. The touch at 740 reaches neither
    // and goes to the game; ignoring the clip would press a button nobody can see.
    EXPECT_EQ(Input::touchCount(), 1);
    list.Feed(TouchPhase::Ended, {540, 740});
    EXPECT_EQ(list.clicks, 1);
}

TEST(ScrollView, FlickGlidesAndSlowsDown) {
    ListScene list;
    list.Feed(TouchPhase::Began, {540, 1100});
    // Two moves of 20 in successive frames give the view a speed to carry on with when the finger
    // lifts.
    list.Feed(TouchPhase::Moved, {540, 1080});
    list.Feed(TouchPhase::Moved, {540, 1060});
    list.Feed(TouchPhase::Ended, {540, 1060});
    float atRelease = list.Scrolled();
    list.world.Step(1 / 60.f);
    float afterOne = list.Scrolled();
    list.world.Step(1 / 60.f);
    float afterTwo = list.Scrolled();
    EXPECT_GT(afterOne, atRelease);
    EXPECT_GT(afterTwo - afterOne, 0);
    // The gain of the second frame must be smaller than that of the first: the glide loses speed
    // instead of running on evenly.
    EXPECT_LT(afterTwo - afterOne, afterOne - atRelease);
    // Ten seconds of frames, long enough to show that a glide does not carry the content past its
    // end.
    for (int i = 0; i < 600; ++i) list.world.Step(1 / 60.f);
    EXPECT_LE(list.Scrolled(), 600);
}

TEST(ScrollView, ClipsWhatIsDrawnInsideIt) {
    ListScene list;
    list.world.activeScene()->Find("view")->CreateChild("late");  // added after the view woke
    list.world.Step(1 / 60.f);
    const auto& kids = list.world.activeScene()->Find("view")->children();
    // The end marker must move behind children added later. If it stayed in front of "late", that
    // child would be drawn after the clip is popped and could spill out of the view.
    EXPECT_EQ(kids.back()->name, "ScrollClipEnd");

    RecordingPainter painter;
    DrawContext context;
    for (Graphic* g : UIEventSystem::UIGraphicsInDrawOrder(list.world)) g->Draw(painter, context);
    // The label sits two levels below the view, yet it falls between push and pop, so the clip
    // covers deeper descendants too.
    EXPECT_EQ(painter.order, (std::vector<std::string>{"push", "Level 1", "pop"}));
    ASSERT_EQ(painter.clips.size(), 1u);
    ExpectRect(painter.clips[0], {340, 760, 400, 400});
}
