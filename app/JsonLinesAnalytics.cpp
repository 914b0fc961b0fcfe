/*
 * Writes analytics and attribution events as JSON lines to one file, which is opened at
 * construction and kept open. The report methods each build an object and pass it to Append, which
 * puts the time in front, writes the line and flushes it.
 */
#include "app/JsonLinesAnalytics.h"

#include "engine/core/Log.h"

#include <variant>

namespace app {

namespace {
nlohmann::ordered_json ToJson(const engine::AnalyticsParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        // Visiting the variant hands over the held type itself, so a number stays a number in the
        // JSON instead of becoming text.
        std::visit([&out, &param](const auto& v) { out[param.first] = v; }, param.second);
    }
    return out;
}
} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::shared_ptr<const engine::Clock> clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    std::error_code ec;
    // For a missing file file_size returns the largest value and sets ec, so the size test alone
    // would pass; !ec keeps the rename from being tried. A failed rename is ignored and the old
    // file is appended to.
    if (std::filesystem::file_size(file_, ec) > kMaxAnalyticsFileBytes && !ec) {
        std::filesystem::path old = file_;
        old += ".1";
        std::filesystem::rename(file_, old, ec);
    }
    out_.open(file_, std::ios::app | std::ios::binary);
}

void JsonLinesAnalytics::ReportEvent(const std::string& name, const engine::AnalyticsParams& params) {
    Append({{"service", "analytics"}, {"event", name}, {"params", ToJson(params)}});
}

void JsonLinesAnalytics::SendEventsBuffer() {
    out_.flush();
}

void JsonLinesAnalytics::ReportProfile(const engine::AnalyticsParams& attributes) {
    Append({{"service", "analytics"}, {"profile", ToJson(attributes)}});
}

void JsonLinesAnalytics::SendEvent(const std::string& name, const engine::AttributionParams& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        p[key] = value;
    }
    Append({{"service", "attribution"}, {"event", name}, {"params", std::move(p)}});
}

void JsonLinesAnalytics::Append(nlohmann::ordered_json line) {
    // ordered_json keeps insertion order, so a fresh record is needed to get the time ahead of the
    // caller's keys.
    nlohmann::ordered_json record;
    record["time"] = clock_ ? clock_->UtcNow().ToIso8601(true) : std::string();
    for (auto it = line.begin(); it != line.end(); ++it) {
        record[it.key()] = std::move(it.value());
    }
    // Texts that are not UTF-8 are written with replacement characters rather than lost.
    const std::string text = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (out_) {
        out_ << text << '\n';
        out_.flush(); // a line is on disk once the call returns, even if the game is killed next
    }
    // Tested after the write, so it catches a failed open as well as a failed write, and warns
    // only once.
    if (!out_ && !failureLogged_) {
        failureLogged_ = true;
        engine::Log::Warning("Analytics events cannot be written", file_.string());
    }
}

} // namespace app
