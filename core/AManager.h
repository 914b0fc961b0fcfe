#pragma once
// Base of the components that exist once per engine. `I` creates the instance on demand, `Exist` never
// does; a second instance destroys its own object with "Two singletons at a time!". The instance and
// the init event live in the engine (Engine::Local), so runs one after another or side by side on
// threads never see each other's.

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Lumo {

namespace detail {
// "Orb::OrbGameInstance" -> "OrbGameInstance"
inline std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string full = (status == 0 && name) ? name.get() : type.name();
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}
} // namespace detail

template <class T> class AManager : public engine::Component {
public:
    // The live instance, created on demand.
    static T* I() {
        if (!Exist()) {
            Create();
        }
        return Shared().instance.Get();
    }
    // Whether the instance is set and alive. Never creates.
    static bool Exist() { return Shared().instance.IsAlive(); }
    // Destroys the instance's object (now, or at the end of the frame) and always clears the instance.
    static void Destroy(bool immediate) {
        engine::Ref<T>& instance = Shared().instance;
        if (T* t = instance.Get()) {
            if (immediate) {
                engine::GameObject::DestroyImmediate(&t->gameObject());
            } else {
                engine::GameObject::Destroy(&t->gameObject());
            }
        }
        instance.Reset();
    }
    static engine::Event<>& EventInitComplete() { return Shared().initComplete; }

    bool bInitialized = false;

    virtual void StartUp() {}

protected:
    // Whether the object survives scene loads.
    virtual bool DontDOnLoad() const { return false; }
    // Runs once at creation, before the instance is set: must not read its own I().
    virtual void Init() {}

    void Awake() final {
        engine::Ref<T>& instance = engine().template Local<ManagerState>().instance;
        if (!instance.IsAlive()) {
            if (!bInitialized) {
                InternalInit();
            }
            instance = engine::MakeRef(static_cast<T*>(this));
            return;
        }
        if (instance.Get() != this) {
            engine::Log::Error("Two singletons at a time!", instance->gameObject().Name());
            engine::GameObject::Destroy(&gameObject());
        }
    }

    static T* Create() {
        engine::GameObject* go = engine::GameObject::Create(detail::ShortTypeName(typeid(T)));
        return go->AddComponent<T>();
    }

private:
    void InternalInit() {
        if (DontDOnLoad()) {
            engine::DontDestroyOnLoad(&gameObject());
        }
        Init();
        bInitialized = true;
        engine().template Local<ManagerState>().initComplete.Invoke();
    }

    struct ManagerState {
        engine::Ref<T> instance;
        engine::Event<> initComplete;
    };
    static ManagerState& Shared() { return engine::PerEngine<ManagerState>(); }
};

} // namespace Lumo
