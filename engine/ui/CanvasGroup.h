#pragma once
// Fades and locks a whole subtree. The effective values combine up the chain: alphas multiply,
// interactable and blocksRaycasts must hold on every group; a group with ignoreParentGroups stops the
// walk at itself.

#include "engine/object/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The combined state of every enabled CanvasGroup on the object and above it.
GroupState EffectiveGroupState(const GameObject& object);

} // namespace engine
