/*
 * Checks how a point on the screen becomes a hit in the world: the camera turns it into a ray,
 * Physics::Raycast looks for the nearest live collider along it, and the object it reports is
 * compared. The board tests share one scene with a single bubble, whose centre falls on pixel
 * (366, 288). One more test covers material properties, and the last feeds whole frames of touches
 * to see which ones the UI keeps from the world.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/CircleCollider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/PropertyId.h"
#include "engine/World.h"

namespace {
// A 540x960 view, camera at the origin looking at z = 0, 5 units from the centre to the top
// edge, so one world unit is 96 pixels.
struct BoardFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    GameObject* bubble = nullptr;
    GameObject* group = nullptr;

    // The bubble sits under a parent of its own so that hiding or scaling the group can be seen to
    // reach it.
    void SetUp() override {
        Screen::SetSize(540, 960);
        world.BuildScene("Board", [&](Scene& scene) {
            GameObject* cam = scene.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            camera = cam->AddComponent<Camera>();
            group = scene.CreateObject("Bubbles");
            bubble = group->CreateChild("Bubble");
            bubble->transform.localPosition = {1, 2, 0};
            bubble->AddComponent<CircleCollider>()->radius = 0.5f;
        });
    }
    // A miss makes Raycast return false, so hit is read only when the ray struck something and a
    // miss gives nullptr.
    GameObject* HitAt(Vector2 screen) {
        RaycastHit hit;
        return Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit) ? hit.gameObject : nullptr;
    }
};
}  // namespace

TEST_F(BoardFixture, CameraMapsWorldToScreenWithYUp) {
    EXPECT_EQ(Camera::main(), camera);
    Vector3 s = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_FLOAT_EQ(s.x, 270 + 96);
    EXPECT_FLOAT_EQ(s.y, 480 - 192);
    Vector3 back = camera->ScreenToWorldPoint({s.x, s.y, 10});
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 2);
    // A camera moved to the right sees the same point further left.
    camera->transform().localPosition.x = 1;
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({1, 2, 0}).x, 270);
}

TEST_F(BoardFixture, RayHitsColliderUnderThePointAndMissesBesideIt) {
    struct Case {
        Vector2 screen;
        bool hits;
    };
    // Radius 0.5 is 48 pixels, so 45 along an axis is inside and 50 is outside. The diagonal case
    // is 40 pixels off on both axes, each under 48, yet 56.6 away in a straight line: a square hit
    // area would wrongly take it.
    const Case cases[] = {
        {{366, 288}, true},          // centre
        {{366 + 45, 288}, true},     // inside the rim (0.47 units)
        {{366, 288 - 45}, true},
        {{366 + 50, 288}, false},    // just outside (0.52 units)
        {{366 - 40, 288 + 40}, false},  // diagonal, 0.59 units
        {{270, 480}, false},         // the screen centre holds nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(c.screen) == bubble, c.hits) << "screen " << c.screen.x << "," << c.screen.y;
}

TEST_F(BoardFixture, InactiveOrDisabledCollidersAreNeverHit) {
    // Shows that the bubble can be hit at all, so each nullptr below comes from the one thing
    // switched off just before it.
    ASSERT_EQ(HitAt({366, 288}), bubble);
    bubble->SetActive(false);
    EXPECT_EQ(HitAt({366, 288}), nullptr);
    bubble->SetActive(true);
    group->SetActive(false);  // a hidden parent hides its children too
    EXPECT_EQ(HitAt({366, 288}), nullptr);
    group->SetActive(true);
    bubble->GetComponent<CircleCollider>()->SetEnabled(false);
    EXPECT_EQ(HitAt({366, 288}), nullptr);
}

TEST_F(BoardFixture, NearestColliderAlongTheRayWinsAndScaleGrowsTheHitArea) {
    GameObject* front = world.activeScene()->CreateObject("Front");
    // Same x and y as the bubble but one unit nearer the camera, so one ray passes through both
    // and only distance decides.
    front->transform.localPosition = {1, 2, -1};
    front->AddComponent<CircleCollider>()->radius = 0.5f;
    EXPECT_EQ(HitAt({366, 288}), front);

    RaycastHit hit;
    Ray ray = camera->ScreenPointToRay({366, 288, 0});
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5.0f)) << "both lie beyond 5 units of the near plane";

    front->SetActive(false);
    group->transform.localScale = {2, 2, 1};  // bubble now sits at (2, 4) with radius 1
    // The bubble's centre is now pixel (462, 96) and its radius 96 pixels. 90 pixels to the right
    // is a hit only if the radius was scaled too, as the old 48 would miss it.
    EXPECT_EQ(HitAt({270 + 192 + 90, 480 - 384}), bubble);
    EXPECT_EQ(HitAt({366, 288}), nullptr);
}

TEST(MaterialTest, PropertiesByNameAndIdAreTheSameSlot) {
    int baseColor = PropertyId::Of("_Base_Color");
    EXPECT_EQ(baseColor, PropertyId::Of("_Base_Color"));
    EXPECT_NE(baseColor, PropertyId::Of("_Power"));
    EXPECT_EQ(PropertyId::NameOf(baseColor), "_Base_Color");

    auto shared = Material::Create("Bubble");
    shared->SetColor(baseColor, Color(1, 0, 0));
    EXPECT_EQ(shared->GetColor("_Base_Color"), Color(1, 0, 0));
    shared->SetFloat("_Power", 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat(PropertyId::Of("_Power")), 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Missing", 7), 7);
    EXPECT_FALSE(shared->HasColor("_Power"));

    // Holders of the shared material see every change; an instance is on its own.
    auto alsoShared = shared;
    // Copied while _Power is still 0.25, which is why the instance keeps that value after the
    // shared one goes to 1.
    auto instance = std::make_shared<Material>(*shared);
    shared->SetFloat("_Power", 1);
    instance->SetColor(baseColor, Color(0, 0, 1));
    EXPECT_FLOAT_EQ(alsoShared->GetFloat("_Power"), 1);
    EXPECT_FLOAT_EQ(instance->GetFloat("_Power"), 0.25f);
    EXPECT_EQ(shared->GetColor(baseColor), Color(1, 0, 0));
}

#include "engine/Button.h"
#include "engine/Input.h"

namespace {
// What the board does each frame: a ray through every touch.
struct RayProbe : Component {
    // Must be set before the first touch arrives, as Update uses it without a check.
    Camera* camera = nullptr;
    int touchesSeen = 0;
    std::vector<GameObject*> hits;
    // touchesSeen counts touches that hit nothing as well, so a touch held back by the UI can be
    // told from one that missed.
    void Update() override {
        for (int i = 0; i < Input::touchCount(); ++i) {
            ++touchesSeen;
            Vector2 p = Input::GetTouch(i).position;
            RaycastHit hit;
            if (Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit)) hits.push_back(hit.gameObject);
        }
    }
};
}  // namespace

TEST(UiOverWorldTest, TouchOnAButtonNeverReachesTheRayTest) {
    World world;  // its screen is the 1080x1920 canvas itself
    RayProbe* probe = nullptr;
    GameObject* bubble = nullptr;
    Button* button = nullptr;
    world.BuildScene("Board", [&](Scene& s) {
        GameObject* cam = s.CreateObject("Main Camera");
        cam->transform.localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<Camera>();
        bubble = s.CreateObject("Bubble");
        bubble->AddComponent<CircleCollider>()->radius = 1;
        probe = s.CreateObject("Probe")->AddComponent<RayProbe>();
        probe->camera = camera;
        GameObject* b = s.CreateObject("Button");
        b->transform.isRect = true;
        b->transform.sizeDelta = {300, 120};  // over the bubble, at the centre of the screen
        button = b->AddComponent<Button>();
    });
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The button reaches 60 pixels below the centre, so 150 is clear of it.
    Vector2 centre{540, 960}, besideButton{540, 960 + 150};  // still on the bubble (radius 192 px)

    // Finger 0 goes down on the button, finger 1 on the bare bubble. In the second frame finger 0
    // slides onto the bubble but still belongs to the button it began on, so only finger 1 is
    // seen, its Ended phase included. The third frame lifts finger 0 there: no click and no ray.
    world.FeedTouches({{0, TouchPhase::Began, centre}, {1, TouchPhase::Began, besideButton}});
    world.Step(1.0f / 60);
    world.FeedTouches({{0, TouchPhase::Moved, besideButton}, {1, TouchPhase::Ended, besideButton}});
    world.Step(1.0f / 60);
    world.FeedTouches({{0, TouchPhase::Ended, besideButton}});
    world.Step(1.0f / 60);
    EXPECT_EQ(probe->touchesSeen, 2) << "only finger 1 reaches the game, in both its frames";
    EXPECT_EQ(probe->hits, (std::vector<GameObject*>{bubble, bubble}));
    EXPECT_EQ(clicks, 0) << "finger 0 lifted outside the button";

    button->gameObject()->SetActive(false);  // no widget: the same touch goes to the board
    world.FeedTouches({{2, TouchPhase::Began, centre}});
    world.Step(1.0f / 60);
    EXPECT_EQ(probe->hits.size(), 3u);
}
