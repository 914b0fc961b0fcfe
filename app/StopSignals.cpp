/*
 * Turns SIGINT and SIGTERM into a flag read through Requested, from construction until the
 * destructor puts the earlier handlers back.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace app {

namespace {
// The handler only sets this; volatile sig_atomic_t is a type a signal handler may portably write.
volatile std::sig_atomic_t g_stopRequested = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

void OnStopSignal(int) {
    g_stopRequested = 1;
}
} // namespace

StopSignals::StopSignals() {
    g_stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

bool StopSignals::Requested() {
    return g_stopRequested != 0;
}

} // namespace app
