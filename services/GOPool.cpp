/*
 * Hands out ready-made objects instead of creating one per request. The constructor fills the
 * queue of free objects through CreateObject. Get takes the front of that queue, activates the
 * object and records it in the slot numbered by its PoolID; PutBack empties the slot and queues
 * the object at the back. When nothing is free, the resize policy decides whether Get gives up,
 * recalls an object in use or creates one. Activation and the IPoolObject callbacks run object
 * code that may destroy the object, so handles are tested again after them.
 */
#include "services/GOPool.h"

#include "engine/core/Log.h"
#include "services/IPoolObject.h"

namespace Lumo {

using engine::GameObject;
using engine::Log;

const char* ToString(ResizePolicy Policy) {
    switch (Policy) {
    case ResizePolicy::LIMIT:
        return "LIMIT";
    case ResizePolicy::REUSE:
        return "REUSE";
    case ResizePolicy::GROW:
        return "GROW";
    }
    // Reached only by a value outside the enum, such as an integer 7 cast to ResizePolicy.
    return "UNKNOWN";
}

std::string Pool::ToString() const {
    // The free function needs its Lumo:: prefix here, because the member ToString hides it inside
    // Pool.
    std::string Text =
        "Pool " + Tag + " Size: " + std::to_string(Size) + " Resize: " + Lumo::ToString(Resize) + " Prefabs:";
    for (const auto& Prefab : Prefabs) {
        Text += " " + Prefab.Address();
    }
    return Text;
}

namespace {

// Listening is optional: an object without an IPoolObject component is passed over.
void CallEndPlay(GameObject& GO) {
    if (auto* Listener = GO.GetComponent<IPoolObject>()) {
        Listener->PoolEndPlay();
    }
}

} // namespace

GOPool::GOPool(const Pool& Description, GameObject& InParent)
    : Prefabs(Description.Prefabs), Tag(Description.Tag), Resize(Description.Resize),
      Parent(engine::MakeRef(&InParent)) {
    if (Prefabs.empty() || Description.Size <= 0 || Tag.empty()) {
        Log::Warning("Pool is left empty, it needs templates, a size and a tag: " + Description.ToString(),
                     InParent.Name());
        return;
    }
    // Says only that the description was usable. If no template could be instantiated, the pool
    // still counts as built and its queue is empty.
    bBuilt = true;
    ObjectsInUse.resize(static_cast<size_t>(Description.Size));
    // The container must exist before the loop, because CreateObject returns at once without one.
    PoolTransformn = engine::MakeRef(GameObject::Create(Tag, &InParent));
    for (int SlotID = 0; SlotID < Description.Size; ++SlotID) {
        CreateObject(SlotID);
    }
}

void GOPool::CreateObject(int SlotID) {
    GameObject* Holder = Container();
    if (!Holder || Prefabs.empty()) {
        return;
    }
    const size_t Index = static_cast<size_t>(LastInstantiatedPrefabIndex) % Prefabs.size();
    // Templates are used in rotation: with three of them the indices run 0, 1, 2, then 3 % 3 = 0.
    // The index moves on before instantiation, so a template that fails is not tried again on the
    // very next call.
    LastInstantiatedPrefabIndex = static_cast<int>(Index) + 1;
    const engine::ObjectTemplate& Prefab = Prefabs[Index];

    GameObject* Made = Prefab.Instantiate(Holder->engine(), Holder);
    if (!Made) {
        Log::Error("[ERROR] Error while adding objects to the pool!", Tag);
        return;
    }
    Made->SetName(Prefab.Address());
    auto* PObject = Made->GetComponent<PoolObject>();
    if (!PObject) {
        // An untracked copy would stay in the scene for good; it is not kept.
        Log::Error("[ERROR] Missing PoolObject component! " + Prefab.Address(), Tag);
        GameObject::DestroyImmediate(Made);
        return;
    }
    PObject->Init(Tag, SlotID);
    if (Made->transform().Parent() != Holder) {
        Made->transform().SetParent(Holder, false);
    }
    // The handle is taken before deactivation and tested after it, so an object destroyed in
    // between never enters the queue.
    auto Handle = engine::MakeRef(PObject);
    Made->SetActive(false);
    if (Handle) {
        AvailableObjects.push_back(Handle);
    }
}

void GOPool::DropDeadFreeObjects() {
    std::erase_if(AvailableObjects, [](const engine::Ref<PoolObject>& P) { return !P; });
}

void GOPool::RemoveObjectFromUse(int Index) {
    const bool bInRange = Index >= 0 && Index < static_cast<int>(ObjectsInUse.size());
    engine::Ref<PoolObject> Handle = bInRange ? ObjectsInUse[static_cast<size_t>(Index)] : nullptr;
    PoolObject* InUse = Handle.Get();
    if (!InUse) {
        Log::Error("[ERROR] RemoveObjectFromUse:( " + Tag + " " + std::to_string(Index));
        return;
    }
    CallEndPlay(InUse->gameObject());
    ObjectsInUse[static_cast<size_t>(Index)].Reset();
    // PoolEndPlay may have destroyed the object, so it is fetched again through the handle instead
    // of using InUse.
    if (PoolObject* Alive = Handle.Get()) {
        Alive->gameObject().SetActive(false);
        if (Handle) {
            AvailableObjects.push_back(Handle);
        }
    }
}

GameObject* GOPool::Get(engine::Vec3 Position, engine::Vec3 Rotation, bool bSetPosAndRot) {
    if (!bBuilt) {
        return nullptr;
    }
    DropDeadFreeObjects();
    if (AvailableObjects.empty()) {
        switch (Resize) {
        case ResizePolicy::REUSE: {
            // The most recently activated object is recalled; on equal times the lowest slot.
            int Latest = -1;
            float LatestTime = 0;
            for (size_t i = 0; i < ObjectsInUse.size(); ++i) {
                const PoolObject* InUse = ObjectsInUse[i].Get();
                // Latest < 0 lets the first live object in whatever its time is, and the strict
                // comparison keeps the lower slot on a tie: times 2, 5, 5 in slots 0 to 2 choose
                // slot 1.
                if (InUse && (Latest < 0 || InUse->ActivationTime > LatestTime)) {
                    Latest = static_cast<int>(i);
                    LatestTime = InUse->ActivationTime;
                }
            }
            // With no live object in use Latest is still -1; the call then logs an error, the
            // queue stays empty and Get returns null.
            RemoveObjectFromUse(Latest);
            break;
        }
        case ResizePolicy::GROW: {
            // With 4 slots the new object is created for slot 4, and the vector then grows to 5 so
            // that this number is in range when the object is recorded below.
            const int SlotID = static_cast<int>(ObjectsInUse.size());
            CreateObject(SlotID);
            ObjectsInUse.resize(ObjectsInUse.size() + 1);
            break;
        }
        case ResizePolicy::LIMIT:
            break;
        }
        // Recalling or creating an object runs object code, which may have destroyed queued
        // objects, so the queue is cleaned again before it is read.
        DropDeadFreeObjects();
    }
    if (AvailableObjects.empty()) {
        return nullptr;
    }

    const engine::Ref<PoolObject> Handle = AvailableObjects.front();
    AvailableObjects.pop_front();
    PoolObject* Free = Handle.Get();
    if (!Free) {
        return nullptr;
    }
    GameObject& GO = Free->gameObject();
    const engine::Ref<GameObject> Object = engine::MakeRef(&GO);
    if (bSetPosAndRot) {
        engine::Transform& T = GO.transform();
        // Placed while still inactive, so that code run by the activation already sees the new
        // position.
        T.SetPosition(Position);
        const GameObject* Above = T.Parent();
        // Only z is corrected for the parent's turn: a requested 90 under a parent turned by 30
        // gives a local 60. The x and y angles are passed on as local ones.
        const float ParentZ = Above ? Above->transform().WorldRotationZ() : 0.f;
        T.SetLocalEulerAngles({Rotation.x, Rotation.y, Rotation.z - ParentZ});
    }
    GO.SetActive(true);
    // Waking up may have destroyed the object.
    if (!Handle || !Object) {
        return nullptr;
    }
    const int SlotID = Free->PoolID;
    if (SlotID >= 0 && SlotID < static_cast<int>(ObjectsInUse.size())) {
        // Recorded before PoolBeginPlay, so a listener that puts the object back at once is found
        // in its slot by PutBack.
        ObjectsInUse[static_cast<size_t>(SlotID)] = Handle;
    }
    if (auto* Listener = GO.GetComponent<IPoolObject>()) {
        Listener->PoolBeginPlay();
    }
    // Read through the reference, so an object destroyed during PoolBeginPlay is returned as null.
    return Object.Get();
}

void GOPool::PutBack(PoolObject& PObject) {
    const int SlotID = PObject.PoolID;
    const int Capacity = static_cast<int>(ObjectsInUse.size());
    if (SlotID < 0 || SlotID >= Capacity) {
        Log::Error("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: " + std::to_string(SlotID) +
                   " Capacity: " + std::to_string(Capacity));
        return;
    }
    auto& Slot = ObjectsInUse[static_cast<size_t>(SlotID)];
    // An empty slot (or one held by another object) means this object is already free.
    if (Slot.Get() != &PObject) {
        return;
    }
    // Emptied before the callback: if PoolEndPlay calls PutBack again, the slot test above ends
    // that second call and the object is not queued twice.
    Slot.Reset();
    auto Handle = engine::MakeRef(&PObject);
    GameObject& GO = PObject.gameObject();
    CallEndPlay(GO);
    if (!Handle) {
        return;
    }
    // A user may have moved the object under another parent; it returns to the container before it
    // is queued.
    if (GameObject* Holder = Container(); Holder && GO.transform().Parent() != Holder) {
        GO.transform().SetParent(Holder, false);
    }
    GO.SetActive(false);
    if (Handle) {
        AvailableObjects.push_back(Handle);
    }
}

void GOPool::SetActive(const PoolObject& PObject, bool bActive) {
    const int SlotID = PObject.PoolID;
    if (SlotID < 0 || SlotID >= static_cast<int>(ObjectsInUse.size())) {
        return;
    }
    // Acts on whatever the slot holds, so nothing happens for a free object, whose slot is empty.
    // Slots and queue stay as they are; the object remains in use even when switched off.
    if (PoolObject* InUse = ObjectsInUse[static_cast<size_t>(SlotID)].Get()) {
        InUse->gameObject().SetActive(bActive);
    }
}

} // namespace Lumo
