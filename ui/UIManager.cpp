/*
 * Keeps a list of the panels shown through ShowPanel, newest last, and the object that pop-ups are
 * put under. ShowPanel lists a panel, gives it two callbacks and shows it; the callbacks pass on
 * the start of a close, then at its end drop the panel from the list and report that too. A scene
 * load closes the listed panels and looks the container up again.
 */
#include "ui/UIManager.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Lumo {

void UIManager::Init() {
    Panels.clear();
    sceneLoaded_ = engine().scenes().EventSceneLoaded.Add([this](const std::string&) { OnSceneLoaded(); });
    FindPopupsContainer();
}

void UIManager::OnSceneLoaded() {
    // Closing a panel can lead to OnPanelCloseFinish, which erases from Panels, so the loop walks
    // a list moved out of its reach.
    auto previous = std::move(Panels);
    Panels.clear();
    for (auto& p : previous) {
        if (p) {
            p->Close();
        }
    }
    mainCanvas_.Reset();
    FindPopupsContainer();
}

// Tries the named container first, then the main canvas, then whatever canvas is found; with none
// of them the reference stays empty.
void UIManager::FindPopupsContainer() {
    popupsContainer_.Reset();
    if (engine::GameObject* named = engine().Find("PopupsContainer")) {
        popupsContainer_ = engine::MakeRef(named);
    } else if (engine::Canvas* main = MainCanvas()) {
        popupsContainer_ = engine::MakeRef(&main->gameObject());
    } else if (engine::Canvas* any = engine().FindObjectOfType<engine::Canvas>()) {
        popupsContainer_ = engine::MakeRef(&any->gameObject());
    }
}

engine::Canvas* UIManager::MainCanvas() {
    if (!mainCanvas_) {
        if (engine::GameObject* g = engine().Find("MainCanvas")) {
            mainCanvas_ = engine::MakeRef(g->GetComponent<engine::Canvas>());
        }
    }
    return mainCanvas_.Get();
}

void UIManager::ShowPanel(Panel* P) {
    if (!P) {
        return;
    }
    Panels.push_back(engine::MakeRef(P));
    // The callbacks hold a checked reference, so a panel that outlives the manager calls nothing.
    // They are set before Show, so even a close during showing reaches the list.
    auto self = SelfRef<UIManager>();
    P->InitCloseCallbacksInUIManager(
        [self](IPanel* closing) {
            if (self) {
                self->PanelStartCloseEvent.Invoke(closing);
            }
        },
        [self](IPanel* closed, bool del) {
            if (self) {
                self->OnPanelCloseFinish(closed, del);
            }
        });
    P->Show();
    PanelStartShowEvent.Invoke(P);
}

void UIManager::OnPanelCloseFinish(IPanel* P, bool IsDeleteOnClose) {
    std::erase_if(Panels,
                  [P](const engine::Ref<Panel>& r) { return !r || static_cast<IPanel*>(r.Get()) == P; });
    if (IsDeleteOnClose && P) {
        engine::GameObject::Destroy(P->GetGameObject());
    }
    PanelFinishCloseEvent.Invoke(P);
}

Panel* UIManager::TopPanel() const {
    for (auto it = Panels.rbegin(); it != Panels.rend(); ++it) {
        if (*it) {
            return it->Get();
        }
    }
    return nullptr;
}

void UIManager::CloseTopPanel(bool IsByBackButton) {
    // A panel destroyed by its owner leaves an empty entry: the one below it is the top.
    std::erase_if(Panels, [](const engine::Ref<Panel>& r) { return !r; });
    Panel* top = TopPanel();
    if (!top || (IsByBackButton && !top->IsCanCloseByBack())) {
        return;
    }
    top->Close();
}

} // namespace Lumo
