#pragma once
// The loading scene: makes sure the player has an A/B group, starts the game's services, runs the
// loading bar, asks a new player to accept the terms, and covers the screen before the lobby.

#include "core/AManager.h"
#include "core/SavedKeys.h"
#include "engine/core/Event.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace Lumo {
class UILoaderBetween;
}

namespace Orb {

class TermsPanel;

class LoadingGameMode : public Lumo::AManager<LoadingGameMode> {
public:
    static constexpr const char* ABTestGroupKey = Lumo::SavedKeys::ABTestGroup;

    engine::Event<> EventOnLoadingComplete;
    engine::Ref<engine::Slider> LoadingSlider;
    engine::Ref<engine::Text> LoadingSliderText;
    // The value the bar eases towards.
    float SliderProgress = 0;
    engine::Ref<Lumo::UILoaderBetween> Loader;
    engine::Ref<Orb::TermsPanel> TermsPanel;
    bool bWait = true;
    float WaitTime = 2.f;

    void Load();
    void OnTermsClick();
    void OnPrivacyClick();
    // Bound to the terms panel's accept button (after the panel stored the acceptance).
    void OnTermsAccepted();

    bool IsLoadingCompleteSent() const { return bLoadingCompleteSent; }

    // The stored group ("A" or "B"), empty when none.
    static std::string GetABTestGroup();
    // Picks and stores a group when none is stored; returns the group.
    static std::string EnsureABTestGroup();
    // "NN%" for a bar value: the percentage rounded up.
    static std::string ProgressLabel(float value);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine LoadingRoutine();
    void SendLoadingComplete();
    void SetLabel(const std::string& text);

    bool bLoadingCompleteSent = false;
    engine::Connection acceptClick_;
    engine::Connection termsClick_;
    engine::Connection privacyClick_;
};

} // namespace Orb
