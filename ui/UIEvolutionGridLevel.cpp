/*
 * Hides the lower line of each cell in a row; the grid uses it for its last row.
 */
#include "ui/UIEvolutionGridLevel.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/UIEvoFormEntry.h"

namespace EVO {

void UIEvolutionGridLevel::HideConnectors() {
    for (const auto& Entry : Entries) {
        if (Entry && Entry->Connector) {
            Entry->Connector->gameObject().SetActive(false);
        }
    }
}

} // namespace EVO
