#include "scenes/HomeScene.h"

#include "art/Icons.h"
#include "art/ModeCardArt.h"
#include "art/MenuIcons.h"
#include "art/Palette.h"
#include "core/GlobalVariable.h"
#include "economy/MoneyController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "gameplay/AudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"
#include "gameplay/ToyBoard.h"
#include "progression/LevelController.h"
#include "progression/LevelSelectScreen.h"
#include "scenes/DailyScreen.h"
#include "scenes/GachaScreen.h"
#include "scenes/GameScene.h"
#include "scenes/ModeCarousel.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingScreen.h"
#include "scenes/SharedDialogs.h"
#include "scenes/ShopScreen.h"
#include "scenes/UnsavedNoticeBuilder.h"
#include "scenes/WorkOnceShown.h"
#include "scenes/WalletStrip.h"
#include "services/SoundController.h"
#include "ui/ButtonCustom.h"
#include "ui/HomeController.h"
#include "ui/UIIdentify.h"

namespace HomeScene {
namespace {

GameObject* Rect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    return RectLayout::CreateChild(parent, name, pos, size);
}

Text* Caption(GameObject* parent, const std::string& text, Vector2 pos, float width, float size) {
    auto* t = Rect(parent, "Caption", pos, {width, size * 1.4f})->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = Palette::White;
    // A firm drop shadow rather than an outline: it reads as well on every button colour at a
    // ninth of the drawing.
    t->shadow = true;
    t->shadowColor = Palette::Ink.WithAlpha(0.75f);
    t->shadowOffset = {0, 4};
    return t;
}

// A round menu button with its glyph and a small caption under it.
ButtonCustom* MenuButton(GameObject* parent, const std::string& name, const std::string& caption, Vector2 center,
                         Color color, SpritePtr glyph, UIID screen) {
    GameObject* o = Rect(parent, name, center, {136, 136});
    auto* button = o->AddComponent<ButtonCustom>();
    button->BtnFunction = screen;
    button->color = color;
    button->cornerRadius = 68;
    button->lipHeight = 10;
    Rect(o, "Glyph", {0, 6}, {88, 88})->AddComponent<Image>()->sprite = glyph;
    if (!caption.empty()) Caption(o, caption, {0, -86}, 200, 32);
    return button;
}

void BuildTitle(GameObject* home) {
    auto* title = Rect(home, "Title", {0, 730}, {620, 190})->AddComponent<Text>();
    title->text = "Quillo";
    title->fontSize = 150;
    title->color = Palette::Cream;
    title->shadow = true;
    title->shadowOffset = {0, 12};
    title->outlineWidth = 7;
    title->outlineColor = Palette::Ink;
}

struct MenuButtons {
    ButtonCustom* daily = nullptr;
    ButtonCustom* wheel = nullptr;
    GameObject* badge = nullptr;
};

MenuButtons BuildMenuButtons(GameObject* home) {
    MenuButtons out;
    MenuButton(home, "Settings", "", {-440, 790}, Palette::Lilac, Icons::Settings(), UIID::Setting);
    MenuButton(home, "Shop", "SHOP", {-440, 610}, Palette::Sky, MenuIcons::Shop(), UIID::Shop);
    out.daily = MenuButton(home, "Daily", "DAILY", {440, 790}, Palette::Coral, MenuIcons::Calendar(), UIID::Daily);
    out.wheel = MenuButton(home, "Wheel", "SPIN", {440, 610}, Palette::Gold, MenuIcons::Wheel(), UIID::Gacha);

    // The badge on the calendar: a red dot with a "!" while today's reward waits.
    GameObject* badge = Rect(out.daily->gameObject(), "Notice", {50, 52}, {54, 54});
    auto* dot = badge->AddComponent<Image>();
    dot->color = Color::FromHex(0xFF3B5C);
    dot->cornerRadius = 27;
    dot->outlineWidth = 5;
    dot->outlineColor = Palette::White;
    auto* mark = Rect(badge, "Mark", {0, 2}, {54, 54})->AddComponent<Text>();
    mark->text = "!";
    mark->fontSize = 40;
    mark->color = Palette::White;
    badge->SetActive(false);
    out.badge = badge;
    return out;
}

ButtonCustom* BuildLevelsButton(GameObject* home) {
    GameObject* o = Rect(home, "OpenLevels", {0, -850}, {460, 130});
    auto* button = o->AddComponent<ButtonCustom>();
    button->BtnFunction = UIID::Level;  // the grid fills itself as it opens
    button->color = Palette::Gold;
    button->cornerRadius = 65;
    Caption(o, "LEVELS", {0, 6}, 420, 64)->shadowColor = Color::FromHex(0xB86E0E);
    return button;
}

// The equipped toy, floating over the middle of the screen: a board whose stage is lit for show.
GridManager* BuildToy(Scene& scene) {
    GridManager* grid = GameScene::BuildToyBoard(scene);
    auto* toy = grid->gameObject()->AddComponent<ToyBoard>();
    toy->m_GridManager = grid;
    return grid;
}

// The game controller the home screen asks for the level to play next (and the shop dresses).
// Once home has been on screen a moment: the cards still face down, and the cues of a game.
void StartWorkOnceShown(GameObject* home) {
    auto* ahead = home->AddComponent<WorkOnceShown>();
    ahead->work.push_back([] {
        for (GameMode mode : {GameMode::Freeplay, GameMode::Level, GameMode::Challenge, GameMode::Memory})
            ModeCardArt::PaintAhead(mode);
    });
    ahead->work.push_back(AudioData::SynthesiseAhead);
    ahead->work.push_back(SoundController::SynthesiseAhead);
}

void BuildGameController(Scene& scene, LevelController* catalogue) {
    auto* game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    game->m_LevelController = catalogue;
}

}  // namespace

void Build(Scene& scene) {
    float pixelsPerUnit = 960.0f / kToyCameraSize;
    SceneKit::CameraAndBackdrop(scene, kToyCameraSize, -kToyCenterY / pixelsPerUnit);
    // The cues may still be in the making when home is first shown; its first cue takes them.
    GameScene::BuildAudio(scene, false);
    GridManager* toy = BuildToy(scene);

    GameObject* canvas = SceneKit::CanvasRoot(scene, "Canvas");
    GameObject* home = Rect(canvas, "HomeScreen", {0, 0}, {1080, 1920});
    auto* screen = home->AddComponent<UIIdentify>();
    screen->id = UIID::Home;
    screen->panel = home;
    BuildTitle(home);
    LevelSelectScreen::BuildSeasonBar(home, {0, 560});
    MenuButtons menu = BuildMenuButtons(home);
    ModeCarousel::Build(home, kCardCenter, kPlayCenter);
    ButtonCustom* levels = BuildLevelsButton(home);
    AddUnsavedNotice(canvas);

    LevelController* catalogue = LevelSelectScreen::Build(canvas);
    SettingScreen::Build(canvas);
    BuildGameController(scene, catalogue);
    WalletStrip::Build(home, {0, 922})->transform().localScale = {0.8f, 0.8f, 1};  // between the corner buttons
    ShopScreen::Build(canvas, toy);
    GachaScreen::Build(canvas);
    DailyScreen::Build(canvas, menu.badge);
    SharedDialogs::Build(scene);
    StartWorkOnceShown(home);

    auto* controller = home->AddComponent<HomeController>();
    controller->btn_Gacha = menu.wheel->gameObject();
    controller->btn_DailyReward = menu.daily->gameObject();
    controller->btn_Level = levels->gameObject();
    controller->noticeClaimDaily = menu.badge;
    controller->evt_BackHome.Add([] {
        GameManager* game = GameManager::Instance();
        if (!game || !game->m_LevelController) return;
        // The catalogue may have been read before the last game changed the save.
        game->m_LevelController->UpdateUI();
        game->UpdateCurrentLevel(game->m_LevelController->GetLastLevel(), true);
    });
}

void Register(World& world) { world.RegisterScene(GlobalVariable::g_Scene_Home, Build); }

}  // namespace HomeScene
