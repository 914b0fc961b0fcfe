/*
 * Keeps a scene's pools by tag and its published objects by name, and serves both through static
 * calls. Init fills the dictionaries and finds the camera; after that a static call checks that a
 * manager exists, looks up the tag and leaves the work to the GOPool it finds. Objects come back
 * through PutBack, which finds their pool by the tag they carry themselves.
 */
#include "services/TheObjectPool.h"

#include "core/ExtensionMethods.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Lumo {

using engine::GameObject;
using engine::Log;

TheObjectPool::TheObjectPool(std::vector<Pool> InPools, std::vector<engine::Ref<GameObject>> InSceneObjects)
    : Pools(std::move(InPools)), SceneObjects(std::move(InSceneObjects)) {}

void TheObjectPool::Init() {
    for (const auto& Published : SceneObjects) {
        if (GameObject* GO = Published.Get()) {
            // Keyed by the name the object has now; a later rename does not move it. Of two
            // objects with one name the first stays, and empty references are left out.
            SceneObjDic.try_emplace(GO->Name(), Published);
        }
    }
    for (const Pool& Description : Pools) {
        BuildPool(&Description);
    }
    // Without a camera only PlayVFX is affected: it returns null for every effect, while Get still
    // hands out objects.
    Cam = engine::MakeRef(engine::Camera::Main(engine()));
    if (!Cam) {
        Log::Error("Unable to find main Camera on the scene!", gameObject().Name());
    }
}

void TheObjectPool::BuildPool(const Pool* Description) {
    if (!Description) {
        return;
    }
    // The first template must make pooled objects. Made under an inactive holder, the probe wakes
    // nothing up before it is thrown away.
    if (!Description->Prefabs.empty()) {
        // The holder has to be inactive before the template is instantiated under it, and bPooled
        // has to be read before the holder is destroyed, because the probe goes with it. A
        // description without templates skips this test and still gets its pool.
        GameObject* Holder = GameObject::Create("PoolProbe", &gameObject());
        Holder->SetActive(false);
        GameObject* Probe = Description->Prefabs.front().Instantiate(engine(), Holder);
        const bool bPooled = Probe && Probe->GetComponent<PoolObject>();
        GameObject::DestroyImmediate(Holder);
        if (!bPooled) {
            Log::Error("[ERROR] Missing PoolObject component! " + Description->ToString(),
                       gameObject().Name());
            return;
        }
    }
    // The first description of a tag wins. A later one is dropped without a message, so objects
    // already handed out keep the pool they came from.
    if (PoolDict.contains(Description->Tag)) {
        return;
    }
    PoolDict.emplace(Description->Tag, std::make_unique<GOPool>(*Description, gameObject()));
}

GOPool* TheObjectPool::FindPool(const std::string& Tag) {
    // Uses find rather than operator[], which would enter a null pool for an unknown tag and make
    // later contains tests succeed.
    const auto It = PoolDict.find(Tag);
    return It == PoolDict.end() ? nullptr : It->second.get();
}

GameObject* TheObjectPool::Get(const std::string& Tag, bool bSetPosAndRot) {
    return Get(Tag, engine::Vec3{}, engine::Vec3{}, bSetPosAndRot);
}

GameObject* TheObjectPool::Get(const std::string& Tag, engine::Vec3 Position, engine::Vec3 Rotation,
                               bool bSetPosAndRot) {
    // No manager or an empty tag gives null quietly; an unknown tag is logged as an error below.
    // Callers unsure of a tag can ask Has first, which logs nothing.
    if (!Exist() || Tag.empty()) {
        return nullptr;
    }
    TheObjectPool* Self = I();
    GOPool* Found = Self->FindPool(Tag);
    if (!Found) {
        Log::Error(Self->gameObject().Name() + " [ERROR] Unable to Find Pool with TAG: " + Tag);
        return nullptr;
    }
    return Found->Get(Position, Rotation, bSetPosAndRot);
}

GameObject* TheObjectPool::PlayVFX(const std::string& StrID, engine::Vec3 Pos, engine::Vec3 Rot) {
    if (!Exist()) {
        return nullptr;
    }
    const engine::Camera* Camera = I()->Cam.Get();
    if (!Camera) {
        return nullptr;
    }
    // Visibility is settled before Get is called, so an effect that would not be seen leaves the
    // pool as it was.
    const engine::Vec3 ScreenPoint = Camera->WorldToScreenPoint(Pos);
    if (!ExtensionMethods::IsOnScreen(ScreenPoint.XY(), Camera->ScreenSize(), 0, 0)) {
        return nullptr;
    }
    return Get(StrID, Pos, Rot, true);
}

engine::MaterialPtr TheObjectPool::GetMaterial(int Index) {
    if (!Exist()) {
        return nullptr;
    }
    const auto& List = I()->Materials;
    // With three materials, indexes 0 to 2 give an entry, while -1 and 3 give null.
    return Index >= 0 && static_cast<size_t>(Index) < List.size() ? List[static_cast<size_t>(Index)]
                                                                  : nullptr;
}

bool TheObjectPool::Has(const std::string& Tag) {
    return !Tag.empty() && Exist() && I()->FindPool(Tag) != nullptr;
}

void TheObjectPool::SetActive(const std::string& Tag, const PoolObject* PObject, bool bActive) {
    if (Tag.empty() || !PObject || !Exist()) {
        return;
    }
    // An unknown tag is ignored here, whereas PutBack logs it.
    if (GOPool* Found = I()->FindPool(Tag)) {
        Found->SetActive(*PObject, bActive);
    }
}

void TheObjectPool::PutBack(PoolObject* PObject) {
    if (!Exist()) {
        Log::Error("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists.");
        return;
    }
    if (!PObject) {
        Log::Error("[ERROR] Trying to return NULL Object to the pool!");
        return;
    }
    TheObjectPool* Self = I();
    // The tag must still name an existing pool. If it does not, the object is left as it is,
    // neither returned nor destroyed here.
    GOPool* Found = Self->FindPool(PObject->PoolTag);
    if (!Found) {
        Log::Error(Self->gameObject().Name() + " [ERROR] Unable to Find Pool with TAG: " + PObject->PoolTag);
        return;
    }
    Found->PutBack(*PObject);
}

GameObject* TheObjectPool::GetSceneObject(const std::string& Tag) {
    if (!Exist()) {
        return nullptr;
    }
    const auto& Dic = I()->SceneObjDic;
    const auto It = Dic.find(Tag);
    return It == Dic.end() ? nullptr : It->second.Get();
}

engine::Transform* TheObjectPool::GetTransform() {
    return Exist() ? &I()->transform() : nullptr;
}

// Only extends Pools; the entry takes effect when Init walks the list, so a pool wanted after that
// needs RuntimeAdd.
void TheObjectPool::Add(const engine::ObjectTemplate& Template, int Amount, ResizePolicy ResizeToSet) {
    const bool bListed =
        std::any_of(Pools.begin(), Pools.end(), [&](const Pool& P) { return P.Tag == Template.Address(); });
    if (!bListed) {
        Pools.push_back(Pool{Template.Address(), {Template}, Amount, ResizeToSet});
    }
}

// Goes straight to BuildPool and leaves Pools unchanged. If the tag already has a pool, Amount and
// ResizeToSet have no effect.
void TheObjectPool::RuntimeAdd(const engine::ObjectTemplate& Template, int Amount, ResizePolicy ResizeToSet) {
    const Pool Description{Template.Address(), {Template}, Amount, ResizeToSet};
    BuildPool(&Description);
}

} // namespace Lumo
