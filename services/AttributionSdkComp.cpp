/*
 * Translates game events into the attribution SDK's event names and parameters. Init takes the
 * shared SDK from the platform and starts it; outgoing events then pass through Send, which
 * quietly does nothing when there is no SDK. The listener methods work without the SDK: they check
 * incoming data or log a failure.
 */
#include "services/AttributionSdkComp.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "services/BoundedJson.h"

namespace Orb {

void AttributionSdkComp::Init() {
    sdk_ = engine::Platform::Get().attribution;
    if (sdk_) {
        sdk_->Start();
    }
}

void AttributionSdkComp::GameStart() {
    Send("CombatStart", {});
}

void AttributionSdkComp::GameEnd(int Place, int Kills) {
    // Parameter values are text here, so the numbers are converted first.
    Send("CombatEnd", {{"Place", std::to_string(Place)}, {"Kills", std::to_string(Kills)}});
}

void AttributionSdkComp::OnRewardedShown(const std::string& placement) {
    Send("RV_finish", {{"Placement", placement}});
}

void AttributionSdkComp::OnInterShown() {
    Send("IT_finish", {});
}

bool AttributionSdkComp::OnConversionDataSuccess(const std::string& conversionData) {
    // Only a JSON object counts as readable: "{}" gives true, while "[1]", broken text or nesting
    // beyond the parser's limit gives false.
    auto data = Lumo::ParseBoundedJson(conversionData);
    return data && data->is_object();
}

void AttributionSdkComp::OnConversionDataFail(const std::string& error) {
    engine::Log::Warning("onConversionDataFail", error);
}

bool AttributionSdkComp::OnAppOpenAttribution(const std::string& attributionData) {
    auto data = Lumo::ParseBoundedJson(attributionData);
    return data && data->is_object();
}

void AttributionSdkComp::OnAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Warning("onAppOpenAttributionFailure", error);
}

void AttributionSdkComp::Send(const std::string& name, const engine::AttributionParams& params) {
    if (sdk_) {
        sdk_->SendEvent(name, params);
    }
}

} // namespace Orb
