// The partial save during play and the two developer resets of the player record.
#include "engine/storage/KeyValueStore.h"
#include "save/SavePlayerData.h"
#include "save/SavePlayerDataFields.h"

using savefields::WriteSaveLog;

// Runs the same save against the process-wide default store. The index is passed on but not used,
// so whichever era is being played the same keys are written.
bool SavePlayerData::SimpleBattleSave(int32_t _orvanta) {
    return SimpleBattleSave(_orvanta, engine::KeyValueStore::Default());
}

// A narrower key set would store the currencies without what they bought (unit upgrades, global
// levels, heroes, relic draws, the other eras' records), so a crash before the next full save
// would lose the purchase and keep the payment. One transaction of every key cannot.
bool SavePlayerData::SimpleBattleSave([[maybe_unused]] int32_t _orvanta, engine::KeyValueStore& _store) {
    // The log line below is reached only when every key was written; a failed write returns false
    // with nothing logged here.
    if (!savefields::WriteEveryKey(*this, _store, "SavePlayerData::SimpleBattleSave")) return false;
    WriteSaveLog("플레이어 데이터 배틀 심플 저장");
    return true;
}

// Clears upgrades and rune stones for the units of one list, chosen by index 0, 1 or 2. It edits
// the shared unit objects in memory and writes nothing to the store, so the reset lasts past this
// session only if a save follows.
void SavePlayerData::DeleteUpgradeAndRuneStone(int32_t _orvanta) {
    std::vector<std::shared_ptr<CharactorInfoData>>* list = nullptr;
    if (_orvanta == 0)
        list = &charactorStoneList;
    else if (_orvanta == 1)
        list = &charactorMiddleList;
    else if (_orvanta == 2)
        list = &charactorModernList;
    // An index such as 3 or -1 matches no list, and the call then ends without changing anything.
    if (!list) return;
    for (auto& c : *list) {
        if (!c) continue;
        c->upgrade = 0;
        c->highRuneStoneNum = 0;
        c->runeStone.fill(false);
    }
}

// Puts progress back to starting values in memory, editing list elements in place and keeping each
// list's length. The unit lists are left alone here; DeleteUpgradeAndRuneStone resets those one
// list at a time. No store write happens.
void SavePlayerData::DeleteAll() {
    level = 1;
    playerName = "UnKnown";
    playTime = 0;
    useLegnedHeroNum = -1;
    useLegnedHero2Num = -1;
    pvpRating = 2000;
    pvpLosingStreak = 0;
    pvpChallengeNum = 0;
    pvpWinNum = 0;
    pvpLoseNum = 0;
    pvpBagicNum = 10;
    pvpDoubleNum = 5;
    accBossKill = 0;
    accLegendHeroBuy = 0;
    accWaveMonsterKill = 0;
    accPvpWin = 0;
    inAppActiveListNum = 0;
    randBoxLimitedPackageCount = 2;
    gameSpeed = 0;
    gameSpeedUpRewardOn = false;
    gameSpeedUpRewardTime = 0;
    gameSpeedUpRewardWaitTime = 0;
    inAppBuyCount = 0;
    bossBagicNum = 1;
    bossTimerCount = 0;
    pvpTimerCount = 0;
    pvpTimerDoubleCount = 0;
    isAutoSortOn = false;
    pvpSeasonSitIn = true;
    pvpSeasonMonth = -1;
    pvpSeasonDay = -1;
    playMonthAcc = 0;
    // These amounts are kept as decimal text, so zero is the text "0".
    for (std::string* amount : {&dpsHeightScore, &exp, &coin, &dia, &stone, &incomeDiaNum, &incomeStoneNum})
        *amount = "0";
    for (bool* flag :
         {&tutorialMainStart, &tutorialBattleStart, &tutorialMainUpgrade, &tutorialMainOrvatna, &tutorialMainItem,
          &tutorialBattleItem, &tutorialMainOrvatnaWindowOpen, &tutorialMainAutoMenuStart, &tutorialBattleBossStart,
          &tutorialMainBossStart, &tutorialBattleMapQuestStart, &tutorialMainMapQuestStart, &tutorialMainRelicsStart,
          &tutorialMainHeroStart, &tutorialMainLegendHeroStart, &tutorialMainPvpStart, &tutorialMainRuneStoneStart,
          &tutorialMainDpsStart})
        *flag = false;
    tutorialFreeUpgradeCount = 2;
    tutorialFreeMaxCharactorCount = 5;
    tutorialFreeBarrackCount = 5;
    tutorialFreeSheildCount = 1;
    tutorialFreeRuneCount = 1;
    tutorialFreeRelicCount = 1;
    freeItemInAppDiaCount = 10;
    freeItemInAppStoneCount = 10;
    freeItemInAppSkillCount = 10;
    freeItemSkill1Count = 5;
    freeItemSkill2Count = 5;
    // Refilling at the current size keeps the length, which the stream writer relies on when it
    // indexes the list up to its fixed count.
    couponUseType.assign(couponUseType.size(), false);
    for (auto& q : questList)
        if (q) q->isClear = false;
    for (auto& o : orvantaList) {
        if (!o) continue;
        o->charactorSummonMaxUp = 0;
        o->charactorSummonBarracksSummonAbleNum = 5;
        o->charactorSummonBarracksMaxUp = 0;
        o->charactorSummonSpeedUp = 0;
        o->charactorSummonHightLevel1 = 0;
        o->charactorSummonHightLevel2 = 0;
        o->charactorSummonHightLevel3 = 0;
        o->charactorSummonHightLevel4 = 0;
        o->goldGetAmountUp = 0;
        o->diaGetAmountUpPer = 0;
        o->stoneGetAmountUpPer = 0;
        o->stageFirstNum = 1;
        o->stageLastNum = 1;
        o->heightStageClear = 0;
        o->incomeCoinLevel = 0;
        o->incomeDiaLevel = 0;
        o->incomeStoneLevel = 0;
        o->incomeWorkmanLevel = 0;
        o->madeHeightChacrtor = 0;
        o->accDps = "0";
        o->accHeightChactorSummon = 0;
        o->num = 0;
        o->isUpgrade = false;
        o->orvntaPieceMaking = false;
        o->orvntaPieceWaitTime = 0;
        o->orvntaPieceHeightNum = 0;
        o->orvntaPieceMakeingNum = 0;
    }
    orvantaMax = 0;
    barracksSpawnGugaeTime = 0;
    for (auto& h : legendHeroList) {
        // Assigning through the pointer keeps the same object, so other holders of it see the
        // reset values too.
        if (h) *h = LegendHeroInfoData{};
    }
    getLegendItemNum = 0;
    for (auto* list : {&itemHaveList, &giftBoxList, &achievementsList})
        list->assign(list->size(), 0);
    autoCharactorCreate = 0;
    autoCharactorCombine = 0;
    autoDia = 0;
    // These levels restart at 1, unlike the era levels above, which restart at 0.
    for (int32_t* lv :
         {&charactorAllHpUp, &charactorAllPowerUp, &charactorAllCriPerUp, &charactorAllCirDmgUp,
          &charactorBattlPotionDistUp, &charactorBattleSheildTimeUp, &charactorBattlePowerUpTimeUp,
          &charactorBattleDeathBallPowerUp, &charactorBattleDeathBallFluxPowerUp, &charactorBattleFirePowerUp,
          &charactorBattleIceTimeUp, &charactorBattleStormPowerUp, &charactorBattleHypnosisTimeUp})
        *lv = 1;
    pvpIDPopupWindow = false;
    // Skill numbers are remembered before -1 overwrites them, because the second loop needs them
    // to find the items.
    std::vector<int32_t> emptied;
    // Starting at 2 leaves sockets 0 and 1 with whatever they hold.
    for (size_t i = 2; i < socketItemSkillList.size(); ++i) {
        auto& s = socketItemSkillList[i];
        if (!s) continue;
        emptied.push_back(s->skillNum);
        s->skillNum = -1;
        // Only sockets 2 and 3 are locked again; later ones lose their item but keep their usable
        // flag.
        if (i == 2 || i == 3) s->isUseAble = false;
    }
    // An item taken out of its socket here is no longer placed, unless socket 0 or 1 still holds it.
    for (int32_t k : emptied) {
        // A socket that was already empty contributes -1, which is dropped here before it can be
        // used as an index.
        if (k < 0 || k >= static_cast<int32_t>(itemUseList.size()) || !itemUseList[static_cast<size_t>(k)]) continue;
        bool placed = false;
        // If sockets 0 and 3 both held item 7, socket 3 is emptied, but socket 0 still matches, so
        // item 7 keeps currentUsing.
        for (size_t i = 0; i < 2 && i < socketItemSkillList.size(); ++i)
            placed = placed || (socketItemSkillList[i] && socketItemSkillList[i]->skillNum == k);
        if (!placed) itemUseList[static_cast<size_t>(k)]->currentUsing = false;
    }
    WriteSaveLog("플레이어 데이터 초기화");
}
