#include "app/App.h"

#include "app/CurlHttpClient.h"
#include "app/DesktopAdsService.h"
#include "app/DesktopNotificationsService.h"
#include "app/DesktopStoreService.h"
#include "app/GameHooks.h"
#include "app/HeadlessBattle.h"
#include "app/HttpPumpSystem.h"
#include "app/JsonLinesAnalytics.h"
#include "app/NullFrontEnd.h"
#include "app/PrefsDump.h"
#include "app/Replay.h"
#include "app/SdlAudioService.h"
#include "app/SdlFrontEnd.h"
#include "app/SpriteSource.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"
#include "services/ServerSettings.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <type_traits>

namespace app {

namespace fs = std::filesystem;
using engine::Log;

namespace {
// Frames between the pictures a headless screenshot run draws before its last frame.
constexpr int kScreenshotWarmEvery = 10;

constexpr float kHeadlessDt = 1.f / 60.f;

engine::EngineConfig MakeConfig(const Options& o, std::shared_ptr<engine::Clock> clock = nullptr) {
    engine::EngineConfig cfg;
    cfg.clock = std::move(clock);
    cfg.dataDir = o.dataDir;
    cfg.contentDir = o.contentDir;
    if (o.seed) {
        cfg.seed = *o.seed;
    } else {
        std::random_device device;
        cfg.seed = (static_cast<uint64_t>(device()) << 32) | device();
    }
    cfg.headless = o.headless;
    return cfg;
}

template <class R> int HookExitCode(const R& result) {
    if constexpr (std::is_same_v<R, bool>) {
        return result ? 0 : 1;
    } else {
        return static_cast<int>(result);
    }
}

int CheckContent(const Options& o) {
    engine::EngineConfig cfg = MakeConfig(o);
    cfg.dataDir.clear(); // validating content touches no saved state
    engine::Engine eng(cfg);
    engine::AddFrameSystems(eng);
    auto result = Orb::CheckContent(eng);
    if constexpr (std::is_same_v<decltype(result), MissingHook>) {
        std::cerr << "orb: --check-content is not available in this build\n";
        return 2;
    } else {
        return HookExitCode(result);
    }
}

int Simulate(const Options& o) {
    SimulateRequest request;
    request.battles = *o.simulate;
    request.mode = o.mode;
    request.settings = o.settings;
    request.player = o.player;
    request.seed = o.seed.value_or(1);
    request.jobs = o.jobs;
    request.dataDir = o.dataDirGiven ? o.dataDir : fs::path(); // nothing saved unless asked
    request.contentDir = o.contentDir;
    request.gapMinutes = o.gap;
    auto result = Orb::Simulate(request, std::cout);
    if constexpr (std::is_same_v<decltype(result), MissingHook>) {
        std::cerr << "orb: --simulate is not available in this build\n";
        return 2;
    } else {
        return HookExitCode(result);
    }
}

void DumpPrefs(const Options& o, engine::Engine& eng) {
    std::cout << PrefsToJson(eng.prefs(), o.decodePrefs) << std::endl;
}

// The desktop's platform services for this run: analytics lines in the data folder, and in a window
// the real HTTP client (headless and recorded runs stay off the network).
void InstallDesktopServices(const Options& o, engine::Engine& eng) {
    engine::Platform& platform = engine::Platform::Get();
    auto analytics = std::make_shared<JsonLinesAnalytics>(o.dataDir / kAnalyticsFileName,
                                                          std::make_shared<engine::SystemClock>());
    platform.analytics = analytics;
    platform.attribution = analytics;
    auto notifications =
        std::make_shared<DesktopNotificationsService>(o.dataDir / DesktopNotificationsService::kFileName);
    platform.notifications = notifications;
    eng.AddSystem<NotificationsPumpSystem>(notifications);
    // A recorded run stays off the network like a headless one: a server's answers arrive whenever
    // they arrive and are not part of the recording, so they would make the replay differ.
    if (!o.headless && o.record.empty()) {
        const Lumo::ServerSettings server = Lumo::LoadServerSettings(o.dataDir);
        // The ping trusts what the server's requests trust: a LOCAL server's CA file included.
        auto http = std::make_shared<CurlHttpClient>(CurlHttpClientConfig{
            .connectivityUrl = server.PING_URL, .connectivityTrust = Lumo::ServerTrust(server)});
        platform.http = http;
        eng.AddSystem<HttpPumpSystem>(http);
    }
}

// The desktop's test store. A replay pays with a store of its own (in memory, every payment taken).
std::shared_ptr<DesktopStoreService> MakeTestStore(const Options& o, engine::Engine& eng, bool bReplay) {
    DesktopStoreSettings store;
    store.catalogFile = eng.contentDir() / "store" / "TestStore.json";
    if (!bReplay) {
        store.ledgerFile = o.dataDir / DesktopStoreService::kLedgerFileName;
        store.outcome = o.storeFail      ? TestStoreOutcome::Fail
                        : o.storeCancel  ? TestStoreOutcome::Cancel
                        : o.storePending ? TestStoreOutcome::Pending
                                         : TestStoreOutcome::Paid;
    }
    const auto& locales = engine::Platform::Get().preferredLocales;
    store.russian = !locales.empty() && locales.front().rfind("ru", 0) == 0;
    return std::make_shared<DesktopStoreService>(eng, store);
}

// Prints the store of a data folder without taking its lock or creating anything: a running game may
// own the folder, and a folder that is not there is a mistake worth saying, not an empty store.
int DumpPrefsOnly(const Options& o) {
    std::error_code ec;
    const fs::file_status status = fs::status(o.dataDir, ec);
    if (!fs::exists(status)) {
        std::cerr << "orb: the data folder " << o.dataDir << " does not exist\n";
        return 1;
    }
    if (!fs::is_directory(status)) {
        std::cerr << "orb: the data folder " << o.dataDir << " is not a folder\n";
        return 1;
    }
    const fs::path file = o.dataDir / engine::Engine::kPrefsFileName;
    if (!fs::exists(file, ec)) {
        std::cout << "{}" << std::endl; // a folder without saves yet
        return 0;
    }
    const engine::PrefsStore prefs(file, engine::PrefsStore::Access::Inspect);
    if (!prefs.LastError().empty()) {
        std::cerr << "orb: " << prefs.LastError() << "\n";
        return 1;
    }
    std::cout << PrefsToJson(prefs, o.decodePrefs) << std::endl;
    return 0;
}

std::unique_ptr<FrontEnd> MakeFrontEnd(const Options& o, engine::Engine& eng, std::string& error) {
    bool offscreen = o.headless && !o.screenshot.empty(); // a headless screenshot draws into memory
    if (o.headless && !offscreen) {
        return std::make_unique<NullFrontEnd>(o.dt.value_or(kHeadlessDt));
    }
    SdlFrontEndConfig cfg;
    cfg.offscreen = offscreen;
    cfg.font = o.font;
    auto sdl = std::make_unique<SdlFrontEnd>(cfg);
    if (!sdl->Ok()) {
        error = sdl->Error();
        return nullptr;
    }
    auto sprites = std::make_shared<SpriteSource>(eng);
    sdl->resolveSprite = [sprites](const std::string& address) { return sprites->Lookup(address); };
    return sdl;
}

} // namespace

int RunApp(const Options& o) {
    if (o.checkContent) {
        return CheckContent(o);
    }
    if (o.simulate) {
        return Simulate(o);
    }
    if (!WantsRun(o) && o.replay.empty()) {
        return DumpPrefsOnly(o);
    }
    // A replay plays the recorded frames on saves of its own (in memory): the player's stay untouched.
    std::optional<Replay> replay;
    if (!o.replay.empty()) {
        std::string error;
        replay = LoadReplay(o.replay, error);
        if (replay) {
            error = ReplayMismatch(replay->header, engine::Engine::FindContentDir(o.contentDir));
        }
        if (!error.empty()) {
            std::cerr << "orb: cannot replay " << o.replay.string() << ": " << error << "\n";
            return 2;
        }
    }
    Options run = o;
    std::shared_ptr<engine::ManualClock> replayClock;
    if (replay) {
        const ReplayHeader& h = replay->header;
        run.seed = h.seed;
        run.autoplay = false; // the recorded input stands in for whoever played
        run.adsFill = h.adsFill;
        run.adsFail = h.adsFail;
        run.frames.reset();
        replayClock =
            std::make_shared<engine::ManualClock>(engine::DateTime::FromMicroseconds(h.clockStartUs),
                                                  engine::TimeSpan::FromMicroseconds(h.localOffsetUs));
    } else if (!o.record.empty()) {
        // A recorded run's wall clock moves with its frames, so the replay sees the same days and timers.
        const engine::SystemClock system;
        const engine::DateTime now = system.UtcNow();
        // The time zone's offset in whole minutes (the two readings are a moment apart).
        const int64_t minute = 60'000'000;
        const int64_t offset = (system.LocalNow() - now).us;
        const int64_t minutes = (offset >= 0 ? offset + minute / 2 : offset - minute / 2) / minute;
        replayClock =
            std::make_shared<engine::ManualClock>(now, engine::TimeSpan::FromMicroseconds(minutes * minute));
    }
    std::optional<engine::DataFolderLock> lock;
    bool freshData = true;
    if (!replay) {
        std::error_code ec;
        fs::create_directories(o.dataDir, ec);
        if (ec || !fs::is_directory(o.dataDir, ec)) {
            std::cerr << "orb: the data folder " << o.dataDir << " cannot be created"
                      << (ec ? ": " + ec.message() : std::string()) << "\n";
            return 2;
        }
        // Held until the process ends: a second game on the same folder would write over this one's saves.
        std::string lockError;
        lock = engine::DataFolderLock::Acquire(o.dataDir, lockError);
        if (!lock) {
            std::cerr << "orb: " << lockError << "\n";
            return 3;
        }
        freshData = !fs::exists(o.dataDir / engine::Engine::kPrefsFileName, ec);
    }
    engine::EngineConfig config = MakeConfig(run, replayClock);
    if (replay) {
        config.dataDir.clear();
    }
    engine::Engine eng(config);
    engine::AddFrameSystems(eng);
    if (!replay) {
        InstallDesktopServices(o, eng);
    }
    struct PlatformReset {
        ~PlatformReset() { engine::Platform::Get().Reset(); } // nothing of this run outlives its engine
    } platformReset;
    if (!run.seed) {
        Log::Info("Seed " + std::to_string(eng.random().GetSeed()) + " (pass --seed to replay this run)");
    }

    std::string error;
    std::unique_ptr<FrontEnd> front = MakeFrontEnd(o, eng, error);
    if (!front) {
        std::cerr << "orb: " << error << "\n";
        return 1;
    }
    front->onPause = [&eng](bool bPaused) { eng.SetApplicationPaused(bPaused); };
    DesktopAdsSettings ads;
    ads.fillRate = run.adsFill;
    ads.failShows = run.adsFail;
    eng.platform().ads = std::make_shared<DesktopAdsService>(eng, ads);
    // The device language for a first start: ORB_LOCALE when set (headless runs have no desktop
    // settings to ask), otherwise what the desktop prefers.
    if (const char* forced = std::getenv("ORB_LOCALE"); forced && *forced) {
        engine::Platform::Get().preferredLocales = {forced};
    } else if (!o.headless) {
        engine::Platform::Get().preferredLocales = SdlFrontEnd::PreferredLocales();
    }
    if (replay) {
        engine::Platform::Get().preferredLocales.clear();
        if (!replay->header.locale.empty()) {
            engine::Platform::Get().preferredLocales = {replay->header.locale};
        }
    }
    eng.platform().store = MakeTestStore(run, eng, replay.has_value());
    std::optional<ReplayWriter> recorder;
    if (!o.record.empty()) {
        ReplayHeader h;
        h.version = ReplayVersion();
        h.content = HashText(ContentHash(eng.contentDir()));
        h.seed = eng.random().GetSeed();
        h.hashEvery = o.hashEvery;
        h.headless = o.headless;
        h.autoplay = o.autoplay;
        h.adsFill = o.adsFill;
        h.adsFail = o.adsFail;
        const auto& locales = engine::Platform::Get().preferredLocales;
        h.locale = locales.empty() ? std::string() : locales.front();
        h.clockStartUs = replayClock->UtcNow().Microseconds();
        h.localOffsetUs = (replayClock->LocalNow() - replayClock->UtcNow()).us;
        h.freshData = freshData;
        std::string recordError;
        recorder.emplace();
        if (!recorder->Open(o.record, h, recordError)) {
            std::cerr << "orb: " << recordError << "\n";
            return 2;
        }
    }
    // Sound in a window only; headless runs keep the recording service. Closed before the front end
    // quits SDL, even though clips of the game still hold the service.
    std::shared_ptr<SdlAudioService> sound;
    if (!o.headless) {
        sound = std::make_shared<SdlAudioService>();
        if (sound->Ok()) {
            engine::Platform::Get().audio = sound;
        } else {
            Log::Warning("Sound is off: the audio device cannot be opened", sound->Error());
            sound.reset();
        }
    }
    struct SoundCloser {
        std::shared_ptr<SdlAudioService>& sound;
        ~SoundCloser() {
            if (sound) {
                sound->Shutdown();
            }
        }
    } soundCloser{sound};
#if ORB_HAS_GAME
    front->onSuspend = [] { Orb::SaveAll(); };
    Orb::RegisterGame(eng);
    Orb::StartGame(eng);
    std::optional<Orb::Autopilot> autopilot;
    if (run.autoplay) {
        Orb::Autopilot::Options pilot;
        pilot.roundTrips = o.rounds;
        if (!o.autoplayMode.empty()) {
            pilot.mode = app::ParseCombatMode(o.autoplayMode);
        }
        autopilot.emplace(pilot);
    }
#else
    front->onSuspend = [&eng] { eng.prefs().Flush(); };
    if (o.autoplay) {
        std::cerr << "orb: --autoplay is not available in this build\n";
        return 2;
    }
#endif

    const bool fixedStep = o.headless || o.dt.has_value();
    const float fixedDt = o.dt.value_or(kHeadlessDt);
    const std::optional<int> frames =
        replay ? std::optional<int>(static_cast<int>(replay->frames.size())) : FramesToRun(o);
    bool screenshotTaken = o.screenshot.empty();
    int exitCode = 0;
    std::optional<int> replayMatchedUpTo; // the last frame whose recorded hash matched
    bool replayDiffers = false;
    int replayed = 0;
    std::optional<engine::Vec2> replayScreen;
    int ranFrames = 0;
    for (int i = 0; !frames || i < *frames; ++i) {
        engine::InputFrame input;
        if (!front->Poll(eng, input)) {
            break;
        }
        ranFrames = i + 1;
        bool stop = false;
        if (replay) {
            const ReplayFrame& recorded = replay->frames[static_cast<size_t>(i)];
            // The front end sets its own screen size in Poll; the recorded one stands until it changes.
            if (recorded.screen) {
                replayScreen = *recorded.screen;
            }
            if (replayScreen) {
                eng.input().screenSize = *replayScreen;
            }
            eng.input().Submit(recorded.input);
            eng.Tick(recorded.dt);
            ++replayed;
            replayClock->Advance(engine::TimeSpan::FromMicroseconds(std::llround(recorded.dt * 1e6)));
            if (auto h = replay->hashes.find(i + 1); h != replay->hashes.end()) {
                const uint64_t now = eng.StateHash();
                if (now != h->second) {
                    std::cerr << "orb: the replay differs from the recording at frame " << i + 1
                              << (replayMatchedUpTo
                                      ? " (it matched at frame " + std::to_string(*replayMatchedUpTo) + ")"
                                      : std::string(" (the first frame checked)"))
                              << ": state hash " << HashText(now) << ", recorded " << HashText(h->second)
                              << "\n";
                    replayDiffers = true;
                    stop = true;
                } else {
                    replayMatchedUpTo = i + 1;
                }
            }
        }
#if ORB_HAS_GAME
        if (replay) {
        } else if (autopilot) {
            autopilot->Tick(eng); // the scripted player owns the input
        } else if (!o.headless) {
            eng.input().Submit(std::move(input));
        }
#else
        if (!o.headless) {
            eng.input().Submit(std::move(input));
        }
#endif
        if (!replay) {
            const float dt = fixedStep ? fixedDt : front->NextFrameDelta();
            eng.Tick(dt);
            if (replayClock) {
                replayClock->Advance(engine::TimeSpan::FromMicroseconds(std::llround(dt * 1e6)));
            }
            if (recorder) {
                recorder->Frame(dt, eng.input().Frame(), eng.input().screenSize, eng);
            }
        }
#if ORB_HAS_GAME
        if (autopilot && (autopilot->Done() || autopilot->Failed())) {
            stop = true;
            if (autopilot->Failed()) {
                Log::Error("The autopilot gave up", autopilot->Status());
                std::cerr << "orb: the autopilot could not finish: " << autopilot->Status() << "\n";
                exitCode = 1;
            } else {
                Log::Info("The autopilot is done", autopilot->Status());
            }
        }
#endif
        bool last = stop || (frames && i + 1 == *frames);
        // A headless screenshot draws a frame now and then on the way, so the pictures on screen have
        // been asked for (and loaded) by the time the last frame is drawn, not shown as empty boxes.
        const bool warmPictures = o.headless && !o.screenshot.empty() && i % kScreenshotWarmEvery == 0;
        if (!o.headless || (last && !o.screenshot.empty()) || warmPictures) {
            const fs::path none;
            bool ok = front->Present(eng, last ? o.screenshot : none);
            if (last && !o.screenshot.empty()) {
                screenshotTaken = ok;
            }
        }
        if (stop) {
            break;
        }
    }
#if ORB_HAS_GAME
    if (autopilot && !autopilot->Done() && !autopilot->Failed()) {
        // Either the frames ran out or the run was ended (window closed, SIGTERM or SIGINT).
        if (frames && ranFrames == *frames) {
            std::cerr << "orb: the autopilot did not finish within " << *frames
                      << " frames: " << autopilot->Status() << "\n";
        } else {
            std::cerr << "orb: the run was ended after " << ranFrames
                      << " frames, before the autopilot finished: " << autopilot->Status() << "\n";
        }
        exitCode = 1;
    }
#endif
    if (!screenshotTaken) {
        Log::Error("No screenshot was saved", o.screenshot.string());
        exitCode = exitCode ? exitCode : 1;
    }
    if (recorder) {
        recorder->End(eng);
        if (!recorder->Ok()) {
            std::cerr << "orb: the replay file " << o.record.string() << " could not be written in full\n";
            exitCode = exitCode ? exitCode : 1;
        } else {
            std::cerr << "orb: recorded " << recorder->Frames() << " frames to " << o.record.string() << "\n";
        }
    }
    if (replay) {
        // Ends here: a replay keeps nothing, so the save checks below do not apply.
        if (replayDiffers) {
            return 1;
        }
        if (const int ran = replayed; ran < static_cast<int>(replay->frames.size())) {
            std::cerr << "orb: the replay stopped after " << ran << " of " << replay->frames.size()
                      << " frames (the window was closed)\n";
            return 1;
        }
        const uint64_t now = eng.StateHash();
        if (now != replay->endHash) {
            std::cerr << "orb: the replay differs from the recording at its end (frame "
                      << replay->frames.size()
                      << (replayMatchedUpTo ? ", it matched at frame " + std::to_string(*replayMatchedUpTo)
                                            : std::string())
                      << "): state hash " << HashText(now) << ", recorded " << HashText(replay->endHash)
                      << "\n";
            return 1;
        }
        std::cout << "replay: " << replay->frames.size() << " frames, state hash " << HashText(now)
                  << " matches the recording\n";
        return exitCode;
    }
#if ORB_HAS_GAME
    Orb::SaveAll();
#endif
    eng.prefs().Flush();
    if (o.dumpPrefs) {
        DumpPrefs(o, eng);
    }
    const engine::PrefsStore& prefs = eng.prefs();
    if (!prefs.SavesToDisk() || (prefs.FailedWrites() > 0 && prefs.SucceededWrites() == 0)) {
        // The game played on with its saves in memory; the player must hear that none of it was kept.
        std::cerr << "orb: nothing of this run was saved to " << o.dataDir << ": " << prefs.LastError()
                  << "\n";
        exitCode = exitCode ? exitCode : 4;
    } else if (prefs.FailedWrites() > 0) {
        std::cerr << "orb: " << prefs.FailedWrites() << " save(s) of this run failed: " << prefs.LastError()
                  << "\n";
        exitCode = exitCode ? exitCode : 4;
    }
    return exitCode;
}

} // namespace app
