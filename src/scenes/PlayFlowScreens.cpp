/*
 * Builds the screens that follow a finished game on one canvas (the result, the fragment popup and
 * the mode-unlocked popup) and ties them to the game. Each builder makes its panel, fills the
 * component that runs it and leaves the panel hidden. Build then connects them: when the game
 * raises evt_LevelEnded, the outcome goes to the in-game display and to GamePlayController, whose
 * OnClick_EndGame takes over. The result's backdrop image is shared, so the controller and both
 * popups point at the same picture. Screens and sounds are reached through callbacks that look up
 * their manager at each call.
 */
#include "scenes/PlayFlowScreens.h"

#include <exception>

#include "art/Icons.h"
#include "art/ItemArt.h"
#include "art/Palette.h"
#include "core/GlobalVariable.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "gameplay/AudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/UI_Ingame.h"
#include "progression/GamePlayController.h"
#include "progression/ItemsResources.h"
#include "progression/LevelController.h"
#include "progression/PlayResultManager.h"
#include "progression/UI_UnlockMode.h"
#include "progression/UI_UnlockReward.h"
#include "ui/ButtonCustom.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"
#include "engine/RectLayout.h"
#include "engine/RowLayout.h"
#include "scenes/ScreenKit.h"

namespace PlayFlowScreens {
namespace {

using ScreenKit::Panel;
using ScreenKit::PunchFeedback;

GameObject* Child(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    return RectLayout::CreateChild(parent, name, pos, size);
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size, float fontSize,
            Color color, bool shadow = true) {
    return ScreenKit::Caption(parent, name, text, pos, size, fontSize, color, shadow);
}

// A popup of this game scene, known to the screen manager by its id.
void Identify(GameObject* panel, UIID id) {
    auto* identify = panel->AddComponent<UIIdentify>();
    identify->id = id;
    identify->panel = panel;
    identify->isPopup = true;
}

// A full-canvas layer: it stretches over its parent and keeps every touch from what lies under it.
GameObject* Layer(GameObject* parent, const std::string& name, Color shade) {
    GameObject* o = Child(parent, name, {0, 0}, {0, 0});
    // With the anchors at opposite corners the size is an offset from the parent's, so zero size
    // means the parent's full size.
    o->transform.anchorMin = {0, 0};
    o->transform.anchorMax = {1, 1};
    auto* img = Panel(o, shade, 0, false);
    img->raycastTarget = true;
    return o;
}

// The theme picture behind a screen, softly shaded toward dusk so the card stands out while the
// theme still reads; it is dressed by whoever knows the picture. The shade is the picture's tint,
// one opaque layer, so the game under the screen need not be drawn.
constexpr Color kBackdropShade{0.74f, 0.70f, 0.84f, 1};
Image* Backdrop(GameObject* parent, const std::string& name) {
    GameObject* o = Layer(parent, name, kBackdropShade);
    return o->GetComponent<Image>();
}

// A title ribbon; a long title takes a smaller size so it stays inside the ribbon's ends.
GameObject* Ribbon(GameObject* parent, const std::string& name, const std::string& title, float y, Color color,
                   float fontSize = 84) {
    GameObject* ribbon = Child(parent, name, {0, y}, {760, 150});
    Panel(ribbon, color, 64);
    Text* t = Label(ribbon, "Title", title, {0, 6}, {740, 140}, fontSize, Palette::White);
    t->outlineWidth = 5;
    // 70% of the ribbon's colour with full alpha, so each ribbon gets an outline that matches it.
    t->outlineColor = Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1);
    return ribbon;
}

// Sets the burst up without starting it; the callers hand it to a feedback step or to the in-game
// display.
ParticleSystem* Confetti(GameObject* parent, const std::string& name, Vector2 at, int count) {
    auto* burst = Child(parent, name, at, {10, 10})->AddComponent<ParticleSystem>();
    burst->count = count;
    burst->speedMin = 500;
    burst->speedMax = 1100;
    burst->gravity = -1400;
    burst->sizeStart = 16;
    burst->sizeEnd = 6;
    burst->emitRadius = 20;
    burst->lifetime = 1.4f;
    burst->colorStart = Palette::Gold;
    burst->colorEnd = Palette::Coral.WithAlpha(0);
    return burst;
}

// ---- the result screen -------------------------------------------------------------------------

struct ResultScreen {
    GameObject* panel = nullptr;
    PlayResultManager* manager = nullptr;
    // Handed on to both popups and the play controller, which keep plain pointers to it.
    Image* background = nullptr;
};

// Places three stars at x -250, 0 and 250, the middle one larger and 50 higher. The unfilled star
// is a fixed socket; the filled one at the same spot goes into the result's list, left to right,
// so index 0 is the left star.
void BuildStars(GameObject* card, PlayResultManager* result) {
    for (int i = 0; i < 3; ++i) {
        float size = i == 1 ? 250.0f : 200.0f;
        Vector2 at{(i - 1) * 250.0f, i == 1 ? 445.0f : 395.0f};
        Child(card, "StarSocket" + std::to_string(i + 1), at, {size, size})->AddComponent<Image>()->sprite = Icons::Star(false);
        GameObject* star = Child(card, "Star" + std::to_string(i + 1), at, {size, size});
        star->AddComponent<Image>()->sprite = Icons::Star(true);
        result->stars.push_back(star);
    }
}

// The text that shows the score is held twice: by the counter component and by the result manager.
// The best score hangs from the card rather than from the returned item, so an effect on the item
// leaves it alone.
GameObject* BuildScoreItem(GameObject* card, PlayResultManager* result) {
    GameObject* item = Child(card, "ScoreItem", {0, 180}, {620, 200});
    Panel(item, Palette::Ink.WithAlpha(0.07f), 56, false);
    Label(item, "Label", "SCORE", {0, 58}, {580, 64}, 46, Palette::Lilac, false);
    auto* counter = item->AddComponent<NumberIncreasePerSecond>();
    counter->m_Value = Label(item, "Value", "0", {0, -28}, {580, 120}, 112, Palette::Ink, false);
    result->txt_Score = counter->m_Value;
    GameObject* best = Child(card, "Best", {0, 20}, {380, 76});
    Panel(best, Palette::Ink.WithAlpha(0.8f), 38, false);
    result->txt_HighScore = Label(best, "Text", "Best: 0", {0, 0}, {360, 70}, 44, Palette::Gold, false);
    return item;
}

// Builds the won side of the card: ribbon, reward row, claim button and the note that replaces the
// button. It stays active here, while the lost side is built hidden.
void BuildWinFace(GameObject* card, PlayResultManager* result) {
    GameObject* win = Child(card, "Win", {0, 0}, {920, 1500});
    result->obj_Win = win;
    Ribbon(win, "Ribbon", "LEVEL CLEAR!", 625, Palette::Mint);
    Label(win, "RewardsLabel", "REWARDS", {0, -60}, {600, 56}, 42, Palette::Lilac, false);
    // The entries a little smaller than the reward popup's, so the claim fits under their amounts.
    GameObject* entries = Child(win, "Rewards", {0, -226}, {900, 230});
    entries->AddComponent<RowLayout>()->spacing = 230;
    // The scale applies to the row's children too, so the spacing of 230 measures 195.5 units on
    // the card.
    entries->transform.localScale = {0.85f, 0.85f, 1};
    result->itemReward_Parent = entries;

    Button* claim = ScreenKit::TextButton(win, "Claim", "CLAIM", {0, -454}, {400, 112}, Palette::Gold, UIID::None, ItemArt::Gold(ImageType::Small_64));
    result->btn_Claim = claim;
    GameObject* claimed = Child(win, "Claimed", {0, -454}, {520, 110});
    Label(claimed, "Text", "Collected!", {0, 0}, {520, 110}, 58, Palette::Mint, false);
    claimed->SetActive(false);
    FeedbackPlayer* pop = PunchFeedback(win, "fb_Claimed", &entries->transform, 0.18f, 0.35f);
    claim->onClick.Add([result, claim, claimed, pop] {
        try {
            result->OnClick_Claim();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Rewards not credited: ") + ex.what());
        }
        // Once per result: the rewards are the player's now.
        claim->gameObject()->SetActive(false);
        claimed->SetActive(true);
        pop->Play();
    });
    result->obj_Claimed = claimed;
}

// Starts hidden, with the win face left active; the two lie on the same spot of the card, so one
// has to be off while the other shows.
void BuildLoseFace(GameObject* card, PlayResultManager* result) {
    GameObject* lose = Child(card, "Lose", {0, 0}, {920, 1500});
    result->obj_Lose = lose;
    Ribbon(lose, "Ribbon", "TIME'S UP!", 625, Palette::Coral);
    Label(lose, "Hint", "So close! Pop faster to reach a star.", {0, -130}, {820, 80}, 40, Palette::Lilac, false);
    lose->SetActive(false);
}

// These buttons serve both faces, so they hang from the card and not from a face. No action is
// attached here; the result manager holds them.
void BuildButtons(GameObject* card, PlayResultManager* result) {
    result->btn_Home = ScreenKit::RoundButton(card, "Home", {-310, -655}, 160, Palette::Sky, Icons::Home());
    result->btn_Reset = ScreenKit::RoundButton(card, "Replay", {-110, -655}, 160, Palette::Coral, Icons::Replay());
    result->btn_Next = ScreenKit::TextButton(card, "Next", "NEXT", {200, -655}, {360, 150}, Palette::Mint, UIID::None, Icons::Next());
}

// Keeps the backdrop and the card as separate children of the panel, so an effect on the card's
// group or scale does not reach the backdrop. The display passed in must not be null: its end
// panel fields are filled here.
ResultScreen BuildResult(GameObject* canvas, UI_Ingame* ui) {
    GameObject* panel = Child(canvas, "PlayResult", {0, 0}, {0, 0});
    panel->transform.anchorMin = {0, 0};
    panel->transform.anchorMax = {1, 1};
    ResultScreen screen;
    screen.panel = panel;
    screen.background = Backdrop(panel, "Background");
    auto* result = panel->AddComponent<PlayResultManager>();
    screen.manager = result;

    GameObject* card = Child(panel, "Card", {0, 0}, {920, 1500});
    Panel(card, Palette::Cream, 84);
    // Centred 10 units above the card's top edge at y 750, so the badge straddles it.
    GameObject* badge = Child(card, "LevelBadge", {0, 760}, {430, 130});
    Panel(badge, Palette::Ink, 65);
    result->txt_Level = Label(badge, "Text", "LEVEL 1", {0, 4}, {420, 120}, 66, Palette::White);
    BuildWinFace(card, result);
    BuildLoseFace(card, result);
    BuildStars(card, result);
    GameObject* scoreItem = BuildScoreItem(card, result);
    BuildButtons(card, result);
    result->m_ResultFeel = PunchFeedback(panel, "fb_Result", &badge->transform, 0.25f, 0.5f);
    ParticleSystem* confetti = Confetti(card, "Confetti", {0, 420}, 70);

    // The in-game display's end panel is this screen's card: its entrance, its counting score, its
    // confetti. The backdrop stands at once: it is the same picture the fragment popup shows.
    ui->m_EndCanvasGroup = card->AddComponent<CanvasGroup>();
    ui->m_EndRectTransform = card;
    ui->m_EndItems = {scoreItem};
    ui->m_EndParticle = confetti;
    // Lets the result manager start the in-game display's entrance through a plain callback.
    result->m_UIIngame = [ui] { ui->PanelFaceIn(); };
    panel->SetActive(false);
    return screen;
}

// ---- the fragment popup ------------------------------------------------------------------------

GameObject* BuildUnlockReward(GameObject* canvas, UI_UnlockReward*& popup) {
    GameObject* panel = Layer(canvas, "UnlockReward", kBackdropShade);
    // Handed out through the reference as well, so Build can wire the callbacks while the return
    // value gives it the panel to identify.
    popup = panel->AddComponent<UI_UnlockReward>();
    popup->img_UnlockBG = panel->GetComponent<Image>();

    GameObject* card = Child(panel, "Card", {0, 0}, {860, 1240});
    Panel(card, Palette::Cream, 84);
    Ribbon(card, "Ribbon", "NEW FRAGMENT!", 560, Palette::Lilac, 68);
    GameObject* frame = Child(card, "Frame", {0, 150}, {560, 600});
    Panel(frame, Palette::Ink.WithAlpha(0.08f), 60, false);
    popup->img_Skin = Child(frame, "Skin", {0, 0}, {372, 372})->AddComponent<Image>();
    popup->img_Skin->preserveAspect = true;
    popup->img_Skin->shadowOffset = 16;

    // The cover hangs from the frame's top edge, so as it shrinks the picture shows from below.
    GameObject* cover = Child(frame, "Lock", {0, 300}, {560, 600});
    // The pivot is the cover's top middle, and y 300 is half the frame's 600, so both top edges
    // meet. If the height shrinks to 40%, the cover spans y 300 down to 60 and the lower 60% of
    // the frame is open.
    cover->transform.pivot = {0.5f, 1};
    popup->img_Lock = Panel(cover, Color::FromHex(0x4A3F6B).WithAlpha(0.94f), 60, false);

    Text* percent = Label(card, "Percent", "", {0, -260}, {600, 150}, 120, Palette::Gold);
    percent->outlineWidth = 8;
    percent->outlineColor = Palette::Ink;
    popup->txt_Percent = percent;

    Button* claim = ScreenKit::TextButton(card, "Claim", "CONTINUE", {0, -470}, {460, 140}, Palette::Mint);
    popup->btn_Claim = claim;
    // The label is looked up inside the finished button, since TextButton returns the button and
    // not its text.
    popup->txt_ClaimLabel = claim->gameObject()->GetComponentInChildren<Text>(true);
    popup->btn_Exit = ScreenKit::RoundButton(card, "Exit", {370, 560}, 110, Palette::Coral, Icons::Close());

    popup->fb_InitReward = PunchFeedback(panel, "fb_InitReward", &card->transform, 0.08f, 0.4f);
    popup->fb_EffectGlow = PunchFeedback(panel, "fb_EffectGlow", &frame->transform, 0.12f, 0.4f);
    ParticleSystem* sparkle = Confetti(card, "Sparkle", {0, 150}, 40);
    // The sparkle is a step of the same player, so one Play gives both the punch and the
    // particles.
    popup->fb_EffectGlow->AddStep<ParticlesStep>()->SetSystem(sparkle);
    popup->fb_CollectAllFragment = PunchFeedback(panel, "fb_CollectAllFragment", &popup->img_Skin->transform(), 0.3f, 0.6f);
    popup->fb_CollectAllFragment->AddStep<ParticlesStep>()->SetSystem(Confetti(card, "Confetti", {0, 300}, 90));
    panel->SetActive(false);
    return panel;
}

// ---- the mode-unlocked popup -------------------------------------------------------------------

GameObject* BuildUnlockMode(GameObject* canvas, UI_UnlockMode*& popup) {
    GameObject* panel = Layer(canvas, "UnlockMode", kBackdropShade);
    popup = panel->AddComponent<UI_UnlockMode>();
    popup->img_UnlockBG = panel->GetComponent<Image>();

    GameObject* card = Child(panel, "Card", {0, 0}, {860, 1120});
    Panel(card, Palette::Cream, 84);
    Ribbon(card, "Ribbon", "NEW MODE!", 500, Palette::Gold);
    popup->m_ModeBG = Child(card, "Mode", {0, 150}, {420, 420})->AddComponent<Image>();
    popup->m_ModeBG->preserveAspect = true;
    // A function and not a picture, because the mode is not known while the popup is built.
    popup->m_ModeSprite = Icons::ModeBadge;
    popup->m_ModeName = Label(card, "Name", "", {0, -150}, {800, 130}, 104, Palette::Ink, false);
    Label(card, "Hint", "is open now: try it from home!", {0, -245}, {800, 70}, 44, Palette::Lilac, false);
    popup->m_ButtonClose = ScreenKit::TextButton(card, "Close", "CONTINUE", {0, -420}, {460, 140}, Palette::Mint);

    // The picture fills in from the left, then bounces.
    auto* fill = panel->CreateChild("fb_Fill")->AddComponent<FeedbackPlayer>();
    auto* reveal = fill->AddStep<FloatPropertyStep>();
    Image* picture = popup->m_ModeBG;
    // The step reads and writes fillAmount through these two functions. They hold a plain pointer
    // to the picture, which lives under the same panel as the player.
    reveal->value = {[picture] { return picture->fillAmount; }, [picture](float v) { picture->fillAmount = v; }};
    reveal->SetOwner(picture->gameObject());
    reveal->from = 0;
    reveal->to = 1;
    reveal->duration = 0.8f;
    auto* bounce = fill->AddStep<ScalePunchStep>();
    bounce->SetTarget(&picture->transform());
    bounce->amount = {0.2f, 0.2f, 0.2f};
    bounce->duration = 0.4f;
    // Equal to the fill's duration, so the bounce starts as the picture becomes whole and the
    // sequence ends at 1.2 s.
    bounce->delay = 0.8f;
    popup->m_FillFeelback = fill;
    panel->SetActive(false);
    return panel;
}

}  // namespace

// The game manager and the in-game display must both exist, as they are used without a null check.
// The level controller is read from the game here, so one set later is not picked up. The result
// screen is built first because both popups take its background.
void Build(Scene& scene, GameManager* game, UI_Ingame* ui) {
    GameObject* canvas = scene.CreateObject("FlowCanvas");
    canvas->transform.isRect = true;
    canvas->transform.anchorMin = {0, 0};
    canvas->transform.anchorMax = {1, 1};
    canvas->transform.sizeDelta = {0, 0};

    ResultScreen result = BuildResult(canvas, ui);
    UI_UnlockReward* fragment = nullptr;
    GameObject* fragmentPanel = BuildUnlockReward(canvas, fragment);
    UI_UnlockMode* mode = nullptr;
    GameObject* modePanel = BuildUnlockMode(canvas, mode);
    fragment->img_GameBG = result.background;
    mode->img_GameBG = result.background;

    // Inside the game scene every one of these screens is a popup laid over the rest.
    Identify(result.panel, UIID::PlayResult);
    Identify(fragmentPanel, UIID::UnlockReward);
    Identify(modePanel, UIID::UnlockMode);
    // Looks the manager up at each call and does nothing without one, so no pointer to it is
    // stored.
    auto showUI = [](UIID id) {
        if (auto* screens = UIManager::Instance()) screens->ShowUI(id);
    };
    auto playSound = [](AUDIO_NAME cue) {
        if (auto* audio = AudioManager::Instance()) audio->Play(cue);
    };

    PlayResultManager* manager = result.manager;
    manager->m_Game = game;
    manager->m_ShowUI = showUI;
    // The result screen holds the fragment popup of its own scene: the screen manager outlives
    // the scene, and a pointer kept there would outlive the popup.
    manager->m_UnlockReward = fragment;
    fragment->m_Game = game;
    fragment->m_ShowUI = showUI;
    fragment->m_PlaySound = playSound;
    mode->m_ShowUI = showUI;
    mode->m_PlaySound = playSound;

    auto* flow = scene.CreateObject("GamePlayController")->AddComponent<GamePlayController>();
    flow->levelController = game->m_LevelController;
    flow->playResultManager = manager;
    flow->backgroundResult = result.background;
    flow->m_Game = game;
    if (game->m_LevelController) game->m_LevelController->m_ShowUI = showUI;
    // The outcome and the stars are stored before OnClick_EndGame, so whatever it starts finds
    // them set. The handler keeps plain pointers to flow and ui, so both must live as long as the
    // game can raise the event.
    game->evt_LevelEnded.Add([flow, ui](GameState outcome, int stars) {
        ui->m_EndState = outcome;
        flow->gameState = outcome;
        flow->totalStars = stars;
        flow->OnClick_EndGame();
    });
}

}  // namespace PlayFlowScreens
