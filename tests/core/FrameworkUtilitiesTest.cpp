/*
 * Exercises the small helpers that game code leans on: list access, angles and screen bounds,
 * number formatting, links, haptics, periodic ticks, a countdown label and sprite loading. Tests
 * that depend on time or loading create an engine and step its frames by hand, so the moments they
 * check are set by frame counts and not by the wall clock. Links and haptics are observed through
 * recording services installed in engine::Platform, and these are taken out again by Reset.
 */
#include "core/Assets.h"
#include "core/ExtensionMethods.h"
#include "core/OrbExtensionMethods.h"
#include "core/OrbUtils.h"
#include "core/TimerLabel.h"
#include "core/Utils.h"
#include "core/VibroController.h"
#include "core/WithTickingCoroutine.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec2;
using Lumo::ExtensionMethods;

engine::EngineConfig SeedConfig(uint64_t Seed) {
    engine::EngineConfig Config;
    Config.seed = Seed;
    return Config;
}

engine::EngineConfig ContentConfig(const std::filesystem::path& Content) {
    engine::EngineConfig Config;
    Config.contentDir = Content;
    return Config;
}

TEST(ExtensionMethodsTest, GetSafeGivesTheZeroValueOutsideTheList) {
    const std::vector<int> Ints = {4, 5, 6};
    EXPECT_EQ(ExtensionMethods::GetSafe(Ints, 0), 4);
    EXPECT_EQ(ExtensionMethods::GetSafe(Ints, 2), 6);
    // Index 3 is one past the last element. It and a negative index give the zero value instead of
    // reading out of bounds.
    EXPECT_EQ(ExtensionMethods::GetSafe(Ints, 3), 0);
    EXPECT_EQ(ExtensionMethods::GetSafe(Ints, -1), 0);
    // The element type is spelled out because nullptr gives the template nothing to deduce it
    // from.
    EXPECT_EQ(ExtensionMethods::GetSafe<int>(nullptr, 0), 0);
    const std::vector<Vec2> Points = {{1, 2}, {3, 4}};
    EXPECT_EQ(ExtensionMethods::GetSafe(Points, 2), Vec2{});
    const std::vector<engine::Color> Colors = {engine::Color::White(), engine::Color::Black()};
    EXPECT_EQ(ExtensionMethods::GetSafe(Colors, 5), (engine::Color{0, 0, 0, 0}));
    const std::vector<std::string> Texts = {"a", "b"};
    EXPECT_EQ(ExtensionMethods::GetSafe(Texts, 9), "");
}

TEST(ExtensionMethodsTest, RandomPicksEveryElementAndNothingFromAnEmptyList) {
    engine::Engine Eng(SeedConfig(7));
    const std::vector<int> Values = {1, 2, 3};
    std::set<int> Seen;
    // With three equally likely values, the chance that 200 draws miss one of them is about 3 *
    // (2/3)^200, which is practically nil.
    for (int i = 0; i < 200; ++i) {
        Seen.insert(ExtensionMethods::Random(Values));
    }
    EXPECT_EQ(Seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(ExtensionMethods::Random(std::vector<int>{}), 0);
    EXPECT_EQ(ExtensionMethods::Random<float>(nullptr), 0.f);
}

TEST(ExtensionMethodsTest, AnglesAreClockwiseFromUp) {
    // The left direction must come out as 270 and not -90.
    const std::vector<std::pair<Vec2, float>> Cases = {
        {{0, 1}, 0}, {{1, 0}, 90}, {{-1, 0}, 270}, {{0, -1}, 180}};
    for (const auto& [V, Degrees] : Cases) {
        EXPECT_NEAR(ExtensionMethods::Angle(V), Degrees, 1e-4f) << V.x << "," << V.y;
    }
    // Rotate turns the opposite way to Angle: {1, 0} turned by 90 becomes {0, 1}, which is
    // counter-clockwise, so its Angle falls from 90 to 0.
    const Vec2 Turned = ExtensionMethods::Rotate({1, 0}, 90);
    EXPECT_NEAR(Turned.x, 0, 1e-5f);
    EXPECT_NEAR(Turned.y, 1, 1e-5f);
}

TEST(ExtensionMethodsTest, OnScreenIsStrictAndOffsetsWidenOrNarrow) {
    const Vec2 Screen{1080, 1920};
    struct Case {
        Vec2 P;
        float W, H;
        bool bOn;
    };
    // The offsets move the bounds on both sides. With W = 20, x = -10 is inside because the left
    // bound is -20. With W = -20 the left bound is 20, and x = 20 is outside because a point on
    // the bound does not count. In the last case the lower bound is 20, so y = 25 is still inside.
    const std::vector<Case> Cases = {{{540, 960}, 0, 0, true},   {{0, 960}, 0, 0, false},
                                     {{-10, 960}, 20, 0, true},  {{1080, 960}, 0, 0, false},
                                     {{1085, 960}, 10, 0, true}, {{540, 1925}, 0, 10, true},
                                     {{20, 960}, -20, 0, false}, {{540, 25}, 0, -20, true}};
    for (const Case& C : Cases) {
        EXPECT_EQ(ExtensionMethods::IsOnScreen(C.P, Screen, C.W, C.H), C.bOn) << C.P.x << "," << C.P.y;
    }
}

TEST(ExtensionMethodsTest, NearInCircleStaysInsideAndKeepsZ) {
    engine::Engine Eng(SeedConfig(3));
    for (int i = 0; i < 50; ++i) {
        const engine::Vec3 P = ExtensionMethods::NearInCircleRaidus({10, 20, 5}, 2);
        // The extra 0.0001 allows for float rounding at the rim of the circle.
        EXPECT_LE(Vec2::Distance(P.XY(), {10, 20}), 2.0001f);
        EXPECT_EQ(P.z, 5);
    }
}

TEST(ExtensionMethodsTest, RomanNumbersOneToTen) {
    const std::vector<std::string> Expected = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    for (int N = 1; N <= 10; ++N) {
        EXPECT_EQ(Orb::ExtensionMethods::ToRomanNumber(N), Expected[static_cast<size_t>(N - 1)]);
    }
    // Numbers outside 1 to 10 give the text "0", not an empty string.
    EXPECT_EQ(Orb::ExtensionMethods::ToRomanNumber(0), "0");
    EXPECT_EQ(Orb::ExtensionMethods::ToRomanNumber(11), "0");
    EXPECT_EQ(Orb::ExtensionMethods::ToRomanNumber(-3), "0");
}

TEST(UtilsTest, RemapIsNotClamped) {
    EXPECT_FLOAT_EQ(Lumo::Utils::Remap(5, 0, 10, 0, 100), 50);
    // 15 lies beyond the input range and maps to 15 / 10 * 100 = 150; a clamped version would give
    // 100.
    EXPECT_FLOAT_EQ(Lumo::Utils::Remap(15, 0, 10, 0, 100), 150);
    EXPECT_FLOAT_EQ(Lumo::Utils::Remap(0.5f, 0, 1, 10, 20), 15);
}

class RecordingLinks : public engine::ILinkOpener {
public:
    std::vector<std::string> Opened;
    // Reports success without opening anything, so the tests start no browser.
    bool Open(const std::string& Url) override {
        Opened.push_back(Url);
        return true;
    }
};

TEST(UtilsTest, OnlyWebAddressesAreHandedToTheSystem) {
    auto Links = std::make_shared<RecordingLinks>();
    engine::Platform::Get().links = Links;
    Lumo::Utils::OpenURL("https://example.org/terms", "Terms");
    Orb::OrbUtils::OnPrivacyLinkClick();
    LogCapture Log;
    Lumo::Utils::OpenURL("file:///etc/passwd", "x");
    // Reset comes before the checks because a failing ASSERT returns at once and would otherwise
    // leave the recorder installed. Links is still readable afterwards through the test's own
    // shared pointer.
    engine::Platform::Get().Reset();

    // Two addresses for three calls: the file address was refused before it reached the service.
    ASSERT_EQ(Links->Opened.size(), 2u);
    EXPECT_EQ(Links->Opened[0], "https://example.org/terms");
    EXPECT_EQ(Links->Opened[1], Orb::OrbUtils::PrivacyPolicyUrl);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Not a web address"));
}

class RecordingHaptics : public engine::IHapticsService {
public:
    std::vector<engine::HapticStrength> Played;
    void Play(engine::HapticStrength S) override { Played.push_back(S); }
};

class VibroTest : public testing::Test {
protected:
    // The fixture's fields are built before SetUp runs, so Eng is already the current engine and
    // the recorder and the switch are set for the engine that Advance steps.
    void SetUp() override {
        engine::Platform::Get().haptics = Haptics;
        // A last pulse at time 0 makes the ordinary cooldown cover the first 0.25 s as well.
        Lumo::VibroController::State().LastVibroTime = 0;
        Lumo::VibroController::SetEnabled(true);
    }
    void TearDown() override {
        engine::Platform::Get().Reset();
        Lumo::VibroController::SetEnabled(true);
    }
    void Advance(float Seconds) {
        // Adding 0.5 rounds to the nearest whole number of 10 ms frames, where a plain cast could
        // drop one to float error. 0.2 s gives 20 frames.
        for (int i = 0; i < static_cast<int>(Seconds * 100 + 0.5f); ++i) {
            Eng.Tick(0.01f);
        }
    }
    std::shared_ptr<RecordingHaptics> Haptics = std::make_shared<RecordingHaptics>();
    engine::Engine Eng{SeedConfig(1)};
};

TEST_F(VibroTest, PulsesKeepACooldownAndIgnoreTheFirstMoments) {
    using Power = Lumo::VibroController::EVibroPower;
    Advance(0.2f);
    Lumo::VibroController::Vibrate(Power::HEAVY); // within 0.25 s of the start
    Advance(0.2f);
    // At 0.4 s this pulse plays, so the refused call at 0.2 s did not restart the cooldown.
    Lumo::VibroController::Vibrate(Power::LIGHT);
    Advance(0.2f);
    Lumo::VibroController::Vibrate(Power::MEDIUM); // 0.2 s after the last pulse
    Advance(0.1f);
    // Now at 0.7 s, 0.3 s after the light pulse at 0.4 s. Had the refused call at 0.6 s been
    // recorded as a pulse, only 0.1 s would have passed and this one would be refused too.
    Lumo::VibroController::Vibrate(Power::MEDIUM);
    EXPECT_EQ(Haptics->Played, (std::vector<engine::HapticStrength>{engine::HapticStrength::Light,
                                                                    engine::HapticStrength::Medium}));
}

TEST_F(VibroTest, SwitchedOffPulsesAreSilentButStillTimed) {
    using Power = Lumo::VibroController::EVibroPower;
    Advance(1);
    Lumo::VibroController::SetEnabled(false);
    // Makes no sound but still records 1.0 s as the last pulse. That is why the call at 1.1 s is
    // refused although the switch is on again, and the one at 1.4 s is the single pulse played.
    Lumo::VibroController::Vibrate(Power::LIGHT);
    Lumo::VibroController::SetEnabled(true);
    Advance(0.1f);
    Lumo::VibroController::Vibrate(Power::LIGHT);
    Advance(0.3f);
    Lumo::VibroController::Vibrate(Power::LIGHT);
    EXPECT_EQ(Haptics->Played.size(), 1u);
}

class Ticker : public Lumo::WithTickingCoroutine {
public:
    int Ticks = 0;
    // Opens the base class's start and stop call to the tests.
    void Toggle(bool bRun) { ToggleTickCoroutine(bRun); }

protected:
    void TickRoutine() override { ++Ticks; }
};

TEST(WithTickingCoroutineTest, TicksAtOnceThenEveryPeriodUntilStopped) {
    engine::Engine Eng(SeedConfig(1));
    auto* T = Eng.CreateObject("Wanderer")->AddComponent<Ticker>();
    T->TickDeltaTimeInSec = 0.5f;
    T->Toggle(true);
    // The first tick runs inside the call that starts the routine, before a frame has passed.
    EXPECT_EQ(T->Ticks, 1);

    LogCapture Log;
    T->Toggle(true);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Coroutine is already running!"));

    // The ticks fall at 0, 0.5 and 1.0 s, three in all. The 61st frame makes sure the one at 1.0 s
    // is reached despite rounding. A second routine from the refused start above would push the
    // count higher.
    Eng.Run(61, 1.f / 60.f); // a little over one second
    EXPECT_EQ(T->Ticks, 3);
    T->Toggle(false);
    EXPECT_FALSE(T->IsTicking());
    Eng.Run(120, 1.f / 60.f);
    EXPECT_EQ(T->Ticks, 3);

    // Disabling stops the routine; the tick can be started again afterwards.
    T->Toggle(true);
    // Nothing calls Toggle(false) here. Disabling alone has to clear the running state, or the
    // next start would be refused.
    T->SetEnabled(false);
    T->SetEnabled(true);
    // The error from the earlier double start is still in the capture and would match the check
    // below.
    Log.Clear();
    T->Toggle(true);
    EXPECT_FALSE(Log.Contains(LogLevel::Error, "Coroutine is already running!"));
}

class TimerLabelTest : public testing::Test {
protected:
    // Eng, Label and Timer have to stay in this order: members are initialized as declared, Label
    // is created through Eng, and the lambda for Timer uses both.
    engine::Engine Eng{SeedConfig(1)};
    engine::Text* Label = Eng.CreateObject("Label")->AddComponent<engine::Text>();
    Lumo::TimerLabel* Timer = [this] {
        auto* T = Eng.CreateObject("Timer")->AddComponent<Lumo::TimerLabel>();
        T->TText = engine::MakeRef(Label);
        return T;
    }();

    std::vector<std::string> ShownEverySecond(int Seconds) {
        std::vector<std::string> Shown;
        for (int s = 0; s < Seconds; ++s) {
            Eng.Run(60, 1.f / 60.f);
            Shown.push_back(Label->text);
        }
        return Shown;
    }
};

TEST_F(TimerLabelTest, CountsDownOneValueASecondAndStaysOnOne) {
    Timer->BeginPlay(3);
    EXPECT_EQ(Label->text, "3");
    // The label stops at 1 and does not reach 0; the last two samples show that it stays there.
    EXPECT_EQ(ShownEverySecond(4), (std::vector<std::string>{"2", "1", "1", "1"}));
    EXPECT_FALSE(Timer->IsCounting());
}

TEST_F(TimerLabelTest, ARestartWhileCountingOnlyResetsTheValue) {
    Timer->BeginPlay(3);
    Eng.Run(60, 1.f / 60.f);
    Timer->BeginPlay(5);
    EXPECT_EQ(Label->text, "5");
    EXPECT_TRUE(Timer->IsCounting());
    // One step a second after the restart: a second routine counting beside the first would make
    // the value fall faster.
    EXPECT_EQ(ShownEverySecond(2), (std::vector<std::string>{"4", "3"}));
}

TEST_F(TimerLabelTest, ZeroOrNegativeShowsTheValueAndEnds) {
    for (const int Time : {0, -2}) {
        Timer->BeginPlay(Time);
        EXPECT_EQ(Label->text, std::to_string(Time));
        EXPECT_FALSE(Timer->IsCounting());
    }
}

// A content folder with one sprite, Resource/SOFT.svg.
struct SpriteContent : Orb::test::TempDir {
    SpriteContent() : TempDir("orb-player-content") {
        fs::create_directories(path() / "Resource");
        // The temporary stream closes at the end of the statement, so the sprite is complete on
        // disk before an engine looks for it.
        std::ofstream(path() / "Resource" / "SOFT.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)";
    }
};

TEST(AssetsTest, SpritesLoadByFolderAndNameAndAMissingOneIsNone) {
    const SpriteContent Content;
    engine::Engine Eng(ContentConfig(Content.path()));
    Eng.AddSystem<engine::AssetLoader>();
    EXPECT_EQ(Lumo::Assets::SpriteAddress("Resource", "SOFT"), "Resource/SOFT.svg");

    std::vector<std::string> Results;
    // The callback runs in a later frame and writes to Results by reference, so Results has to
    // outlive the frames run below. A missing sprite arrives as null instead of leaving the
    // callback uncalled.
    Lumo::Assets::I()->LoadSpriteByName("Resource", "SOFT", [&](const engine::SpriteAsset* S) {
        Results.push_back(S ? S->address : "none");
    });
    LogCapture Log;
    Lumo::Assets::I()->LoadSpriteByName("Resource", "GOLD", [&](const engine::SpriteAsset* S) {
        Results.push_back(S ? S->address : "none");
    });
    EXPECT_TRUE(Results.empty()); // loads complete on a later frame
    Eng.Run(2);
    EXPECT_EQ(Results, (std::vector<std::string>{"Resource/SOFT.svg", "none"}));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Cannot find sprite! "));
}

// Adds nothing to Component; it is there to run the loading routine on the icon's object.
class ImageOwner : public engine::Component {};

TEST(AssetsTest, LoadSpriteRoutineFillsTheImageOnlyOnSuccess) {
    const SpriteContent Content;
    engine::Engine Eng(ContentConfig(Content.path()));
    Eng.AddSystem<engine::AssetLoader>();
    auto* GO = Eng.CreateObject("Icon");
    auto* Img = GO->AddComponent<engine::Image>();
    auto* Owner = GO->AddComponent<ImageOwner>();
    // A marker value: a failed load must leave it in place instead of clearing the image.
    Img->sprite = "old";
    Owner->StartRoutine(ExtensionMethods::LoadSprite(engine::MakeRef(Img), "Resource/MISSING.svg"));
    Eng.Run(3);
    EXPECT_EQ(Img->sprite, "old");
    Owner->StartRoutine(ExtensionMethods::LoadSprite(engine::MakeRef(Img), "Resource/SOFT.svg"));
    Eng.Run(3);
    EXPECT_EQ(Img->sprite, "Resource/SOFT.svg");
}

TEST(ExtensionMethodsTest, CustomDestroyDestroysObjectsThatAreNotPooled) {
    engine::Engine Eng(SeedConfig(1));
    auto* GO = Eng.CreateObject("Loose");
    ExtensionMethods::CustomDestroy(GO);
    // The object is marked for destruction and not freed at once, which is why GO can still be
    // read here.
    EXPECT_TRUE(GO->IsDestroyPending());
    // Null is accepted and does nothing.
    ExtensionMethods::CustomDestroy(nullptr);
}

} // namespace
