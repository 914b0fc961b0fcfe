/*
 * Orders the configured offers by priority and finds them by UID.
 */
#include "meta/SalesSO.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"

#include <algorithm>

namespace Lumo {} // namespace Lumo

namespace Orb {

void SalesSO::OnEnable() {
    std::stable_sort(
        AllSales.begin(), AllSales.end(),
        [](const Lumo::FSaleData& A, const Lumo::FSaleData& B) { return A.Priority < B.Priority; });
}

// The pointer leads into AllSales, so sorting or resizing the list afterwards makes it name
// another offer or dangle.
const Lumo::FSaleData* SalesSO::GetSaleData(const std::string& UID) const {
    const auto It = std::find_if(AllSales.begin(), AllSales.end(),
                                 [&](const Lumo::FSaleData& S) { return S.UID == UID; });
    return It == AllSales.end() ? nullptr : &*It;
}

} // namespace Orb
