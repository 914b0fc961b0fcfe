#pragma once
// The game's optional command-line entry points. Each hook is called when the game declares it (in
// core/game/GameBoot.h or a header it includes); otherwise the fallback below is picked and the option
// reports that it is not available. A declared non-template function always wins over these.
//   Orb::CheckContent(engine::Engine&)                      -> bool (valid) or int (exit code)
//   Orb::Simulate(const app::SimulateRequest&, std::ostream&) -> int (exit code)

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#if __has_include("core/game/GameBoot.h")
#include "core/game/GameBoot.h"
#define ORB_HAS_GAME 1
#else
#define ORB_HAS_GAME 0
#endif

namespace app {

struct SimulateRequest {
    int battles = 1;
    std::string mode;     // "QUICK_MATCH", "ARCADE" or "BOSS_DUEL"
    std::string settings; // a combat settings asset; empty: the one the mode picks for the player
    // "bot" (the bots' brain drives the user's fighter), "autoplay" or "idle" (the user's fighter gets
    // no input at all: it stands where it spawned and never fires).
    std::string player = "bot";
    uint64_t seed = 1;
    int jobs = 1;                  // battles run side by side, each on its own engine
    std::filesystem::path dataDir; // empty: nothing is saved
    std::filesystem::path contentDir;
    // Minutes the career's clock moves between two battles on dataDir; empty: 20 with a data folder.
    std::optional<long long> gapMinutes;
};

struct MissingHook {};

} // namespace app

namespace Orb {
template <class E> app::MissingHook CheckContent(E&) {
    return {};
}
template <class R, class S> app::MissingHook Simulate(const R&, S&) {
    return {};
}
} // namespace Orb

#include <ostream>
#include <type_traits>

#if ORB_HAS_GAME
namespace Orb {
// Runs the battles headless through the game's own objects (app/Simulate.cpp); the exit code is 0
// when every battle ended, 1 when one of them failed and 2 for a request that cannot run.
int Simulate(const app::SimulateRequest& request, std::ostream& out);
} // namespace Orb
#endif

#include <utility>

namespace app {
// Whether this build runs --simulate (options it cannot run stay out of --help).
inline constexpr bool kSimulateAvailable =
    !std::is_same_v<decltype(Orb::Simulate(std::declval<const SimulateRequest&>(),
                                           std::declval<std::ostream&>())),
                    MissingHook>;
} // namespace app
