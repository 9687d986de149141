/*
 * Pins down the binary cloud stream of the player record byte by byte, in both directions.
 * BinaryDataSave writes a head of 18 integers followed by the record's fields and lists, and
 * BinaryDataLoad reads them back into a record that is already loaded. The tests patch bytes at
 * known offsets of a new player's stream, then check which field changed, what was logged and what
 * stayed as it was. Loading has three outcomes: a malformed stream is refused and leaves the
 * record untouched, a well-formed one with impossible values is mended and loaded, and an unloaded
 * record is refused outright. The fixed offsets hold only while the text fields keep a new
 * player's lengths.
 */
#include "StreamTestSupport.h"
#include "save/SaveTestSupport.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace newplayer;

namespace {

class StreamTest : public SaveTest {
protected:
    // An empty store makes Load produce new-player values. Tests that patch fixed offsets start
    // here, since longer texts would shift each field behind them.
    SavePlayerData NewPlayer() {
        SavePlayerData d;
        d.Load(*mStore);
        return d;
    }
    // A loaded record whose every field differs from a new player's.
    SavePlayerData Distinct() {
        SavePlayerData d = NewPlayer();
        FillDistinct(d);
        return d;
    }
    bool Logged(const std::string& _line) const {
        return std::find(mLines.begin(), mLines.end(), _line) != mLines.end();
    }
};

TEST_F(StreamTest, NewPlayerStreamHasTheHeadSizesAndItsLength) {
    SavePlayerData d = NewPlayer();
    std::vector<uint8_t> b = StreamOf(d, *mStore);
    // The exact size guards the layout: a field added, dropped or widened changes it and would
    // break streams already stored.
    ASSERT_EQ(b.size(), 4381u);
    // After the leading 1 these are mostly element counts in stream order. The damage cases show
    // some of them in use: byte 4 holds the 120 coupons, byte 32 the 3 eras, byte 40 the 15 heroes
    // and byte 68 the 34 quests.
    const int32_t head[18] = {1, 120, 24, 28, 32, 12, 16, 24, 3, 6, 15, 50, 100, 15, 20, 15, 15, 34};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(GetInt32(b, static_cast<size_t>(4 * i)), head[i]) << "head value " << i;
    // Checks the raw bytes without GetInt32, so a byte-order mistake shared by the writer and that
    // helper would still show. The low byte comes first: 120 is 78 00 00 00 in hex.
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 8), (std::vector<uint8_t>{1, 0, 0, 0, 120, 0, 0, 0}));
    // Text is stored as a length followed by its bytes, with no terminator. "UnKnown" takes 1 + 7
    // = 8 bytes, which puts kLevel 8 bytes after kName.
    EXPECT_EQ(b[kName], 7);
    EXPECT_EQ(std::string(b.begin() + kName + 1, b.begin() + kLevel), "UnKnown");
    EXPECT_EQ(GetInt32(b, kLevel), 1);
    EXPECT_EQ(GetInt32(b, kPvpRating), 501);
    EXPECT_EQ(GetInt32(b, kQuestMax), -1);
    EXPECT_TRUE(Logged("클라우드 바이너리 스트림 쓰기 완료"));
}

TEST_F(StreamTest, NameOf200BytesHasTheTwoByteLengthC801) {
    SavePlayerData d = NewPlayer();
    d.playerName = std::string(200, 'n');
    std::vector<uint8_t> b = StreamOf(d, *mStore);
    // The old name took 8 bytes and the new one takes 2 + 200, giving 4575 in all.
    ASSERT_EQ(b.size(), 4381u - 8 + 2 + 200);
    // Lengths are written seven bits at a time, low bits first, with the high bit set while more
    // follow. For 200 the low seven bits are 72, and 72 + 128 is 0xC8; the remaining 200 >> 7 is
    // 1.
    EXPECT_EQ(b[kName], 0xC8);
    EXPECT_EQ(b[kName + 1], 0x01);
    EXPECT_EQ(b[kName + 2], 'n');

    SavePlayerData other = NewPlayer();
    ASSERT_EQ(other.BinaryDataLoad(b), BinaryLoadResult::Loaded);
    EXPECT_EQ(other.playerName, d.playerName);
}

// A value put at an offset of a new player's stream lands in the field that sits there.
TEST_F(StreamTest, EveryBlockSitsAtItsOffset) {
    // put writes one value into the bytes and landed looks for it in the loaded record. Each value
    // must be one that loading accepts unchanged and that a new player does not have, or the case
    // would prove nothing.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> put;
        std::function<bool(const SavePlayerData&)> landed;
    };
    const Case cases[] = {
        {"level", [](auto& _b) { PutInt32(_b, kLevel, 42); }, [](auto& _d) { return _d.level == 42; }},
        {"language", [](auto& _b) { PutInt32(_b, kLanguage, 6); },
         [](auto& _d) { return _d.initPhoneLanguageType == 6; }},
        {"reward time", [](auto& _b) { PutFloat(_b, kRewardTime + 4, 2.5f); },
         [](auto& _d) { return _d.gameSpeedUpRewardWaitTime == 2.5f; }},
        {"boss tickets", [](auto& _b) { PutInt32(_b, kBossBagic, 9); }, [](auto& _d) { return _d.bossBagicNum == 9; }},
        {"era", [](auto& _b) { PutInt32(_b, kOrvanta, 2); }, [](auto& _d) { return _d.orvanta == 2; }},
        {"second hero slot", [](auto& _b) { PutInt32(_b, kHeroSlot2, 5); },
         [](auto& _d) { return _d.useLegnedHero2Num == 5; }},
        {"coin", [](auto& _b) { _b[kCoinText + 1] = '7'; }, [](auto& _d) { return _d.coin == "7"; }},
        {"last gauge", [](auto& _b) { PutFloat(_b, kGauge0 + 12, 3.5f); },
         [](auto& _d) { return _d.barracksSpawnGugaeTime == 3.5f; }},
        {"pvp rating", [](auto& _b) { PutInt32(_b, kPvpRating, -300); }, [](auto& _d) { return _d.pvpRating == -300; }},
        {"season day", [](auto& _b) { PutInt32(_b, kPaymentSlot - 4, 17); },
         [](auto& _d) { return _d.pvpSeasonDay == 17; }},
        {"last free count", [](auto& _b) { PutInt32(_b, kPartC - 4, 3); },
         [](auto& _d) { return _d.freeItemSkill2Count == 3; }},
        {"random boxes", [](auto& _b) { PutInt32(_b, kRandBox, 1); },
         [](auto& _d) { return _d.randBoxLimitedPackageCount == 1; }},
        {"auto sort", [](auto& _b) { _b[kAutoSort] = 1; }, [](auto& _d) { return _d.isAutoSortOn; }},
        {"last coupon", [](auto& _b) { _b[kCoupons + 119] = 1; }, [](auto& _d) { return bool(_d.couponUseType[119]); }},
        {"stone unit 3 upgrade", [](auto& _b) { PutInt32(_b, kStoneUnits + 3 * kUnit + 4, 9); },
         [](auto& _d) { return _d.charactorStoneList[3]->upgrade == 9; }},
        {"middle unit 27 rune count", [](auto& _b) { PutInt32(_b, kMiddleUnits + 27 * kUnit + 10, 8); },
         [](auto& _d) { return _d.charactorMiddleList[27]->highRuneStoneNum == 8; }},
        {"modern unit 31 last rune", [](auto& _b) { _b[kModernUnits + 31 * kUnit + 21] = 1; },
         [](auto& _d) { return _d.charactorModernList[31]->runeStone[7]; }},
        {"era 1 wave", [](auto& _b) { PutInt32(_b, kEras + kEra + 17, 7); },
         [](auto& _d) { return _d.orvantaList[1]->stageLastNum == 7; }},
        {"era 2 accDps", [](auto& _b) { _b[kEras + 2 * kEra + 59] = '5'; },
         [](auto& _d) { return _d.orvantaList[2]->accDps == "5"; }},
        {"era 2 gold level (int64)", [](auto& _b) { PutInt64(_b, kEras + 2 * kEra + 89, 17); },
         [](auto& _d) { return _d.orvantaList[2]->goldGetAmountUp == 17; }},
        {"era 2 last float", [](auto& _b) { PutFloat(_b, kEras + 2 * kEra + 121, 1.25f); },
         [](auto& _d) { return _d.orvantaList[2]->stoneGetAmountUpPer == 1.25f; }},
        {"item 49 in use", [](auto& _b) { _b[kItemUse + 49 * 9 + 8] = 1; },
         [](auto& _d) { return _d.itemUseList[49]->currentUsing; }},
        {"owned slot 99", [](auto& _b) { PutInt32(_b, kItemHave + 99 * 4, 1234); },
         [](auto& _d) { return _d.itemHaveList[99] == 1234; }},
        {"socket 2 item", [](auto& _b) { PutInt32(_b, kSockets + 2 * 5, 4); },
         [](auto& _d) { return _d.socketItemSkillList[2]->skillNum == 4; }},
        {"highest quest", [](auto& _b) { PutInt32(_b, kQuestMax, 5); }, [](auto& _d) { return _d.questMaxIdx == 5; }},
        {"quest 33 time", [](auto& _b) { PutFloat(_b, kQuests + 33 * 9 + 1, 1.5f); },
         [](auto& _d) { return _d.questList[33]->timeCount == 1.5f; }},
        {"gift box 14", [](auto& _b) { PutInt32(_b, kGiftBoxes + 14 * 4, -3); },
         [](auto& _d) { return _d.giftBoxList[14] == -3; }},
        {"achievement 19", [](auto& _b) { PutInt32(_b, kAchievements + 19 * 4, 88); },
         [](auto& _d) { return _d.achievementsList[19] == 88; }},
        {"hero 14 auto", [](auto& _b) { _b[kHeroes + 14 * kHero + 2] = 1; },
         [](auto& _d) { return _d.legendHeroList[14]->isAuto && !_d.legendHeroList[14]->isUse; }},
        {"hero 14 level", [](auto& _b) { PutInt32(_b, kHeroes + 14 * kHero + 3, 42); },
         [](auto& _d) { return _d.legendHeroList[14]->level == 42; }},
        {"last hero's last timer", [](auto& _b) { PutFloat(_b, kEnd - 4, 9.5f); },
         [](auto& _d) { return _d.legendHeroList[14]->reCoolTimeCount == 9.5f; }},
    };
    // One base stream serves all cases, and each case patches its own copy. The size check ties
    // the offset constants to the real layout before any of them is used.
    SavePlayerData fresh = NewPlayer();
    const std::vector<uint8_t> base = StreamOf(fresh, *mStore);
    ASSERT_EQ(base.size(), kEnd);
    for (const Case& c : cases) {
        std::vector<uint8_t> b = base;
        c.put(b);
        SavePlayerData d = NewPlayer();
        // Makes sure the value was not there already, so the check after loading can only succeed
        // because of the patched bytes.
        ASSERT_FALSE(c.landed(d)) << c.what;
        ASSERT_EQ(d.BinaryDataLoad(b), BinaryLoadResult::Loaded) << c.what;
        EXPECT_TRUE(c.landed(d)) << c.what;
    }
}

TEST_F(StreamTest, RoundTripCopiesEveryStreamedFieldAndKeepsWhatTheStreamLacks) {
    SavePlayerData source = Distinct();
    std::vector<uint8_t> b = StreamOf(source, *mStore);
    ASSERT_FALSE(b.empty());

    // The target has device-only values of its own: version, monster kinds, range additions.
    SavePlayerData target = NewPlayer();
    target.version = 7;
    // Gives each unit its own numbers, so ranges copied between neighbours would show. The first
    // unit gets 100.5, 200.5 and 300.5, the next 101.5, 201.5 and 301.5; n moves on only in the
    // last assignment.
    int n = 0;
    for (auto* list :
         {&target.charactorStoneList, &target.charactorMiddleList, &target.charactorModernList,
          &target.charactorEnemyStoneList, &target.charactorEnemyMiddleList, &target.charactorEnemyModernList})
        for (auto& c : *list) {
            c->calAtkRad = 100.5f + n;
            c->calDefRad = 200.5f + n;
            c->calAtkLength = 300.5f + n++;
        }
    // The stream does not carry the enemy lists, so this 55 has to survive the load.
    for (auto& c : target.charactorEnemyModernList)
        c->upgrade = 55;
    // Both snapshots must precede the load: the deep copy keeps the old values, and the pointer
    // list records which element objects the target owned.
    const SavePlayerData targetBefore = DeepCopy(target);
    const std::vector<const void*> objects = ElementObjects(target);

    ASSERT_EQ(target.BinaryDataLoad(b), BinaryLoadResult::Loaded);
    EXPECT_TRUE(Logged("클라우드 바이너리 데이터 로드 완료"));
    // Loading must fill the existing elements in place. Replacing them would leave anyone else who
    // shares those pointers holding stale objects.
    EXPECT_EQ(ElementObjects(target), objects);

    // The expected record is the source with the target's device-only parts put back: version, the
    // enemy lists and the three range values of each player unit. A field that starts being
    // streamed must leave this list.
    SavePlayerData expected = DeepCopy(source);
    expected.version = targetBefore.version;
    expected.charactorEnemyStoneList = targetBefore.charactorEnemyStoneList;
    expected.charactorEnemyMiddleList = targetBefore.charactorEnemyMiddleList;
    expected.charactorEnemyModernList = targetBefore.charactorEnemyModernList;
    // Copies values into the deep copy's own units, so source stays as it was. Whole units cannot
    // be taken from the target, because their other fields do come from the stream.
    auto keepRanges = [](auto& _into, const auto& _from) {
        for (size_t i = 0; i < _into.size(); ++i) {
            _into[i]->calAtkRad = _from[i]->calAtkRad;
            _into[i]->calDefRad = _from[i]->calDefRad;
            _into[i]->calAtkLength = _from[i]->calAtkLength;
        }
    };
    keepRanges(expected.charactorStoneList, targetBefore.charactorStoneList);
    keepRanges(expected.charactorMiddleList, targetBefore.charactorMiddleList);
    keepRanges(expected.charactorModernList, targetBefore.charactorModernList);
    ExpectSameRecord(expected, target);

    // And the loaded record writes the same bytes again.
    EXPECT_EQ(StreamOf(target, *mStore), b);
}

TEST_F(StreamTest, WhatTheRecordAlwaysHoldsWinsOverTheStream) {
    SavePlayerData fresh = NewPlayer();
    std::vector<uint8_t> b = StreamOf(fresh, *mStore);
    // Clears all 15 flags in the stream; the record must still end up with each of them true.
    for (size_t i = 0; i < 15; ++i)
        b[kInAppActive + i] = 0;
    // A socket takes five bytes, a four-byte item number and then its usable flag, hence the + 4.
    // Sockets 4 and 5 are usable whatever the stream says.
    b[kSockets + 4 * 5 + 4] = 0;
    b[kSockets + 5 * 5 + 4] = 0;
    b[kSockets + 3 * 5 + 4] = 1; // an ordinary socket loads as streamed
    PutInt32(b, kPaymentSlot, 9);
    // Byte 9 of a unit is its isMade flag. The first stone unit counts as made even when the
    // stream says 0.
    b[kStoneUnits + 9] = 0;
    b[kStoneUnits + kUnit + 9] = 0; // kind 1 is not forced
    // Reserved slots from elsewhere carry nothing.
    PutInt32(b, kReservedInt1, 12345);
    PutInt32(b, kReservedInt2, -1);
    b[kReservedBool] = 1;
    // Head values the reader does not use.
    PutInt32(b, 0, 99);
    PutInt32(b, 20, 1000);
    PutInt32(b, 64, -7);

    SavePlayerData d = NewPlayer();
    // A new player does not have this unit, so it is switched on first; otherwise the streamed 0
    // would leave no visible trace.
    d.charactorStoneList[1]->isMade = true;
    const SavePlayerData before = DeepCopy(d);
    ASSERT_EQ(d.BinaryDataLoad(b), BinaryLoadResult::Loaded);
    EXPECT_EQ(d.inAppActiveList, std::vector<bool>(15, true));
    EXPECT_TRUE(d.socketItemSkillList[4]->isUseAble);
    EXPECT_TRUE(d.socketItemSkillList[5]->isUseAble);
    EXPECT_TRUE(d.socketItemSkillList[3]->isUseAble);
    EXPECT_EQ(d.paymentSlotNum, 2);
    EXPECT_TRUE(d.charactorStoneList[0]->isMade);
    EXPECT_FALSE(d.charactorStoneList[1]->isMade);
    EXPECT_EQ(d.version, before.version);
    // Undoes the two changes the stream was allowed to make, so the comparison demands that
    // everything else equals the state before loading.
    d.socketItemSkillList[3]->isUseAble = false;
    d.charactorStoneList[1]->isMade = true;
    ExpectSameRecord(before, d);
}

// A head count below our list size reads that many elements; the rest keep their values.
TEST_F(StreamTest, ShorterListReadsOnlyItsElements) {
    SavePlayerData source = Distinct();
    // The filled record's texts have other lengths than a new player's, so the fixed offsets do
    // not apply here. Behind the quests come the gift boxes, achievements and heroes, whose sizes
    // are fixed, which makes the end a reliable starting point.
    std::vector<uint8_t> full = StreamOf(source, *mStore);
    // Drop quests 30 to 33 from a stream of the distinct record: locate the quest block from the end.
    const size_t questsEnd = full.size() - 15 * kHero - 20 * 4 - 15 * 4;
    // Four quests of 9 bytes are cut out, 36 bytes in all, and the tail is joined on again. The
    // head count at byte 68 must drop from 34 to 30 to match, or the reader would take gift boxes
    // for quests.
    std::vector<uint8_t> b(full.begin(), full.begin() + static_cast<long>(questsEnd - 4 * 9));
    b.insert(b.end(), full.begin() + static_cast<long>(questsEnd), full.end());
    PutInt32(b, 68, 30);

    SavePlayerData d = NewPlayer();
    // Quest 31 is no longer in the stream, so this marker has to survive.
    d.questList[31]->rewardCount = 4242;
    ASSERT_EQ(d.BinaryDataLoad(b), BinaryLoadResult::Loaded);
    EXPECT_EQ(d.questList[29]->rewardCount, source.questList[29]->rewardCount);
    EXPECT_EQ(d.questList[31]->rewardCount, 4242);
    // The very last field of the stream is right only if the reader stepped over exactly 30
    // quests.
    EXPECT_EQ(d.legendHeroList[14]->reCoolTimeCount, source.legendHeroList[14]->reCoolTimeCount);
}

std::vector<uint8_t> Replace(std::vector<uint8_t> _b, size_t _at, size_t _drop, std::vector<uint8_t> _with) {
    // The replacement may be longer or shorter than the dropped bytes, in which case everything
    // behind it moves. The vector comes in by value, so the caller's base stream is left alone.
    _b.erase(_b.begin() + static_cast<long>(_at), _b.begin() + static_cast<long>(_at + _drop));
    _b.insert(_b.begin() + static_cast<long>(_at), _with.begin(), _with.end());
    return _b;
}

TEST_F(StreamTest, DamagedStreamIsRejectedAndLeavesTheRecordUnchanged) {
    SavePlayerData fresh = NewPlayer();
    const std::vector<uint8_t> base = StreamOf(fresh, *mStore);
    ASSERT_EQ(base.size(), kEnd);
    auto patch = [&](std::function<void(std::vector<uint8_t>&)> _f) {
        std::vector<uint8_t> b = base;
        _f(b);
        return b;
    };
    auto cut = [&](size_t _n) { return std::vector<uint8_t>(base.begin(), base.begin() + static_cast<long>(_n)); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Three kinds of damage are covered: streams of the wrong length, head counts that are
    // negative, exceed the record's list or disagree with the data, and text with a bad length or
    // bad digits. Counts and lengths have to be checked before they are used, as 0x7FFFFFFF heroes
    // shows.
    const Case cases[] = {
        {"empty", {}},
        {"cut inside the head", cut(3)},
        {"cut after the head", cut(72)},
        {"cut inside the name", cut(kName + 4)},
        {"cut before the lists", cut(kPartC)},
        {"cut inside the units", cut(kMiddleUnits + 5)},
        {"cut after the eras", cut(kItemUse)},
        {"last byte missing", cut(kEnd - 1)},
        {"a byte too many", patch([](auto& _b) { _b.push_back(0); })},
        {"coupon count past our list", patch([](auto& _b) { PutInt32(_b, 4, 121); })},
        {"negative unit count", patch([](auto& _b) { PutInt32(_b, 8, -1); })},
        {"era count past our list", patch([](auto& _b) { PutInt32(_b, 32, 4); })},
        {"quest count past our list", patch([](auto& _b) { PutInt32(_b, 68, 35); })},
        {"huge hero count", patch([](auto& _b) { PutInt32(_b, 40, 0x7FFFFFFF); })},
        {"coupon count one short leaves a byte over", patch([](auto& _b) { PutInt32(_b, 4, 119); })},
        {"name length past the end", Replace(base, kName, 1, {0xC8, 0x40})},
        {"absurd name length", Replace(base, kName, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
        {"name over the text bound",
         [&] {
             // Builds the three-byte length of 70000: F0 A2 04, since 112 + 34 * 128 + 4 * 16384 =
             // 70000. All 70000 letters really follow, so the stream is complete and only the
             // limit on text size can reject it. The 8 bytes replaced are the old length and
             // "UnKnown".
             std::vector<uint8_t> prefix = {0x80 | (70000 & 0x7F), 0x80 | ((70000 >> 7) & 0x7F), 70000 >> 14};
             prefix.insert(prefix.end(), 70000, 'a');
             return Replace(base, kName, 8, prefix);
         }()},
        {"non-digit coin", patch([](auto& _b) { _b[kCoinText + 1] = 'x'; })},
        {"sign-only coin", patch([](auto& _b) { _b[kCoinText + 1] = '-'; })},
        {"empty coin", Replace(base, kCoinText, 2, {0})},
        {"non-digit era accDps", patch([](auto& _b) { _b[kEras + kEra + 59] = 'z'; })},
    };
    // The same record goes through all cases and is compared once at the end, so a partial write
    // by any of them would show. It is filled with distinct values because the streams hold a new
    // player's, and anything copied would differ.
    SavePlayerData d = Distinct();
    const SavePlayerData before = DeepCopy(d);
    const std::vector<const void*> objects = ElementObjects(d);
    for (const Case& c : cases) {
        // Errors are cleared per case, so a message from an earlier one cannot satisfy the check.
        mErrors.clear();
        EXPECT_EQ(d.BinaryDataLoad(c.bytes), BinaryLoadResult::Damaged) << c.what;
        ASSERT_FALSE(mErrors.empty()) << c.what;
        EXPECT_EQ(mErrors.back().rfind("[Error] SavePlayerData::BinaryDataLoad: damaged stream at byte ", 0), 0u)
            << mErrors.back();
        EXPECT_NE(mErrors.back().find("the record is unchanged"), std::string::npos) << c.what;
    }
    // Same objects as well as same values: a rejected load must not even swap in new elements.
    EXPECT_EQ(ElementObjects(d), objects);
    ExpectSameRecord(before, d);
}

TEST_F(StreamTest, FaultNamesTheFieldAndItsByte) {
    SavePlayerData fresh = NewPlayer();
    std::vector<uint8_t> b = StreamOf(fresh, *mStore);
    // The text starts with its length at byte 58 of the era and its only digit sits at 59. The
    // digit is spoiled, but the message below names 58, the place where the field begins.
    b[kEras + kEra + 59] = 'z';
    SavePlayerData d = NewPlayer();
    ASSERT_EQ(d.BinaryDataLoad(b), BinaryLoadResult::Damaged);
    ASSERT_FALSE(mErrors.empty());
    EXPECT_NE(mErrors.back().find("at byte " + std::to_string(kEras + kEra + 58) + ": orvantaList[1].accDps"),
              std::string::npos)
        << mErrors.back();
}

// A value outside what play can reach is mended as the store's loader mends it, field by field,
// each named in an "[Error] " line; the rest of the stream loads.
TEST_F(StreamTest, OutOfRangeValuesAreMendedFieldByField) {
    SavePlayerData fresh = NewPlayer();
    const std::vector<uint8_t> base = StreamOf(fresh, *mStore);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // field is the name the error line must contain, or null where the value is mended silently.
    // It is not always the member's name: coin is reported as coinString.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> put;
        const char* field;
        std::function<bool(const SavePlayerData&)> mended;
    };
    // Mending depends on the field. Some values fall back to a default, such as era 3 to 0 or hero
    // slot 15 to -1, while others go to the nearest limit, such as nine rune slots to 8, wave 11
    // to 10 or model 24 to 23. Floats differ too: NaN becomes 0, but an infinite hero timer
    // becomes 86400.
    const Case cases[] = {
        {"era 3", [](auto& _b) { PutInt32(_b, kOrvanta, 3); }, "orvanta", [](auto& _d) { return _d.orvanta == 0; }},
        {"era -1", [](auto& _b) { PutInt32(_b, kOrvanta, -1); }, "orvanta", [](auto& _d) { return _d.orvanta == 0; }},
        {"language 7", [](auto& _b) { PutInt32(_b, kLanguage, 7); }, "initPhoneLanguageType",
         [](auto& _d) { return _d.initPhoneLanguageType == 0; }},
        {"hero slot 15", [](auto& _b) { PutInt32(_b, kHeroSlot1, 15); }, "useLegnedHeroNum",
         [](auto& _d) { return _d.useLegnedHeroNum == -1; }},
        {"level 0", [](auto& _b) { PutInt32(_b, kLevel, 0); }, "level", [](auto& _d) { return _d.level == 1; }},
        {"nine rune slots", [](auto& _b) { PutInt32(_b, kStoneUnits + 10, 9); },
         "charactorStoneList[0].highRuneStoneNum",
         [](auto& _d) { return _d.charactorStoneList[0]->highRuneStoneNum == 8; }},
        {"wave 11", [](auto& _b) { PutInt32(_b, kEras + 2 * kEra + 17, 11); }, "orvantaList[2].stageLastNum",
         [](auto& _d) { return _d.orvantaList[2]->stageLastNum == 10; }},
        {"highest model past the era's kinds", [](auto& _b) { PutInt32(_b, kEras + 21, 24); },
         "orvantaList[0].madeHeightChacrtor", [](auto& _d) { return _d.orvantaList[0]->madeHeightChacrtor == 23; }},
        {"negative relic count", [](auto& _b) { PutInt32(_b, kItemHave + 20 * 4, -5); }, "itemHaveList[20]",
         [](auto& _d) { return _d.itemHaveList[20] == 0; }},
        {"NaN reward time", [&](auto& _b) { PutFloat(_b, kRewardTime, nan); }, "gameSpeedUpRewardTime",
         [](auto& _d) { return _d.gameSpeedUpRewardTime == 0; }},
        // A gauge out of its range is reset quietly, as the store's loader does.
        {"negative gauge", [](auto& _b) { PutFloat(_b, kGauge0, -1.0f); }, nullptr,
         [](auto& _d) { return _d.createAutoGuageTime == 0; }},
        {"infinite hero timer", [](auto& _b) { PutFloat(_b, kEnd - 4, std::numeric_limits<float>::infinity()); },
         "legendHeroList[14].reCoolTimeCount",
         [](auto& _d) { return _d.legendHeroList[14]->reCoolTimeCount == 86400; }},
        {"negative coin",
         [](auto& _b) {
             // Turns "0" into "-5": the length goes from 1 to 2 and one byte is inserted, so the
             // stream stays well formed. A negative amount is mended to "0", whereas a lone minus
             // sign is no number at all and counts as damage.
             _b[kCoinText] = 2;
             _b[kCoinText + 1] = '-';
             _b.insert(_b.begin() + kCoinText + 2, '5');
         },
         "coinString", [](auto& _d) { return _d.coin == "0"; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = base;
        c.put(b);
        SavePlayerData d = NewPlayer();
        mErrors.clear();
        ASSERT_EQ(d.BinaryDataLoad(b), BinaryLoadResult::Loaded) << c.what;
        EXPECT_TRUE(c.mended(d)) << c.what;
        if (!c.field) continue;
        // Other fields may log errors too, so it is enough that one line starts with the error tag
        // and contains the field's name.
        bool named = false;
        for (const auto& e : mErrors)
            named = named || (e.rfind("[Error] ", 0) == 0 && e.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << c.what;
    }
}

// The game never uploads a stream it could not read back: what the reader would mend, the writer
// sends mended (saying so), so the stream always loads as it was sent.
TEST_F(StreamTest, WriterSendsOnlyWhatTheReaderKeeps) {
    // spoil puts an impossible value into a loaded record, and sent describes what a reader of the
    // resulting stream must find.
    struct Case {
        const char* what;
        std::function<void(SavePlayerData&)> spoil;
        std::function<bool(const SavePlayerData&)> sent;
    };
    // Some of these would make the reader refuse the whole stream if written as they are, such as
    // the coin "12a", the empty accDps or the 70000-letter name. The writer therefore has to mend
    // what the reader calls damage as well as what it would mend.
    const Case cases[] = {
        {"era 3", [](auto& _d) { _d.orvanta = 3; }, [](auto& _d) { return _d.orvanta == 0; }},
        {"hero slot -2", [](auto& _d) { _d.useLegnedHeroNum = -2; },
         [](auto& _d) { return _d.useLegnedHeroNum == -1; }},
        {"non-digit coin", [](auto& _d) { _d.coin = "12a"; }, [](auto& _d) { return _d.coin == "0"; }},
        {"non-digit accDps", [](auto& _d) { _d.orvantaList[2]->accDps = ""; },
         [](auto& _d) { return _d.orvantaList[2]->accDps == "0"; }},
        {"name over the text bound", [](auto& _d) { _d.playerName = std::string(70000, 'a'); },
         [](auto& _d) { return _d.playerName == "UnKnown"; }},
        {"nine rune slots", [](auto& _d) { _d.charactorModernList[5]->highRuneStoneNum = 9; },
         [](auto& _d) { return _d.charactorModernList[5]->highRuneStoneNum == 8; }},
        {"negative achievement", [](auto& _d) { _d.achievementsList[3] = -1; },
         [](auto& _d) { return _d.achievementsList[3] == 0; }},
        {"highest model past the era's kinds", [](auto& _d) { _d.orvantaList[1]->madeHeightChacrtor = 28; },
         [](auto& _d) { return _d.orvantaList[1]->madeHeightChacrtor == 27; }},
        {"NaN quest time", [](auto& _d) { _d.questList[0]->timeCount = std::nanf(""); },
         [](auto& _d) { return _d.questList[0]->timeCount == 0; }},
        {"workers past the era's table", [](auto& _d) { _d.orvantaList[0]->incomeWorkmanLevel = 10000; },
         [](auto& _d) { return _d.orvantaList[0]->incomeWorkmanLevel == 6; }},
    };
    for (const Case& c : cases) {
        // Each case begins from a filled record, so only the spoiled field can cause an error
        // line.
        SavePlayerData d = Distinct();
        c.spoil(d);
        engine::ByteWriter w;
        mErrors.clear();
        ASSERT_TRUE(d.BinaryDataSave(w, *mStore)) << c.what;
        // The writer must report what it mended. The list is then cleared, so the later check for
        // no errors speaks about the reader alone.
        EXPECT_FALSE(mErrors.empty()) << c.what;
        SavePlayerData back = NewPlayer();
        mErrors.clear();
        ASSERT_EQ(back.BinaryDataLoad(w.bytes()), BinaryLoadResult::Loaded) << c.what;
        EXPECT_TRUE(mErrors.empty()) << c.what << ": " << (mErrors.empty() ? "" : mErrors.front());
        EXPECT_TRUE(c.sent(back)) << c.what;
    }
}

TEST_F(StreamTest, UnloadedRecordNeitherWritesNorReads) {
    SavePlayerData fresh = NewPlayer();
    const std::vector<uint8_t> b = StreamOf(fresh, *mStore);
    // Without a prior Load the record has no list elements to write from or read into. Writing
    // must leave the output empty, and reading must report its own result, not Damaged, since the
    // bytes are fine.
    SavePlayerData unloaded;
    engine::ByteWriter w;
    EXPECT_FALSE(unloaded.BinaryDataSave(w, *mStore));
    EXPECT_EQ(w.size(), 0u);
    EXPECT_EQ(unloaded.BinaryDataLoad(b), BinaryLoadResult::RecordNotLoaded);
    // The refusal comes before any field is filled, so even the name, which needs no list, stays
    // empty.
    EXPECT_TRUE(unloaded.orvantaList.empty());
    EXPECT_EQ(unloaded.playerName, "");
}

TEST_F(StreamTest, WritingTheStreamFlushesTheStore) {
    SavePlayerData d = NewPlayer();
    mStore->SetInt("pendingKey", 3);
    // Confirms that something is waiting, as the zero count afterwards would otherwise prove
    // nothing.
    ASSERT_GT(mStore->PendingCount(), 0u);
    ASSERT_FALSE(StreamOf(d, *mStore).empty());
    EXPECT_EQ(mStore->PendingCount(), 0u);
    // Reads the key through a reopened store, so it must have reached the file and not just left
    // the pending list.
    EXPECT_EQ(Reopen().GetInt("pendingKey"), 3);
}

TEST_F(StreamTest, ReadsFromTheReadersPositionToTheEnd) {
    SavePlayerData source = Distinct();
    // Two foreign bytes stand in front of the stream, and the reader is moved past them with two
    // ReadBool calls of one byte each. Loading from position 0 would take them for part of the
    // head.
    std::vector<uint8_t> b = {0xAA, 0xBB};
    std::vector<uint8_t> s = StreamOf(source, *mStore);
    b.insert(b.end(), s.begin(), s.end());
    engine::ByteReader r(b);
    bool skip;
    ASSERT_TRUE(r.ReadBool(skip) && r.ReadBool(skip));
    SavePlayerData d = NewPlayer();
    EXPECT_EQ(d.BinaryDataLoad(r), BinaryLoadResult::Loaded);
    EXPECT_EQ(d.coin, source.coin);
    // Loading uses up everything to the end. Since a surplus byte counts as damage, a caller
    // cannot place other data behind the stream.
    EXPECT_EQ(r.remaining(), 0u);
}

} // namespace
