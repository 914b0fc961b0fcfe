#pragma once
// Every screen whose layout is read from content/ui/, for the content check and the tests.

#include "ui/ScreenLayout.h"

#include <vector>

namespace Orb {

class ContentCheck;

// In the order the check reports them.
const std::vector<ScreenLayout::Entry>& AllScreenLayouts();

// Each screen's file exists, reads and is complete; every file of content/ui/ is some screen's.
void CheckScreenLayouts(ContentCheck& Check);

} // namespace Orb
