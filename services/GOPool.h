#pragma once
// The runtime pool of one tag: free objects in a first-in-first-out queue, objects in use by slot.

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "services/PoolObject.h"

#include <deque>
#include <string>
#include <vector>

namespace Lumo {

enum class ResizePolicy : int {
    LIMIT = 0, // fixed size: a request finds nothing when all are taken
    REUSE = 1, // take back the most recently activated object in use
    GROW = 2,  // create one more
};

const char* ToString(ResizePolicy Policy);

// A pool description, authored per scene.
struct Pool {
    std::string Tag;
    // At least one; used in turn as objects are created.
    std::vector<engine::ObjectTemplate> Prefabs;
    int Size = 0;
    ResizePolicy Resize = ResizePolicy::LIMIT;

    std::string ToString() const;
};

class GOPool {
public:
    // Builds the pool's objects under a container named after the tag, below Parent. A description
    // without templates, size or tag leaves the pool empty: every request finds nothing.
    GOPool(const Pool& Description, engine::GameObject& Parent);
    GOPool(const GOPool&) = delete;
    GOPool& operator=(const GOPool&) = delete;

    std::vector<engine::ObjectTemplate> Prefabs;
    int LastInstantiatedPrefabIndex = 0;
    std::string Tag;
    std::deque<engine::Ref<PoolObject>> AvailableObjects;
    std::vector<engine::Ref<PoolObject>> ObjectsInUse;
    ResizePolicy Resize = ResizePolicy::LIMIT;
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::GameObject> PoolTransformn;

    bool IsBuilt() const { return bBuilt; }
    // A free object, activated and recorded in its slot; null when none can be had.
    engine::GameObject* Get(engine::Vec3 Position, engine::Vec3 Rotation, bool bSetPosAndRot);
    void PutBack(PoolObject& PObject);
    void SetActive(const PoolObject& PObject, bool bActive);

private:
    void CreateObject(int SlotID);
    void RemoveObjectFromUse(int Index);
    // Drops queue entries whose object was destroyed behind the pool's back.
    void DropDeadFreeObjects();
    engine::GameObject* Container() const { return PoolTransformn.Get(); }

    bool bBuilt = false;
};

} // namespace Lumo
