/*
 * Finds configured boxes by UID regardless of letter case and gives out either a pointer into the
 * configuration or a separate copy marked for opening.
 */
#include "meta/LootBoxConfigSO.h"

#include "core/ConfigJson.h"
#include "core/JsonFields.h"

#include <algorithm>
#include <cctype>

namespace Orb {

namespace {
bool EqualsIgnoreCase(const std::string& A, const std::string& B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               // tolower is undefined for negative values other than EOF, so a signed char has to
               // pass through unsigned char first.
               return std::tolower(static_cast<unsigned char>(X)) ==
                      std::tolower(static_cast<unsigned char>(Y));
           });
}
} // namespace

const Lumo::FLootBox* LootBoxConfigSO::GetBox(const std::string& uid) const {
    if (uid.empty()) {
        return nullptr;
    }
    const auto It = std::find_if(LootBoxes.begin(), LootBoxes.end(),
                                 [&](const Lumo::FLootBox& B) { return EqualsIgnoreCase(B.UID, uid); });
    // The pointer leads into LootBoxes and dangles once that vector reallocates.
    return It == LootBoxes.end() ? nullptr : &*It;
}

std::optional<Lumo::FLootBox> LootBoxConfigSO::GetBoxToOpen(const std::string& BoxUID) const {
    const Lumo::FLootBox* Box = GetBox(BoxUID);
    if (!Box) {
        return std::nullopt;
    }
    Lumo::FLootBox Copy = *Box;
    Copy.State = Lumo::FLootBox::EState::READY_TO_OPEN;
    return Copy;
}

} // namespace Orb
