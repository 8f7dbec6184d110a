/*
 * Assembles the level-select panel and the home progress bar from plain objects, and wires them to
 * the components that fill them. Build hands BuildRow and BuildCell to LevelController as
 * templates; each places its object by counting the children already there, so copies must be made
 * in order. A pressed level reaches StartChosenLevel through the controller's m_ShowUI, after
 * LoadLevel has set the global current level that it stores.
 */
#include "progression/LevelSelectScreen.h"

#include "art/Icons.h"
#include "art/Palette.h"
#include "core/GlobalVariable.h"
#include "engine/RectLayout.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Slider.h"
#include "progression/LevelController.h"
#include "progression/LevelProgress.h"
#include "progression/LevelSelectPanel.h"
#include "progression/LevelUnitIdentify.h"
#include "services/ZorvelSceneManager.h"
#include "ui/ButtonCustom.h"
#include "ui/UIIdentify.h"

namespace LevelSelectScreen {
namespace {

GameObject* RectChild(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    return RectLayout::CreateChild(parent, name, pos, size);
}

// The shadow is on by default here; a caller that wants flat text turns it off afterwards, as the
// title does.
Text* AddText(GameObject* o, const std::string& text, float size, Color color) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->shadow = true;
    return t;
}

}  // namespace

GameObject* BuildRow(GameObject* grid) {
    int index = static_cast<int>(grid->children().size());
    // One step is 150 + 20 + 36 = 206, so the third row (index 2) sits at y = -412; y falls going
    // down the grid.
    float step = kCellSize + kCellGap + 36;  // room for the stars under each button
    return RectChild(grid, "Row" + std::to_string(index + 1), {0, -index * step}, {kColumns * (kCellSize + kCellGap), kCellSize});
}

GameObject* BuildCell(GameObject* row) {
    int index = static_cast<int>(row->children().size());
    float step = kCellSize + kCellGap;
    // Centres five buttons on the row: the step is 170, so x runs -340, -170, 0, 170, 340. A sixth
    // button would land outside the row.
    float x = (index - (kColumns - 1) / 2.0f) * step;
    GameObject* cell = RectChild(row, "Level", {x, 0}, {kCellSize, kCellSize});
    auto* id = cell->AddComponent<LevelUnitIdentify>();

    // The highlight sits behind the button: a gold halo around the level to play next.
    GameObject* focus = RectChild(cell, "Focus", {0, 0}, {kCellSize + 26, kCellSize + 26});
    auto* halo = focus->AddComponent<Image>();
    halo->color = Palette::Gold;
    halo->cornerRadius = 52;
    id->focus = focus;
    id->img_Focus = halo;

    GameObject* body = RectChild(cell, "Button", {0, 0}, {kCellSize, kCellSize});
    auto* btn = body->AddComponent<ButtonCustom>();
    btn->color = Palette::Sky;
    btn->cornerRadius = 40;
    id->btn = btn;
    // The "1" is a placeholder until SetInfo writes the real number.
    id->txt_Number = AddText(RectChild(body, "Number", {0, 6}, {kCellSize, kCellSize}), "1", 68, Palette::White);

    // Created after the number and under the same body, so that the cover lies over it; SetInfo
    // hides it on an unlocked level.
    GameObject* lock = RectChild(body, "Lock", {0, 0}, {kCellSize, kCellSize});
    auto* cover = lock->AddComponent<Image>();
    cover->color = Color::FromHex(0x8C82AD);
    cover->cornerRadius = 40;
    auto* glyph = RectChild(lock, "Glyph", {0, 0}, {88, 88})->AddComponent<Image>();
    glyph->sprite = Icons::Lock();
    id->obj_BGLock = lock;

    GameObject* stars = RectChild(cell, "Stars", {0, -kCellSize / 2 - 14}, {kCellSize, 46});
    for (int k = 0; k < 3; ++k) {
        // The x offsets are -46, 0 and 46, with the middle star raised by 6.
        auto* star = RectChild(stars, "Star" + std::to_string(k + 1), {(k - 1) * 46.0f, k == 1 ? 6.0f : 0.0f}, {44, 44})
                         ->AddComponent<Image>();
        star->sprite = Icons::Star(false);
        // Slots must be added left to right, since SetInfo lights the first ones up to the star
        // count.
        id->stars.push_back(star);
    }
    id->starParent = stars;
    id->spr_BlackStar = Icons::Star(false);
    id->spr_twinkleStar = Icons::Star(true);
    return cell;
}

void StartChosenLevel(UIID screen) {
    // The controller's hook takes a screen of any kind; only the play request starts a game.
    if (screen != UIID::GamePlay) return;
    Preferences::SetInt("CurLevel", GlobalVariable::g_CurrentLevel);
    GlobalVariable::g_CurMode = GameMode::Level;
    World& world = World::Current();
    // A missing game scene leaves the player on this screen with an error line; the pick and the
    // mode are already set by then.
    if (world.HasScene(GlobalVariable::g_Game_Scene))
        ZorvelSceneManager::LoadScene(GlobalVariable::g_Game_Scene);
    else
        Log::Error(std::string("No game scene to play the level in: ") + GlobalVariable::g_Game_Scene);
}

LevelController* Build(GameObject* canvasRoot) {
    GameObject* panel = RectChild(canvasRoot, "LevelSelect", {0, 0}, {1080, 1920});
    auto* shade = panel->AddComponent<Image>();
    shade->color = Palette::Shade;
    shade->cornerRadius = 0;
    shade->raycastTarget = true;  // the board under the screen takes no touches

    GameObject* card = RectChild(panel, "Card", {0, -20}, {980, 1560});
    auto* cardImg = card->AddComponent<Image>();
    cardImg->color = Palette::Cream;
    cardImg->cornerRadius = 64;
    cardImg->shadow = true;

    auto* title = AddText(RectChild(card, "Title", {0, 690}, {900, 110}), "LEVELS", 92, Palette::Ink);
    title->shadow = false;
    GameObject* counterBox = RectChild(card, "StarCounter", {0, 580}, {300, 84});
    auto* pill = counterBox->AddComponent<Image>();
    pill->color = Palette::Ink;
    pill->cornerRadius = 42;
    auto* counterStar = RectChild(counterBox, "Star", {-100, 2}, {64, 64})->AddComponent<Image>();
    counterStar->sprite = Icons::Star(true);
    Text* counter = AddText(RectChild(counterBox, "Amount", {30, 0}, {200, 84}), "0/0", 50, Palette::Gold);

    GameObject* grid = RectChild(card, "Grid", {0, 400}, {900, 200});

    GameObject* close = RectChild(card, "Close", {440, 730}, {120, 120});
    auto* closeBtn = close->AddComponent<ButtonCustom>();
    closeBtn->color = Palette::Coral;
    closeBtn->cornerRadius = 60;
    RectChild(close, "Icon", {0, 4}, {70, 70})->AddComponent<Image>()->sprite = Icons::Close();

    auto* identify = panel->AddComponent<UIIdentify>();
    identify->id = UIID::Level;
    identify->panel = panel;
    identify->isPopup = true;
    identify->btnClose = closeBtn;

    auto* controller = panel->AddComponent<LevelController>();
    controller->levelRowTemplate = BuildRow;
    controller->levelUnitTemplate = BuildCell;
    controller->parent = grid;
    controller->txt_StarAmount = counter;
    // Must equal the count BuildCell centres on, or the rows would sit off to one side.
    controller->column = kColumns;
    controller->m_ShowUI = StartChosenLevel;
    // No level button is built here: the grid fills when the panel is enabled with its controller
    // set.
    panel->AddComponent<LevelSelectPanel>()->controller = controller;
    panel->SetActive(false);
    return controller;
}

LevelProgress* BuildSeasonBar(GameObject* parent, Vector2 center) {
    GameObject* bar = RectChild(parent, "LevelProgress", center, {700, 140});
    auto* back = bar->AddComponent<Image>();
    back->color = Palette::Ink.WithAlpha(0.45f);
    back->cornerRadius = 46;
    auto* progress = bar->AddComponent<LevelProgress>();
    progress->txt_Progress = AddText(RectChild(bar, "Text", {44, 28}, {560, 66}), "", 46, Palette::White);
    GameObject* track = RectChild(bar, "Bar", {50, -30}, {540, 36});
    auto* groove = track->AddComponent<Image>();
    groove->color = Color::FromHex(0x2A2147);
    groove->cornerRadius = 18;
    auto* slider = track->AddComponent<Slider>();
    // Display only: the player cannot drag it, and no knob is drawn.
    slider->interactable = false;
    slider->drawKnob = false;
    GameObject* fill = RectChild(track, "Fill", {0, 0}, {0, 0});
    // Both anchors sit on the left edge and span its full height, so the fill starts at zero
    // width; the left pivot makes it extend rightwards.
    fill->transform.anchorMin = {0, 0};
    fill->transform.anchorMax = {0, 1};
    fill->transform.pivot = {0, 0.5f};
    auto* fillImg = fill->AddComponent<Image>();
    fillImg->color = Palette::Gold;
    fillImg->cornerRadius = 18;
    slider->fillRect = fill;
    progress->slide_Progress = slider;
    RectChild(bar, "Star", {-290, -2}, {100, 100})->AddComponent<Image>()->sprite = Icons::Star(true);
    return progress;
}

}  // namespace LevelSelectScreen
