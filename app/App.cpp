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

// Maps what a game hook returned to an exit code. A bool needs its own branch because a plain cast
// would turn it round: true would become 1, which a shell reads as failure.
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

// Picks one of three front ends: headless without a screenshot gets the null one, headless with a
// screenshot gets SDL drawing offscreen, and everything else gets SDL with a window. When SDL
// fails to start it returns null and fills error, so the caller must test the pointer.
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
    // The callback shares ownership of the sprite source, which therefore lives as long as the
    // front end keeps the callback.
    sdl->resolveSprite = [sprites](const std::string& address) { return sprites->Lookup(address); };
    return sdl;
}

// A replay plays the recorded frames on saves of its own (in memory): the player's stay untouched.
// False, with the message said, when the file cannot be replayed by this build.
bool LoadReplayIfAsked(const Options& o, std::optional<Replay>& replay) {
    if (o.replay.empty()) {
        return true;
    }
    std::string error;
    replay = LoadReplay(o.replay, error);
    if (replay) {
        error = ReplayMismatch(replay->header, engine::Engine::FindContentDir(o.contentDir));
    }
    if (!error.empty()) {
        std::cerr << "orb: cannot replay " << o.replay.string() << ": " << error << "\n";
        return false;
    }
    return true;
}

// The run a replay repeats: its seed and ads, and the recorded input in place of any player.
Options ReplayedRun(const Options& o, const ReplayHeader& h) {
    Options run = o;
    run.seed = h.seed;
    run.autoplay = false; // the recorded input stands in for whoever played
    run.adsFill = h.adsFill;
    run.adsFail = h.adsFail;
    run.frames.reset();
    return run;
}

// The clock of a replayed or recorded run (none otherwise). A recorded run's wall clock moves with its
// frames, so the replay sees the same days and timers.
std::shared_ptr<engine::ManualClock> RunClock(const Options& o, const Replay* replay) {
    if (replay) {
        const ReplayHeader& h = replay->header;
        return std::make_shared<engine::ManualClock>(engine::DateTime::FromMicroseconds(h.clockStartUs),
                                                     engine::TimeSpan::FromMicroseconds(h.localOffsetUs));
    }
    if (o.record.empty()) {
        return nullptr;
    }
    const engine::SystemClock system;
    const engine::DateTime now = system.UtcNow();
    // The time zone's offset in whole minutes (the two readings are a moment apart).
    const int64_t minute = 60'000'000;
    const int64_t offset = (system.LocalNow() - now).us;
    const int64_t minutes = (offset >= 0 ? offset + minute / 2 : offset - minute / 2) / minute;
    return std::make_shared<engine::ManualClock>(now, engine::TimeSpan::FromMicroseconds(minutes * minute));
}

// Makes the data folder and takes its lock, held until the process ends: a second game on the same
// folder would write over this one's saves. The exit code when it cannot.
std::optional<int> LockDataFolder(const Options& o, std::optional<engine::DataFolderLock>& lock,
                                  bool& freshData) {
    std::error_code ec;
    fs::create_directories(o.dataDir, ec);
    if (ec || !fs::is_directory(o.dataDir, ec)) {
        std::cerr << "orb: the data folder " << o.dataDir << " cannot be created"
                  << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 2;
    }
    std::string lockError;
    lock = engine::DataFolderLock::Acquire(o.dataDir, lockError);
    if (!lock) {
        std::cerr << "orb: " << lockError << "\n";
        return 3;
    }
    freshData = !fs::exists(o.dataDir / engine::Engine::kPrefsFileName, ec);
    return std::nullopt;
}

// The device language for a first start: ORB_LOCALE when set (headless runs have no desktop settings
// to ask), otherwise what the desktop prefers; a replay takes the recorded one.
void ChooseDeviceLocale(const Options& o, const Replay* replay) {
    auto& locales = engine::Platform::Get().preferredLocales;
    if (const char* forced = std::getenv("ORB_LOCALE"); forced && *forced) {
        locales = {forced};
    } else if (!o.headless) {
        locales = SdlFrontEnd::PreferredLocales();
    }
    if (replay) {
        locales.clear();
        if (!replay->header.locale.empty()) {
            locales = {replay->header.locale};
        }
    }
}

// Opens the recording of a --record run; false, with the message said, when the file cannot be written.
bool StartRecording(const Options& o, engine::Engine& eng, const engine::ManualClock& clock, bool freshData,
                    std::optional<ReplayWriter>& recorder) {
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
    h.clockStartUs = clock.UtcNow().Microseconds();
    h.localOffsetUs = (clock.LocalNow() - clock.UtcNow()).us;
    h.freshData = freshData;
    std::string recordError;
    recorder.emplace();
    if (!recorder->Open(o.record, h, recordError)) {
        std::cerr << "orb: " << recordError << "\n";
        return false;
    }
    return true;
}

// Sound in a window only; headless runs keep the recording service.
std::shared_ptr<SdlAudioService> OpenSound(const Options& o) {
    if (o.headless) {
        return nullptr;
    }
    auto sound = std::make_shared<SdlAudioService>();
    if (!sound->Ok()) {
        Log::Warning("Sound is off: the audio device cannot be opened", sound->Error());
        return nullptr;
    }
    engine::Platform::Get().audio = sound;
    return sound;
}

#if ORB_HAS_GAME
using Pilot = Orb::Autopilot;
#else
struct Pilot {
    void Tick(engine::Engine&) {}
    bool Done() const { return true; }
    bool Failed() const { return false; }
    std::string Status() const { return {}; }
};
#endif

// Registers and starts the game, with the scripted player when asked; the exit code when it cannot.
std::optional<int> StartTheGame(const Options& o, const Options& run, engine::Engine& eng, FrontEnd& front,
                                std::optional<Pilot>& autopilot) {
#if ORB_HAS_GAME
    front.onSuspend = [] { Orb::SaveAll(); };
    Orb::RegisterGame(eng);
    Orb::StartGame(eng);
    if (run.autoplay) {
        Orb::Autopilot::Options pilot;
        pilot.roundTrips = o.rounds;
        if (!o.autoplayMode.empty()) {
            pilot.mode = app::ParseCombatMode(o.autoplayMode);
        }
        autopilot.emplace(pilot);
    }
    return std::nullopt;
#else
    (void)run;
    (void)autopilot;
    front.onSuspend = [&eng] { eng.prefs().Flush(); };
    if (o.autoplay) {
        std::cerr << "orb: --autoplay is not available in this build\n";
        return 2;
    }
    return std::nullopt;
#endif
}

// The frames of one run: a replay's recorded ones checked against their hashes, or live ones from the
// front end (or the scripted player), recorded when asked; the screenshot on the last.
class FrameLoop {
public:
    FrameLoop(const Options& o, engine::Engine& eng, FrontEnd& front, const Replay* replay,
              engine::ManualClock* clock, ReplayWriter* recorder, Pilot* autopilot)
        : o_(o), eng_(eng), front_(front), replay_(replay), clock_(clock), recorder_(recorder),
          autopilot_(autopilot),
          frames_(replay ? std::optional<int>(static_cast<int>(replay->frames.size())) : FramesToRun(o)),
          screenshotTaken_(o.screenshot.empty()) {}

    // Runs until the frames run out, the front end quits, a replay differs or the autopilot ends.
    void Run() {
        for (int i = 0; !frames_ || i < *frames_; ++i) {
            engine::InputFrame input;
            if (!front_.Poll(eng_, input)) {
                break;
            }
            ranFrames_ = i + 1;
            bool stop = replay_ && !PlayRecordedFrame(i);
            if (!replay_) {
                PlayLiveFrame(std::move(input));
            }
            stop = AutopilotEnded() || stop;
            Present(stop || (frames_ && i + 1 == *frames_), i);
            if (stop) {
                break;
            }
        }
    }

    // The exit code of the frames run (0, or 1 when the autopilot failed or did not finish).
    int ExitCode() {
        if (autopilot_ && !autopilot_->Done() && !autopilot_->Failed()) {
            // Either the frames ran out or the run was ended (window closed, SIGTERM or SIGINT).
            if (frames_ && ranFrames_ == *frames_) {
                std::cerr << "orb: the autopilot did not finish within " << *frames_
                          << " frames: " << autopilot_->Status() << "\n";
            } else {
                std::cerr << "orb: the run was ended after " << ranFrames_
                          << " frames, before the autopilot finished: " << autopilot_->Status() << "\n";
            }
            exitCode_ = 1;
        }
        if (!screenshotTaken_) {
            Log::Error("No screenshot was saved", o_.screenshot.string());
            exitCode_ = exitCode_ ? exitCode_ : 1;
        }
        return exitCode_;
    }

    // A replay's verdict: 1 when it differed or stopped early, else the run's exit code.
    int ReplayVerdict(int exitCode) const {
        if (replayDiffers_) {
            return 1;
        }
        if (const int ran = replayed_; ran < static_cast<int>(replay_->frames.size())) {
            std::cerr << "orb: the replay stopped after " << ran << " of " << replay_->frames.size()
                      << " frames (the window was closed)\n";
            return 1;
        }
        const uint64_t now = eng_.StateHash();
        if (now != replay_->endHash) {
            std::cerr << "orb: the replay differs from the recording at its end (frame "
                      << replay_->frames.size()
                      << (replayMatchedUpTo_ ? ", it matched at frame " + std::to_string(*replayMatchedUpTo_)
                                             : std::string())
                      << "): state hash " << HashText(now) << ", recorded " << HashText(replay_->endHash)
                      << "\n";
            return 1;
        }
        std::cout << "replay: " << replay_->frames.size() << " frames, state hash " << HashText(now)
                  << " matches the recording\n";
        return exitCode;
    }

private:
    // Plays recorded frame i; false when its hash differs from the recording's.
    bool PlayRecordedFrame(int i) {
        const ReplayFrame& recorded = replay_->frames[static_cast<size_t>(i)];
        // The front end sets its own screen size in Poll; the recorded one stands until it changes.
        if (recorded.screen) {
            replayScreen_ = *recorded.screen;
        }
        if (replayScreen_) {
            eng_.input().screenSize = *replayScreen_;
        }
        eng_.input().Submit(recorded.input);
        eng_.Tick(recorded.dt);
        ++replayed_;
        clock_->Advance(engine::TimeSpan::FromMicroseconds(std::llround(recorded.dt * 1e6)));
        auto h = replay_->hashes.find(i + 1);
        if (h == replay_->hashes.end()) {
            return true;
        }
        const uint64_t now = eng_.StateHash();
        if (now == h->second) {
            replayMatchedUpTo_ = i + 1;
            return true;
        }
        std::cerr << "orb: the replay differs from the recording at frame " << i + 1
                  << (replayMatchedUpTo_
                          ? " (it matched at frame " + std::to_string(*replayMatchedUpTo_) + ")"
                          : std::string(" (the first frame checked)"))
                  << ": state hash " << HashText(now) << ", recorded " << HashText(h->second) << "\n";
        replayDiffers_ = true;
        return false;
    }

    void PlayLiveFrame(engine::InputFrame input) {
        if (autopilot_) {
            autopilot_->Tick(eng_); // the scripted player owns the input
        } else if (!o_.headless) {
            eng_.input().Submit(std::move(input));
        }
        const bool fixedStep = o_.headless || o_.dt.has_value();
        const float dt = fixedStep ? o_.dt.value_or(kHeadlessDt) : front_.NextFrameDelta();
        eng_.Tick(dt);
        if (clock_) {
            clock_->Advance(engine::TimeSpan::FromMicroseconds(std::llround(dt * 1e6)));
        }
        if (recorder_) {
            recorder_->Frame(dt, eng_.input().Frame(), eng_.input().screenSize, eng_);
        }
    }

    bool AutopilotEnded() {
        if (!autopilot_ || !(autopilot_->Done() || autopilot_->Failed())) {
            return false;
        }
        if (autopilot_->Failed()) {
            Log::Error("The autopilot gave up", autopilot_->Status());
            std::cerr << "orb: the autopilot could not finish: " << autopilot_->Status() << "\n";
            exitCode_ = 1;
        } else {
            Log::Info("The autopilot is done", autopilot_->Status());
        }
        return true;
    }

    void Present(bool last, int i) {
        // A headless screenshot draws a frame now and then on the way, so the pictures on screen have
        // been asked for (and loaded) by the time the last frame is drawn, not shown as empty boxes.
        const bool warmPictures = o_.headless && !o_.screenshot.empty() && i % kScreenshotWarmEvery == 0;
        if (!o_.headless || (last && !o_.screenshot.empty()) || warmPictures) {
            const fs::path none;
            bool ok = front_.Present(eng_, last ? o_.screenshot : none);
            if (last && !o_.screenshot.empty()) {
                screenshotTaken_ = ok;
            }
        }
    }

    const Options& o_;
    engine::Engine& eng_;
    FrontEnd& front_;
    const Replay* replay_;
    engine::ManualClock* clock_;
    ReplayWriter* recorder_;
    Pilot* autopilot_;
    const std::optional<int> frames_;
    bool screenshotTaken_;
    int exitCode_ = 0;
    int ranFrames_ = 0;
    std::optional<int> replayMatchedUpTo_; // the last frame whose recorded hash matched
    bool replayDiffers_ = false;
    int replayed_ = 0;
    std::optional<engine::Vec2> replayScreen_;
};

// Ends a recording; the exit code when its file could not be written in full.
int EndRecording(const Options& o, const engine::Engine& eng, ReplayWriter& recorder, int exitCode) {
    recorder.End(eng);
    if (!recorder.Ok()) {
        std::cerr << "orb: the replay file " << o.record.string() << " could not be written in full\n";
        return exitCode ? exitCode : 1;
    }
    std::cerr << "orb: recorded " << recorder.Frames() << " frames to " << o.record.string() << "\n";
    return exitCode;
}

// Saves everything and tells the player when nothing, or not all, of the run reached the disk.
int SaveAndCheck(const Options& o, engine::Engine& eng, int exitCode) {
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
        return exitCode ? exitCode : 4;
    }
    if (prefs.FailedWrites() > 0) {
        std::cerr << "orb: " << prefs.FailedWrites() << " save(s) of this run failed: " << prefs.LastError()
                  << "\n";
        return exitCode ? exitCode : 4;
    }
    return exitCode;
}

// A run with a window or headless: the frames, then the replay's verdict or the saves' check.
int Play(const Options& o) {
    std::optional<Replay> replay;
    if (!LoadReplayIfAsked(o, replay)) {
        return 2;
    }
    const Options run = replay ? ReplayedRun(o, replay->header) : o;
    std::shared_ptr<engine::ManualClock> clock = RunClock(o, replay ? &*replay : nullptr);
    std::optional<engine::DataFolderLock> lock;
    bool freshData = true;
    if (!replay) {
        if (auto failed = LockDataFolder(o, lock, freshData)) {
            return *failed;
        }
    }
    engine::EngineConfig config = MakeConfig(run, clock);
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
    ChooseDeviceLocale(o, replay ? &*replay : nullptr);
    eng.platform().store = MakeTestStore(run, eng, replay.has_value());
    std::optional<ReplayWriter> recorder;
    if (!o.record.empty() && !StartRecording(o, eng, *clock, freshData, recorder)) {
        return 2;
    }
    // Closed before the front end quits SDL, even though clips of the game still hold the service.
    struct SoundCloser {
        std::shared_ptr<SdlAudioService> sound;
        ~SoundCloser() {
            if (sound) {
                sound->Shutdown();
            }
        }
    } soundCloser{OpenSound(o)};
    std::optional<Pilot> autopilot;
    if (auto failed = StartTheGame(o, run, eng, *front, autopilot)) {
        return *failed;
    }

    FrameLoop loop(o, eng, *front, replay ? &*replay : nullptr, clock.get(), recorder ? &*recorder : nullptr,
                   autopilot ? &*autopilot : nullptr);
    loop.Run();
    int exitCode = loop.ExitCode();
    if (recorder) {
        exitCode = EndRecording(o, eng, *recorder, exitCode);
    }
    if (replay) {
        // Ends here: a replay keeps nothing, so the save checks do not apply.
        return loop.ReplayVerdict(exitCode);
    }
    return SaveAndCheck(o, eng, exitCode);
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
    return Play(o);
}

} // namespace app
