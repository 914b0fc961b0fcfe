#include "services/PoolExtensionMethods.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "services/TheObjectPool.h"

namespace Lumo {

using engine::GameObject;
using engine::Log;

void PoolExtensionMethods::PoolDestroy(GameObject* GO) {
    if (!GO || GO->IsDestroyPending()) {
        Log::Error("[ERROR] Custom Destroy on Destroed Game Object " + (GO ? GO->Name() : std::string()));
        return;
    }
    if (auto* PObject = GO->GetComponent<PoolObject>()) {
        TheObjectPool::PutBack(PObject);
        return;
    }
    GameObject::Destroy(GO);
}

void PoolExtensionMethods::PoolSetActive(GameObject* GO, bool bActive) {
    if (!GO || GO->IsDestroyPending()) {
        Log::Error("[ERROR] Custom Destroy on Destroed Game Object");
        return;
    }
    if (auto* PObject = GO->GetComponent<PoolObject>()) {
        TheObjectPool::SetActive(PObject->PoolTag, PObject, bActive);
        return;
    }
    GO->SetActive(bActive);
}

GameObject* PoolExtensionMethods::PoolInstantiate(GameObject* /*GO*/, const std::string& PoolTag,
                                                  engine::Vec3 Position, engine::Vec3 Rotation) {
    return TheObjectPool::Get(PoolTag, Position, Rotation, true);
}

void PoolExtensionMethods::ADestroy(GameObject* GO) {
    // Instances hold no loader reference of their own here: the template's handle is released by
    // whoever loaded it, so only the object goes.
    if (GO && !GO->IsDestroyPending()) {
        GameObject::Destroy(GO);
    }
}

} // namespace Lumo
