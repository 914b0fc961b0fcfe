#pragma once
// Loads assets by address: object templates (registered factories), text assets and sprites (files
// under the content folder). A load always completes at the end of a later frame than the one that
// asked for it, on the main thread; its callback runs then. Every load takes a reference on its
// address that Release gives back; text and sprites stay cached while referenced.
//
// An address that is not registered but is itself a path of a file under the content folder loads
// that file (as text, or as a sprite for .png/.svg). Paths never leave the content folder.
// Added by the front end and test fixtures: engine::AddFrameSystems(eng).

#include "engine/Engine.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ObjectTemplate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AssetLoader final : public EngineSystem {
public:
    template <class T> using Handle = AssetHandle<T>;
    template <class T> using Callback = std::function<void(const AssetHandle<T>&)>;

    AssetLoader() = default;
    ~AssetLoader() override;

    // A later registration under the same address replaces the earlier one.
    void RegisterTemplate(std::string address, ObjectTemplate::Factory factory);
    // False (and an error line) when the path is not a safe path inside the content folder.
    bool RegisterText(std::string address, std::string relativePath);
    bool RegisterSprite(std::string address, std::string relativePath);
    bool IsRegistered(const std::string& address) const;

    template <class T> AssetHandle<T> LoadAsync(std::string address, Callback<T> onDone = {}) {
        return AssetHandle<T>(Request(std::move(address), T::kKind, Wrap<T>(std::move(onDone)), nullptr));
    }
    // The callback is skipped when owner has been destroyed by the time the load completes.
    template <class T>
    AssetHandle<T> LoadAsync(std::string address, const Object& owner, Callback<T> onDone) {
        return AssetHandle<T>(Request(std::move(address), T::kKind, Wrap<T>(std::move(onDone)), &owner));
    }

    // Gives back the handle's reference. A pending load is cancelled: it fails quietly and its
    // callback does not run.
    template <class T> void Release(const AssetHandle<T>& handle) { ReleaseState(handle.State()); }

    // Instantiates a loaded template and keeps a reference on its address for the instance, given back
    // by ReleaseInstance (or when the instance is found destroyed at the end of a frame). Null, with an
    // error line, when the handle holds no template.
    GameObject* Instantiate(const AssetHandle<ObjectTemplate>& handle, GameObject* parent = nullptr);
    // Gives back the reference an instance made by Instantiate holds; false for any other object.
    bool ReleaseInstance(const GameObject* instance);
    size_t InstanceCount() const { return instances_.size(); }

    // References held on an address (all kinds).
    int RefCount(const std::string& address) const;
    bool IsCached(const std::string& address) const;
    size_t PendingCount() const { return pending_.size(); }

    void OnFrameEnd(Engine& engine) override;

private:
    using StatePtr = std::shared_ptr<asset_detail::LoadState>;
    using ErasedCallback = std::function<void(const StatePtr&)>;
    struct Entry {
        int refs = 0;
        std::shared_ptr<const void> cached;
    };
    using Key = std::pair<std::string, AssetKind>;

    template <class T> static ErasedCallback Wrap(Callback<T> cb) {
        if (!cb) {
            return {};
        }
        return [cb = std::move(cb)](const StatePtr& s) { cb(AssetHandle<T>(s)); };
    }

    StatePtr Request(std::string address, AssetKind kind, ErasedCallback onDone, const Object* owner);
    void ReleaseState(const StatePtr& state);
    void Complete(Engine& engine, asset_detail::LoadState& state);
    std::shared_ptr<const void> Load(Engine& engine, const std::string& address, AssetKind kind,
                                     std::string& error);
    std::shared_ptr<const void> LoadText(Engine& engine, const std::string& address, const std::string& path,
                                         std::string& error);
    std::shared_ptr<const void> LoadSprite(Engine& engine, const std::string& address,
                                           const std::string& path, std::string& error);
    const char* RegisteredKind(const std::string& address) const;

    std::map<std::string, ObjectTemplate::Factory> templates_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> sprites_;
    std::map<Key, Entry> entries_;
    std::vector<StatePtr> pending_; // in request order
    struct Instance {
        Ref<GameObject> object;
        std::string address;
    };
    std::vector<Instance> instances_;
    void DropReference(const Key& key);
};

} // namespace engine
