#pragma once
// The field list of a WidgetBox (anchor, size, offset), so the meta screens that place their widgets
// with WidgetParts can read their layout tables from content/ui/.

#include "ui/ScreenLayout.h"
#include "ui/WidgetParts.h"

namespace Orb {

constexpr auto JsonFieldsOf(const WidgetBox*) {
    using namespace ScreenLayout;
    // The offset goes either way from the anchor.
    return Lumo::JsonFields::Record("Box", Anchor("Anchor", &WidgetBox::anchor),
                                    Size("Size", &WidgetBox::size),
                                    Field("Offset", &WidgetBox::offset).Min(-4000).Max(4000));
}

} // namespace Orb
