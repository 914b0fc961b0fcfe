#pragma once
// Scenes by name. A scene is built by a registered builder; loads are applied at the start of the
// next frame, after which every object not kept with DontDestroyOnLoad is gone.

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class Engine;
class GameObject;

using SceneBuilder = std::function<void(Engine&)>;

class SceneManager {
public:
    void Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    // Takes effect at the start of the next frame; a later call in the same frame wins.
    void LoadScene(const std::string& name) { pending_ = name; }
    bool IsLoadPending() const { return !pending_.empty(); }
    const std::string& PendingScene() const { return pending_; }
    const std::string& ActiveSceneName() const { return active_; }
    int ActiveSceneId() const { return activeId_; }
    int LoadCount() const { return activeId_ - 1; }

    Event<const std::string&> EventSceneLoaded;

private:
    friend class Engine;
    std::map<std::string, SceneBuilder> builders_;
    std::string pending_;
    std::string active_;
    int activeId_ = 1; // 0 is the objects kept across loads
};

constexpr int kDontDestroyOnLoadScene = 0;

// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
