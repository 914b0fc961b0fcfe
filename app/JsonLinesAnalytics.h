#pragma once
// The desktop's analytics and attribution SDKs: every event, profile update and attribution event is
// appended as one JSON object per line to a file in the data folder ("analytics.jsonl"), so a player
// or a test can read exactly what was sent:
//   {"time":"2026-12-24T10:00:00.0000000Z","service":"analytics","event":"combat_start","params":{...}}
//   {"time":"...","service":"analytics","profile":{"ab_test_group":"A"}}
//   {"time":"...","service":"attribution","event":"CombatEnd","params":{"Place":"1","Kills":"3"}}

#include "engine/platform/IAnalyticsService.h"
#include "engine/platform/IAttributionService.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace app {

inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
// A file that has grown past this when a run starts is moved aside to "analytics.jsonl.1" (replacing
// the one before), so the player's disk does not fill up over the years.
inline constexpr uintmax_t kMaxAnalyticsFileBytes = 8u << 20;

class JsonLinesAnalytics final : public engine::IAnalyticsService, public engine::IAttributionService {
public:
    JsonLinesAnalytics(std::filesystem::path file, std::shared_ptr<const engine::Clock> clock);

    void ReportEvent(const std::string& name, const engine::AnalyticsParams& params) override;
    void SendEventsBuffer() override;
    void ReportProfile(const engine::AnalyticsParams& attributes) override;

    void Start() override {}
    void SendEvent(const std::string& name, const engine::AttributionParams& params) override;

    const std::filesystem::path& File() const { return file_; }

private:
    void Append(nlohmann::ordered_json line);

    std::filesystem::path file_;
    std::shared_ptr<const engine::Clock> clock_;
    std::ofstream out_;
    bool failureLogged_ = false;
};

} // namespace app
