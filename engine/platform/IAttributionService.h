#pragma once
// The attribution SDK: named events with text parameters.

#include <string>
#include <utility>
#include <vector>

namespace engine {

using AttributionParams = std::vector<std::pair<std::string, std::string>>;

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const AttributionParams& params) = 0;
};

} // namespace engine
