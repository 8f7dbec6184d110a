/*
 * Defines two particle bursts as pool templates and gives a scene a pooling manager with a
 * start-up list of effects. The list is read from pooling.json through a schema check; when no
 * document comes back, two built-in entries stand in. PoolId and the start-up list draw on the
 * same template map, so an id asked for by name belongs to the template the list points to.
 */
#include "scenes/PooledEffects.h"

#include <map>
#include <vector>

#include "art/Palette.h"
#include "engine/GameObject.h"
#include "engine/JsonSchemaCheck.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "kit/PoolTemplate.h"
#include "kit/PoolingManager.h"
#include "kit/PoolingStartup.h"
#include "scenes/GameScene.h"

namespace PooledEffects {
namespace {

// A puff of cream sparkles where a bubble gave way.
void BuildPopBurst(GameObject& o) {
    auto* burst = o.AddComponent<ParticleSystem>();
    burst->count = 12;
    burst->speedMin = 1.8f;
    burst->speedMax = 3.6f;
    burst->sizeStart = 0.13f;
    burst->colorStart = Palette::Cream;
    // The end colour has no alpha, so the sparkles fade out while they turn gold.
    burst->colorEnd = Palette::Gold.WithAlpha(0);
    burst->sortingOrder = 3;
}

// Gold confetti over the toy.
void BuildConfetti(GameObject& o) {
    auto* burst = o.AddComponent<ParticleSystem>();
    burst->count = 36;
    burst->speedMin = 4;
    burst->speedMax = 9;
    burst->sizeStart = 0.2f;
    burst->lifetime = 0.9f;
    burst->colorStart = Palette::Gold;
    burst->colorEnd = Palette::Cream.WithAlpha(0);
    burst->sortingOrder = 5;
}

// Built on the first call and kept for the rest of the run. Each EffectInfo holds a pointer into
// this map, so its entries must stay in place. A lookup with at() throws std::out_of_range for a
// name that is not a key here.
const std::map<std::string, Core::PoolTemplate>& Templates() {
    static const std::map<std::string, Core::PoolTemplate> templates{
        {BUBBLE_POP, Core::PoolTemplate(BUBBLE_POP, BuildPopBurst)},
        {STAGE_CONFETTI, Core::PoolTemplate(STAGE_CONFETTI, BuildConfetti)}};
    return templates;
}

// The designer's list; what it says when the file cannot be used.
std::vector<Core::EffectInfo> StartupEffects() {
    const auto& templates = Templates();
    std::vector<std::string> problems;
    auto doc = JsonSchemaCheck::ReadChecked(GameScene::AssetPath("pooling.json"), "pooling", problems);
    // Problems are logged even when a document did come back; only a missing document leads to the
    // built-in list.
    for (const std::string& problem : problems) Log::Error(problem);
    if (!doc) {
        Log::Error("The effect pools start at their built-in sizes");
        return {{&templates.at(BUBBLE_POP), 8, 16, true, 0.9f}, {&templates.at(STAGE_CONFETTI), 2, 4, true, 1.5f}};
    }
    std::vector<Core::EffectInfo> effects;
    for (const auto& entry : (*doc)["effects"]) {
        Core::EffectInfo info;
        info.Template = &templates.at(entry["template"].get<std::string>());
        info.MinSize = entry["minSize"].get<int>();
        info.MaxSize = entry["maxSize"].get<int>();
        // Both of these keys may be left out: the pool then shrinks by itself, and its release
        // delay is NEVER.
        info.AutoShrink = entry.value("autoShrink", true);
        info.autoReleaseDelay = entry.value("autoReleaseDelay", Core::ObjectPool::NEVER);
        effects.push_back(info);
    }
    return effects;
}

}  // namespace

std::string PoolId(const std::string& effect) { return Core::PoolingManager::PoolIdOf(Templates().at(effect)); }

void Install(Scene& scene) {
    GameObject* o = scene.CreateObject("PoolingManager");
    o->AddComponent<Core::PoolingManager>();
    o->AddComponent<Core::PoolingStartup>()->startupEffects = StartupEffects();
}

}  // namespace PooledEffects
