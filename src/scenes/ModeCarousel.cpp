/*
 * Assembles the carousel from plain objects and hands its parts to one UI_Scroller. The four faces
 * lie stacked on one card with the first one active, and a flip mirrors the card's width. The
 * scroller's list pairs each face with its page marker, so Build has to create the faces before
 * the markers, which are written into the entries the faces made. Flip, markers and warning each
 * get a FeedbackPlayer whose steps are set up once here.
 */
#include "scenes/ModeCarousel.h"

#include <array>

#include "art/Icons.h"
#include "art/MenuIcons.h"
#include "art/ModeCardArt.h"
#include "art/Palette.h"
#include "engine/CanvasGroup.h"
#include "engine/Card.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/SwipeDetector.h"
#include "engine/Text.h"
#include "gameplay/AudioManager.h"
#include "progression/CarouselKeys.h"
#include "progression/UI_Scroller.h"
#include "progression/UI_ScrollerItem.h"
#include "scenes/ModePicture.h"
#include "ui/ButtonCustom.h"
#include "ui/UIManager.h"

namespace ModeCarousel {
namespace {

constexpr Vector2 kMarkerSmall{26, 26};
constexpr Vector2 kMarkerWide{72, 26};

struct ModeFace {
    GameMode mode;
    const char* name;
    const char* caption;
};
// In the order of the GameModes rows: Freeplay, Level, Challenge, Memory.
const std::array<ModeFace, 4> kFaces{{{GameMode::Freeplay, "FREEPLAY", "Pop at your own pace"},
                                      {GameMode::Level, "LEVEL", "Win stars, level by level"},
                                      {GameMode::Challenge, "CHALLENGE", "Beat the clock"},
                                      {GameMode::Memory, "MEMORY", "Pop them back in order"}}};

GameObject* Rect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    return RectLayout::CreateChild(parent, name, pos, size);
}

Image* Panel(GameObject* o, Color color, float radius) {
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size, float fontSize,
            Color color) {
    auto* t = Rect(parent, name, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Color Darker(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Builds one face at the card's centre, so the faces cover each other and which one is seen
// depends on which is active. The lock is made for every face but starts hidden, and goes to the
// scroller item together with the mode.
UI_ScrollerItem* BuildFace(GameObject* card, const ModeFace& face) {
    GameObject* o = Rect(card, std::string("Face_") + face.name, {0, 0}, {kCardWidth, kCardHeight});
    Color color = ModeCardArt::CardColor(face.mode);
    auto* body = Panel(o, color, 64);
    body->shadow = true;
    body->outlineWidth = 8;
    body->outlineColor = Palette::Cream;

    GameObject* window = Rect(o, "Window", {0, 70}, {kCardWidth - 70, 320});
    Panel(window, Darker(color, 0.86f), 44);
    // Sized to the picture's own shape, so it needs no fitting and turns with the card.
    float height = 308;
    // Height 308 leaves 6 units above and below inside the 320 window; the width follows from the
    // picture's own ratio.
    float width = height * ModeCardArt::WIDTH / ModeCardArt::HEIGHT;
    Rect(window, "Picture", {0, 0}, {width, height})->AddComponent<ModePicture>()->mode = face.mode;

    Text* name = Label(o, "Name", face.name, {0, -142}, {kCardWidth - 60, 100}, 84, Palette::White);
    name->shadow = true;
    name->outlineWidth = 4;
    name->outlineColor = Darker(color, 0.6f);
    Label(o, "Caption", face.caption, {0, -212}, {kCardWidth - 60, 60}, 40, Palette::Cream.WithAlpha(0.92f));

    // The lock covers the picture only, so the name of what is locked still reads.
    GameObject* lock = Rect(o, "Lock", {0, 70}, {kCardWidth - 70, 320});
    Panel(lock, Palette::Ink.WithAlpha(0.72f), 44);
    GameObject* badge = Rect(lock, "Badge", {0, 14}, {170, 170});
    auto* disc = Panel(badge, Palette::Gold, 85);
    disc->outlineWidth = 8;
    disc->outlineColor = Palette::Cream;
    Rect(badge, "Glyph", {0, 4}, {104, 104})->AddComponent<Image>()->sprite = Icons::Lock();
    Label(lock, "Locked", "LOCKED", {0, -118}, {400, 60}, 44, Palette::Cream);
    lock->SetActive(false);

    auto* item = o->AddComponent<UI_ScrollerItem>();
    item->Id = face.mode;
    item->m_Lock = lock;
    return item;
}

// The flip: the card's width runs through zero to the mirrored side and the card lifts a little.
FeedbackPlayer* BuildFlip(GameObject* holder, GameObject* card) {
    // The steps overlap: turn and lift last the whole 0.36 s, while the dimming and the
    // brightening take 0.18 s each, one after the other.
    auto* player = holder->CreateChild("fb_Flip")->AddComponent<FeedbackPlayer>();
    auto* aim = player->AddStep<CallbackStep>();
    auto* turn = player->AddStep<ScaleToStep>();
    turn->SetTarget(&card->transform);
    turn->duration = kFlipSeconds;
    turn->ease = EaseType::InOutSine;
    Transform* cardTransform = &card->transform;
    // The target is worked out at each play from the side the card is on: at scale 1 it becomes
    // -1, at -1 it becomes 1. A fixed target would turn the card once and then leave it where it
    // is. The aim step is added before the turn so that the new target is in place when the turn
    // starts.
    aim->action = [turn, cardTransform] { turn->to = {-cardTransform->localScale.x, 1, 1}; };
    // The faces dim as they turn edge-on.
    auto* group = card->AddComponent<CanvasGroup>();
    auto* dim = player->AddStep<FadeStep>();
    dim->BindAlpha(group);
    dim->useFrom = true;
    dim->from = 1;
    dim->to = 0.25f;
    dim->duration = kFlipSeconds / 2;
    dim->ease = EaseType::InQuad;
    auto* brighten = player->AddStep<FadeStep>();
    brighten->BindAlpha(group);
    brighten->useFrom = true;
    brighten->from = 0.25f;
    brighten->to = 1;
    // Waits out the dimming, so the alpha is lowest at 0.18 s, the midpoint of the symmetric
    // InOutSine turn, where the width passes zero.
    brighten->delay = kFlipSeconds / 2;
    brighten->duration = kFlipSeconds / 2;
    brighten->ease = EaseType::OutQuad;
    auto* lift = player->AddStep<ScalePunchStep>();
    // The punch goes to the holder because the turn already drives the card's own scale; two steps
    // on one scale would fight.
    lift->SetTarget(&holder->transform);
    lift->amount = {0.06f, 0.06f, 0};
    lift->swings = 1;
    lift->duration = kFlipSeconds;
    return player;
}

// Lays out one marker per face and fills in the Node each list entry was left without. The player
// gets one step to shrink a marker and one to widen it, with no target set here, since the pair of
// markers differs from swipe to swipe.
FeedbackPlayer* BuildMarkers(GameObject* parent, Vector2 center, std::vector<SwipeItem>& items) {
    GameObject* row = Rect(parent, "Pages", center, {400, 40});
    for (size_t i = 0; i < items.size(); ++i) {
        // The -1.5 centres four markers: they stand at -93, -31, 31 and 93. Another number of
        // faces needs another offset, half of the count less one.
        GameObject* marker = Rect(row, "Page" + std::to_string(i + 1), {(static_cast<float>(i) - 1.5f) * 62, 0},
                                  i == 0 ? kMarkerWide : kMarkerSmall);
        Panel(marker, Palette::Cream, 13)->shadow = true;
        items[i].Node = &marker->transform;
    }
    auto* player = row->CreateChild("fb_Pages")->AddComponent<FeedbackPlayer>();
    auto* down = player->AddStep<SizeChangeStep>();
    down->to = kMarkerSmall;
    down->duration = 0.25f;
    auto* up = player->AddStep<SizeChangeStep>();
    up->to = kMarkerWide;
    up->duration = 0.25f;
    up->ease = EaseType::OutBack;
    return player;
}

void BuildWarning(GameObject* parent, Vector2 center, UI_Scroller* scroller) {
    GameObject* warning = Rect(parent, "Warning", center, {960, 112});
    auto* pill = Panel(warning, Palette::Ink.WithAlpha(0.94f), 56);
    pill->outlineWidth = 6;
    pill->outlineColor = Palette::Coral;
    pill->shadow = true;
    Rect(warning, "Lock", {-412, 4}, {60, 60})->AddComponent<Image>()->sprite = Icons::Lock();
    Text* text = Label(warning, "Text", "", {36, 2}, {830, 100}, 42, Palette::White);
    auto* group = warning->AddComponent<CanvasGroup>();

    // Hangs from the parent rather than from the warning, which is switched off at the end of this
    // method, so the player's own object stays active.
    auto* player = parent->CreateChild("fb_Warning")->AddComponent<FeedbackPlayer>();
    auto* appear = player->AddStep<FadeStep>();
    appear->BindAlpha(group);
    appear->useFrom = true;
    appear->from = 0;
    appear->to = 1;
    appear->duration = 0.12f;
    auto* shake = player->AddStep<ScalePunchStep>();
    shake->SetTarget(&warning->transform);
    shake->amount = {0.12f, 0.12f, 0};
    shake->duration = 0.4f;
    auto* leave = player->AddStep<FadeStep>();
    leave->BindAlpha(group);
    leave->useFrom = true;
    leave->from = 1;
    leave->to = 0;
    // Starts at 1.85 s, so the fade ends exactly at kWarningSeconds, 2.2 s.
    leave->delay = kWarningSeconds - 0.35f;
    leave->duration = 0.35f;
    warning->SetActive(false);

    scroller->m_Warning = warning;
    scroller->m_WarningText = text;
    scroller->m_WarningFeelback = player;
}

ButtonCustom* BuildArrow(GameObject* parent, const std::string& name, Vector2 center, bool right) {
    GameObject* o = Rect(parent, name, center, {124, 124});
    auto* button = o->AddComponent<ButtonCustom>();
    button->color = Palette::Cream;
    button->cornerRadius = 62;
    button->lipHeight = 8;
    Rect(o, "Glyph", {right ? 4.0f : -4.0f, 4}, {72, 72})->AddComponent<Image>()->sprite = MenuIcons::Arrow(right);
    return button;
}

ButtonCustom* BuildPlay(GameObject* parent, Vector2 center) {
    GameObject* o = Rect(parent, "Play", center, {540, 176});
    auto* button = o->AddComponent<ButtonCustom>();
    button->color = Palette::Mint;
    button->cornerRadius = 88;
    button->lipHeight = 14;
    Rect(o, "Glyph", {-140, 6}, {130, 130})->AddComponent<Image>()->sprite = Icons::Play();
    Text* caption = Label(o, "Caption", "PLAY", {36, 6}, {300, 150}, 96, Palette::White);
    caption->shadow = true;
    caption->shadowColor = Darker(Palette::Mint, 0.55f);
    caption->shadowOffset = {0, 6};
    return button;
}

}  // namespace

UI_Scroller* Build(GameObject* parent, Vector2 cardCenter, Vector2 playCenter) {
    GameObject* root = Rect(parent, "ModeCarousel", {0, 0}, {1080, 1920});
    // The holder catches swipes over the card and a little around it.
    GameObject* holder = Rect(root, "CardHolder", cardCenter, {kCardWidth + 60, kCardHeight + 60});
    GameObject* card = Rect(holder, "Card", {0, 0}, {kCardWidth, kCardHeight});
    auto* twoSided = card->AddComponent<Card>();
    twoSided->threshold = 0;

    auto* scroller = root->AddComponent<UI_Scroller>();
    // The audio manager is looked up at each cue, so the carousel works without one and keeps no
    // pointer to it.
    scroller->evt_PlayCue.Add([](AUDIO_NAME cue) {
        if (auto* audio = AudioManager::Instance()) audio->Play(cue);
    });
    for (const ModeFace& face : kFaces) {
        UI_ScrollerItem* item = BuildFace(card, face);
        // Tested before the push, so the list is empty only for the first face, and that one stays
        // active.
        if (!scroller->lst_Items.empty()) item->gameObject()->SetActive(false);
        // The marker is not built yet; BuildMarkers fills this null in.
        scroller->lst_Items.push_back({item, nullptr});
    }
    auto* swipe = root->AddComponent<SwipeDetector>();
    swipe->area = holder;
    scroller->m_SwipeListener = swipe;
    scroller->m_TwoSidedUI = twoSided;
    scroller->m_SwipeFeelback = BuildFlip(holder, card);
    // Works on the list itself, so it must come after the loop. With a card centre of y -190 the
    // row lands at -190 - 260 - 62 = -512.
    scroller->m_NodeFeelback =
        BuildMarkers(root, {cardCenter.x, cardCenter.y - kCardHeight / 2 - 62}, scroller->lst_Items);
    // 346 units, half the card plus 16, so an arrow's centre lies just outside the card's edge and
    // the 124 wide button overlaps it.
    float side = kCardWidth / 2 + 16;
    scroller->btn_Left = BuildArrow(root, "Left", {cardCenter.x - side, cardCenter.y + 40}, false);
    scroller->btn_Right = BuildArrow(root, "Right", {cardCenter.x + side, cardCenter.y + 40}, true);
    scroller->btn_Play = BuildPlay(root, playCenter);
    BuildWarning(root, {cardCenter.x, cardCenter.y + kCardHeight / 2 + 10}, scroller);
    auto* keys = root->AddComponent<CarouselKeys>();
    keys->m_Scroller = scroller;
    // A popup over the home screen (the level grid, a dialog) keeps the keys to itself.
    keys->m_IsInFront = [] {
        UIManager* screens = UIManager::Instance();
        // With no screen manager the keys are taken as in front; otherwise any top popup silences
        // them.
        return !screens || !screens->TopPopup();
    };
    return scroller;
}

}  // namespace ModeCarousel
