/*
 * Returns a reference into engine-local storage, so callers share one set.
 */
#include "items/ProfileHooks.h"

#include "engine/Engine.h"

namespace Orb {

ProfileHooks& ProfileHooks::Of(engine::Engine& Eng) {
    return Eng.Local<ProfileHooks>();
}

} // namespace Orb
