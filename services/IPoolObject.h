#pragma once
// A pooled object's component that wants to know when it is handed out and when it goes back.

namespace Lumo {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // Right after the pool handed the object out (active, placed).
    virtual void PoolBeginPlay() = 0;
    // Right before the object goes back to its pool.
    virtual void PoolEndPlay() = 0;
};

} // namespace Lumo
