#pragma once
// Makes the counting implementation of a task kind by its implementation UID. The framework's factory
// knows no kinds; the game supplies its own to the task master at start-up.

#include <memory>

namespace Lumo {

class ATaskImplementation;
struct FTask;

class TaskImplementationFactory {
public:
    virtual ~TaskImplementationFactory() = default;
    // The implementation for the task's ImplUID, counting into InitialState; none for an unknown kind.
    virtual std::unique_ptr<ATaskImplementation> GetImplementation(FTask& InitialState);
};

} // namespace Lumo
