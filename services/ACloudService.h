#pragma once
// The hook for loading a cloud save before the game starts. This game keeps no cloud save: the load
// reports completion at once with false.

#include "engine/core/Event.h"
#include "engine/object/Component.h"

namespace Lumo {

class ACloudService : public engine::Component {
public:
    engine::Event<bool> EventOnCloudSaveLoaded;

    virtual void CloudLoad() { OnLoadComplete(false); }

protected:
    virtual void OnLoadComplete(bool bResult) { EventOnCloudSaveLoaded.Invoke(bResult); }
};

} // namespace Lumo
