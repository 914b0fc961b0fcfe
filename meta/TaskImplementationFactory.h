#pragma once
// Makes the counting implementation of a task kind by its implementation UID. The game supplies its
// own factory to the task master at start-up.

namespace Lumo {

class TaskImplementationFactory {
public:
    virtual ~TaskImplementationFactory() = default;
};

} // namespace Lumo
