// The evolution checks run by `orb --check-content`.

#include "core/ContentCheck.h"
#include "meta/EvoContentCheck.h"

namespace Orb {

// Without an evolution config the upgrade prices are skipped too, because their row count comes
// from the grid's height.
void CheckEvoGridContent(ContentCheck& Check) {
    const FConfigsAssets& A = Check.Assets();
    if (!A.EvolutionConfig) {
        return;
    }
    // Unset assets become null pointers here, which turns off the checks that need them.
    const EVO::EvoCheckCatalogues Catalogues{A.AllEffects.get(), A.AllSkills.get(), A.AllGuns.get(),
                                             A.AllProjectiles.get()};
    const std::string File = Check.FileOf("EvolutionConfig");
    for (const std::string& Line : EVO::ValidateEvoForms(*A.EvolutionConfig, Catalogues)) {
        Check.Problem(File, Line);
    }
    if (A.EvoUpgradeConfig) {
        // y counts the rows, x the branches; the coefficient lists are indexed by row.
        const int Rows = A.EvolutionConfig->GetEvoGridSize().y;
        for (const std::string& Line : EVO::ValidateEvoUpgradeConfig(*A.EvoUpgradeConfig, Rows)) {
            Check.Problem(Check.FileOf("EvoUpgradeConfig"), Line);
        }
    }
}

} // namespace Orb
