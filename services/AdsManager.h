#pragma once
// Advertising stand-in: remembers the analytics it will report to; shows no ads yet.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/Analytics.h"

namespace Orb {

class AdsManager : public engine::Component {
public:
    engine::Ref<Orb::Analytics> Analytics;

    void Init(Orb::Analytics* analytics) { Analytics = engine::MakeRef(analytics); }
};

} // namespace Orb
