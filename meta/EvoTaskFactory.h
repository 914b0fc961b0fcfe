#pragma once
// The game's task kinds, chosen by a task's ImplUID:
//   "ResReceive"   a resource (Progress.UID) received, by the amount
//   "ResSpend"     a resource spent, by the amount
//   "CombatResult" battles of a mode (Progress.Type "QM" or "ARCADE"): "Play", "Win" or "Kill"
//   "UpgradePart"  one per form upgrade
//   "OpenBox"      boxes opened
// Any other kind falls back to the framework's factory, which counts nothing.

#include "meta/ATaskImplementation.h"
#include "meta/TaskImplementationFactory.h"

#include <array>
#include <memory>
#include <string_view>

namespace EVO {

namespace Constants {
inline constexpr std::array<std::string_view, 5> EvoTasksImplUIDs = {"ResReceive", "ResSpend", "CombatResult",
                                                                     "UpgradePart", "OpenBox"};
} // namespace Constants

class EvoTaskFactory : public Lumo::TaskImplementationFactory {
public:
    std::unique_ptr<Lumo::ATaskImplementation> GetImplementation(Lumo::FTask& InitialState) override;
    // Whether the kind is one of the game's.
    static bool IsKnownKind(std::string_view ImplUID);
};

} // namespace EVO
