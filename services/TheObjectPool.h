#pragma once
// The scene's object pool: pre-creates short-lived objects (bullets, effects, damage numbers) from
// templates at scene start, hands them out by tag and takes them back instead of destroying them.
// Also publishes named scene objects. Lives with its scene.

#include "core/AManager.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "services/GOPool.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lumo {

class TheObjectPool : public AManager<TheObjectPool> {
public:
    TheObjectPool() = default;
    // The scene's main camera, found at initialisation (an error line when there is none).
    engine::Ref<engine::Camera> Cam;
    // Descriptions and published objects given at creation, as a scene builder sets them.
    explicit TheObjectPool(std::vector<Pool> InPools,
                           std::vector<engine::Ref<engine::GameObject>> InSceneObjects = {});

    std::vector<Pool> Pools;
    std::map<std::string, std::unique_ptr<GOPool>> PoolDict;
    std::vector<engine::Ref<engine::GameObject>> SceneObjects;
    std::map<std::string, engine::Ref<engine::GameObject>> SceneObjDic;
    // Shared by index (0: the invisibility look of a fighter).
    std::vector<engine::MaterialPtr> Materials;

    // An object of the tag's pool at the origin without rotation (placed only with bSetPosAndRot).
    static engine::GameObject* Get(const std::string& Tag, bool bSetPosAndRot);
    // Rotation is in Euler degrees. Null when there is no pool manager, no such pool or nothing free.
    static engine::GameObject* Get(const std::string& Tag, engine::Vec3 Position, engine::Vec3 Rotation,
                                   bool bSetPosAndRot);
    // An effect placed at Pos, only when the manager's camera sees Pos (no margins): off-screen effects
    // take nothing from the pool and give null.
    static engine::GameObject* PlayVFX(const std::string& StrID, engine::Vec3 Pos, engine::Vec3 Rot);
    static bool Has(const std::string& Tag);
    // Null when out of range or there is no pool manager.
    static engine::MaterialPtr GetMaterial(int Index);
    static void SetActive(const std::string& Tag, const PoolObject* PObject, bool bActive);
    static void PutBack(PoolObject* PObject);
    static engine::GameObject* GetSceneObject(const std::string& Tag);
    static engine::Transform* GetTransform();

    // Lists a description for the template (tag = its address) unless one with that tag is listed;
    // the pool is built at initialisation.
    void Add(const engine::ObjectTemplate& Template, int Amount, ResizePolicy ResizeToSet);
    // Builds a pool for the template at once.
    void RuntimeAdd(const engine::ObjectTemplate& Template, int Amount, ResizePolicy ResizeToSet);

protected:
    void Init() override;

private:
    void BuildPool(const Pool* Description);
    GOPool* FindPool(const std::string& Tag);
};

} // namespace Lumo
