/*
 * Hands each line first to the captures registered on the calling thread and then, if printing is
 * on and the level is high enough, to one shared stderr logger. Captures register when constructed
 * and leave when destroyed, so a capture must be destroyed on the thread that made it.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
// A capture sees the lines of its own thread: engines on other threads log into their own captures.
std::vector<LogCapture*>& Captures() {
    thread_local std::vector<LogCapture*> captures;
    return captures;
}
// The printed output is the process's one stderr, shared (thread-safe) by every engine.
std::atomic<LogLevel>& PrintLevel() {
    static std::atomic<LogLevel> level = LogLevel::Info;
    return level;
}
std::atomic<bool>& Printing() {
    static std::atomic<bool> on = true;
    return on;
}
spdlog::logger& Logger() {
    // Built on the first printed line. The static runs this once even with several threads, which
    // matters because spdlog throws when a logger name is registered twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("orb");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *logger;
}
} // namespace

void Log::Info(std::string_view text, std::string_view context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, std::string_view context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, std::string_view context) {
    Write(LogLevel::Error, text, context);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    // Runs before the print filter, and an inner capture does not hide lines from an outer one.
    for (LogCapture* c : Captures()) {
        c->lines_.push_back({level, std::string(text), std::string(context)});
    }
    // Relies on the enum order: with the print level at Warning, Info compares lower and is
    // dropped.
    if (!Printing() || level < PrintLevel()) {
        return;
    }
    auto lvl = level == LogLevel::Error     ? spdlog::level::err
               : level == LogLevel::Warning ? spdlog::level::warn
                                            : spdlog::level::info;
    if (context.empty()) {
        // The text is an argument, not the format string, so braces in it print as they are.
        Logger().log(lvl, "{}", text);
    } else {
        Logger().log(lvl, "{} ({})", text, context);
    }
}

void Log::SetPrintLevel(LogLevel level) {
    PrintLevel() = level;
}
void Log::SetPrinting(bool on) {
    Printing() = on;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    // An empty text is found in every line, so it counts all lines of the level.
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    }));
}

size_t LogCapture::CountAt(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

} // namespace engine
