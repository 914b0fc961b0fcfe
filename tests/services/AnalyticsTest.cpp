// The analytics wrapper's contract with the SDK: buffered events are sent at once after a battle's
// start and end only, and a missing SDK instance drops events with one error line each.

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "services/AnalyticsSdkComp.h"
#include "services/AttributionSdkComp.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace Orb {
namespace {

// Tests the SDK components by themselves, without the game instance or a scene: each test puts one
// component on a bare object and calls it directly.
class AnalyticsSdkTest : public ::testing::Test {
protected:
    // The platform is shared by the whole process, so a recorder installed by one test would
    // otherwise still be there in the next.
    void TearDown() override { engine::Platform::Get().Reset(); }
    test::TestEngine world_{"orb-analytics-sdk"};
};

TEST_F(AnalyticsSdkTest, TheBufferIsSentAfterBattleEventsOnly) {
    auto sdk = test::RecordingAnalytics::Install();
    auto* comp = world_.Eng->CreateObject("Sdk")->AddComponent<AnalyticsSdkComp>();
    comp->Init();
    comp->VideoAdWatched(true, "revive");
    comp->VideoAdError("NoFill", "revive");
    comp->UpgradeEvent(false, "Resource");
    // Three events are recorded by now and none was flushed; they wait for the next battle event.
    EXPECT_EQ(sdk->flushes, 0);
    comp->CombatStart(ECombatMode::QUICK_MATCH, nullptr, 0, 0);
    EXPECT_EQ(sdk->flushes, 1);
    comp->CombatEnd(1, 1, 0, ECombatMode::QUICK_MATCH, nullptr, 0, 0);
    EXPECT_EQ(sdk->flushes, 2);
    // Flushing loses and doubles nothing: three buffered events plus the battle's start and end
    // make 5.
    EXPECT_EQ(sdk->events.size(), 5u);
}

TEST_F(AnalyticsSdkTest, WithoutAnInstanceEventsAreDroppedWithAnError) {
    auto* comp = world_.Eng->CreateObject("Sdk")->AddComponent<AnalyticsSdkComp>();
    engine::LogCapture log;
    comp->VideoAdWatched(false, "home"); // Init never ran: no instance
    comp->ABTestInitAttributes("A");
    // Two dropped calls, two lines: the error is not limited to the first.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Analytics instance is missing"), 2u);
}

TEST_F(AnalyticsSdkTest, ConversionDataIsReadWithANestingLimit) {
    auto* comp = world_.Eng->CreateObject("Sdk")->AddComponent<AttributionSdkComp>();
    EXPECT_TRUE(comp->OnConversionDataSuccess(R"({"af_status":"Organic"})"));
    // The brackets balance, so this is well-formed JSON 10000 levels deep. It has to come back as
    // false instead of using up the stack.
    EXPECT_FALSE(comp->OnConversionDataSuccess(std::string(10000, '[') + std::string(10000, ']')));
    EXPECT_FALSE(comp->OnAppOpenAttribution("not json"));
    engine::LogCapture log;
    comp->OnConversionDataFail("timeout");
    comp->OnAppOpenAttributionFailure("timeout");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "onConversionDataFail"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "onAppOpenAttributionFailure"));
}

} // namespace
} // namespace Orb
