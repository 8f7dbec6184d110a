/*
 * Assembles the playing scene in code: camera, backdrop, audio, pooled effects, the in-game
 * display, the board with its models and bubbles, and the game controller. Build settles the
 * order: the display is made first with no grid, the board takes the display's timer, and the grid
 * is then handed back to the display before the flow screens receive both display and controller.
 * A bubble's visible reactions are put together here too, as feedback players whose callbacks swap
 * one of four materials onto its renderer. Boards and levels come from data files found through
 * AssetPath, and one that yields no data is skipped. The home screen reuses BuildAudio and
 * BuildToyBoard.
 */
#include "scenes/GameScene.h"

#include <algorithm>
#include <filesystem>

#include "art/BoardArt.h"
#include "art/Icons.h"
#include "art/Palette.h"
#include "core/GlobalVariable.h"
#include "engine/RectLayout.h"
#include "engine/AppPaths.h"
#include "engine/AssetLookup.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/CircleCollider.h"
#include "engine/CountdownWidget.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/VisualEffect.h"
#include "engine/World.h"
#include "gameplay/AudioManager.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GameManager.h"
#include "gameplay/GridManager.h"
#include "gameplay/LevelMode.h"
#include "gameplay/MemoryMode.h"
#include "gameplay/PopModelManager.h"
#include "gameplay/TimeCountdown.h"
#include "gameplay/UI_Ingame.h"
#include "gameplay/UnlessChallengeMode.h"
#include "gameplay/WrongTouchMark.h"
#include "progression/LevelController.h"
#include "progression/LevelDesignData.h"
#include "scenes/PauseScreen.h"
#include "kit/PooledEffectStep.h"
#include "scenes/PlayFlowScreens.h"
#include "scenes/PooledEffects.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneSkins.h"
#include "scenes/ScreenKit.h"
#include "scenes/SharedDialogs.h"
#include "scenes/ThemeBackdrop.h"
#include "services/ZorvelSceneManager.h"
#include "ui/ButtonCustom.h"
#include "ui/UIIdentify.h"

namespace GameScene {

// The fallback path is not checked for a file, so a caller has to cope with a path that cannot be
// read.
std::string AssetPath(const std::string& relative) {
    return AssetLookup::Find(relative).value_or(AppPaths::Combine(AppPaths::InstallDataPath(), relative));
}

namespace {

// The dome, its collider and the wrong-touch mark share this radius, so the area that takes a
// touch matches what is drawn. The error disc is 1.08 times as large, about 0.497, and shows as a
// rim around the bubble.
constexpr float kBubbleRadius = 0.46f;

// ---- UI helpers -------------------------------------------------------------------------------

GameObject* Rect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
    return RectLayout::CreateChild(parent, name, pos, size, anchor);
}

// Takes no anchor, so pos is measured from the default one, {0.5, 0.5}; a label that has to hang
// from a corner needs a parent placed there.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size, float fontSize,
            Color color, bool shadow = true) {
    auto* t = Rect(parent, name, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->shadow = shadow;
    return t;
}

using ScreenKit::Panel;
using ScreenKit::PunchFeedback;

// ---- the board ---------------------------------------------------------------------------------

std::shared_ptr<Material> Look(const std::string& name, float power, float popped) {
    // Called anew for every look of every bubble, because the feedbacks later write a colour or a
    // power into the materials of one single bubble. A power of 1 is the lit look, and a popped
    // value of 1 marks the sunken one.
    auto m = Material::Create(name);
    m->SetColor("_Base_Color", Palette::Cream);
    m->SetFloat("_Power", power);
    m->SetFloat("_Popped", popped);
    return m;
}

// Builds one toy: a silhouette to draw and a list of anchor points for bubbles, but no bubbles.
// The data is copied into a shared constant object for the silhouette, so the caller's copy may go
// away afterwards.
GameObject* BuildModel(GameObject* parent, const BoardModelData& data) {
    GameObject* model = parent->CreateChild(data.name);
    auto shared = std::make_shared<const BoardModelData>(data);
    auto* silhouette = model->AddComponent<BoardSilhouette>();
    silhouette->model = shared;
    silhouette->sortingOrder = -10;
    // Centre the toy on the board, whatever its shape.
    float top = -1e9f, bottom = 1e9f;
    // Only the height is centred, from the highest and lowest outline point over all shapes: with
    // a top of 3 and a bottom of -1 the model moves to y = -1. With no shapes the two start values
    // cancel out and the offset is 0.
    for (const auto& s : data.shapes)
        for (auto p : BoardArt::Outline(s, 16)) top = std::max(top, p.y), bottom = std::min(bottom, p.y);
    model->transform.localPosition = {0, -(top + bottom) / 2, 0};

    auto* pop = model->AddComponent<PopModelManager>();
    pop->popPositionZ = data.popPositionZ;
    pop->popNormalColor = data.popNormalColor;
    pop->popActiveColor = data.popActiveColor;
    pop->effectColor = data.effectColor;
    pop->ringSize = data.ringSize;
    pop->effectSize = data.effectSize;
    // Anchors are stored in the order of the data, so entry i of bubbleTransform is bubble i of
    // the file. The list holds bare pointers into the child objects and is valid only as long as
    // those children live.
    for (size_t i = 0; i < data.bubbles.size(); ++i) {
        GameObject* p = model->CreateChild("P" + std::to_string(i));
        p->transform.localPosition = {data.bubbles[i].x, data.bubbles[i].y, 0};
        pop->bubbleTransform.push_back(&p->transform);
    }
    return model;
}

// Makes one bubble with its looks, overlays and four feedback players. The callbacks capture the
// bare bubble pointer, which works because the players that run them sit on children of the
// bubble's own object.
BubbleController* BuildBubble(GameObject* parent, int index) {
    GameObject* o = parent->CreateChild("Bubble" + std::to_string(index));
    auto* bubble = o->AddComponent<BubbleController>();
    bubble->normal = Look("Bubble Normal", 0, 0);
    bubble->full = Look("Bubble Full", 1, 0);
    bubble->transit = Look("Bubble Transit", 1, 0);
    bubble->popped = Look("Bubble Popped", 0, 1);

    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->shape = MeshShape::Dome;
    renderer->radius = kBubbleRadius;
    renderer->material = bubble->normal;
    bubble->meshRenderer = renderer;
    o->AddComponent<CircleCollider>()->radius = kBubbleRadius;

    // The three overlays start hidden and have rising sorting orders: border 1, error disc 2,
    // wrong-touch mark 3. A new overlay needs its own place in that sequence.
    GameObject* border = o->CreateChild("Border");
    border->AddComponent<VisualEffect>()->sortingOrder = 1;
    border->SetActive(false);
    bubble->border = border;

    GameObject* error = o->CreateChild("Error");
    auto* mark = error->AddComponent<MeshRenderer>();
    mark->shape = MeshShape::Circle;
    mark->radius = kBubbleRadius * 1.08f;
    mark->color = Palette::Coral.WithAlpha(0.55f);
    mark->sortingOrder = 2;
    error->SetActive(false);
    bubble->error = error;

    GameObject* wrong = o->CreateChild("WrongTouch");
    auto* wrongMark = wrong->AddComponent<WrongTouchMark>();
    wrongMark->radius = kBubbleRadius;
    wrongMark->tint = Palette::Coral;
    wrongMark->sortingOrder = 3;
    wrong->SetActive(false);
    bubble->wrongTouch = wrongMark;

    GameObject* idle = o->CreateChild("IdleParticle");
    idle->AddComponent<ParticleSystem>()->count = 0;
    bubble->m_IdleParticle = idle;

    // Light-up: the lit look, with a happy bounce.
    auto* fill = o->CreateChild("fb_Fill")->AddComponent<FeedbackPlayer>();
    // The material is looked up when the step runs, not when it is built, so a lit look assigned
    // later is still the one that gets shown.
    fill->AddStep<CallbackStep>()->action = [bubble] { bubble->meshRenderer->material = bubble->full; };
    auto* fillPunch = fill->AddStep<ScalePunchStep>();
    fillPunch->SetTarget(&o->transform);
    fillPunch->amount = {0.2f, 0.2f, 0.2f};
    fillPunch->duration = 0.3f;
    bubble->fb_Fill = fill;

    // Pop: the bubble sinks in with a squash and a puff of sparkles.
    auto* touch = o->CreateChild("fb_Touch")->AddComponent<FeedbackPlayer>();
    touch->AddStep<CallbackStep>()->action = [bubble] {
        // The popped look is created cream, so it takes over the lit look's colour at the moment
        // of the pop; without this the sunken bubble would not follow a colour set on the lit look
        // alone.
        bubble->popped->SetColor("_Base_Color", bubble->full->GetColor("_Base_Color"));
        bubble->meshRenderer->material = bubble->popped;
    };
    auto* squash = touch->AddStep<ScalePunchStep>();
    squash->SetTarget(&o->transform);
    squash->amount = {-0.16f, -0.16f, -0.16f};
    squash->duration = 0.22f;
    auto* sparkle = touch->AddStep<Core::PooledEffectStep>();  // its own copy each pop
    sparkle->poolId = PooledEffects::PoolId(PooledEffects::BUBBLE_POP);
    sparkle->SetTarget(&o->transform);
    bubble->fb_Touch = touch;

    // Wrong touch: a red blush and a shudder.
    auto* err = o->CreateChild("fb_Error")->AddComponent<FeedbackPlayer>();
    // This only brings the error disc up; the reset feedback below is what takes it down again.
    auto* show = err->AddStep<SetActiveStep>();
    show->SetObject(error);
    auto* shudder = err->AddStep<ScalePunchStep>();
    shudder->SetTarget(&o->transform);
    // Opposite signs on x and y make the bubble widen while it flattens, so it wobbles instead of
    // growing like the light-up punch.
    shudder->amount = {0.12f, -0.08f, 0};
    shudder->swings = 5;
    shudder->duration = 0.4f;
    bubble->fb_Error = err;

    // Error reset: the glow drains away and the bubble is plain again.
    auto* reset = o->CreateChild("fb_Error_Transit")->AddComponent<FeedbackPlayer>();
    // The bubble moves to the transit look first, because the drain step below changes that
    // material and would not be seen on any other.
    reset->AddStep<CallbackStep>()->action = [bubble] {
        bubble->transit->SetFloat("_Power", bubble->startAlpha);
        bubble->meshRenderer->material = bubble->transit;
    };
    auto* drain = reset->AddStep<FloatPropertyStep>();
    // The binding is made from the transit material that exists now, while the callback above
    // reads bubble->transit on each run. Giving the bubble another transit material later would
    // leave this step draining the old one.
    drain->value = step_binding::MaterialFloat(bubble->transit, "_Power");
    drain->from = 1;
    drain->to = 0;
    drain->duration = 0.3f;
    auto* hide = reset->AddStep<SetActiveStep>();
    hide->SetObject(error);
    hide->activate = false;
    hide->delay = 0.3f;
    // The plain look comes at 0.32 s, just after the 0.3 s drain has ended; an earlier swap would
    // cut the fade short.
    auto* plain = reset->AddStep<CallbackStep>();
    plain->delay = 0.32f;
    plain->action = [bubble] { bubble->meshRenderer->material = bubble->normal; };
    bubble->fb_Error_Transit = reset;
    return bubble;
}

// Builds the grid, a model for each skin whose board file loads, and one set of bubbles. The timer
// may be null, as it is for the home screen's toy.
GridManager* BuildBoard(Scene& scene, TimeCountdown* timer) {
    GameObject* board = scene.CreateObject("Board");
    auto* grid = board->AddComponent<GridManager>();
    grid->timeCountdown = timer;

    GameObject* models = board->CreateChild("Models");
    std::map<SkinName, GameObject*> byName;
    for (SkinName skin : BoardArt::ModelOrder()) {
        auto data = BoardArt::LoadKeepingLastGood(AssetPath("boards/" + std::string(ToString(skin)) + ".json"));
        if (data) byName[skin] = BuildModel(models, *data);
    }
    // The board shows one toy at a time (the grid picks it); none is painted before that.
    for (auto& [skin, model] : byName) model->SetActive(false);
    // One entry goes in for each row, even when its board did not load, so positions in
    // m_ListModel stay in step with SceneSkins::ModelRows. Code that reads the list has to expect
    // null entries.
    for (SkinName row : SceneSkins::ModelRows()) grid->m_ListModel.push_back(byName.count(row) ? byName[row] : nullptr);

    GameObject* bubbles = board->CreateChild("Bubbles");
    // The bubbles hang under their own parent and are made once, not once per toy; a model
    // supplies only the anchor points.
    for (int i = 0; i < kBubbleCount; ++i) grid->bubbleCollection.push_back(BuildBubble(bubbles, i));

    // A wrong touch shakes the whole toy; a cleared stage throws confetti over it.
    grid->fb_Error = PunchFeedback(board, "fb_Error", &board->transform, -0.035f, 0.35f);
    GameObject* confetti = board->CreateChild("Confetti");
    confetti->transform.localPosition = {0, 1.0f, 0};
    // PunchFeedback returns the player, so the confetti becomes a second step of it and a single
    // feedback gives both the swell and the throw.
    auto* finish = PunchFeedback(board, "fb_Finish", &board->transform, 0.05f, 0.35f);
    auto* throwConfetti = finish->AddStep<Core::PooledEffectStep>();
    throwConfetti->poolId = PooledEffects::PoolId(PooledEffects::STAGE_CONFETTI);
    throwConfetti->SetTarget(&confetti->transform);
    grid->fb_Finish = finish;
    return grid;
}

// ---- the display --------------------------------------------------------------------------------

struct Hud {
    UI_Ingame* ui = nullptr;
    TimeCountdown* timer = nullptr;
};

// The panel hangs from the top centre of the canvas. Score and best are siblings under one parent,
// so the display can hide either or both. The best strip sits at -168 with half a height of 35, so
// its top is at -133, 8 below the score panel's lower edge at -125.
void BuildScorePanel(GameObject* canvas, UI_Ingame* ui) {
    GameObject* parent = Rect(canvas, "ScorePanel", {0, -190}, {400, 250}, {0.5f, 1});
    ui->obj_ScoreParent = parent;
    GameObject* score = Rect(parent, "Score", {0, 0}, {400, 250});
    Panel(score, Palette::Cream.WithAlpha(0.94f), 70);
    ui->obj_Score = score;
    ui->lb_Score = Label(score, "Label", "COMBO", {0, 72}, {380, 60}, 46, Palette::Lilac, false);
    ui->m_Score = Label(score, "Value", "0", {0, -22}, {380, 150}, 130, Palette::Ink, false);
    // A rising combo punches only the number, while a dropped one squeezes the whole score panel.
    ui->fb_ComboIncrease = PunchFeedback(score, "fb_ComboIncrease", &ui->m_Score->transform(), 0.35f, 0.3f);
    ui->fb_ComboDrop = PunchFeedback(score, "fb_ComboDrop", &score->transform, -0.12f, 0.35f);

    GameObject* best = Rect(parent, "HighScore", {0, -168}, {360, 70});
    Panel(best, Palette::Ink.WithAlpha(0.55f), 35, false);
    ui->obj_HighScore = best;
    ui->m_HighScore = Label(best, "Text", "Best: 0", {0, 0}, {360, 70}, 42, Palette::Gold, false);
}

// Hangs the timer from the top right corner, so negative offsets lead into the screen. The
// countdown widget and the TimeCountdown share one text, and the pill stays hidden until a user of
// the timer activates it.
TimeCountdown* BuildTimer(GameObject* canvas, UI_Ingame* ui) {
    GameObject* pill = Rect(canvas, "Timer", {-150, -130}, {230, 110}, {1, 1});
    Panel(pill, Palette::Ink.WithAlpha(0.8f), 55);
    auto* clock = Rect(pill, "Clock", {-82, 0}, {44, 44});
    Panel(clock, Palette::Mint, 22, false);
    Text* text = Label(pill, "Text", "00", {24, 0}, {170, 100}, 58, Palette::White);
    auto* widget = pill->AddComponent<CountdownWidget>();
    widget->text = text;
    auto* timer = pill->AddComponent<TimeCountdown>();
    timer->countdownText = text;
    timer->m_Countdown = widget;
    timer->fb_TimeCounter = PunchFeedback(pill, "fb_TimeCounter", &pill->transform, 0.12f, 0.25f);
    timer->m_UIIngame = ui;
    pill->SetActive(false);
    return timer;
}

void BuildLevelPanel(GameObject* canvas, UI_Ingame* ui) {
    GameObject* panel = Rect(canvas, "LevelPanel", {0, -500}, {940, 150}, {0.5f, 1});
    Panel(panel, Palette::Ink.WithAlpha(0.6f), 75, false);
    ui->obj_LevelUI = panel;
    // Returns the number's label rather than the badge object, since the display has to rewrite
    // only the number.
    auto badge = [&](const char* name, float x, Color color) {
        GameObject* b = Rect(panel, name, {x, 0}, {120, 120});
        Panel(b, color, 60);
        return Label(b, "Number", "1", {0, 4}, {120, 120}, 64, Palette::White);
    };
    ui->m_CurrentLevel = badge("CurrentLevel", -395, Palette::Mint);
    ui->m_TargetLevel = badge("TargetLevel", 395, Palette::StarEmpty);

    const float width = 560;
    GameObject* track = Rect(panel, "Slider", {0, -6}, {width, 44});
    Panel(track, Color::FromHex(0x2A2147), 22, false);
    auto* slider = track->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->interactable = false;  // progress, not a control
    GameObject* fill = Rect(track, "Fill", {0, 0}, {0, 0});  // the slider stretches it to the value
    // Both anchors lie on the track's left edge and span its full height, and the pivot is on the
    // left too, so a growing width extends the bar to the right only.
    fill->transform.anchorMin = {0, 0};
    fill->transform.anchorMax = {0, 1};
    fill->transform.pivot = {0, 0.5f};
    Panel(fill, Palette::Gold, 22, false);
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0);
    ui->m_LevelSlider = slider;
    // Children of the track measure x from its centre, so the bar runs from -280 to 280. The
    // display gets the same width that sized the track, and the two have to change together.
    ui->p_SliderWidth = width;

    // Markers 0 and 1 wait at the bar's start until the level places them; marker 2 marks its end.
    for (int i = 0; i < 3; ++i) {
        float x = i < 2 ? -width / 2 : width / 2;
        GameObject* star = Rect(track, "Star" + std::to_string(i + 1), {x, 8}, {92, 92});
        star->AddComponent<Image>()->sprite = Icons::Star(true);
        // The player is not kept in a field; it stays reachable as the star's child named fb_Gain,
        // so the name matters.
        PunchFeedback(star, "fb_Gain", &star->transform, 0.6f, 0.5f);
        star->SetActive(false);
        ui->lst_Stars.push_back(star);
    }
    panel->SetActive(false);
}

void BuildCountdown(GameObject* canvas, UI_Ingame* ui) {
    Text* t = Label(canvas, "Countdown", "", {0, 120}, {1000, 340}, 260, Palette::Gold);
    t->outlineWidth = 12;
    t->outlineColor = Palette::Ink;
    t->shadowOffset = {0, 14};
    ui->countdownText = t;
    ui->fb_Countdown = PunchFeedback(t->gameObject(), "fb_Countdown", &t->transform(), 0.45f, 0.45f);
    // Only the text component is switched off. The object stays active, unlike the hidden panels,
    // and so does the fb_Countdown child under it.
    t->SetEnabled(false);
}

// The playing screen's own panel: showing it (Continue does) makes the board playable again.
void BuildPlayScreen(GameObject* canvas) {
    // Draws nothing: the rect has no size and no image, and serves only as the panel that
    // UIIdentify refers to.
    GameObject* play = Rect(canvas, "PlayScreen", {0, 0}, {0, 0});
    auto* identify = play->AddComponent<UIIdentify>();
    identify->id = UIID::GamePlay;
    identify->panel = play;
    identify->isPopup = true;
}

// Accepts a null grid, because the timer made here is needed to build the board; Build fills in
// m_GridManager afterwards.
Hud BuildHud(Scene& scene, GridManager* grid) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->transform.isRect = true;
    // Anchors at opposite corners with no extra size make the canvas fill its whole area, which
    // the corner and top anchors of its children rely on.
    canvas->transform.anchorMin = {0, 0};
    canvas->transform.anchorMax = {1, 1};
    canvas->transform.sizeDelta = {0, 0};
    auto* ui = canvas->AddComponent<UI_Ingame>();
    ui->m_GridManager = grid;
    BuildScorePanel(canvas, ui);
    BuildLevelPanel(canvas, ui);
    TimeCountdown* timer = BuildTimer(canvas, ui);
    BuildCountdown(canvas, ui);
    ScreenKit::RoundButton(canvas, "PauseButton", {110, -130}, 130, Palette::Coral, Icons::Pause(), UIID::Pause, {0, 1});
    BuildPlayScreen(canvas);
    PauseScreen::Build(canvas);
    return {ui, timer};
}

// ---- the game controller -----------------------------------------------------------------------

GameManager* BuildGameController(Scene& scene, GridManager* grid) {
    // The three mode rules, the level catalogue and the manager are components of one object,
    // joined by the pointers set below. The grid must exist already.
    GameObject* o = scene.CreateObject("GameManager");
    auto* memory = o->AddComponent<MemoryMode>();
    auto* challenge = o->AddComponent<UnlessChallengeMode>();
    auto* level = o->AddComponent<LevelMode>();
    // One curve file serves both the memory and the challenge rules; LevelMode loads none here.
    std::string curves = AssetPath("curves.json");
    memory->LoadCurve(curves);
    challenge->LoadCurve(curves);

    auto* catalogue = o->AddComponent<LevelController>();
    // When the file yields no levels, initLevels is left as the component created it.
    if (auto levels = LevelDesignData::LoadKeepingLastGood(AssetPath("levels.json"))) catalogue->initLevels = *levels;

    auto* game = o->AddComponent<GameManager>();
    game->m_GridManager = grid;
    game->m_MemoryMode = memory;
    game->m_UnlessChallengeMode = challenge;
    game->m_LevelMode = level;
    game->m_LevelController = catalogue;
    game->countdownStartGameTime = 3;
    game->lst_Reward = {SkinName::Frog, SkinName::Crab, SkinName::Astronaut, SkinName::Dino, SkinName::Duck};
    return game;
}

}  // namespace

// Sets up two separate sources, one for the timer, so its sound need not share a source with the
// other cues.
void BuildAudio(Scene& scene, bool waitForCues) {
    GameObject* o = scene.CreateObject("AudioManager");
    auto* audio = o->AddComponent<AudioManager>();
    audio->Source = o->CreateChild("Source")->AddComponent<AudioSource>();
    audio->TimerSource = o->CreateChild("TimerSource")->AddComponent<AudioSource>();
    // On this early return neither audioData nor defaultClip has been filled, so code running
    // right after it cannot count on either.
    if (!waitForCues) {
        audio->synthesisedOnFirstUse = true;
        return;
    }
    audio->audioData = AudioData::Synthesised();
    audio->defaultClip = audio->audioData.GetDataByName(AUDIO_NAME::POP);
}

// The null timer leaves grid->timeCountdown empty, so grid code that can run on the home screen
// has to allow for that.
GridManager* BuildToyBoard(Scene& scene) { return BuildBoard(scene, nullptr); }

void Build(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    // Raising the camera lowers the board in the view: with a half height of 9.6 around 1.8, the
    // visible range runs from y = -7.8 to 11.4, and the board's origin lies 1.8 below the middle.
    cameraObject->transform.localPosition = {0, kCameraY, -10};
    auto theme = Palette::BackdropFor(SceneSkins::EquippedTheme());
    camera->backgroundColor = theme.bottom;
    // The theme picture comes from the transition manager when the scene starts; the gradient of
    // the same theme stands in without one.
    scene.CreateObject("Backdrop")->AddComponent<ThemeBackdrop>()->colors = theme;

    BuildAudio(scene);
    // The pop and confetti steps of the board hold only pool ids; this puts the effects behind
    // those ids into the scene.
    PooledEffects::Install(scene);
    // The display comes before the board so its singleton is there when the board starts.
    Hud hud = BuildHud(scene, nullptr);
    GridManager* grid = BuildBoard(scene, hud.timer);
    // Closes the loop left open by the null grid above. It has to happen before anything uses the
    // display to reach the board.
    hud.ui->m_GridManager = grid;
    PlayFlowScreens::Build(scene, BuildGameController(scene, grid), hud.ui);
    SharedDialogs::Build(scene);
}

void Register(World& world) { world.RegisterScene(GlobalVariable::g_Game_Scene, Build); }

}  // namespace GameScene
