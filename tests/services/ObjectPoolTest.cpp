/*
 * Checks the pool manager and its helper functions on an engine that each case steps by hand. A
 * pool description joins a tag, templates, a size and a resize policy; adding the manager
 * component builds the slots at once, and static calls then take objects out by tag and put them
 * back. Those static calls go through the current manager, so nearly every case makes its pool
 * first, and a camera, where one is needed, before the pool. PoolID ties an object to its slot,
 * and a small listener on each object notes when the pool starts and ends its use.
 */
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "services/IPoolObject.h"
#include "services/PoolExtensionMethods.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec3;
using Lumo::PoolObject;
using Lumo::ResizePolicy;
using Lumo::TheObjectPool;

engine::EngineConfig SeedConfig(uint64_t Seed) {
    engine::EngineConfig Config;
    Config.seed = Seed;
    return Config;
}

// Records the pool's calls into the object.
class Listener : public engine::Component, public Lumo::IPoolObject {
public:
    std::vector<std::string> Calls;
    void PoolBeginPlay() override { Calls.push_back("begin"); }
    void PoolEndPlay() override { Calls.push_back("end"); }
};

// Gives a template whose maker keeps its own copies of the settings, since it runs long after this
// call. Without bPooled the object lacks its PoolObject, which is how a case gets a broken
// description.
engine::ObjectTemplate Template(const std::string& Address, float Lifetime = -1, bool bPooled = true) {
    return engine::ObjectTemplate(Address, [Lifetime, bPooled](engine::Engine& E, GameObject* Parent) {
        // Pooled objects do not keep this name: TemplatesAreUsedInTurn finds them under the
        // address of their template.
        GameObject* GO = E.CreateObject("made", Parent);
        if (bPooled) {
            GO->AddComponent<PoolObject>()->Lifetime = Lifetime;
        }
        GO->AddComponent<Listener>();
        return GO;
    });
}

// Without templates of its own, a pool gets a single one whose address is the tag.
Lumo::Pool Description(const std::string& Tag, int Size, ResizePolicy Resize,
                       std::vector<engine::ObjectTemplate> Prefabs = {}) {
    if (Prefabs.empty()) {
        Prefabs.push_back(Template(Tag));
    }
    return Lumo::Pool{Tag, std::move(Prefabs), Size, Resize};
}

class ObjectPoolTest : public testing::Test {
protected:
    engine::Engine Eng{SeedConfig(1)};

    // The slots exist when this returns; the cases take objects without running a frame first.
    TheObjectPool* MakePool(std::vector<Lumo::Pool> Pools) {
        return Eng.CreateObject("ObjectPool")->AddComponent<TheObjectPool>(std::move(Pools));
    }
    void Frame(float Dt = 1.f / 60.f) { Eng.Tick(Dt); }
    // Null in gives null out, so the result of a failed Get can be passed straight on.
    static PoolObject* P(GameObject* GO) { return GO ? GO->GetComponent<PoolObject>() : nullptr; }
};

TEST_F(ObjectPoolTest, LimitPoolFindsNothingWhenAllAreTaken) {
    MakePool({Description("Bullet", 2, ResizePolicy::LIMIT)});
    GameObject* A = TheObjectPool::Get("Bullet", true);
    GameObject* B = TheObjectPool::Get("Bullet", true);
    ASSERT_TRUE(A && B);
    EXPECT_NE(A, B);
    EXPECT_TRUE(A->ActiveSelf());
    EXPECT_EQ(TheObjectPool::Get("Bullet", true), nullptr);

    TheObjectPool::PutBack(P(A));
    EXPECT_FALSE(A->ActiveSelf());
    // B is still out, so the object just returned is the one thing this pool can give.
    EXPECT_EQ(TheObjectPool::Get("Bullet", true), A);
}

TEST_F(ObjectPoolTest, ReusePoolRecallsTheLatestActivation) {
    MakePool({Description("Hit", 2, ResizePolicy::REUSE)});
    GameObject* First = TheObjectPool::Get("Hit", true);
    // The frame gives the two activations different times. Without it they would tie, and a tie
    // recalls the lowest slot, as the next case shows.
    Frame();
    GameObject* Second = TheObjectPool::Get("Hit", true);
    Frame();

    GameObject* Third = TheObjectPool::Get("Hit", Vec3{5, 6, 0}, Vec3{}, true);
    EXPECT_EQ(Third, Second);
    EXPECT_TRUE(First->ActiveSelf());
    EXPECT_EQ(Third->transform().Position(), (Vec3{5, 6, 0}));
    // The null guard turns a failed Get into a failed assertion instead of a crash.
    const Listener* Calls = Third ? Third->GetComponent<Listener>() : nullptr;
    ASSERT_NE(Calls, nullptr);
    // The recall ends the running use before it starts the new one, so the object can clean up in
    // between.
    EXPECT_EQ(Calls->Calls, (std::vector<std::string>{"begin", "end", "begin"}));
}

TEST_F(ObjectPoolTest, ReusePoolRecallsTheLowestSlotOnEqualTimes) {
    MakePool({Description("Hit", 2, ResizePolicy::REUSE)});
    GameObject* First = TheObjectPool::Get("Hit", true);
    TheObjectPool::Get("Hit", true);
    // No frame has run between the takes, so both activations carry the same time and slot 0 is
    // chosen.
    EXPECT_EQ(TheObjectPool::Get("Hit", true), First);
    const PoolObject* Recalled = P(First);
    ASSERT_NE(Recalled, nullptr);
    EXPECT_EQ(Recalled->PoolID, 0);
}

TEST_F(ObjectPoolTest, GrowPoolAddsASlotThatReturnsLikeTheOthers) {
    TheObjectPool* Pool = MakePool({Description("Number", 2, ResizePolicy::GROW)});
    TheObjectPool::Get("Number", true);
    TheObjectPool::Get("Number", true);
    // Both slots are taken, so the pool adds a third, numbered 2 after 0 and 1.
    GameObject* Extra = TheObjectPool::Get("Number", true);
    ASSERT_NE(Extra, nullptr);
    PoolObject* Grown = P(Extra);
    ASSERT_NE(Grown, nullptr);
    EXPECT_EQ(Grown->PoolID, 2);

    Lumo::GOPool& Runtime = *Pool->PoolDict.at("Number");
    // The size of ObjectsInUse is the number of slots, taken or free, so it grew from 2 to 3 with
    // the new object.
    EXPECT_EQ(Runtime.ObjectsInUse.size(), 3u);
    TheObjectPool::PutBack(P(Extra));
    // The first two objects are still out, so the grown one is alone in the free list, and it
    // hangs under the pool's own transform again.
    ASSERT_EQ(Runtime.AvailableObjects.size(), 1u);
    EXPECT_EQ(Runtime.AvailableObjects.front().Get(), P(Extra));
    EXPECT_EQ(Extra->transform().Parent(), Runtime.PoolTransformn.Get());
}

TEST_F(ObjectPoolTest, TemplatesAreUsedInTurn) {
    TheObjectPool* Pool =
        MakePool({Description("Mixed", 4, ResizePolicy::LIMIT, {Template("A"), Template("B")})});
    std::vector<std::string> Names;
    for (const auto& Free : Pool->PoolDict.at("Mixed")->AvailableObjects) {
        if (const PoolObject* Object = Free.Get()) {
            Names.push_back(Object->gameObject().Name());
        }
    }
    // Four slots share two templates, so slots 0 and 2 come from A and slots 1 and 3 from B.
    EXPECT_EQ(Names, (std::vector<std::string>{"A", "B", "A", "B"}));
}

TEST_F(ObjectPoolTest, ObjectReturnsItselfAfterItsLifetimeOfActiveTime) {
    MakePool({Description("Flash", 1, ResizePolicy::LIMIT, {Template("Flash", 1.5f)})});
    GameObject* GO = TheObjectPool::Get("Flash", true);
    // Five frames of 0.25 make 1.25, short of the lifetime of 1.5; the sixth reaches it and the
    // object goes back. Quarters add up exactly in floating point, so the boundary falls on that
    // frame.
    for (int i = 0; i < 5; ++i) {
        Frame(0.25f);
    }
    EXPECT_TRUE(GO->ActiveSelf());
    Frame(0.25f);
    EXPECT_FALSE(GO->ActiveSelf());
    const PoolObject* Returned = P(GO);
    ASSERT_NE(Returned, nullptr);
    // Returning through its lifetime sets the object's time back to zero, unlike the early return
    // below.
    EXPECT_FLOAT_EQ(Returned->AccumulatedTime(), 0.f);

    // Returned early by other means, the object keeps its time into the next use.
    ASSERT_EQ(TheObjectPool::Get("Flash", true), GO);
    Frame(0.25f);
    Frame(0.25f);
    TheObjectPool::PutBack(P(GO));
    ASSERT_EQ(TheObjectPool::Get("Flash", true), GO);
    // 0.5 is carried over from the use before, so three frames reach 1.25 and the fourth reaches
    // 1.5.
    for (int i = 0; i < 3; ++i) {
        Frame(0.25f);
    }
    EXPECT_TRUE(GO->ActiveSelf());
    Frame(0.25f);
    EXPECT_FALSE(GO->ActiveSelf());
}

TEST_F(ObjectPoolTest, FirstDescriptionOfATagWinsAndBrokenOnesAreSkipped) {
    LogCapture Log;
    TheObjectPool* Pool =
        MakePool({Description("Shot", 1, ResizePolicy::LIMIT), Description("Shot", 3, ResizePolicy::GROW),
                  Description("Plain", 2, ResizePolicy::LIMIT, {Template("Plain", -1, false)}),
                  Description("Empty", 0, ResizePolicy::GROW)});
    ASSERT_TRUE(TheObjectPool::Has("Shot"));
    // One slot although nothing has been taken: the list is sized when the pool is built.
    EXPECT_EQ(Pool->PoolDict.at("Shot")->ObjectsInUse.size(), 1u);
    EXPECT_EQ(Pool->PoolDict.at("Shot")->Resize, ResizePolicy::LIMIT);

    EXPECT_FALSE(TheObjectPool::Has("Plain"));
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "[ERROR] Missing PoolObject component! "));

    // A pool of size 0 gives nothing even under GROW.
    EXPECT_EQ(TheObjectPool::Get("Empty", true), nullptr);
    EXPECT_FALSE(TheObjectPool::Has(""));
}

TEST_F(ObjectPoolTest, FailuresAreLoggedAndGiveNothing) {
    LogCapture Log;
    EXPECT_EQ(TheObjectPool::Get("Bullet", true), nullptr);
    // The object is null as well, but the log names the absent manager: that check comes first.
    // The same call with a manager, further down, reports the null object.
    TheObjectPool::PutBack(nullptr);
    EXPECT_TRUE(
        Log.Contains(LogLevel::Error,
                     "[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists."));

    MakePool({Description("Bullet", 1, ResizePolicy::LIMIT)});
    EXPECT_EQ(TheObjectPool::Get("Laser", true), nullptr);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "ObjectPool [ERROR] Unable to Find Pool with TAG: Laser"));
    TheObjectPool::PutBack(nullptr);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "[ERROR] Trying to return NULL Object to the pool!"));

    GameObject* GO = TheObjectPool::Get("Bullet", true);
    PoolObject* Pooled = P(GO);
    ASSERT_NE(Pooled, nullptr);
    // A number outside the single slot is refused, and the object stays active and out of the
    // pool.
    Pooled->PoolID = 7;
    TheObjectPool::PutBack(Pooled);
    EXPECT_TRUE(
        Log.Contains(LogLevel::Error, "[ERROR] ObjectsInUse Capacity is nit proper! PoolID: 7 Capacity: 1"));
    EXPECT_TRUE(GO->ActiveSelf());

    Pooled->PoolID = 0;
    TheObjectPool::PutBack(Pooled);
    TheObjectPool::PutBack(Pooled); // the second return finds the slot empty
    // Were the second return accepted, the object would be listed as free twice and could be given
    // to two users.
    EXPECT_EQ(TheObjectPool::I()->PoolDict.at("Bullet")->AvailableObjects.size(), 1u);
}

TEST_F(ObjectPoolTest, HelpersSendPooledObjectsBackAndDestroyOthers) {
    MakePool({Description("Bullet", 1, ResizePolicy::LIMIT)});
    GameObject* Pooled =
        Lumo::PoolExtensionMethods::PoolInstantiate(nullptr, "Bullet", Vec3{1, 2, 0}, Vec3{});
    ASSERT_NE(Pooled, nullptr);
    EXPECT_EQ(Pooled->transform().Position(), (Vec3{1, 2, 0}));

    // This only switches the object off. It still counts as taken, which is why the next call can
    // switch it on again.
    Lumo::PoolExtensionMethods::PoolSetActive(Pooled, false);
    EXPECT_FALSE(Pooled->ActiveSelf());
    Lumo::PoolExtensionMethods::PoolSetActive(Pooled, true);
    // For a pooled object this means a return to its pool, so it is inactive but not marked for
    // destruction.
    Lumo::PoolExtensionMethods::PoolDestroy(Pooled);
    EXPECT_FALSE(Pooled->ActiveSelf());
    EXPECT_FALSE(Pooled->IsDestroyPending());
    // A free object is not switched through its pool.
    Lumo::PoolExtensionMethods::PoolSetActive(Pooled, true);
    EXPECT_FALSE(Pooled->ActiveSelf());

    GameObject* Plain = Eng.CreateObject("Plain");
    Lumo::PoolExtensionMethods::PoolDestroy(Plain);
    EXPECT_TRUE(Plain->IsDestroyPending());

    LogCapture Log;
    Lumo::PoolExtensionMethods::PoolDestroy(nullptr);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "[ERROR] Custom Destroy on Destroed Game Object"));
}

TEST_F(ObjectPoolTest, PublishesSceneObjectsByNameFirstOneWins) {
    GameObject* Spawn = Eng.CreateObject("Spawn");
    GameObject* Twin = Eng.CreateObject("Spawn");
    // The manager's second argument lists scene objects to be found by name; both entries here are
    // called Spawn.
    Eng.CreateObject("ObjectPool")
        ->AddComponent<TheObjectPool>(
            std::vector<Lumo::Pool>{},
            std::vector<engine::Ref<GameObject>>{engine::MakeRef(Spawn), engine::MakeRef(Twin)});
    EXPECT_EQ(TheObjectPool::GetSceneObject("Spawn"), Spawn);
    EXPECT_EQ(TheObjectPool::GetSceneObject("Nope"), nullptr);
}

TEST_F(ObjectPoolTest, AddListsAndRuntimeAddBuilds) {
    TheObjectPool* Pool = MakePool({});
    // Add only puts a description on the list, and a second one with the same address is dropped,
    // so the size stays 2. Nothing is built, hence Has is false; RuntimeAdd builds its pool on the
    // spot.
    Pool->Add(Template("Later"), 2, ResizePolicy::LIMIT);
    Pool->Add(Template("Later"), 5, ResizePolicy::GROW);
    ASSERT_EQ(Pool->Pools.size(), 1u);
    EXPECT_EQ(Pool->Pools[0].Size, 2);
    EXPECT_FALSE(TheObjectPool::Has("Later"));

    Pool->RuntimeAdd(Template("Now"), 2, ResizePolicy::LIMIT);
    EXPECT_TRUE(TheObjectPool::Has("Now"));
    EXPECT_NE(TheObjectPool::Get("Now", true), nullptr);
}

// A main camera at the origin on the reference screen, made before the pool (as a scene builds it).
engine::Camera* MakeMainCamera(engine::Engine& Eng) {
    GameObject* GO = Eng.CreateObject("Main Camera");
    // Tagged before the component is added, so the camera never exists without its main tag.
    GO->tag = engine::Camera::kMainTag;
    return GO->AddComponent<engine::Camera>();
}

TEST_F(ObjectPoolTest, FindsTheMainCameraOrSaysThereIsNone) {
    {
        LogCapture Log;
        MakePool({});
        EXPECT_FALSE(TheObjectPool::I()->Cam);
        ASSERT_EQ(Log.Count(LogLevel::Error, "Unable to find main Camera on the scene!"), 1u);
        for (const auto& Line : Log.Lines()) {
            if (Line.text == "Unable to find main Camera on the scene!") {
                EXPECT_EQ(Line.context, "ObjectPool");
            }
        }
        EXPECT_EQ(TheObjectPool::PlayVFX("VFX_LvlUp", Vec3{}, Vec3{}), nullptr) << "no camera, no effect";
        // Removes the first manager, so the one made below takes its place and looks for the
        // camera afresh.
        TheObjectPool::Destroy(true);
    }
    // A new capture, so the error expected in the block above does not count against the second
    // manager.
    LogCapture Log;
    // Must come before MakePool, because the manager looks for the camera while it is being set
    // up.
    engine::Camera* Cam = MakeMainCamera(Eng);
    MakePool({});
    EXPECT_EQ(TheObjectPool::I()->Cam.Get(), Cam);
    EXPECT_FALSE(Log.Contains(LogLevel::Error, "Unable to find main Camera"));
}

TEST_F(ObjectPoolTest, PlayVFXTakesNothingForAnOffScreenPosition) {
    engine::Camera* Cam = MakeMainCamera(Eng);
    MakePool({Description("VFX_CHDeath", 1, ResizePolicy::LIMIT)});
    // The orthographic size is half the height of the view, and the aspect turns it into half the
    // width. The cases lie 0.01 outside the right and lower edges, in the middle, and 0.01 inside
    // the upper right corner.
    const float Half = Cam->OrthographicSize(), HalfW = Half * Cam->Aspect();
    struct Case {
        Vec3 Pos;
        bool bShown;
    } Cases[] = {
        {{HalfW + 0.01f, 0, 0}, false},
        {{0, -Half - 0.01f, 0}, false},
        {{0, 0, 0}, true},
        {{HalfW - 0.01f, Half - 0.01f, 0}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Pos.x << "," << C.Pos.y);
        GameObject* GO = TheObjectPool::PlayVFX("VFX_CHDeath", C.Pos, Vec3{0, 0, 90});
        EXPECT_EQ(GO != nullptr, C.bShown);
        if (GO) {
            EXPECT_EQ(GO->transform().Position(), C.Pos);
            // The pool has one slot, so the next visible position would find it empty without this
            // return.
            TheObjectPool::PutBack(P(GO));
        } else {
            EXPECT_EQ(TheObjectPool::I()->PoolDict.at("VFX_CHDeath")->AvailableObjects.size(), 1u)
                << "nothing was taken from the pool";
        }
    }
    Cam->transform().SetPosition({100, 0, 0}); // the view moved away
    // The origin was visible a moment ago, so the check must use where the camera is now, not
    // where it was when the pool was built.
    EXPECT_EQ(TheObjectPool::PlayVFX("VFX_CHDeath", Vec3{}, Vec3{}), nullptr);
}

TEST_F(ObjectPoolTest, MaterialsAreSharedByIndex) {
    EXPECT_EQ(TheObjectPool::GetMaterial(0), nullptr) << "no manager";
    TheObjectPool* Pool = MakePool({});
    auto Invisible = std::make_shared<engine::Material>("Invisible");
    Pool->Materials = {Invisible, std::make_shared<engine::Material>("Grey")};
    EXPECT_EQ(TheObjectPool::GetMaterial(0), Invisible);
    EXPECT_EQ(TheObjectPool::GetMaterial(1)->name, "Grey");
    // An index past the end or below zero gives null rather than reading outside the list.
    EXPECT_EQ(TheObjectPool::GetMaterial(2), nullptr);
    EXPECT_EQ(TheObjectPool::GetMaterial(-1), nullptr);
}

TEST_F(ObjectPoolTest, ADestroyReleasesAnInstanceThroughTheLoader) {
    auto& Loader = Eng.AddSystem<engine::AssetLoader>();
    Loader.RegisterTemplate(
        "BP_Mine", [](engine::Engine& E, GameObject* Parent) { return E.CreateObject("Mine", Parent); });
    auto Handle = Loader.LoadAsync<engine::ObjectTemplate>("BP_Mine");
    // Loading is asynchronous; two frames are enough for the handle to succeed.
    Frame();
    Frame();
    ASSERT_TRUE(Handle.Succeeded());
    GameObject* A = Loader.Instantiate(Handle);
    GameObject* B = Loader.Instantiate(Handle);
    ASSERT_TRUE(A && B);
    // The handle gives up its own hold, which leaves one for A and one for B.
    Loader.Release(Handle);
    EXPECT_EQ(Loader.RefCount("BP_Mine"), 2) << "each instance holds the template";

    Lumo::PoolExtensionMethods::ADestroy(A);
    EXPECT_TRUE(A->IsDestroyPending());
    // The count drops during the call, while A is still waiting to be destroyed.
    EXPECT_EQ(Loader.RefCount("BP_Mine"), 1);
    Lumo::PoolExtensionMethods::ADestroy(A); // twice is harmless
    EXPECT_EQ(Loader.RefCount("BP_Mine"), 1);

    GameObject::Destroy(B); // gone some other way: given back at the end of the frame
    Frame();
    EXPECT_EQ(Loader.RefCount("BP_Mine"), 0);
    // The last hold is gone, so the loader drops the template as well.
    EXPECT_FALSE(Loader.IsCached("BP_Mine"));

    GameObject* Plain = Eng.CreateObject("Plain");
    // An object that did not come from the loader is simply destroyed, and a null, as in the last
    // call, is accepted.
    Lumo::PoolExtensionMethods::ADestroy(Plain);
    EXPECT_TRUE(Plain->IsDestroyPending());
    Lumo::PoolExtensionMethods::ADestroy(nullptr);
}

} // namespace
