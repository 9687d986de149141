/*
 * Checks the partial save and the two reset operations of the player record against both memory
 * and the file on disk. Apart from the unloaded-record case, the tests load a record from the
 * fixture's store, change it, run one operation and compare the result. In-memory results go
 * through ExpectSameRecord, while stored results are read back through a reopened store or through
 * StoredKeys. StoredKeys queries the SQLite file over its own connection, so it sees what was
 * flushed and nothing that is still pending. A record must be loaded before it is saved, because
 * an unloaded one is refused.
 */
#include "save/SaveTestSupport.h"
#include "save/stream/StreamTestSupport.h"
#include <algorithm>
#include <functional>
#include <map>
#include <sqlite3.h>

namespace {

// Every key in the store file with its kind.
std::map<std::string, int> StoredKeys(const std::string& _path) {
    std::map<std::string, int> keys;
    sqlite3* db = nullptr;
    // A file that cannot be opened, or that has no kv table, yields an empty map instead of an
    // error. Callers therefore need a check such as the expected key count to tell a failed read
    // from an empty store.
    if (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type FROM kv", -1, &q, nullptr) == SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW)
                keys[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int(q, 1);
        }
        // Finalizing must come before the close, since SQLite refuses to close a connection that
        // still has a live statement. After a failed prepare q is null, and finalizing null does
        // nothing.
        sqlite3_finalize(q);
    }
    // SQLite can hand back a handle even when opening fails, so the close stays outside the
    // success branch.
    sqlite3_close(db);
    return keys;
}

class PartialTest : public SaveTest {
protected:
    // Indexing into the lists, as the tests do, relies on Load having run, because a
    // default-constructed record has no elements in them.
    SavePlayerData Loaded() {
        SavePlayerData d;
        d.Load(*mStore);
        return d;
    }
    // Matches a whole log line exactly; a prefix or extra text makes it fail.
    bool Logged(const std::string& _line) const {
        return std::find(mLines.begin(), mLines.end(), _line) != mLines.end();
    }
};

TEST_F(PartialTest, SimpleBattleSaveWritesTheFullKeySetInOneFlush) {
    SavePlayerData d = Loaded();
    FillDistinct(d);
    ASSERT_TRUE(d.SimpleBattleSave(d.orvanta, *mStore));
    // Nothing pending right after the call means the partial save did its own flush, which is what
    // lets StoredKeys see the keys below.
    EXPECT_EQ(mStore->PendingCount(), 0u);
    EXPECT_TRUE(Logged("플레이어 데이터 배틀 심플 저장"));
    const std::map<std::string, int> partial = StoredKeys(mPath);
    EXPECT_EQ(partial.size(), 3031u);

    // The store is emptied and flushed first so that the full save starts from a blank file.
    // Otherwise keys left by the partial save would hide any that Save fails to write. The map
    // comparison then covers each key's kind as well as its name.
    mStore->DeleteAll();
    ASSERT_TRUE(mStore->Flush());
    ASSERT_TRUE(d.Save(*mStore));
    EXPECT_EQ(StoredKeys(mPath), partial);

    // Key sets say nothing about values, so the record is also read back and compared field by
    // field.
    SavePlayerData back;
    back.Load(Reopen());
    ExpectSameRecord(d, back);
}

// A purchase changes a currency and what it bought together; a crash after the partial save and
// before the next full save must find both or neither.
TEST_F(PartialTest, SpentCurrencyIsNeverStoredWithoutThePurchase) {
    // buy applies the purchase in memory, and bought asks a reloaded record whether the purchase
    // reached the file. The two must test the same fields.
    struct Purchase {
        const char* what;
        std::function<void(SavePlayerData&)> buy;
        std::function<bool(const SavePlayerData&)> bought;
    };
    const Purchase purchases[] = {
        {"global upgrade", [](auto& _d) { _d.charactorAllPowerUp = 9; },
         [](auto& _d) { return _d.charactorAllPowerUp == 9; }},
        {"unit level-up", [](auto& _d) { _d.charactorMiddleList[4]->upgrade = 12; },
         [](auto& _d) { return _d.charactorMiddleList[4]->upgrade == 12; }},
        {"rune slot",
         [](auto& _d) {
             _d.charactorStoneList[2]->highRuneStoneNum = 1;
             _d.charactorStoneList[2]->runeStone[0] = true;
         },
         [](auto& _d) {
             return _d.charactorStoneList[2]->highRuneStoneNum == 1 && _d.charactorStoneList[2]->runeStone[0];
         }},
        {"legend hero",
         [](auto& _d) {
             _d.legendHeroList[3]->isBuy = true;
             _d.legendHeroList[3]->level = 1;
         },
         [](auto& _d) { return _d.legendHeroList[3]->isBuy && _d.legendHeroList[3]->level == 1; }},
        {"relic draw",
         [](auto& _d) {
             _d.getLegendItemNum = 4;
             _d.itemHaveList[25] = 1;
         },
         [](auto& _d) { return _d.getLegendItemNum == 4 && _d.itemHaveList[25] == 1; }},
        {"other era's store level", [](auto& _d) { _d.orvantaList[1]->charactorSummonMaxUp = 3; },
         [](auto& _d) { return _d.orvantaList[1]->charactorSummonMaxUp == 3; }},
        {"this era's income level", [](auto& _d) { _d.orvantaList[0]->incomeCoinLevel = 6; },
         [](auto& _d) { return _d.orvantaList[0]->incomeCoinLevel == 6; }},
        {"match tickets", [](auto& _d) { _d.pvpBagicNum = 30; }, [](auto& _d) { return _d.pvpBagicNum == 30; }},
    };
    for (const Purchase& p : purchases) {
        // Clears what the previous purchase stored, so a bought check cannot pass on leftovers.
        mStore->DeleteAll();
        SavePlayerData d = Loaded();
        // The full save fixes the state before the purchase at 1000 coins. Coins then drop to 400
        // and the item is added in memory only, so finding both after the reopen shows that the
        // partial save carried them together.
        d.coin = "1000";
        ASSERT_TRUE(d.Save(*mStore));
        d.coin = "400";
        p.buy(d);
        // The era argument stays 0 for each purchase, yet one case changes orvantaList[1] and must
        // survive too. A partial save limited to the era passed in would fail there.
        ASSERT_TRUE(d.SimpleBattleSave(0, *mStore)) << p.what;

        SavePlayerData after;
        after.Load(Reopen());
        EXPECT_EQ(after.coin, "400") << p.what;
        EXPECT_TRUE(p.bought(after)) << p.what;
    }
}

TEST_F(PartialTest, SimpleBattleSaveOfAnUnloadedRecordWritesNothing) {
    // One known key is flushed beforehand. An unloaded record holds empty fields, and writing them
    // would replace this 77 or add keys, which the count of 1 and the reread value rule out.
    mStore->SetString("coinString", "77");
    ASSERT_TRUE(mStore->Flush());
    SavePlayerData unloaded;
    EXPECT_FALSE(unloaded.SimpleBattleSave(0, *mStore));
    EXPECT_EQ(StoredKeys(mPath).size(), 1u);
    EXPECT_EQ(Reopen().GetString("coinString"), "77");
}

TEST_F(PartialTest, DeleteUpgradeAndRuneStoneClearsOnlyThatEra) {
    // Eras 0, 1 and 2 select the stone, middle and modern lists; -1 and 3 lie just outside and
    // must change nothing.
    for (int era : {-1, 0, 1, 2, 3}) {
        SavePlayerData d = Loaded();
        FillDistinct(d);
        // A second record filled the same way serves as the expected result, so the loop below can
        // edit it without touching d.
        SavePlayerData before = Loaded();
        FillDistinct(before);
        d.DeleteUpgradeAndRuneStone(era);

        std::vector<std::shared_ptr<CharactorInfoData>>* lists[] = {
            &before.charactorStoneList, &before.charactorMiddleList, &before.charactorModernList};
        if (era >= 0 && era <= 2) {
            for (auto& c : *lists[era]) {
                c->upgrade = 0;
                c->highRuneStoneNum = 0;
                c->runeStone.fill(false);
            }
        }
        // Comparing whole records also catches changes to the other two eras or to fields outside
        // the unit lists.
        ExpectSameRecord(before, d);
    }
}

TEST_F(PartialTest, DeleteAllSetsTheNewGameValuesInMemoryOnly) {
    SavePlayerData d = Loaded();
    FillDistinct(d);
    ASSERT_TRUE(d.Save(*mStore));
    const std::map<std::string, int> storedBefore = StoredKeys(mPath);
    // Sockets 0 and 1 hold items 0 and 3; socket 2 holds item 6 and socket 4 item 12.
    for (size_t i = 0; i < d.itemUseList.size(); ++i)
        d.itemUseList[i]->currentUsing = i == 0 || i == 3 || i == 6 || i == 12 || i == 20;

    // Expected: the filled record with every reset field at its new-game value, written out here.
    SavePlayerData e = DeepCopy(d);
    // Only items sitting in sockets 2 to 5 are released. Of the five marked above, 6 and 12 lose
    // their flag, while 0 and 3 keep theirs because sockets 0 and 1 are not emptied.
    for (size_t i = 0; i < e.itemUseList.size(); ++i)
        e.itemUseList[i]->currentUsing = i == 0 || i == 3 || i == 20; // 20 was in no socket: left alone
    e.level = 1;
    e.playerName = "UnKnown";
    e.playTime = 0;
    e.useLegnedHeroNum = e.useLegnedHero2Num = -1;
    // Differs from the rating of a record loaded from an empty store, which is 501.
    e.pvpRating = 2000;
    e.pvpLosingStreak = e.pvpChallengeNum = e.pvpWinNum = e.pvpLoseNum = 0;
    e.pvpBagicNum = 10;
    e.pvpDoubleNum = 5;
    e.accBossKill = e.accLegendHeroBuy = e.accWaveMonsterKill = e.accPvpWin = 0;
    e.inAppActiveListNum = 0;
    e.randBoxLimitedPackageCount = 2;
    e.gameSpeed = 0;
    e.gameSpeedUpRewardOn = false;
    e.gameSpeedUpRewardTime = e.gameSpeedUpRewardWaitTime = 0;
    e.inAppBuyCount = 0;
    e.bossBagicNum = 1;
    e.bossTimerCount = e.pvpTimerCount = e.pvpTimerDoubleCount = 0;
    e.isAutoSortOn = false;
    e.pvpSeasonSitIn = true;
    e.pvpSeasonMonth = e.pvpSeasonDay = -1;
    e.playMonthAcc = 0;
    e.dpsHeightScore = e.exp = e.coin = e.dia = e.stone = e.incomeDiaNum = e.incomeStoneNum = "0";
    e.tutorialMainStart = e.tutorialBattleStart = e.tutorialMainUpgrade = e.tutorialMainOrvatna = false;
    e.tutorialMainItem = e.tutorialBattleItem = e.tutorialMainOrvatnaWindowOpen = false;
    e.tutorialMainAutoMenuStart = e.tutorialBattleBossStart = e.tutorialMainBossStart = false;
    e.tutorialBattleMapQuestStart = e.tutorialMainMapQuestStart = e.tutorialMainRelicsStart = false;
    e.tutorialMainHeroStart = e.tutorialMainLegendHeroStart = e.tutorialMainPvpStart = false;
    e.tutorialMainRuneStoneStart = e.tutorialMainDpsStart = false;
    e.tutorialFreeUpgradeCount = 2;
    e.tutorialFreeMaxCharactorCount = e.tutorialFreeBarrackCount = 5;
    e.tutorialFreeSheildCount = e.tutorialFreeRuneCount = e.tutorialFreeRelicCount = 1;
    e.freeItemInAppDiaCount = e.freeItemInAppStoneCount = e.freeItemInAppSkillCount = 10;
    e.freeItemSkill1Count = e.freeItemSkill2Count = 5;
    e.couponUseType.assign(120, false);
    for (auto& q : e.questList)
        q->isClear = false;
    for (auto& o : e.orvantaList) {
        // The era object is overwritten in place and the kept fields are copied back from this
        // snapshot, so it has to be taken before the reset. The assignments after them are values
        // that differ from a default-constructed era.
        OrvantaInfoData kept = *o;
        *o = OrvantaInfoData{};
        o->level = kept.level;
        o->exp = kept.exp;
        o->FeverList = kept.FeverList;
        o->feverBallCount = kept.feverBallCount;
        o->feverBallMaxCount = kept.feverBallMaxCount;
        o->charactorSummonBarracksSummonAbleNum = 5;
        o->stageFirstNum = o->stageLastNum = 1;
        o->accDps = "0";
    }
    e.orvantaMax = 0;
    e.barracksSpawnGugaeTime = 0;
    for (auto& h : e.legendHeroList)
        *h = LegendHeroInfoData{};
    e.getLegendItemNum = 0;
    e.itemHaveList.assign(100, 0);
    e.giftBoxList.assign(15, 0);
    e.achievementsList.assign(20, 0);
    e.autoCharactorCreate = e.autoCharactorCombine = e.autoDia = 0;
    e.charactorAllHpUp = e.charactorAllPowerUp = e.charactorAllCriPerUp = e.charactorAllCirDmgUp = 1;
    e.charactorBattlPotionDistUp = e.charactorBattleSheildTimeUp = e.charactorBattlePowerUpTimeUp = 1;
    e.charactorBattleDeathBallPowerUp = e.charactorBattleDeathBallFluxPowerUp = e.charactorBattleFirePowerUp = 1;
    e.charactorBattleIceTimeUp = e.charactorBattleStormPowerUp = e.charactorBattleHypnosisTimeUp = 1;
    e.pvpIDPopupWindow = false;
    for (int i = 2; i < 6; ++i)
        e.socketItemSkillList[static_cast<size_t>(i)]->skillNum = -1;
    // Sockets 2 and 3 lock again. Sockets 4 and 5 lose their item but stay usable, so their flag
    // is not touched here.
    e.socketItemSkillList[2]->isUseAble = e.socketItemSkillList[3]->isUseAble = false;

    // Read before the reset, because DeleteAll sets the in-memory rating to 2000 and the store
    // must still hold the old one.
    const int32_t ratingBefore = d.pvpRating;
    d.DeleteAll();
    ExpectSameRecord(e, d);
    // Spelled out, since they differ from an empty store's new player.
    EXPECT_EQ(d.orvanta, 2);
    EXPECT_EQ(d.pvpWinningStreak, e.pvpWinningStreak);
    EXPECT_EQ(d.socketItemSkillList[0]->skillNum, 0);
    EXPECT_EQ(d.socketItemSkillList[1]->skillNum, 3);
    EXPECT_TRUE(d.socketItemSkillList[4]->isUseAble && d.socketItemSkillList[5]->isUseAble);
    EXPECT_EQ(d.paymentSlotNum, 2);
    EXPECT_TRUE(Logged("플레이어 데이터 초기화"));

    // Nothing reached the store.
    EXPECT_EQ(mStore->PendingCount(), 0u);
    // This compares keys and kinds only, so the rating is reread as well to show that a stored
    // value did not change.
    EXPECT_EQ(StoredKeys(mPath), storedBefore);
    EXPECT_EQ(Reopen().GetInt("pvpRating"), ratingBefore);
}

} // namespace
