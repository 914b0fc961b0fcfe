/*
 * Each call branches on whether the object carries a PoolObject component: if so, the work goes to
 * TheObjectPool, otherwise to GameObject itself. PoolInstantiate makes no such check and asks the
 * pool by tag.
 */
#include "services/PoolExtensionMethods.h"

#include "engine/assets/AssetLoader.h"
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
        // Must return here: going on to Destroy would destroy an object that was just handed back
        // to its pool.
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
        // The pool is found by the tag stored on the object, so PoolTag has to be set before this
        // call.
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
    // Unlike PoolDestroy, a null or already dying object is skipped without an error.
    if (!GO || GO->IsDestroyPending()) {
        return;
    }
    // An object made from a template by address gives its reference back to the loader; any other
    // object is simply destroyed.
    if (auto* Loader = GO->engine().GetSystem<engine::AssetLoader>()) {
        Loader->ReleaseInstance(GO);
    }
    GameObject::Destroy(GO);
}

} // namespace Lumo
