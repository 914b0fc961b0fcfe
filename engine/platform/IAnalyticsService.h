#pragma once
// The analytics SDK: named events with typed parameters in insertion order, and profile attributes.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The value as text ("12", "0.5", "true", or the text itself).
std::string AnalyticsValueText(const AnalyticsValue& value);

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void ReportEvent(const std::string& name, const AnalyticsParams& params) = 0;
    // Sends buffered events now.
    virtual void SendEventsBuffer() = 0;
    // One profile update carrying all the given attributes.
    virtual void ReportProfile(const AnalyticsParams& attributes) = 0;
};

} // namespace engine
