#pragma once
// In every arena scene: loads the object of the selected mode (its CombatGameMode runs the battle).
// A failed load goes back to the lobby.

#include "combat/modes/ECombatMode.h"
#include "engine/object/Component.h"

#include <string>

namespace Orb {

class GameModeSelector : public engine::Component {
public:
    static constexpr const char* GameModesFolder = "Assets/Orb/Prefabs/Combat/GameModes/";
    static constexpr const char* TemplateExtension = ".prefab";

    // The template's base name for a mode; bDefault tells that the mode has no template of its own.
    static std::string TemplateBaseName(ECombatMode Mode, ECombatSubMode SubMode, bool& bDefault);
    // Folder + base name + extension.
    static std::string TemplateAddress(const std::string& BaseName);

protected:
    void Start() override;

private:
    engine::Routine SelectRoutine();
};

} // namespace Orb
