/*
 * Combines the enabled groups on an object and its ancestors by walking up the parents; with no
 * groups the answers are 1, true and true.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace {
template <typename Fn> void ForEachGroup(const GameObject* object, Fn&& fn) {
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            fn(*group);
            // Only noted here, so other groups on the same object still count before the walk
            // ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allow = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allow = allow && g.interactable; });
    return allow;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}
