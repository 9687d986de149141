#pragma once
#include <functional>
#include "save/OrvantaInfoData.h"
#include "store/StoreCommon.h"
#include "store/StoreFixture.h"

namespace packtest {

// The main screen's store with a rewarded-video front the test watches: a request is taken while `able`, its
// video starts at once while `plays` (else no network can show one), and the handler of the last video waits
// in `pending` until the test plays it to the end.
class PackTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store::RewardVideo() = {
            [this](const engine::Component*, std::function<void()> _pay, std::function<void()> _started) {
                if (!able) return;
                ++shown;
                pending = std::move(_pay);
                if (plays && _started) _started();
            }};
        for (Orvanta o : {Orvanta::Stone, Orvanta::MiddleAges, Orvanta::Modern}) {
            Era(o)->stageFirstNum = 1;
            Era(o)->isUpgrade = false;
        }
    }
    void TearDown() override {
        store::RewardVideo() = store::GameVideoFront();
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
    bool plays = true;
    int shown = 0;
    std::function<void()> pending;
};

} // namespace packtest
