#pragma once
// Task master stand-in: receives the game's task factory at start-up and keeps it; there is no task
// set to generate, count or save yet.

#include "core/AManager.h"
#include "meta/TaskImplementationFactory.h"

#include <memory>

namespace Lumo {

class ATaskMaster : public AManager<ATaskMaster> {
public:
    virtual void BeginPlay(std::unique_ptr<TaskImplementationFactory> factory) {
        Factory = std::move(factory);
    }
    virtual void Save() {}

    bool HasFactory() const { return Factory != nullptr; }

protected:
    std::unique_ptr<TaskImplementationFactory> Factory;
};

} // namespace Lumo
