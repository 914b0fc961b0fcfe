#pragma once
// The attribution SDK's wrapper on the game instance's object. It also receives the SDK's
// conversion-data answers, which this game reads but does not use.

#include "engine/object/Component.h"
#include "engine/platform/IAttributionService.h"

#include <memory>
#include <string>

namespace Orb {

class AttributionSdkComp : public engine::Component {
public:
    // Takes the SDK and starts it.
    void Init();
    bool IsStarted() const { return static_cast<bool>(sdk_); }

    void GameStart();
    void GameEnd(int Place, int Kills);
    void OnRewardedShown(const std::string& placement);
    void OnInterShown();

    // The SDK's conversion listener. Return whether the data was readable.
    bool OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);
    bool OnAppOpenAttribution(const std::string& attributionData);
    void OnAppOpenAttributionFailure(const std::string& error);

private:
    void Send(const std::string& name, const engine::AttributionParams& params);

    std::shared_ptr<engine::IAttributionService> sdk_;
};

} // namespace Orb
