#pragma once
// Log lines at three levels with fixed texts. spdlog writes them; tests capture them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context; // the object the line is about, when there is one
};

class Log {
public:
    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});
    // Lines below this level are not printed (captures still see them). Default: Info.
    static void SetPrintLevel(LogLevel level);
    static void SetPrinting(bool on);
};

// Records every line its thread writes while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Number of lines at this level whose text contains the given text.
    size_t Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    size_t CountAt(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace engine
