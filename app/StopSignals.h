#pragma once
// SIGINT and SIGTERM during a long run (--simulate): instead of dying mid-line, the run hears the
// request, finishes what it is writing and ends with its own summary. The flag is the one piece of
// process-wide state here: a signal belongs to the process, not to an engine.

namespace app {

class StopSignals {
public:
    // Installs the handlers for this object's lifetime; the previous ones come back after.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool Requested();
    // The exit code of a run ended this way (the shell's for Ctrl-C).
    static constexpr int kExitCode = 130;
};

} // namespace app
