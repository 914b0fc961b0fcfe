// Everything a run changes lives in its engine: runs one after another, nested or side by side on
// threads see nothing of each other (singletons, platform services, config cache and overrides,
// time postfixes, haptics settings, routine clocks) and a seed gives the same world on any thread.

#include "ConfigTestDir.h"
#include "core/AManager.h"
#include "core/ConfigAssets.h"
#include "core/JsonFields.h"
#include "core/TimerFormat.h"
#include "core/VibroController.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "services/Locale.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

struct FTagged {
    int Value = 0;
};
void from_json(const nlohmann::ordered_json& J, FTagged& A) {
    Lumo::JsonFields::Read(J, "Value", A.Value);
}

class Tracker : public Lumo::AManager<Tracker> {
public:
    int Tag = 0;
};

// Counts half-seconds of its engine's time.
class HalfSeconds final : public engine::Component {
public:
    int Count = 0;
    void Start() override { StartRoutine(Tick()); }

private:
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5);
            ++Count;
        }
    }
};

// Moves by the engine's draws, so the state hash depends on the seed.
class Drifter final : public engine::Component {
public:
    void Update() override {
        engine::Random& Rng = engine().random();
        transform().SetLocalPosition(
            transform().LocalPosition() +
            engine::Vec3{Rng.Range(-1.f, 1.f), static_cast<float>(Rng.Range(0, 3)), 0});
    }
};

struct RunReport {
    std::vector<std::string> Leaks; // what the run found of another run
    std::vector<std::string> Lost;  // what the run lost of its own
    int HalfSecondsCounted = 0;
    uint64_t Hash = 0;
};

// One run: check that nothing of another run is visible, make its own changes, step, and check that
// it still sees exactly its own.
RunReport RunOnce(const std::filesystem::path& Content, uint64_t Seed, int Tag) {
    RunReport R;
    engine::Engine Eng(OrbTest::EngineConfigFor(Content, Seed));
    auto Expect = [](std::vector<std::string>& Into, bool Ok, const char* What) {
        if (!Ok) {
            Into.emplace_back(What);
        }
    };

    Expect(R.Leaks, !Tracker::Exist(), "a singleton");
    Expect(R.Leaks, Lumo::Locale::I() == nullptr, "the locale");
    Expect(R.Leaks, !dynamic_cast<Orb::test::RecordingAnalytics*>(engine::Platform::Get().analytics.get()),
           "an analytics service");
    Expect(R.Leaks, &engine::Platform::Get() == &Eng.platform(), "the platform");
    Expect(R.Leaks, Lumo::TimerFormat::OneDigitTime(86400) == "1d", "time postfixes");
    Expect(R.Leaks, Lumo::VibroController::IsEnabled(), "the haptics switch");
    Expect(R.Leaks, Orb::ConfigAssets::ContentDir() == Content, "a content override");
    auto FromFile = Orb::ConfigAssets::Get<FTagged>("Tagged");
    Expect(R.Leaks, FromFile && FromFile->Value == 0, "a cached config");

    Tracker::I()->Tag = Tag;
    auto Analytics = Orb::test::RecordingAnalytics::Install();
    Lumo::TimerFormat::SetTimePostfixes({"T" + std::to_string(Tag), "h", "m", "s"});
    Lumo::VibroController::SetEnabled(Tag % 2 == 0);
    auto Own = std::make_shared<FTagged>();
    Own->Value = Tag;
    Orb::ConfigAssets::Put<FTagged>("Tagged", Own);
    Eng.CreateObject("Locale")->AddComponent<Lumo::Locale>()->Init();
    auto* Clock = Eng.CreateObject("Clock")->AddComponent<HalfSeconds>();
    for (int I = 0; I < 10; ++I) {
        Eng.CreateObject("Drifter")->AddComponent<Drifter>();
    }

    for (int Frame = 0; Frame < 120; ++Frame) {
        Eng.Tick(1.f / 60.f);
        if (Frame % 30 == 0) {
            std::this_thread::yield(); // let a run on another thread interleave
        }
    }

    Expect(R.Lost, Tracker::I()->Tag == Tag, "its singleton");
    Expect(R.Lost, &engine::Engine::Current() == &Eng, "being current");
    Expect(R.Lost, engine::Platform::Get().analytics == Analytics, "its analytics service");
    Expect(R.Lost, Lumo::TimerFormat::OneDigitTime(86400) == "1T" + std::to_string(Tag), "its postfixes");
    Expect(R.Lost, Lumo::VibroController::IsEnabled() == (Tag % 2 == 0), "its haptics switch");
    Expect(R.Lost, Orb::ConfigAssets::Get<FTagged>("Tagged") == Own, "its config");
    Expect(R.Lost, Lumo::Locale::I() != nullptr, "its locale");
    R.HalfSecondsCounted = Clock->Count;
    R.Hash = Eng.StateHash();
    return R;
}

class EngineIsolationTest : public testing::Test {
protected:
    void SetUp() override { Content.Write("Tagged", R"({"Value": 0})"); }
    OrbTest::ConfigTestDir Content;
};

TEST_F(EngineIsolationTest, RunsOneAfterAnotherShareNothing) {
    const RunReport First = RunOnce(Content.path(), 11, 1);
    const RunReport Second = RunOnce(Content.path(), 11, 2);
    for (const RunReport& R : {First, Second}) {
        EXPECT_TRUE(R.Leaks.empty()) << testing::PrintToString(R.Leaks);
        EXPECT_TRUE(R.Lost.empty()) << testing::PrintToString(R.Lost);
        EXPECT_EQ(R.HalfSecondsCounted, 3); // 2 s of frames, started a frame late: three waits end
    }
    EXPECT_EQ(First.Hash, Second.Hash); // the tag changes nothing of the world
    EXPECT_EQ(engine::Engine::HasCurrent(), false);
}

TEST_F(EngineIsolationTest, RunsSideBySideOnThreadsShareNothingAndReplayTheSameWorld) {
    const RunReport Alone = RunOnce(Content.path(), 21, 0);
    std::vector<RunReport> Reports(4);
    std::vector<std::thread> Threads;
    for (size_t I = 0; I < Reports.size(); ++I) {
        Threads.emplace_back([&, I] {
            // Two seeds, two runs each: same seed, same world, whichever thread ran it.
            Reports[I] = RunOnce(Content.path(), I % 2 == 0 ? 21 : 22, static_cast<int>(I) + 1);
        });
    }
    for (auto& T : Threads) {
        T.join();
    }
    for (const RunReport& R : Reports) {
        EXPECT_TRUE(R.Leaks.empty()) << testing::PrintToString(R.Leaks);
        EXPECT_TRUE(R.Lost.empty()) << testing::PrintToString(R.Lost);
        EXPECT_EQ(R.HalfSecondsCounted, Alone.HalfSecondsCounted);
    }
    EXPECT_EQ(Reports[0].Hash, Alone.Hash);
    EXPECT_EQ(Reports[2].Hash, Alone.Hash);
    EXPECT_EQ(Reports[1].Hash, Reports[3].Hash);
    EXPECT_NE(Reports[1].Hash, Alone.Hash);
}

// Reads the current engine from inside its frame.
class CurrentProbe final : public engine::Component {
public:
    engine::Engine* SeenInUpdate = nullptr;
    void Update() override { SeenInUpdate = &engine::Engine::Current(); }
};

TEST_F(EngineIsolationTest, NestedEnginesHandCurrentBackInOrder) {
    auto Outer = std::make_unique<engine::Engine>(OrbTest::EngineConfigFor(Content.path()));
    auto* Probe = Outer->CreateObject("Probe")->AddComponent<CurrentProbe>();
    EXPECT_EQ(&engine::Engine::Current(), Outer.get());
    {
        engine::Engine Inner(OrbTest::EngineConfigFor(Content.path()));
        EXPECT_EQ(&engine::Engine::Current(), &Inner); // the newest is current
        Outer->Tick(0.1f);
        Outer->Tick(0.1f);
        EXPECT_EQ(Probe->SeenInUpdate, Outer.get());   // a frame runs with its own engine current
        EXPECT_EQ(&engine::Engine::Current(), &Inner); // and gives the thread back after
        Tracker::I()->Tag = 5;
    }
    EXPECT_EQ(&engine::Engine::Current(), Outer.get()); // the inner one ended: the outer again
    EXPECT_FALSE(Tracker::Exist());

    // An older engine ending first leaves the newer one current.
    auto Newer = std::make_unique<engine::Engine>(OrbTest::EngineConfigFor(Content.path()));
    Outer.reset();
    EXPECT_EQ(&engine::Engine::Current(), Newer.get());
    Newer.reset();
    EXPECT_FALSE(engine::Engine::HasCurrent());
}

} // namespace
