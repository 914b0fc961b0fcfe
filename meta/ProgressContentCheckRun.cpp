// The progress road checks run by `orb --check-content`.

#include "core/ContentCheck.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/ProgressContentCheck.h"

namespace Orb {

void CheckProgressRoadsContent(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    std::set<std::string> Boxes;
    if (A.LootBoxes) {
        for (const auto& Box : A.LootBoxes->LootBoxes) {
            Boxes.insert(Box.UID);
        }
    }
    const std::set<std::string>* BoxUIDs = A.LootBoxes ? &Boxes : nullptr;
    if (A.Leagues) {
        for (const std::string& Line : ValidateLeagues(*A.Leagues, BoxUIDs)) {
            Check.Problem(Check.FileOf("Leagues"), Line);
        }
    }
    // The performance roads live in each combat setting and are checked with it.
}

} // namespace Orb
