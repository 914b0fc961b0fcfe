// The progress road checks run by `orb --check-content`.

#include "core/ContentCheck.h"
#include "meta/LootBoxConfigSO.h"
#include "meta/ProgressContentCheck.h"

namespace Orb {

namespace {
constexpr const char* PerfomanceRewardAsset = "PerfomanceReward";
}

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
    std::error_code Ec;
    if (std::filesystem::is_regular_file(ConfigAssets::FileOf(Check.ContentDir(), PerfomanceRewardAsset),
                                         Ec)) {
        if (auto Road = Check.Asset<ProgressConfigSO>(PerfomanceRewardAsset)) {
            const std::string Name = "road '" + Road->Key + "'";
            for (const std::string& Line :
                 ValidateProgressConfig(*Road, Name, ProgressCheckOptions{false, BoxUIDs})) {
                Check.Problem(PerfomanceRewardAsset, Line);
            }
        }
    }
}

} // namespace Orb
