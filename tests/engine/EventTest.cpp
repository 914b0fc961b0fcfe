/*
 * Checks that an Event callback lives only as long as its Connection, in whichever order the two
 * are destroyed.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(Event, ConnectionRemovesTheCallbackWhenItDies) {
    engine::Event<int> ev;
    std::vector<int> got;
    {
        engine::Connection c = ev.Add([&](int v) { got.push_back(v); });
        ev.Invoke(1);
    }
    ev.Invoke(2);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_FALSE(ev.HasSubscribers());
}

TEST(Event, RemovingDuringInvokeSkipsTheRemovedCallback) {
    engine::Event<> ev;
    int second = 0;
    engine::Connection b;
    // Captures b by reference because b is connected only afterwards. Callbacks run in the order
    // they were added, so b is cut off before its turn in the same Invoke.
    engine::Connection a = ev.Add([&] { b.Disconnect(); });
    b = ev.Add([&] { ++second; });
    ev.Invoke();
    EXPECT_EQ(second, 0);
}

TEST(Event, ConnectionOutlivingTheEventIsHarmless) {
    engine::Connection c;
    {
        auto ev = std::make_unique<engine::Event<>>();
        c = ev->Add([] {});
    }
    c.Disconnect(); // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(c.Connected());
}

} // namespace
