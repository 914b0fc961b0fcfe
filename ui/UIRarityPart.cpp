/*
 * Fills a card's widgets from a form's rarity and UID. SetRarity does it all in one pass and skips
 * widgets that are not set, so a screen can use just some of them.
 */
#include "ui/UIRarityPart.h"

#include "core/Configs.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/FEvoForm.h"
#include "services/Locale.h"

#include <algorithm>

namespace EVO {

void UIRarityPart::SetRarity(const FEvoForm& Form) {
    if (Form.UID().empty()) {
        return;
    }
    const int Rarity = static_cast<int>(Form.Unit.Rarity);
    if (Background) {
        // Each rarity has two neighbouring colours, the frame's first and the background's after
        // it: rarity 1 uses 0 and 1, rarity 3 uses 4 and 5.
        Background->color = Orb::Configs::GetColorByRarity(2 * Rarity - 1);
    }
    if (Frame) {
        Frame->color = Orb::Configs::GetColorByRarity(2 * Rarity - 2);
    }
    const engine::Color TextColor = Orb::Configs::GetTextColorByRarity(Rarity);
    if (NameText) {
        NameText->text = Lumo::Locale::GetText("SID_" + Form.UID());
        if (bNameInRarityColor) {
            NameText->color = TextColor;
        }
    }
    if (RarityText) {
        RarityText->text = Lumo::Locale::GetText(std::string("SID_ITEM_") + Orb::ToString(Form.Unit.Rarity));
        if (bRarityInRarityColor) {
            RarityText->color = TextColor;
        }
    }
    // A rarity above the number of stars lights them all instead of running past the list.
    const int Shown = std::clamp(Rarity, 0, static_cast<int>(Stars.size()));
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i]) {
            Stars[i]->SetActive(static_cast<int>(i) < Shown);
        }
    }
}

} // namespace EVO
