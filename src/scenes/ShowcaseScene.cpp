/*
 * Builds a playable toy board and runs its rounds. BuildShowcaseScene creates the camera, the
 * shapes, a four by four grid of bubbles and the text, and hands the bubbles and two shared
 * materials to a ShowcaseBoard. From then on Start lights the first round, Update turns touches
 * into PopAt calls, and the last pop starts a routine that calls LightStage again after a delay. A
 * bubble's look follows from which material it holds: the shared idle one, the shared lit one, or
 * a private copy once popped.
 */
#include "scenes/ShowcaseScene.h"

#include <cmath>

#include "art/Palette.h"
#include "art/SoundSynth.h"
#include "scenes/SharedDialogs.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CircleCollider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Vibration.h"
#include "engine/VisualEffect.h"
#include "scenes/SceneArt.h"

namespace {
constexpr int COLUMNS = 4;
constexpr int ROWS = 4;
constexpr float SPACING = 1.12f;
constexpr float BUBBLE_RADIUS = 0.47f;
const Vector3 BOARD_CENTER{0, -0.35f, 0};
const Color IDLE_COLOR = Color::FromHex(0xB7A6F0);
const Color LIT_COLOR = Color::FromHex(0xFF7FA8);
const Color BOARD_COLOR = Color::FromHex(0xFFF1F6);

// A squircle: the soft rounded square of a silicone pop toy.
std::vector<Vector2> Squircle(float halfWidth, float halfHeight, int segments = 72) {
    std::vector<Vector2> points;
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * i / segments;
        float c = std::cos(a), s = std::sin(a);
        // The square root pushes points out towards the corners: at 45 degrees a circle would
        // reach 0.707 of each half size, this reaches 0.841. The root is taken of the absolute
        // value and the sign put back afterwards, since a negative base would give NaN.
        points.push_back({halfWidth * std::copysign(std::pow(std::fabs(c), 0.5f), c),
                          halfHeight * std::copysign(std::pow(std::fabs(s), 0.5f), s)});
    }
    return points;
}

std::vector<Vector2> Star(float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // The ten points are 36 degrees apart, starting straight up, and alternate between the
        // outer and inner radius, which gives five tips with the first on top.
        float a = 1.5707963f + 3.14159265f * i / 5;
        float r = (i % 2 == 0) ? outer : inner;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// The renderer is returned so that the caller can add what its shape still lacks: points for a
// polygon, a radius for a circle.
MeshRenderer* AddShape(Scene& scene, const std::string& name, Vector3 at, MeshShape shape, Color color, int order) {
    GameObject* o = scene.CreateObject(name);
    o->transform.localPosition = at;
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

GameObject* AddRect(Scene& scene, GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* o = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    o->transform.isRect = true;
    o->transform.anchoredPosition = at;
    o->transform.sizeDelta = size;
    return o;
}

Text* AddText(GameObject* o, const std::string& text, float size, Color color) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}
}  // namespace

void BuildShowcaseScene(Scene& scene) {
    SharedDialogs::Build(scene);  // the back key (Esc) quits
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Palette::BackdropFor(SkinName::None).top;
    scene.CreateObject("Backdrop")->AddComponent<Backdrop>();

    // The toy: a drop shadow, the silicone body and a lighter face.
    float half = SPACING * COLUMNS / 2 + 0.25f;
    AddShape(scene, "Board Shadow", BOARD_CENTER + Vector3{0.06f, -0.16f, 0}, MeshShape::Polygon,
             Color(0.12f, 0.05f, 0.2f, 0.28f), -10)->points = Squircle(half + 0.05f, half + 0.05f);
    AddShape(scene, "Board", BOARD_CENTER, MeshShape::Polygon, Color::FromHex(0xF6D6E6), -9)->points = Squircle(half, half);
    AddShape(scene, "Board Face", BOARD_CENTER + Vector3{-0.03f, 0.04f, 0}, MeshShape::Polygon, BOARD_COLOR, -8)->points =
        Squircle(half - 0.14f, half - 0.14f);

    // Confetti: stars and dots around the board.
    AddShape(scene, "Star Left", {-2.1f, 3.05f, 0}, MeshShape::Polygon, Palette::Gold, -5)->points = Star(0.32f, 0.14f);
    AddShape(scene, "Star Right", {2.2f, -3.55f, 0}, MeshShape::Polygon, Palette::Mint, -5)->points = Star(0.26f, 0.11f);
    AddShape(scene, "Dot Sky", {2.15f, 2.9f, 0}, MeshShape::Circle, Palette::Sky, -5)->radius = 0.16f;
    AddShape(scene, "Dot Coral", {-2.25f, -3.4f, 0}, MeshShape::Circle, Palette::Coral, -5)->radius = 0.12f;

    auto normal = Material::Create("Bubble Normal");
    normal->SetColor("_Base_Color", IDLE_COLOR);
    normal->SetFloat("_Power", 0);
    auto lit = Material::Create("Bubble Full");
    lit->SetColor("_Base_Color", LIT_COLOR);
    lit->SetFloat("_Power", 1);

    GameObject* holder = scene.CreateObject("Showcase");
    // Start uses the bubbles and the score text, which are filled in further down, so the whole
    // scene has to be built before the board starts.
    auto* board = holder->AddComponent<ShowcaseBoard>();
    board->m_Normal = normal;
    board->m_Lit = lit;
    board->m_Audio = holder->AddComponent<AudioSource>();
    board->m_PopClip = AudioClip::Create("POP", SoundSynth::Make(AUDIO_NAME::POP));

    GameObject* grid = scene.CreateObject("Bubbles");
    grid->transform.localPosition = BOARD_CENTER;
    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLUMNS; ++col) {
            GameObject* b = grid->CreateChild("Bubble " + std::to_string(row * COLUMNS + col));
            // The grid is centred on its parent and row 0 is at the top: bubble 0 lies at (-1.68,
            // 1.68) and bubble 6 (row 1, column 2) at (0.56, 0.56).
            b->transform.localPosition = {(col - (COLUMNS - 1) / 2.0f) * SPACING, ((ROWS - 1) / 2.0f - row) * SPACING, 0};
            auto* r = b->AddComponent<MeshRenderer>();
            r->shape = MeshShape::Dome;
            r->radius = BUBBLE_RADIUS;
            r->material = normal;
            // The collider sits on the same object as the renderer, because Update finds the
            // touched bubble by comparing that object with the one hit.
            b->AddComponent<CircleCollider>()->radius = BUBBLE_RADIUS;
            GameObject* border = b->CreateChild("Border");
            auto* ring = border->AddComponent<VisualEffect>();
            ring->SetVector4("CircleColor", Color::FromHex(0xFFE27A, 0.95f));
            ring->SetVector4("Color", Color::FromHex(0xFFB3D0, 0.75f));
            ring->SetFloat("CircleSize", BUBBLE_RADIUS + 0.05f);
            ring->SetFloat("EffectSize", 0.16f);
            ring->sortingOrder = 1;
            border->SetActive(false);
            board->bubbles.push_back({r, ring});
        }

    // The UI over it, in the 1080x1920 canvas (positions from its centre, y up).
    Text* title = AddText(AddRect(scene, nullptr, "Title", {0, 720}, {1000, 220}), "Quillo", 168, Palette::White);
    title->shadow = true;
    title->shadowColor = Color(0.15f, 0.05f, 0.3f, 0.45f);
    title->shadowOffset = {0, 10};
    AddText(AddRect(scene, nullptr, "Subtitle", {0, 565}, {1000, 80}), "Pop the lit bubbles!", 54, Palette::Cream);
    board->txt_Score = AddText(AddRect(scene, nullptr, "Score", {0, -560}, {800, 90}), "", 60, Palette::White);

    GameObject* buttonObject = AddRect(scene, nullptr, "Btn_Again", {0, -755}, {520, 150});
    auto* button = buttonObject->AddComponent<Button>();
    button->color = Palette::Mint;
    AddText(AddRect(scene, buttonObject, "Label", {0, 4}, {520, 150}), "NEW ROUND", 62, Palette::White);
    button->onClick.Add([board] {
        // The score is cleared first because LightStage ends by writing it to the screen.
        board->score = 0;
        board->LightStage();
    });
}

void ShowcaseBoard::Start() {
    LightStage();
    // The glow loop is started once here and not in LightStage, where every round would add
    // another endless loop.
    StartRoutine(C_Breathe());
}

void ShowcaseBoard::LightStage() {
    for (Bubble& b : bubbles) {
        b.lit = b.popped = false;
        b.renderer->material = m_Normal;
        b.ring->gameObject()->SetActive(false);
    }
    // The count is capped at the number of bubbles; otherwise the loop below would search forever
    // for an unlit one. With no bubbles it is zero and nothing is drawn at random.
    int count = std::min<int>(p_LitCount, static_cast<int>(bubbles.size()));
    for (int chosen = 0; chosen < count;) {
        Bubble& b = bubbles[Random::Range(0, static_cast<int>(bubbles.size()))];
        // A bubble that is already lit is drawn again without counting, so exactly `count`
        // different bubbles end up lit.
        if (b.lit) continue;
        b.lit = true;
        b.renderer->material = m_Lit;
        b.ring->gameObject()->SetActive(true);
        ++chosen;
    }
    m_Relighting = false;
    ShowScore();
}

int ShowcaseBoard::LitRemaining() const {
    int n = 0;
    for (const Bubble& b : bubbles) n += b.lit && !b.popped;
    return n;
}

void ShowcaseBoard::Update() {
    Camera* camera = Camera::main();
    if (!camera) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        // Accepting moved touches lets a finger slide across the board and pop several bubbles.
        // The same bubble may be hit frame after frame, which PopAt ignores after the first time.
        if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Moved) continue;
        RaycastHit hit;
        if (!Physics::Raycast(camera->ScreenPointToRay({touch.position.x, touch.position.y, 0}), hit)) continue;
        for (size_t k = 0; k < bubbles.size(); ++k)
            if (bubbles[k].renderer->gameObject() == hit.gameObject) PopAt(static_cast<int>(k));
    }
}

void ShowcaseBoard::PopAt(int index) {
    Bubble& b = bubbles[index];
    if (!b.lit || b.popped || m_Relighting) return;
    b.popped = true;
    b.ring->gameObject()->SetActive(false);
    // The popped bubble gets a material of its own: only it sinks in.
    auto own = std::make_shared<Material>(*m_Lit);
    own->SetFloat("_Power", 0.35f);
    b.renderer->material = own;
    StartRoutine(C_Press(index));
    if (m_Audio) m_Audio->PlayOneShot(m_PopClip);
    Vibration::Vibrate(40);
    // The bubble was marked popped above, so it no longer counts here. With five lit, the fifth
    // pop finds zero left and scores one round, not one point per bubble.
    if (LitRemaining() == 0) {
        ++score;
        m_Relighting = true;
        StartRoutine(C_NextStage());
    }
    ShowScore();
}

void ShowcaseBoard::ShowScore() {
    if (txt_Score) txt_Score->text = "Rounds: <color=#FFE27A>" + std::to_string(score) + "</color>";
}

Routine ShowcaseBoard::C_Breathe() {
    // The lit bubbles glow softly up and down together.
    while (true) {
        float t = Time::time();
        // The value swings between 0.6 and 1.0, about once every two seconds. One write reaches
        // all lit bubbles because they share the material.
        m_Lit->SetFloat("_Power", 0.8f + 0.2f * std::sin(t * 3.2f));
        co_await WaitFrame{};
    }
}

Routine ShowcaseBoard::C_Press(int index) {
    // Holding the material itself, not the bubble, keeps the animation on the private copy even if
    // a new round gives the renderer a shared material meanwhile.
    auto material = bubbles[index].renderer->material;
    for (float t = 0; t < 0.12f; t += Time::deltaTime()) {
        material->SetFloat("_Popped", t / 0.12f);
        co_await WaitFrame{};
    }
    // The loop stops short of the end: at 60 frames a second its last value is about 0.97. This
    // line completes the press.
    material->SetFloat("_Popped", 1);
}

Routine ShowcaseBoard::C_NextStage() {
    co_await WaitSeconds{p_RelightDelay};
    LightStage();
}
