#include "engine/util/Signal.h"
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Signal;

namespace {

TEST(SignalTest, ListenersRunInConnectOrderWhileTheirConnectionLives) {
    Signal<int> s;
    std::vector<std::string> calls;
    auto a = s.Connect([&](int _v) { calls.push_back("a" + std::to_string(_v)); });
    std::optional<Signal<int>::Connection> b = s.Connect([&](int _v) { calls.push_back("b" + std::to_string(_v)); });
    s.Emit(1);
    b.reset();
    s.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(s.listenerCount(), 1u);
    // A moved connection keeps its listener; the moved-from one no longer owns it.
    Signal<int>::Connection moved = std::move(a);
    EXPECT_FALSE(a.connected());
    EXPECT_TRUE(moved.connected());
    s.Emit(3);
    EXPECT_EQ(calls.back(), "a3");
}

TEST(SignalTest, ChangesDuringAnEmitTakeEffectSafely) {
    Signal<> s;
    int first = 0, second = 0, late = 0;
    Signal<>::Connection c2;
    std::optional<Signal<>::Connection> lateLink;
    // The first listener drops the second and adds a third in the middle of the emit.
    auto c1 = s.Connect([&] {
        ++first;
        c2.Disconnect();
        if (!lateLink) lateLink = s.Connect([&] { ++late; });
    });
    c2 = s.Connect([&] { ++second; });
    s.Emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);
    s.Emit();
    EXPECT_EQ(late, 1);
}

TEST(SignalTest, AConnectionMayOutliveItsSignal) {
    Signal<>::Connection c;
    {
        auto s = std::make_unique<Signal<>>();
        c = s->Connect([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.Disconnect(); // harmless once the signal is gone
}

} // namespace
