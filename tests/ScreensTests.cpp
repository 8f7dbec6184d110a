// The screen manager, its dialogs and the game's custom controls, on small scenes of panels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL2/SDL_keycode.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVariable.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/SdlPainter.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SharedDialogs.h"
#include "services/SoundController.h"
#include "ui/ButtonCustom.h"
#include "ui/ConfirmController.h"
#include "engine/Toggle.h"
#include "ui/SliderCustom.h"
#include "ui/TabCustom.h"
#include "ui/ToggleCustom.h"
#include "ui/ToggleCustom1.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace {

// The starting state of one panel. The shown flag is applied after the scene is built, so it
// overrides whatever the manager made visible on arrival.
struct PanelSetup {
    UIID id;
    bool popup;
    bool shown;
};

// A world with one scene of panels (each panel carries its own UIIdentify) and a screen manager.
struct Screens {
    // Owns the scene. The raw pointers that the fixtures keep point into it and are not to be used
    // once it is gone.
    World world;
    // Filled in the order of the setups, one entry for each, so panels[i] belongs to setups[i].
    // The constructor's last loop and Shown() depend on that.
    std::vector<UIIdentify*> panels;

    Screens(const std::string& sceneName, std::vector<PanelSetup> setups, bool withDialogs = false) {
        // Must come before the scene is built, because arriving in a scene already writes
        // g_CurrentUI; a reset afterwards would wipe what the arrival test checks.
        GlobalVariable::Reset();
        world.BuildScene(sceneName, [&](Scene& scene) {
            // Both branches must leave a UIManager in the scene, since manager() is used with
            // either one. The dialog form also brings the ConfirmController that the dialog and
            // back key tests look up.
            if (withDialogs)
                SharedDialogs::Build(scene);
            else
                scene.CreateObject("UIManager")->AddComponent<UIManager>();
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->transform.isRect = true;
            canvas->transform.sizeDelta = {1080, 1920};
            for (const PanelSetup& s : setups) {
                GameObject* o = RectLayout::CreateChild(canvas, ToString(s.id), {0, 0}, {1080, 1920});
                o->AddComponent<Image>();
                auto* p = o->AddComponent<UIIdentify>();
                p->id = s.id;
                // The panel is the very object that carries the component, so hiding a panel also
                // deactivates the UIIdentify's own object.
                p->panel = o;
                p->isPopup = s.popup;
                panels.push_back(p);
            }
        });
        // The manager showed its start screen on arrival; now lay out the case's own picture.
        for (size_t i = 0; i < setups.size(); ++i) panels[i]->panel->SetActive(setups[i].shown);
    }
    // The globals outlive the fixture, so they are put back for the next test. This body runs
    // before the members are destroyed, while the world still exists.
    ~Screens() { GlobalVariable::Reset(); }

    // The pointer is not checked, so this can be called only once the constructor has built a
    // scene with a manager in it.
    UIManager& manager() { return *UIManager::Instance(); }
    // Returns the first panel with the id, or null if no setup had it. The tests use the result
    // unchecked, so ask only for ids passed to the constructor.
    UIIdentify* Panel(UIID id) {
        for (auto* p : panels)
            if (p->id == id) return p;
        return nullptr;
    }
    // Lists the visible panels in setup order, not in the order they were opened, so expected
    // lists must follow the setups too. It reads each panel's own flag and ignores whether a
    // parent is hidden.
    std::vector<UIID> Shown() const {
        std::vector<UIID> out;
        for (auto* p : panels)
            if (p->panel->activeSelf()) out.push_back(p->id);
        return out;
    }
    // Advances one frame of 1/60 s. Components start during a step, so references they bind at
    // their start have to be set before the first call.
    void Step() { world.Step(1 / 60.f); }
};

TEST(ScreenManager, FullScreensReplaceEverythingOutsideTheGameAndOnlyPopupsOpenInside) {
    // Home and Reward begin visible, Shop and PlayResult hidden, so each outcome reads
    // differently. Opening Shop in "Quillo" leaves {Shop}, while in "GameScene" the request is
    // refused and {Home, Reward} stays.
    const std::vector<PanelSetup> panels{
        {UIID::Home, false, true}, {UIID::Shop, false, false}, {UIID::Reward, true, true}, {UIID::PlayResult, true, false}};
    struct Case {
        const char* scene;
        UIID open;
        std::vector<UIID> shown;
        UIID current;  // g_CurrentUI afterwards (it starts as Daily)
    } cases[] = {
        {"Quillo", UIID::Shop, {UIID::Shop}, UIID::Shop},
        {"GameScene", UIID::Shop, {UIID::Home, UIID::Reward}, UIID::Daily},
        {"Quillo", UIID::PlayResult, {UIID::Home, UIID::Reward, UIID::PlayResult}, UIID::PlayResult},
        {"GameScene", UIID::PlayResult, {UIID::Home, UIID::Reward, UIID::PlayResult}, UIID::PlayResult},
        {"Quillo", UIID::None, {UIID::Home, UIID::Reward}, UIID::Daily},
        {"Quillo", UIID::GamePlay, {UIID::Home, UIID::Reward}, UIID::Daily},
        {"Quillo", UIID::Gacha, {}, UIID::Daily},  // no panel carries the id: everything hides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + ToString(c.open));
        Screens s(c.scene, panels);
        // Set after construction because arrival writes this variable as well. No case opens
        // Daily, so finding it afterwards proves that the call left the current screen alone.
        GlobalVariable::g_CurrentUI = UIID::Daily;
        s.manager().ShowUI(c.open);
        EXPECT_EQ(s.Shown(), c.shown);
        EXPECT_EQ(GlobalVariable::g_CurrentUI, c.current);
        if (c.open == UIID::PlayResult) {  // an opened popup is drawn on top of its siblings
            GameObject* result = s.Panel(UIID::PlayResult)->panel;
            // On top means last among the siblings: with four panels under the canvas the expected
            // index is 3. The cast avoids comparing a signed index with an unsigned size.
            EXPECT_EQ(result->SiblingIndex(), static_cast<int>(result->parent()->children().size()) - 1);
        }
    }
}

TEST(ScreenManager, ArrivingShowsHomeOutsideTheGameAndThePlayingScreenInside) {
    {
        // Home is passed as not shown, so the constructor hides it again after the arrival. If it
        // were visible later, something must have shown it a second time. The enclosing block ends
        // this fixture before the next one resets the same globals.
        Screens home("Quillo", {{UIID::Home, false, false}, {UIID::Shop, false, false}});
        EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home);
        home.Step();  // the manager's start does not show home a second time over a screen opened since
        home.manager().ShowUI(UIID::Shop);
        home.Step();
        EXPECT_EQ(home.Shown(), std::vector<UIID>{UIID::Shop});
    }
    // GamePlay is set up as a popup here, the kind of panel that the table test above shows
    // opening inside "GameScene".
    Screens game("GameScene", {{UIID::GamePlay, true, false}});
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::GamePlay);
}

TEST(ScreenManager, AHiddenPanelKeepsItsBlockerWhileTheResultScreenIsCurrent) {
    for (UIID current : {UIID::PlayResult, UIID::Home}) {
        Screens s("Quillo", {{UIID::Reward, true, true}});
        UIIdentify* reward = s.Panel(UIID::Reward);
        // Made at the root of the scene and not under the panel, so its flag can change only
        // through the panel's obj_disable link.
        GameObject* blocker = s.world.activeScene()->CreateObject("Blocker");
        reward->obj_disable = blocker;
        // Written directly, as this scene has no panel for either screen that ShowUI could open.
        GlobalVariable::g_CurrentUI = current;
        reward->Hide();
        EXPECT_FALSE(reward->panel->activeSelf());
        // With PlayResult current the blocker must stay on, and with Home current it must go off
        // together with the panel.
        EXPECT_EQ(blocker->activeSelf(), current == UIID::PlayResult) << ToString(current);
        EXPECT_EQ(GlobalVariable::g_CurrentUI, current);  // a hide never changes the current screen
    }
}

TEST(ScreenManager, APopupClosesThroughItsCloseButtonAndThenOpensTheButtonsScreen) {
    Screens s("Quillo", {{UIID::Home, false, true}, {UIID::Level, true, true}});
    UIIdentify* levels = s.Panel(UIID::Level);
    auto* close = RectLayout::CreateChild(levels->panel, "Close", {0, 0}, {100, 100})->AddComponent<ButtonCustom>();
    close->BtnFunction = UIID::Home;
    // Has to be assigned before the step below, since the panel attaches its listener to the
    // button it finds here when it starts.
    levels->btnClose = close;
    s.Step();  // the popup starts and binds its close control
    close->OnPointerClick();
    EXPECT_FALSE(levels->panel->activeSelf());
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home);
}

// ---- the confirmation dialog ----

struct Dialog : Screens {
    Dialog() : Screens("Quillo", {{UIID::Home, false, true}}, true) {}
    // Searches anew on each call and must find the dialog even while it is closed: IsOpen() uses
    // the result unchecked right after an answer has hidden it.
    ConfirmController* confirm() { return world.FindFirst<ConfirmController>(); }
    bool IsOpen() { return confirm()->gameObject()->activeSelf(); }
};

TEST(ConfirmDialog, OnlyTheLatestQuestionHearsTheAnswer) {
    Dialog d;
    std::vector<std::string> heard;
    // Handed to the dialog by address, so the answers arrive at these very objects. Each has its
    // own listener, and the recorded words tell which question was answered.
    Event<bool> first, second;
    first.Add([&](bool yes) { heard.push_back(std::string("first ") + (yes ? "yes" : "no")); });
    second.Add([&](bool yes) { heard.push_back(std::string("second ") + (yes ? "yes" : "no")); });
    d.manager().SetPopupInfo("Confirm", "Sell it?", false, &first);
    // Asked while the first question is still open. It takes over the dialog, so the first event
    // must hear nothing at all, not even a "no".
    d.manager().SetPopupInfo("Confirm", "Do you want to exit", false, &second);
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::PopupConfirm);
    EXPECT_EQ(d.confirm()->txt_Content->text, "Do you want to exit");
    d.confirm()->btn_Yes->OnPointerClick();
    EXPECT_EQ(heard, std::vector<std::string>{"second yes"});
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::PopupConfirm);  // closing changes no current screen

    d.manager().SetPopupInfo("Confirm", "Again?", false, &second);
    d.confirm()->btn_No->OnPointerClick();
    // Exactly one more entry: asking again with the same event must not leave an earlier button
    // binding behind, or the answer would be recorded twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"second yes", "second no"}));
}

// Records where text is drawn, measuring it with the game's own font as the real painter does.
struct FontMeasuringPainter : Painter {
    // One call to DrawText, with the box that the text covers: its drawing position and its
    // measured size.
    struct TextCall {
        std::string text;
        Rect box;
    };
    // Nothing is drawn on this tiny surface; it exists because the SdlPainter used for measuring
    // needs a renderer and a surface. The three members are initialised in the order they are
    // declared, each from the one before, so that order must stay.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlPainter> font = std::make_unique<SdlPainter>(renderer, surface);
    std::vector<TextCall> texts;

    ~FontMeasuringPainter() override {
        // Released by hand because members are destroyed only after this body, when the renderer
        // the painter was given would already be gone. The renderer in turn goes before the
        // surface it draws on.
        font.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Vector2 OutputSize() const override { return {1080, 1920}; }
    void Clear(Color) override {}
    void FillRect(Rect, Color) override {}
    void FillRoundedRect(Rect, float, Color) override {}
    void StrokeRoundedRect(Rect, float, float, Color) override {}
    void FillCircle(Vector2, float, Color) override {}
    void StrokeCircle(Vector2, float, float, Color) override {}
    void FillPolygon(const std::vector<Vector2>&, Color) override {}
    void FillTriangles(const std::vector<Vertex>&, const Sprite*) override {}
    void DrawDome(Vector2, float, Color, float) override {}
    // Records instead of drawing. The position is taken as the top left corner of the text, and
    // the bold flag is passed on because it can change the measured width.
    void DrawText(const std::string& s, Vector2 p, float size, Color, TextAlign, bool bold) override {
        Vector2 m = MeasureText(s, size, bold);
        texts.push_back({s, {p.x, p.y, m.x, m.y}});
    }
    Vector2 MeasureText(const std::string& s, float size, bool bold) override { return font->MeasureText(s, size, bold); }
    void DrawSprite(const Sprite&, Rect, Color, float) override {}
    void PushClip(Rect) override {}
    void PopClip() override {}
};

TEST(ConfirmDialog, EveryMessageOfTheGameFitsInsideItsBox) {
    Dialog d;
    // Every question and warning the game puts in the dialog.
    for (const char* message : {"You not have enough money", "You dont have spin times", "Do you want to exit"}) {
        d.manager().SetPopupInfo("Warning", message, true, nullptr);
        Text* content = d.confirm()->txt_Content;
        const Rect box = RectLayout::ComputeRect(content->transform());
        FontMeasuringPainter painter;
        // Draws this one text directly, not through the world's renderer, so the recorded lines
        // are those of the message and of nothing else on the screen.
        content->Draw(painter, DrawContext{});
        // Without a recorded line the loop below would check nothing, so an empty result has to
        // stop the test here.
        ASSERT_FALSE(painter.texts.empty()) << message;
        std::string shown;
        for (const auto& line : painter.texts) {
            EXPECT_GE(line.box.x, box.x) << message << ": \"" << line.text << "\" starts left of its box";
            EXPECT_LE(line.box.x + line.box.w, box.x + box.w) << message << ": \"" << line.text << "\" ends right of it";
            EXPECT_GE(line.box.y, box.y) << message;
            EXPECT_LE(line.box.y + line.box.h, box.y + box.h) << message;
            // Joins the wrapped lines with single spaces. "Do you want" and "to exit", for
            // example, give back "Do you want to exit", so a lost, repeated or reordered word
            // shows up in the comparison.
            shown += (shown.empty() ? "" : " ") + line.text;
        }
        EXPECT_EQ(shown, message) << "every word shown, in order";
    }
}

TEST(ConfirmDialog, TheOkFormShowsOneButtonAndAnswersYes) {
    Dialog d;
    std::vector<bool> heard;
    Event<bool> answer;
    answer.Add([&](bool v) { heard.push_back(v); });
    d.manager().SetPopupInfo("Oops", "Not enough gold", true, &answer);
    ConfirmController* c = d.confirm();
    EXPECT_FALSE(c->btn_Yes->gameObject()->activeSelf());
    EXPECT_FALSE(c->btn_No->gameObject()->activeSelf());
    EXPECT_TRUE(c->btn_OK->gameObject()->activeSelf());
    c->btn_OK->OnPointerClick();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(d.IsOpen());

    // Without an event the dialog only closes.
    d.manager().SetPopupInfo("Oops", "Not enough gold", true, nullptr);
    c->btn_OK->OnPointerClick();
    EXPECT_FALSE(d.IsOpen());
    // Still one entry: the second call passed no event, so the dialog must have let go of the
    // earlier one. That event is still alive here and would have recorded another answer.
    EXPECT_EQ(heard, std::vector<bool>{true});
}

// ---- ButtonCustom ----

struct ButtonWorld : Screens {
    ButtonCustom* button = nullptr;
    AudioSource* effects = nullptr;
    ButtonWorld() : Screens("Quillo", {{UIID::Home, false, true}, {UIID::Shop, false, false}}) {
        // The button sits inside the Home panel, so a press that opens Shop also hides the
        // button's parent.
        GameObject* o = RectLayout::CreateChild(Panel(UIID::Home)->panel, "Button", {0, 0}, {300, 150});
        button = o->AddComponent<ButtonCustom>();
        effects = SoundController::Instance()->AudioSource_EffectSound;
        // Starts from an empty list, so the exact comparisons in the tests see the sounds of the
        // press alone.
        effects->ClearPlayedClips();
    }
};

TEST(ButtonCustomPress, ListenersFirstThenSoundShakeAndScreenEvenWhenNotInteractable) {
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable" : "not interactable");
        ButtonWorld w;
        w.button->interactable = interactable;
        w.button->BtnFunction = UIID::Shop;
        std::vector<std::string> order;
        w.button->onClick.Add([&] {
            // Nothing of the press has happened yet when a listener runs.
            order.push_back("listener");
            EXPECT_TRUE(w.effects->PlayedClips().empty());
            EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home);
        });
        float restZ = w.button->transform().localEulerAngles.z;
        w.button->OnPointerClick();
        // Being not interactable silences only the listeners. The sound, the screen change and the
        // shake checked below are expected in both cases.
        EXPECT_EQ(order, interactable ? std::vector<std::string>{"listener"} : std::vector<std::string>{});
        EXPECT_EQ(w.effects->PlayedClips(), std::vector<std::string>{"BUTTON"});
        EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Shop);
        EXPECT_EQ(w.Shown(), std::vector<UIID>{UIID::Shop});
        // The shake jolts the button and is over after 0.1 s, back at rest.
        bool moved = false;
        // Three frames are 0.05 s, well inside the shake. Any frame away from rest is enough,
        // since a shake may pass through the rest angle on a given frame. It has to run although
        // opening Shop has hidden the Home panel around the button.
        for (int i = 0; i < 3; ++i) {
            w.Step();
            moved = moved || w.button->transform().localEulerAngles.z != restZ;
        }
        EXPECT_TRUE(moved);
        // Six more frames bring the total to nine, or 0.15 s, which is past the end of the 0.1 s
        // shake.
        for (int i = 0; i < 6; ++i) w.Step();
        EXPECT_FLOAT_EQ(w.button->transform().localEulerAngles.z, restZ);
    }
}

TEST(ButtonCustomPress, NoScreenLeavesTheScreensAlone) {
    ButtonWorld w;
    w.button->OnPointerClick();
    EXPECT_EQ(w.effects->PlayedClips(), std::vector<std::string>{"BUTTON"});
    EXPECT_EQ(w.Shown(), std::vector<UIID>{UIID::Home});
    EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Home);
}

// ---- toggles ----

TEST(ToggleCustomPress, BackSoundTogglesIgnorePressesAndOthersSoundWhenInteractable) {
    struct Case {
        bool isBackSound, isPlaySound, interactable;
        bool flips, sounds;
    } cases[] = {
        {true, true, true, false, false},    // shows a state set by code only
        {false, true, true, true, true},
        {false, false, true, true, false},
        {false, true, false, false, false},  // a greyed-out toggle neither sounds nor flips
        {true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isBackSound << c.isPlaySound << c.interactable);
        Screens s("Quillo", {{UIID::Setting, false, true}});
        auto* toggle = RectLayout::CreateChild(s.Panel(UIID::Setting)->panel, "Music", {0, 0}, {200, 100})
                           ->AddComponent<ToggleCustom>();
        toggle->isBackSound = c.isBackSound;
        toggle->isPlaySound = c.isPlaySound;
        toggle->interactable = c.interactable;
        // Lets the toggle start before the sounds are cleared and its state is read, so both
        // comparisons cover the press alone.
        s.Step();
        AudioSource* effects = SoundController::Instance()->AudioSource_EffectSound;
        effects->ClearPlayedClips();
        bool before = toggle->isOn();
        toggle->OnPointerClick();
        EXPECT_EQ(toggle->isOn() != before, c.flips);
        EXPECT_EQ(!effects->PlayedClips().empty(), c.sounds);
    }
}

TEST(ToggleCustomPress, InitShowsTheStateWithoutTellingAndTheOnStateShowsTheOffPicture) {
    Screens s("Quillo", {{UIID::Setting, false, true}});
    GameObject* panel = s.Panel(UIID::Setting)->panel;
    auto* toggle = RectLayout::CreateChild(panel, "Sound", {0, 0}, {200, 100})->AddComponent<ToggleCustom>();
    auto* label = RectLayout::CreateChild(panel, "Label", {0, 0}, {200, 100})->AddComponent<Text>();
    auto* picture = RectLayout::CreateChild(panel, "Picture", {0, 0}, {100, 100})->AddComponent<Image>();
    GameObject* onLook = panel->CreateChild("OnLook");
    GameObject* offLook = panel->CreateChild("OffLook");
    toggle->m_IsChangeColorOnSeLect = true;
    toggle->m_TextContent = label;
    toggle->m_TextColorNormal = {255, 255, 255, 255};
    // Byte channels, which the label shows as fractions: 255 becomes 1 and 51 becomes 51 / 255 =
    // 0.2, the value checked after Init.
    toggle->m_TextColorOnSelect = {255, 0, 51, 255};
    toggle->isChangeSprite = true;
    toggle->img_Change = picture;
    // Two separate empty sprites are enough, because the checks compare the pointers and not the
    // pictures.
    toggle->spr_On = std::make_shared<Sprite>();
    toggle->spr_Off = std::make_shared<Sprite>();
    toggle->m_IsHideObject = true;
    // Whatever the list names suggest, the objects in m_HideOnObjects are visible while the toggle
    // is on and those in m_HideOffObjects while it is off.
    toggle->m_HideOnObjects = {onLook};
    toggle->m_HideOffObjects = {offLook};
    s.Step();
    toggle->SetIsOnWithoutNotify(false);
    int changes = 0;
    toggle->onValueChanged.Add([&](bool) { ++changes; });

    toggle->Init(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(picture->sprite, toggle->spr_Off);
    EXPECT_EQ(label->color, Color(1, 0, 0.2f, 1));
    EXPECT_TRUE(onLook->activeSelf());
    EXPECT_FALSE(offLook->activeSelf());

    toggle->OnPointerClick();  // a press flips it and its own listener redraws
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture->sprite, toggle->spr_On);
    EXPECT_EQ(label->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(onLook->activeSelf());
    EXPECT_TRUE(offLook->activeSelf());
}

TEST(ToggleCustom1Press, APressFlipsTheLooksAndTellsTheNewState) {
    Screens s("Quillo", {{UIID::Setting, false, true}});
    GameObject* o = RectLayout::CreateChild(s.Panel(UIID::Setting)->panel, "Vibrate", {0, 0}, {200, 100});
    // The toggle shares its object with an ordinary button and hears presses through it, which is
    // why the test clicks the button and not the toggle.
    auto* button = o->AddComponent<ButtonCustom>();
    auto* toggle = o->AddComponent<ToggleCustom1>();
    toggle->btnOn = o->CreateChild("On");
    toggle->btnOff = o->CreateChild("Off");
    std::vector<bool> heard;
    toggle->onClick.Add([&](bool on) { heard.push_back(on); });
    s.Step();
    EXPECT_TRUE(toggle->btnOn->activeSelf());
    EXPECT_FALSE(toggle->btnOff->activeSelf());
    button->OnPointerClick();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(toggle->btnOn->activeSelf());
    EXPECT_TRUE(toggle->btnOff->activeSelf());
    toggle->SetOnOff(true);  // recorded only: the looks wait for the next update
    EXPECT_TRUE(toggle->btnOff->activeSelf());
    toggle->UpdateState();
    EXPECT_TRUE(toggle->btnOn->activeSelf());
}

// ---- the back key ----

TEST(BackKey, ClosesTheTopPopupThenAsksBeforeQuittingHome) {
    Screens s("Quillo", {{UIID::Home, false, true}, {UIID::Level, true, true}}, true);
    UIIdentify* levels = s.Panel(UIID::Level);
    auto* close = RectLayout::CreateChild(levels->panel, "Close", {0, 0}, {100, 100})->AddComponent<ButtonCustom>();
    levels->btnClose = close;
    s.Step();
    // A fed key takes effect in the next step, so each press is followed by one. The four presses
    // in turn close Level, ask about leaving, dismiss the question and ask again.
    s.world.FeedKey(SDLK_ESCAPE);
    s.Step();
    EXPECT_FALSE(levels->panel->activeSelf());
    EXPECT_FALSE(s.world.quitRequested);

    auto* confirm = s.world.FindFirst<ConfirmController>();
    s.world.FeedKey(SDLK_ESCAPE);
    s.Step();
    // Stops the test if the question did not open, as the presses after it would then mean
    // something else.
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->txt_Content->text, "Do you want to exit");
    s.world.FeedKey(SDLK_ESCAPE);  // again: the question is dismissed, the game goes on
    s.Step();
    EXPECT_FALSE(confirm->gameObject()->activeSelf());
    EXPECT_FALSE(s.world.quitRequested);

    s.world.FeedKey(SDLK_ESCAPE);
    s.Step();
    confirm->btn_Yes->OnPointerClick();
    EXPECT_TRUE(s.world.quitRequested);
    EXPECT_EQ(s.world.exitCode, 0);
}

}  // namespace

namespace {

TEST(StartScreen, OpensTheAskedScreenOnHomeOrRefusesOneThisVersionLacks) {
    for (UIID asked : {UIID::Level, UIID::Shop}) {
        SCOPED_TRACE(ToString(asked));
        // Capturing starts before the world exists, because a refused screen is logged while the
        // scene is being built.
        Log::StartCapture();
        {
            World world;
            // The request must be in place before BuildScene, since the manager takes it up on
            // arrival and clears it.
            world.Service<StartScreenRequest>().screen = asked;
            std::vector<UIIdentify*> panels;
            world.BuildScene("Quillo", [&](Scene& scene) {
                scene.CreateObject("UIManager")->AddComponent<UIManager>();
                for (UIID id : {UIID::Home, UIID::Level}) {
                    GameObject* o = scene.CreateObject(ToString(id));
                    auto* p = o->AddComponent<UIIdentify>();
                    p->id = id;
                    p->panel = o;
                    p->isPopup = id == UIID::Level;
                    // Both panels begin hidden, so being shown later can only be the manager's
                    // work.
                    o->SetActive(false);
                    panels.push_back(p);
                }
            });
            auto lines = Log::Captured();
            Log::StopCapture();
            if (asked == UIID::Level) {
                EXPECT_TRUE(panels[0]->IsShown());
                // Level is a popup, so it opens over Home and both are visible. As a full screen
                // it would have replaced Home.
                EXPECT_TRUE(panels[1]->IsShown());
                EXPECT_EQ(GlobalVariable::g_CurrentUI, UIID::Level);
                EXPECT_FALSE(world.quitRequested);
            } else {
                EXPECT_TRUE(world.quitRequested);
                EXPECT_EQ(world.exitCode, 2);
                // Must hold before lines[0] is read. It also makes sure that the refusal is
                // reported once, with nothing else in the log.
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_EQ(lines[0].text, "The Shop screen is not part of this version of the game");
            }
            EXPECT_EQ(world.Service<StartScreenRequest>().screen, UIID::None);  // once only
        }
        // This test builds its own World without the Screens fixture, so it has to restore the
        // globals itself, after the world has gone and before the next screen is tried.
        GlobalVariable::Reset();
    }
}

}  // namespace

namespace {

TEST(SliderAndTabs, TheSliderPictureMarksZeroAndATabTurnedOffChangesNothing) {
    Screens s("Quillo", {{UIID::Setting, false, true}});
    GameObject* panel = s.Panel(UIID::Setting)->panel;
    auto* slider = RectLayout::CreateChild(panel, "Music", {0, 0}, {400, 60})->AddComponent<SliderCustom>();
    auto* icon = RectLayout::CreateChild(panel, "Speaker", {0, 0}, {60, 60})->AddComponent<Image>();
    slider->isChangeSprite = true;
    slider->img_Change = icon;
    slider->spr_Normal = std::make_shared<Sprite>();
    slider->spr_Min = std::make_shared<Sprite>();
    // Set silently and before the first step, so the picture checked after that step comes from
    // the slider's start and not from a change of value.
    slider->SetValueWithoutNotify(0.5f);
    auto* tab1 = RectLayout::CreateChild(panel, "Tab1", {0, 0}, {100, 60})->AddComponent<Toggle>();
    auto* tab2 = RectLayout::CreateChild(panel, "Tab2", {0, 0}, {100, 60})->AddComponent<Toggle>();
    auto* tabs = panel->AddComponent<TabCustom>();
    tabs->btnTab1 = tab1;
    tabs->btnTab2 = tab2;
    tabs->obj1 = panel->CreateChild("Page1");
    tabs->obj2 = panel->CreateChild("Page2");
    // Begins with the first tab chosen and the second page hidden, so that turning tab2 on below
    // is a real change.
    tab2->SetIsOnWithoutNotify(false);
    tabs->obj2->SetActive(false);
    s.Step();
    EXPECT_EQ(icon->sprite, slider->spr_Normal);  // the start shows the value it starts with
    // The low picture belongs to zero itself: a value as small as 0.01 already brings back the
    // normal one.
    for (auto [value, picture] : {std::pair{0.0f, slider->spr_Min}, std::pair{0.01f, slider->spr_Normal}}) {
        slider->SetValue(value);
        EXPECT_EQ(icon->sprite, picture) << value;
    }

    tab2->SetIsOn(true);
    EXPECT_TRUE(tabs->obj2->activeSelf());
    EXPECT_FALSE(tabs->obj1->activeSelf());
    tab1->SetIsOn(false);  // already off: nothing
    tab2->SetIsOn(false);  // turning a tab off changes no page
    EXPECT_TRUE(tabs->obj2->activeSelf());
    EXPECT_FALSE(tabs->obj1->activeSelf());
}

}  // namespace
