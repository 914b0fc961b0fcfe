#pragma once
// The lobby's drag-to-turn area, by its older name.

#include "ui/DragRotateTag.h"

namespace Orb {
using DragRotation = DragRotateTag;
}
