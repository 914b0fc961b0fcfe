#pragma once
// The game's task factory. No task kinds are implemented yet.

#include "meta/TaskImplementationFactory.h"

namespace EVO {

class EvoTaskFactory : public Lumo::TaskImplementationFactory {};

} // namespace EVO
