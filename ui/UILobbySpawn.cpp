// The lobby's panels made at run time: templates by address, instances through the asset loader.

#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "ui/InfoPanel.h"
#include "ui/LootboxPanel.h"
#include "ui/OpenedBoxPanel.h"
#include "ui/Panel.h"
#include "ui/UIArcadePanel.h"
#include "ui/UILobby.h"

namespace Orb {

namespace {
// Gives a made panel's instance back when the panel goes, however it went (its own close, the scene).
class SpawnedPanel final : public engine::Component {
public:
    // Both are filled in by Spawn right after the component is added.
    engine::Ref<UILobby> Lobby;
    engine::Ref<Lumo::Panel> Made;

    // Either the loader or the lobby may already be gone at this point, so each is checked
    // separately. References that have gone empty are swept out of the list along with this
    // panel's own.
    void OnDestroy() override {
        if (auto* Loader = engine().GetSystem<engine::AssetLoader>()) {
            Loader->ReleaseInstance(&gameObject());
        }
        if (UILobby* L = Lobby.Get()) {
            std::erase_if(L->SpawnedInstances,
                          [this](const engine::Ref<Lumo::Panel>& R) { return !R || R == Made; });
        }
    }
};

// Wraps a panel's typed Build function as a template that returns its game object, so the loader
// need not know the panel type. A null panel is passed on as a null object.
template <class T>
void RegisterPanel(engine::AssetLoader& Loader, const std::string& Address,
                   T* (*Build)(engine::GameObject*)) {
    Loader.RegisterTemplate(Address,
                            [Build](engine::Engine&, engine::GameObject* Parent) -> engine::GameObject* {
                                T* Made = Build(Parent);
                                return Made ? &Made->gameObject() : nullptr;
                            });
}
} // namespace

void UILobby::RegisterPanelTemplates(engine::AssetLoader& Loader) {
    RegisterPanel(Loader, OpenedBoxPanelAddress, &OpenedBoxPanel::Build);
    RegisterPanel(Loader, LootboxPanelAddress, &LootboxPanel::Build);
    RegisterPanel(Loader, NewChapterPanelAddress, &NewChapterPanel::Build);
    RegisterPanel(Loader, InfoPanelAddress, &Lumo::InfoPanel::Create);
}

// The panel is not ready when this returns. Step runs once the panel is made and listed, so setup
// belongs there; on a failure Step is not called and an error is logged.
void UILobby::Spawn(const std::string& Address, std::function<void(Lumo::Panel&)> Step,
                    engine::GameObject* Parent) {
    auto* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader) {
        engine::Log::Error("The panel " + Address + " cannot be made: no asset loader");
        return;
    }
    // Raised before the load starts, so the callback finds a count to lower even if it runs at
    // once.
    ++pendingSpawns_[Address];
    // The lobby may be destroyed during the load; the callback then finds Self empty and stops.
    const auto Self = SelfRef<UILobby>();
    const engine::Ref<engine::GameObject> Under = engine::MakeRef(Parent ? Parent : PanelsParent());
    Loader->LoadAsync<engine::ObjectTemplate>(
        Address, *this, [Self, Under, Address, Step = std::move(Step)](const auto& Handle) {
            UILobby* L = Self.Get();
            if (!L) {
                return;
            }
            // An address is erased at zero, so the map holds just those still loading. Two
            // requests for one address go 2, 1, then gone.
            if (--L->pendingSpawns_[Address] <= 0) {
                L->pendingSpawns_.erase(Address);
            }
            // Looked up again, not captured, because the loader may have gone while the load was
            // running.
            auto* Ld = L->engine().GetSystem<engine::AssetLoader>();
            engine::GameObject* Made = Ld && Handle.Result()
                                           ? Ld->Instantiate(Handle, Under ? Under.Get() : L->PanelsParent())
                                           : nullptr;
            if (Ld) {
                Ld->Release(Handle); // the instance holds its own reference
            }
            Lumo::Panel* P = Made ? Made->GetComponent<Lumo::Panel>() : nullptr;
            if (!P) {
                engine::Log::Error("The panel " + Address + " could not be made: " +
                                   (Made ? std::string("its object has no panel") : Handle.Error()));
                if (Made) {
                    // This object has no SpawnedPanel yet to give its instance back, so it is done
                    // by hand before the destroy.
                    if (Ld) {
                        Ld->ReleaseInstance(Made);
                    }
                    engine::GameObject::Destroy(Made);
                }
                return;
            }
            // The tag and the list entry come before Step, so a panel that Step closes straight
            // away is still cleaned up.
            auto* Tag = Made->AddComponent<SpawnedPanel>();
            Tag->Lobby = Self;
            Tag->Made = engine::MakeRef(P);
            L->SpawnedInstances.push_back(engine::MakeRef(P));
            Step(*P);
        });
}

// Uses find because operator[] would insert an entry for an address nobody asked for.
int UILobby::PendingSpawns(const std::string& Address) const {
    const auto It = pendingSpawns_.find(Address);
    return It == pendingSpawns_.end() ? 0 : It->second;
}

// Null does nothing. The panel leaves SpawnedInstances before it is destroyed, so the list no
// longer names it when its OnDestroy runs.
void UILobby::Despawn(Lumo::Panel* P) {
    if (!P) {
        return;
    }
    std::erase_if(SpawnedInstances, [P](const engine::Ref<Lumo::Panel>& R) { return !R || R.Get() == P; });
    if (auto* Loader = engine().GetSystem<engine::AssetLoader>()) {
        Loader->ReleaseInstance(&P->gameObject());
    }
    engine::GameObject::Destroy(&P->gameObject());
}

} // namespace Orb
