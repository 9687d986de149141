#pragma once
#include <functional>
#include "save/OrvantaInfoData.h"
#include "store/StoreCommon.h"
#include "store/StoreFixture.h"

namespace packtest {

// The main screen's store with a rewarded-video front the test watches: a video may start while `able`,
// and the handler of the last video waits in `pending` until the test plays it to the end.
class PackTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store::RewardVideo() = {[this] { return able; },
                                [this](std::function<void()> _h) {
                                    if (!able) return;
                                    ++shown;
                                    pending = std::move(_h);
                                }};
        for (Orvanta o : {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern}) {
            Era(o)->stageFirstNum = 1;
            Era(o)->isUpgrade = false;
        }
    }
    void TearDown() override {
        store::RewardVideo() = {};
        StoreTest::TearDown();
    }
    OrvantaInfoData* Era(Orvanta _o) { return record->orvantaList[static_cast<size_t>(_o)].get(); }
    void WatchToEnd() {
        ASSERT_TRUE(pending) << "a video was asked for";
        auto h = std::move(pending);
        pending = nullptr;
        h();
    }
    void ZeroWallet() {
        for (ItemKind k : {ItemKind::Coin, ItemKind::Dia, ItemKind::Stone})
            hub->SetGoldDiaStone(k, engine::BigInt(0));
    }

    bool able = true;
    int shown = 0;
    std::function<void()> pending;
};

} // namespace packtest
