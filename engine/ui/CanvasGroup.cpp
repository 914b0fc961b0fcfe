/*
 * Combines group settings from an object up through its parents, starting from fully visible and
 * unlocked; two groups at alpha 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace engine {

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState s;
    for (const GameObject* g = &object; g; g = g->transform().Parent()) {
        bool stop = false;
        for (const auto& c : g->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group is skipped entirely, so its ignoreParentGroups doesn't stop the
            // walk either.
            if (!group || !group->IsActiveAndEnabled()) {
                continue;
            }
            s.alpha *= group->alpha;
            s.interactable = s.interactable && group->interactable;
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after the component loop, so other groups on the same object still count.
        if (stop) {
            break;
        }
    }
    return s;
}

} // namespace engine
