/*
 * Saves and loads the player's record in a key-value store, one key for each value, and mends
 * damaged values on the way in. Tables of Field entries tie a key to its member, default and
 * bounds; Writer and Reader walk the same tables, so what one stores the other finds. Load fills
 * every list, and Save refuses a record whose lists are not filled, so a load has to come first.
 * Problems are reported through WriteSaveLog, whose lines a HeldSaveLog can hold back.
 */
#include "save/SavePlayerData.h"
#include "engine/bignum/BigInt.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "save/SavePlayerDataFields.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace savefields {

namespace {
// The buffer of the innermost active HeldSaveLog, or null while lines go straight to the log.
std::vector<std::string>* gHeldLines = nullptr;
} // namespace

// Holds nest: each one remembers the buffer it displaced and puts it back when it ends. They must
// therefore end in the reverse order of their construction.
HeldSaveLog::HeldSaveLog() : mOuter(gHeldLines) { gHeldLines = &mLines; }

// Ending without Release discards the held lines; only the redirection is undone.
HeldSaveLog::~HeldSaveLog() { Drop(); }

void HeldSaveLog::Release() {
    // Has to come before the loop. While this hold is active, WriteSaveLog would append to the
    // same mLines the loop is walking. Under an outer hold the lines now move into that one's
    // buffer instead of the log.
    Drop();
    for (const std::string& l : mLines)
        WriteSaveLog(l);
    // Emptied so that a second Release does not write the same lines again.
    mLines.clear();
}

void HeldSaveLog::Drop() {
    // The test lets Drop run twice, as it does when the destructor follows a Release: the second
    // call finds another buffer, or none, in place and changes nothing.
    if (gHeldLines == &mLines) gHeldLines = mOuter;
}

void WriteSaveLog(const std::string& _line) {
    if (gHeldLines) {
        gHeldLines->push_back(_line);
        return;
    }
    // With a start position of 0, rfind matches at the beginning of the line only, so a tag quoted
    // further in does not raise the severity. The tags, with their trailing space, must stay in
    // step with the messages below.
    if (_line.rfind("[Error] ", 0) == 0 || _line.rfind("[Dangerous] ", 0) == 0)
        engine::Log::Error(_line);
    else
        engine::Log::Info(_line);
}

using S = SavePlayerData;
using C = CharactorInfoData;
using O = OrvantaInfoData;

// A bad era loads as 0 on either side: a stored 7 becomes 0, not the nearer 2.
constexpr Bounds kEra = Between(0, 2, 0, 0);
// An index outside the hero list loads as -1, the default of both slots, rather than as the
// nearest hero.
constexpr Bounds kHeroSlot = Between(-1, S::legnedHeroMaxNum - 1, -1, -1);

// The scalars in the order Save writes them.
const std::vector<Field<S>>& ScalarFields() {
    // Built on the first call and shared by all later ones. The strings are the stored keys, so
    // their spelling is part of the save format: after a rename the old value is no longer found
    // and the default loads instead. A field added here is both saved and loaded.
    static const std::vector<Field<S>> fields = {
        Text<S>("playerName", &S::playerName, "UnKnown"),
        With(Int<S>("version", &S::version, S::thisVersion), Special::Version),
        Int<S>("level", &S::level, 1, Upto(caps::kLevel, 1)),
        Int<S>("initPhoneLanguageType", &S::initPhoneLanguageType, 0, Between(0, 6, 0, 0)),
        Flag<S>("gameSpeedUpRewardOn", &S::gameSpeedUpRewardOn),
        Time<S>("gameSpeedUpRewardTime", &S::gameSpeedUpRewardTime, caps::kTimerSeconds),
        Time<S>("gameSpeedUpRewardWaitTime", &S::gameSpeedUpRewardWaitTime, caps::kTimerSeconds),
        Int<S>("inAppBuyCount", &S::inAppBuyCount, 0, NonNeg()),
        Int<S>("bossBagicNum", &S::bossBagicNum, 1, Upto(caps::kItemCount)),
        Int<S>("bossTimerCount", &S::bossTimerCount, 0, Upto(caps::kTimerSeconds)),
        Int<S>("pvpTimerCount", &S::pvpTimerCount, 0, Upto(caps::kTimerSeconds)),
        Int<S>("pvpTimerDoubleCount", &S::pvpTimerDoubleCount, 0, Upto(caps::kTimerSeconds)),
        Flag<S>("dailyBonusAble", &S::dailyBonusAble, true),
        Int<S>("dailyBonusCount", &S::dailyBonusCount, 0, NonNeg()),
        Int<S>("orvanta", &S::orvanta, 0, kEra),
        Int<S>("orvantaMax", &S::orvantaMax, 0, kEra),
        Int<S>("useLegnedHeroNum", &S::useLegnedHeroNum, -1, kHeroSlot),
        Int<S>("useLegnedHero2Num", &S::useLegnedHero2Num, -1, kHeroSlot),
        Int<S>("gameSpeed", &S::gameSpeed, 0, Upto(caps::kGameSpeed)),
        Int<S>("inAppActiveListNum", &S::inAppActiveListNum, 0, NonNeg()),
        Int<S>("accBossKill", &S::accBossKill, 0, NonNeg()),
        Int<S>("accLegendHeroBuy", &S::accLegendHeroBuy, 0, NonNeg()),
        Int<S>("accWaveMonsterKill", &S::accWaveMonsterKill, 0, NonNeg()),
        Int<S>("accPvpWin", &S::accPvpWin, 0, NonNeg()),
        Amount<S>("dpsHeightScoreString", &S::dpsHeightScore),
        Amount<S>("expString", &S::exp),
        Amount<S>("coinString", &S::coin),
        Amount<S>("diaString", &S::dia),
        Amount<S>("stoneString", &S::stone),
        Amount<S>("incomeDiaNumString", &S::incomeDiaNum),
        Amount<S>("incomeStoneNumString", &S::incomeStoneNum),
        Int<S>("playTime", &S::playTime, 0, NonNeg()),
        Flt<S>("createAutoGuageTime", &S::createAutoGuageTime, Special::Gauge),
        Flt<S>("diaAutoGuageTime", &S::diaAutoGuageTime, Special::Gauge),
        Flt<S>("combineAutoGuageTime", &S::combineAutoGuageTime, Special::Gauge),
        Flt<S>("barracksSpawnGugaeTime", &S::barracksSpawnGugaeTime, Special::Gauge),
        Flag<S>("initPhoneLanguage", &S::initPhoneLanguage),
        Flag<S>("viewIllustratedBook", &S::viewIllustratedBook),
        Flag<S>("muteSound", &S::muteSound),
        Int<S>("pvpRating", &S::pvpRating, 501, Upto(1000000, -1000000)),
        Int<S>("pvpWinningStreak", &S::pvpWinningStreak, 0, NonNeg()),
        Int<S>("pvpChallengeNum", &S::pvpChallengeNum, 0, NonNeg()),
        Int<S>("pvpWinNum", &S::pvpWinNum, 0, NonNeg()),
        Int<S>("pvpLoseNum", &S::pvpLoseNum, 0, NonNeg()),
        Int<S>("pvpBagicNum", &S::pvpBagicNum, 10, Upto(caps::kItemCount)),
        Int<S>("pvpDoubleNum", &S::pvpDoubleNum, 5, Upto(caps::kItemCount)),
        Int<S>("pvpLosingStreak", &S::pvpLosingStreak, 0, NonNeg()),
        Flag<S>("pvpSeasonSitIn", &S::pvpSeasonSitIn),
        Flag<S>("pvpIDPopupWindow", &S::pvpIDPopupWindow),
        Int<S>("pvpSeasonMonth", &S::pvpSeasonMonth, 0, Upto(12, -1)),
        Int<S>("pvpSeasonDay", &S::pvpSeasonDay, 0, Upto(31, -1)),
        With(Int<S>("paymentSlotNum", &S::paymentSlotNum, 2), Special::PaymentSlot),
        Time<S>("playMonthAcc", &S::playMonthAcc, 1000000.0f),
        Int<S>("getLegendItemNum", &S::getLegendItemNum, 0, Upto(caps::kRelicDraws)),
        Int<S>("relic4Time", &S::relic4Time, 0, Upto(caps::kRelicMinutes)),
        Int<S>("relic19Time", &S::relic19Time, 0, Upto(caps::kRelicMinutes)),
        Int<S>("relic10Time", &S::relic10Time, 0, Upto(caps::kRelicMinutes)),
        Flag<S>("isCreateAuto", &S::isCreateAuto, true),
        Flag<S>("isCombineAuto", &S::isCombineAuto, true),
        Flag<S>("isItemShopMaxSize", &S::isItemShopMaxSize),
        Int<S>("autoCharactorCombine", &S::autoCharactorCombine, 0, Upto(caps::kGlobalUpgrade)),
        Int<S>("autoCharactorCreate", &S::autoCharactorCreate, 0, Upto(caps::kGlobalUpgrade)),
        Int<S>("autoDia", &S::autoDia, 0, Upto(caps::kGlobalUpgrade)),
        Int<S>("charactorAllHpUp", &S::charactorAllHpUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorAllPowerUp", &S::charactorAllPowerUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorAllCriPerUp", &S::charactorAllCriPerUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorAllCirDmgUp", &S::charactorAllCirDmgUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattlPotionDistUp", &S::charactorBattlPotionDistUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleSheildTimeUp", &S::charactorBattleSheildTimeUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattlePowerUpTimeUp", &S::charactorBattlePowerUpTimeUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleDeathBallPowerUp", &S::charactorBattleDeathBallPowerUp, 1,
               UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleDeathBallFluxPowerUp", &S::charactorBattleDeathBallFluxPowerUp, 1,
               UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleFirePowerUp", &S::charactorBattleFirePowerUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleIceTimeUp", &S::charactorBattleIceTimeUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleStormPowerUp", &S::charactorBattleStormPowerUp, 1, UptoBelow(caps::kGlobalUpgrade, 1)),
        Int<S>("charactorBattleHypnosisTimeUp", &S::charactorBattleHypnosisTimeUp, 1,
               UptoBelow(caps::kGlobalUpgrade, 1)),
        Flag<S>("tutorialMainStart", &S::tutorialMainStart),
        Flag<S>("tutorialBattleStart", &S::tutorialBattleStart),
        Flag<S>("tutorialMainUpgrade", &S::tutorialMainUpgrade),
        Flag<S>("tutorialMainOrvatna", &S::tutorialMainOrvatna),
        Flag<S>("tutorialMainItem", &S::tutorialMainItem),
        Flag<S>("tutorialBattleItem", &S::tutorialBattleItem),
        Flag<S>("tutorialMainOrvatnaWindowOpen", &S::tutorialMainOrvatnaWindowOpen),
        Flag<S>("tutorialMainAutoMenuStart", &S::tutorialMainAutoMenuStart),
        Flag<S>("tutorialBattleBossStart", &S::tutorialBattleBossStart),
        Flag<S>("tutorialMainBossStart", &S::tutorialMainBossStart),
        Flag<S>("tutorialBattleMapQuestStart", &S::tutorialBattleMapQuestStart),
        Flag<S>("tutorialMainMapQuestStart", &S::tutorialMainMapQuestStart),
        Flag<S>("tutorialMainRelicsStart", &S::tutorialMainRelicsStart),
        Flag<S>("tutorialMainHeroStart", &S::tutorialMainHeroStart),
        Flag<S>("tutorialMainLegendHeroStart", &S::tutorialMainLegendHeroStart),
        Flag<S>("tutorialMainPvpStart", &S::tutorialMainPvpStart),
        Flag<S>("tutorialMainRuneStoneStart", &S::tutorialMainRuneStoneStart),
        Flag<S>("tutorialMainDpsStart", &S::tutorialMainDpsStart),
        Int<S>("tutorialFreeUpgradeCount", &S::tutorialFreeUpgradeCount, 2, Upto(2)),
        Int<S>("tutorialFreeMaxCharactorCount", &S::tutorialFreeMaxCharactorCount, 5, Upto(5)),
        Int<S>("tutorialFreeBarrackCount", &S::tutorialFreeBarrackCount, 5, Upto(5)),
        Int<S>("tutorialFreeSheildCount", &S::tutorialFreeSheildCount, 1, Upto(1)),
        Int<S>("tutorialFreeRuneCount", &S::tutorialFreeRuneCount, 1, Upto(1)),
        Int<S>("tutorialFreeRelicCount", &S::tutorialFreeRelicCount, 1, Upto(1)),
        Int<S>("freeItemInAppDiaCount", &S::freeItemInAppDiaCount, 10, Upto(10)),
        Int<S>("freeItemInAppStoneCount", &S::freeItemInAppStoneCount, 10, Upto(10)),
        Int<S>("freeItemInAppSkillCount", &S::freeItemInAppSkillCount, 10, Upto(10)),
        Int<S>("freeItemSkill1Count", &S::freeItemSkill1Count, 5, Upto(5)),
        Int<S>("freeItemSkill2Count", &S::freeItemSkill2Count, 5, Upto(5)),
    };
    return fields;
}

// Stored after the feature flags.
const std::vector<Field<S>>& FeatureFlagTailFields() {
    static const std::vector<Field<S>> fields = {
        Int<S>("randBoxLimitedPackageCount", &S::randBoxLimitedPackageCount, 2, Upto(2)),
        Flag<S>("isAutoSortOn", &S::isAutoSortOn),
    };
    return fields;
}

// Stored before the quests; numbers past the last quest mean "all cleared".
const std::vector<Field<S>>& QuestHeadFields() {
    // A number past the end loads as the last valid index, and one below -1 loads as -1.
    static const std::vector<Field<S>> fields = {
        Int<S>("questMaxIdx", &S::questMaxIdx, -1, Between(-1, S::questTotalMaxNum - 1, -1, S::questTotalMaxNum - 1)),
    };
    return fields;
}

const std::vector<Field<C>>& CharactorFields() {
    // One table serves the three ally lists and the three enemy lists; the key prefix passed with
    // it keeps their values apart.
    static const std::vector<Field<C>> fields = {
        Int<C>("num", &C::num, 0, Upto(caps::kUnitsOfKind)),
        Int<C>("upgrade", &C::upgrade, 0, Upto(caps::kUnitUpgrade)),
        Flag<C>("isMargeLock", &C::isMargeLock),
        Flag<C>("isMade", &C::isMade),
        Int<C>("highRuneStoneNum", &C::highRuneStoneNum, 0, Between(0, C::runeStoneNum, 0, C::runeStoneNum)),
        Flags<C>(
            "runeStone", [](C& _c) { return _c.runeStone.data(); }, C::runeStoneNum),
        Flt<C>("calAtkRad", &C::calAtkRad),
        Flt<C>("calDefRad", &C::calDefRad),
        Flt<C>("calAtkLength", &C::calAtkLength),
    };
    return fields;
}

const std::vector<Field<O>>& OrvantaFields() {
    constexpr int64_t maxStage = caps::kStage;
    constexpr int64_t maxWave = caps::kWave;
    constexpr int64_t maxPieces = caps::kPieces;
    // Reader resolves the bounds with the record's index, which is the era here, so one table can
    // give each era its own ceilings. The position of a record in orvantaList must therefore stay
    // its era number.
    static const std::vector<Field<O>> fields = {
        Int<O>("level", &O::level, 0, Upto(caps::kLevel)),
        Int<O>("exp", &O::exp, 0, NonNeg()),
        Int<O>("num", &O::num, 0, Between(0, maxPieces, 0, maxPieces)),
        Flag<O>("isUpgrade", &O::isUpgrade),
        Int<O>("stageFirstNum", &O::stageFirstNum, 1, Between(1, maxStage, 1, maxStage)),
        Int<O>("stageLastNum", &O::stageLastNum, 1, Between(1, maxWave, 1, maxWave)),
        Int<O>("madeHeightChacrtor", &O::madeHeightChacrtor, 0, NonNeg()),
        Int<O>("heightStageClear", &O::heightStageClear, 0, Between(0, maxStage, 0, maxStage)),
        Flags<O>(
            "FeverList", [](O& _o) { return _o.FeverList.data(); }, O::feverListNum),
        Int<O>("feverBallCount", &O::feverBallCount, 0, Upto(caps::kFeverBalls)),
        With(Int<O>("feverBallMaxCount", &O::feverBallMaxCount, 0, Upto(caps::kFeverBalls)), Special::FeverMax),
        Int<O>("incomeCoinLevel", &O::incomeCoinLevel, 0, Upto(caps::kLevel)),
        Int<O>("incomeDiaLevel", &O::incomeDiaLevel, 0, PerEra(caps::kIncomeDia)),
        Int<O>("incomeStoneLevel", &O::incomeStoneLevel, 0, PerEra(caps::kIncomeStone)),
        Int<O>("incomeWorkmanLevel", &O::incomeWorkmanLevel, 0, PerEra(caps::kWorkers)),
        Amount<O>("accDps", &O::accDps),
        Int<O>("accHeightChactorSummon", &O::accHeightChactorSummon, 0, Upto(caps::kUnitsOfKind * 32)),
        Flag<O>("orvntaPieceMaking", &O::orvntaPieceMaking),
        Int<O>("orvntaPieceWaitTime", &O::orvntaPieceWaitTime, 0, PerEra(caps::kPieceSeconds)),
        Int<O>("orvntaPieceHeightNum", &O::orvntaPieceHeightNum, 0, Between(0, maxPieces, 0, maxPieces)),
        Int<O>("orvntaPieceMakeingNum", &O::orvntaPieceMakeingNum, 0, Upto(maxPieces - 1)),
        Int<O>("charactorSummonMaxUp", &O::charactorSummonMaxUp, 0, PerEra(caps::kEraStore[0])),
        Int<O>("charactorSummonBarracksSummonAbleNum", &O::charactorSummonBarracksSummonAbleNum, 0,
               Upto(caps::kUnitsOfKind)),
        Int<O>("charactorSummonBarracksMaxUp", &O::charactorSummonBarracksMaxUp, 0, PerEra(caps::kEraStore[1])),
        Long<O>("goldGetAmountUp", &O::goldGetAmountUp, PerEra(caps::kEraStore[7])),
        FltLevel<O>("charactorSummonSpeedUp", &O::charactorSummonSpeedUp, caps::kEraStore[2]),
        FltLevel<O>("charactorSummonHightLevel1", &O::charactorSummonHightLevel1, caps::kEraStore[3]),
        FltLevel<O>("charactorSummonHightLevel2", &O::charactorSummonHightLevel2, caps::kEraStore[4]),
        FltLevel<O>("charactorSummonHightLevel3", &O::charactorSummonHightLevel3, caps::kEraStore[5]),
        FltLevel<O>("charactorSummonHightLevel4", &O::charactorSummonHightLevel4, caps::kEraStore[6]),
        FltLevel<O>("diaGetAmountUpPer", &O::diaGetAmountUpPer, caps::kEraStore[8]),
        FltLevel<O>("stoneGetAmountUpPer", &O::stoneGetAmountUpPer, caps::kEraStore[9]),
    };
    return fields;
}

const std::vector<Field<SKillItemInfoData>>& SkillItemFields() {
    using K = SKillItemInfoData;
    static const std::vector<Field<K>> fields = {
        Int<K>("num", &K::num, 0, Upto(caps::kItemCount)),
        Int<K>("upgrade", &K::upgrade, 0, Upto(caps::kLevel)),
        Flag<K>("currentUsing", &K::currentUsing),
    };
    return fields;
}

const std::vector<Field<SocketSKillItemInfoData>>& SocketFields() {
    using K = SocketSKillItemInfoData;
    // An item number outside the item list loads as -1, never as a neighbouring item.
    static const std::vector<Field<K>> fields = {
        Int<K>("skillNum", &K::skillNum, -1, Between(-1, S::itemUseNum - 1, -1, -1)),
        With(Flag<K>("isUseAble", &K::isUseAble), Special::SocketOpen),
    };
    return fields;
}

const std::vector<Field<QuestInfoData>>& QuestFields() {
    using K = QuestInfoData;
    static const std::vector<Field<K>> fields = {
        Flag<K>("isClear", &K::isClear),
        Time<K>("timeCount", &K::timeCount),
        Int<K>("rewardCount", &K::rewardCount, 0, NonNeg()),
    };
    return fields;
}

const std::vector<Field<LegendHeroInfoData>>& LegendHeroFields() {
    using K = LegendHeroInfoData;
    static const std::vector<Field<K>> fields = {
        Flag<K>("isBuy", &K::isBuy),
        Flag<K>("isUse", &K::isUse),
        Flag<K>("isAuto", &K::isAuto),
        Int<K>("level", &K::level, 0, Upto(caps::kLevel)),
        Time<K>("attackCoolTime", &K::attackCoolTime, caps::kTimerSeconds),
        Time<K>("timeCount", &K::timeCount, caps::kTimerSeconds),
        Time<K>("reCoolTimeCount", &K::reCoolTimeCount, caps::kTimerSeconds),
    };
    return fields;
}

std::string Quote(const std::string& _key) { return "\"" + _key + "\""; }

// Replaces an out-of-range value with the fallback for the side it left, which need not be the
// nearest limit. For stageFirstNum a stored 0 becomes 1, the limit itself, while a hero slot past
// the last hero becomes -1. A value in range comes back unchanged and unlogged.
int64_t Mend(const std::string& _key, int64_t _v, const Bounds& _b) {
    int64_t mended = _v < _b.lo ? _b.below : _v > _b.hi ? _b.above : _v;
    if (mended != _v) {
        WriteSaveLog("[Error] SavePlayerData: " + Quote(_key) + " holds " + std::to_string(_v) + ", loaded as " +
                     std::to_string(mended));
    }
    return mended;
}

// Ordinary values are clamped, gauges are reset. With a range of 0 to 100, a stored 250 loads as
// 100, or as 0 for a gauge. An infinity goes to the limit on its side, but to the default for a
// gauge; a NaN goes to the default for both. The limits must be in order, since std::clamp
// requires _lo <= _hi.
float MendFloatIn(const std::string& _key, float _v, float _lo, float _hi, float _default, bool _gauge) {
    float mended = _v;
    // Tested before the range, because a NaN compares false with both limits and would otherwise
    // pass as a value in range.
    if (!std::isfinite(_v))
        mended = std::isinf(_v) && !_gauge ? (_v > 0 ? _hi : _lo) : _default;
    else if (_v < _lo || _v > _hi)
        mended = _gauge ? 0.0f : std::clamp(_v, _lo, _hi);
    // A NaN equals nothing, itself included, so it cannot leave here and goes on to be logged.
    if (mended == _v) return _v;
    char text[48];
    // %g prints six significant digits at most, so any float fits the buffer with room to spare.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(_v));
    char shown[48];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(mended));
    // The gauges are reset quietly: a gauge past its range is what an old record may hold.
    if (!_gauge || !std::isfinite(_v))
        WriteSaveLog("[Error] SavePlayerData: " + Quote(_key) + " holds " + text + ", loaded as " + shown);
    return mended;
}

// The largest amount that fits the stored length, a run of nines. It is built once, so
// StorableAmount and its callers agree on the cap.
const std::string& MaxAmountText() {
    static const std::string s(kMaxStoredText, '9');
    return s;
}

// Gives the form of an amount that may be stored, or an empty string when the text is not a
// decimal number; callers test for that empty result. "-12" becomes "0", while "-00" is zero
// already and comes back as it is. The length of the text, not its value, decides whether it is
// replaced by the largest amount.
std::string StorableAmount(const std::string& _text) {
    if (!engine::BigInt::IsDecimalText(_text)) return {};
    if (_text[0] == '-') return _text.find_first_not_of('0', 1) == std::string::npos ? _text : "0";
    if (_text.size() > kMaxStoredText) return MaxAmountText();
    return _text;
}

// Applies StorableAmount to a loaded amount and logs what was changed. It works on its own copy of
// the text, so the original is still at hand for the messages after the mended form has been made.
std::string MendAmount(const std::string& _key, std::string _v, const char* _default) {
    // The log shows the start of a damaged amount only.
    const std::string shown = "\"" + _v.substr(0, 40) + (_v.size() > 40 ? "...\"" : "\"");
    std::string mended = StorableAmount(_v);
    if (mended.empty()) {
        WriteSaveLog("[Error] SavePlayerData: " + Quote(_key) + " holds " + shown + ", not a decimal amount, " +
                     "loaded as \"" + _default + "\"");
        return _default;
    }
    // Without a minus sign, a changed length can come only from the cap, since StorableAmount
    // hands back other decimal texts untouched. The sign test keeps "-12" becoming "0", which also
    // changes the length, out of this message.
    if (mended.size() != _v.size() && _v[0] != '-') {
        WriteSaveLog("[Error] SavePlayerData: " + Quote(_key) + " holds an amount of " + std::to_string(_v.size()) +
                     " digits, loaded as the largest stored amount (" + std::to_string(kMaxStoredText) + " nines)");
    } else if (_v[0] == '-' && _v.find_first_not_of('0', 1) != std::string::npos) {
        // No amount the player owns is below zero.
        WriteSaveLog("[Error] SavePlayerData: " + Quote(_key) + " holds " + shown + ", a negative amount, " +
                     "loaded as \"0\"");
    }
    return mended;
}

} // namespace savefields

namespace {

using namespace savefields;

// Stores a record by walking its field table. The key is made from the prefix, the field name and
// the index, and the member's type picks the store call, so a new member type in Field needs a
// branch both here and in Reader.
template <class T> class Writer {
public:
    Writer(engine::KeyValueStore& _store, KeyMaker& _keys) : mStore(_store), mKeys(_keys) {}

    void Write(const T& _obj, const std::vector<Field<T>>& _fields, const char* _prefix, int _idx) {
        for (const Field<T>& f : _fields)
            WriteOne(_obj, f, _prefix, _idx);
    }

private:
    void WriteOne(const T& _obj, const Field<T>& _f, const char* _prefix, int _idx) {
        // A flag array is reached through a function that returns its first element, and each flag
        // gets a key of its own with j as a second index. It is handled first because the single
        // key made below does not suit it.
        if (auto m = std::get_if<FlagsOf<T>>(&_f.member)) {
            // The accessor takes a mutable object because Reader fills the array through the same
            // one. The cast is needed to call it here, where the flags are only read.
            const bool* flags = (*m)(const_cast<T&>(_obj));
            for (int j = 0; j < _f.flagCount; ++j)
                mStore.SetBool(mKeys.Make(_prefix, _f.name, _idx, j), flags[j]);
            return;
        }
        const std::string& key = mKeys.Make(_prefix, _f.name, _idx);
        if (auto m = std::get_if<int32_t T::*>(&_f.member)) {
            // The version is written as thisVersion whatever the record holds, so each save is
            // stamped with the version that wrote it. The member itself keeps the loaded number.
            mStore.SetInt(key, _f.special == Special::Version ? SavePlayerData::thisVersion : _obj.*(*m));
        } else if (auto m = std::get_if<int64_t T::*>(&_f.member)) {
            mStore.SetInt64(key, _obj.*(*m));
        } else if (auto m = std::get_if<float T::*>(&_f.member)) {
            mStore.SetFloat(key, _obj.*(*m));
        } else if (auto m = std::get_if<bool T::*>(&_f.member)) {
            mStore.SetBool(key, _obj.*(*m));
        } else if (auto m = std::get_if<std::string T::*>(&_f.member)) {
            const std::string& v = _obj.*(*m);
            // An amount that grew past what a stored form holds is kept at the largest one, so what is
            // written always loads back.
            if (_f.amount && (v.size() > kMaxStoredText || (!v.empty() && v[0] == '-'))) {
                // Just over-long or minus-signed texts get here, so an ordinary amount is written
                // without an extra copy. A "-25" goes out as "0", and a text that is not decimal
                // as the field's default.
                std::string storable = StorableAmount(v);
                mStore.SetString(key, storable.empty() ? std::string(_f.textDefault) : storable);
            } else {
                mStore.SetString(key, v);
            }
        }
    }

    engine::KeyValueStore& mStore;
    KeyMaker& mKeys;
};

// The counterpart of Writer: it makes the same keys from the same tables. On top of that it
// reports values stored as another kind and mends the ones outside their bounds before they reach
// the record.
template <class T> class Reader {
public:
    Reader(engine::KeyValueStore& _store, KeyMaker& _keys) : mStore(_store), mKeys(_keys) {}

    void Read(T& _obj, const std::vector<Field<T>>& _fields, const char* _prefix, int _idx) {
        for (const Field<T>& f : _fields)
            ReadOne(_obj, f, _prefix, _idx);
    }

private:
    void ReadOne(T& _obj, const Field<T>& _f, const char* _prefix, int _idx) {
        // Flags have no range to mend, so whatever the store answers is taken as it is.
        if (auto m = std::get_if<FlagsOf<T>>(&_f.member)) {
            bool* flags = (*m)(_obj);
            for (int j = 0; j < _f.flagCount; ++j)
                flags[j] = mStore.GetBool(mKeys.Make(_prefix, _f.name, _idx, j));
            return;
        }
        const std::string& key = mKeys.Make(_prefix, _f.name, _idx);
        if (auto m = std::get_if<int32_t T::*>(&_f.member)) {
            int32_t def = static_cast<int32_t>(_f.intDefault);
            // Drawn on every load, used only when the key is missing.
            if (_f.special == Special::FeverMax) def = engine::Random::Range(8, 13);
            int32_t v = mStore.GetInt(key, def);
            // A read that returns the default is ambiguous: the key may be missing, of another
            // kind, or really hold that value. Reading again with a different default settles it.
            // With a default of 5 the second read offers 4; a stored 5 comes back as 5 both times,
            // so nothing is reported. Flipping the lowest bit gives a different number without
            // overflow, even at the ends of the range.
            if (v == def) CheckKind(key, mStore.GetInt(key, def ^ 1) != (def ^ 1));
            // The stored number is dropped, but after the check above, so a value of the wrong
            // kind is still reported.
            if (_f.special == Special::PaymentSlot) v = 2;
            // Mend works in 64 bits; the cast back loses nothing as long as the field's bounds and
            // fallbacks fit in 32.
            _obj.*(*m) = static_cast<int32_t>(Mend(key, v, _f.bounds.At(_idx)));
        } else if (auto m = std::get_if<int64_t T::*>(&_f.member)) {
            int64_t v = mStore.GetInt64(key, _f.intDefault);
            if (v == _f.intDefault) CheckKind(key, mStore.GetInt64(key, _f.intDefault ^ 1) != (_f.intDefault ^ 1));
            _obj.*(*m) = Mend(key, v, _f.bounds.At(_idx));
        } else if (auto m = std::get_if<float T::*>(&_f.member)) {
            float v = mStore.GetFloat(key, _f.floatDefault);
            // The same second read for floats, where the other default is made by adding 1. That
            // works only for defaults small enough for the addition to change them, below about 16
            // million in size.
            if (v == _f.floatDefault) CheckKind(key, mStore.GetFloat(key, _f.floatDefault + 1) != _f.floatDefault + 1);
            v = MendFloat(key, v, _f, _idx);
            _obj.*(*m) = v;
        } else if (auto m = std::get_if<bool T::*>(&_f.member)) {
            bool def = _f.boolDefault;
            // With no stored key, sockets 2 and 3 start closed and the others open. A stored value
            // takes precedence over this, except for sockets 4 and 5, which Load opens afterwards.
            if (_f.special == Special::SocketOpen) def = !(_idx == 2 || _idx == 3);
            bool v = mStore.GetBool(key, def);
            if (v == def) CheckKind(key, mStore.GetBool(key, !def) != !def);
            _obj.*(*m) = v;
        } else if (auto m = std::get_if<std::string T::*>(&_f.member)) {
            std::string v = mStore.GetString(key, _f.textDefault);
            // The second default is a lone control character, which must differ from every text
            // default for the comparison to mean anything.
            if (v == _f.textDefault) CheckKind(key, mStore.GetString(key, "\x01") != "\x01");
            if (_f.amount) {
                // A damaged amount would break every later currency operation on it.
                v = MendAmount(key, std::move(v), _f.textDefault);
            } else if (v.size() > kMaxStoredText) {
                // An over-long text is replaced as a whole, not cut. The limit counts bytes, so a
                // name in a multi-byte script reaches it with fewer characters.
                WriteSaveLog("[Error] SavePlayerData: " + Quote(key) + " holds a text of " + std::to_string(v.size()) +
                             " bytes, over " + std::to_string(kMaxStoredText) + ", loaded as \"" + _f.textDefault +
                             "\"");
                v = _f.textDefault;
            }
            _obj.*(*m) = std::move(v);
        }
    }

    // A read that gave the default may still have found a key of another kind (the store then
    // answers the default): the value is lost, so say so. _storedOfKind tells whether a second read
    // with another default found a real value.
    void CheckKind(const std::string& _key, bool _storedOfKind) {
        // A missing key is normal, as for a new player, and stays silent. Only a key that exists
        // but gave no value of the wanted kind is logged.
        if (_storedOfKind || !mStore.HasKey(_key)) return;
        WriteSaveLog("[Error] SavePlayerData: " + Quote(_key) + " holds a value of another kind, loaded the default");
    }

    engine::KeyValueStore& mStore;
    KeyMaker& mKeys;
};

template <class T>
void WriteRecords(engine::KeyValueStore& _store, KeyMaker& _keys, const std::vector<std::shared_ptr<T>>& _list,
                  const std::vector<Field<T>>& _fields, const char* _prefix) {
    // Each entry is dereferenced without a test, so the list must have passed IsComplete first, as
    // WriteEveryKey makes sure. The position in the list becomes part of the key: reordering a
    // list would hand the stored values to other entries.
    Writer<T> w(_store, _keys);
    for (size_t i = 0; i < _list.size(); ++i)
        w.Write(*_list[i], _fields, _prefix, static_cast<int>(i));
}

// The first load builds the list; later loads put a new object in every slot.
template <class T, class Fix>
void ReadRecords(engine::KeyValueStore& _store, KeyMaker& _keys, std::vector<std::shared_ptr<T>>& _list, int32_t _size,
                 const std::vector<Field<T>>& _fields, const char* _prefix, Fix _fix) {
    Reader<T> r(_store, _keys);
    // This only gives the list its length; the null slots are filled by the loop below.
    if (_list.size() != static_cast<size_t>(_size)) _list.assign(static_cast<size_t>(_size), nullptr);
    for (int32_t i = 0; i < _size; ++i) {
        // The old object is not overwritten. Code that still holds a shared pointer to it keeps
        // the values from before the load, and has to fetch the entry from the list again to see
        // the new ones.
        auto e = std::make_shared<T>();
        r.Read(*e, _fields, _prefix, i);
        // Runs after the stored values are in and before the entry joins the list, so a fix can
        // override what was read and nobody sees the entry half done.
        _fix(*e, i);
        _list[static_cast<size_t>(i)] = std::move(e);
    }
}

template <class T>
void ReadRecords(engine::KeyValueStore& _store, KeyMaker& _keys, std::vector<std::shared_ptr<T>>& _list, int32_t _size,
                 const std::vector<Field<T>>& _fields, const char* _prefix) {
    // The form for lists that need no correction passes a fix that does nothing.
    ReadRecords(_store, _keys, _list, _size, _fields, _prefix, [](T&, int32_t) {});
}

void WriteInts(engine::KeyValueStore& _store, KeyMaker& _keys, const std::vector<int32_t>& _list, const char* _prefix) {
    // Plain lists have no field names, so the key is made from the prefix and the index alone;
    // ReadInts must make it the same way.
    for (size_t i = 0; i < _list.size(); ++i)
        _store.SetInt(_keys.Make(_prefix, "", static_cast<int>(i)), _list[i]);
}

void ReadInts(engine::KeyValueStore& _store, KeyMaker& _keys, std::vector<int32_t>& _list, int32_t _size,
              const char* _prefix, const Bounds& _bounds) {
    _list.resize(static_cast<size_t>(_size));
    for (int32_t i = 0; i < _size; ++i) {
        const std::string& key = _keys.Make(_prefix, "", i);
        // A missing key reads as 0 and goes through Mend too. The bounds should therefore admit 0,
        // or a new player's load would log an error for each slot.
        _list[static_cast<size_t>(i)] = static_cast<int32_t>(Mend(key, _store.GetInt(key, 0), _bounds));
    }
}

void WriteBools(engine::KeyValueStore& _store, KeyMaker& _keys, const std::vector<bool>& _list, const char* _prefix) {
    for (size_t i = 0; i < _list.size(); ++i)
        _store.SetBool(_keys.Make(_prefix, "", static_cast<int>(i)), _list[i]);
}

// Asks for the exact length as well as for no empty slot, since either one would make the list
// unfit for WriteRecords.
template <class T> bool Complete(const std::vector<std::shared_ptr<T>>& _list, int32_t _size) {
    if (_list.size() != static_cast<size_t>(_size)) return false;
    for (const auto& e : _list)
        if (!e) return false;
    return true;
}

} // namespace

namespace savefields {

// Writes the whole record and flushes it. False means either that the lists were incomplete, in
// which case the store was not touched, or that the flush failed after the values had been handed
// over. _caller only names the operation in the log.
bool WriteEveryKey(const SavePlayerData& _d, engine::KeyValueStore& _store, const char* _caller) {
    if (!_d.IsComplete()) {
        WriteSaveLog(std::string("[Dangerous] ") + _caller + ": the record was never fully loaded, nothing written");
        return false;
    }
    KeyMaker keys;
    Writer<SavePlayerData> self(_store, keys);
    // An empty prefix and an index of -1 stand for the record's own fields, which belong to no
    // list. Load passes the same pair, so the keys match.
    self.Write(_d, ScalarFields(), "", -1);
    WriteBools(_store, keys, _d.inAppActiveList, "inAppActiveListKey");
    self.Write(_d, FeatureFlagTailFields(), "", -1);
    WriteBools(_store, keys, _d.couponUseType, "couponUseTypeKey");
    WriteRecords(_store, keys, _d.charactorStoneList, CharactorFields(), "CharactorInfoDataStone");
    WriteRecords(_store, keys, _d.charactorMiddleList, CharactorFields(), "CharactorInfoDataMiddle");
    WriteRecords(_store, keys, _d.charactorModernList, CharactorFields(), "CharactorInfoDataModern");
    WriteRecords(_store, keys, _d.charactorEnemyStoneList, CharactorFields(), "CharactorEnemyInfoDataStone");
    WriteRecords(_store, keys, _d.charactorEnemyMiddleList, CharactorFields(), "CharactorEnemyInfoDataMiddle");
    WriteRecords(_store, keys, _d.charactorEnemyModernList, CharactorFields(), "CharactorEnemyInfoDataModern");
    WriteRecords(_store, keys, _d.orvantaList, OrvantaFields(), "OrvantaInfoData");
    WriteRecords(_store, keys, _d.itemUseList, SkillItemFields(), "SKillItemInfo");
    WriteInts(_store, keys, _d.itemHaveList, "itemHaveKey");
    WriteRecords(_store, keys, _d.socketItemSkillList, SocketFields(), "SocketSKillItemInfoData");
    self.Write(_d, QuestHeadFields(), "", -1);
    WriteRecords(_store, keys, _d.questList, QuestFields(), "QuestInfoData");
    WriteInts(_store, keys, _d.giftBoxList, "giftBoxKey");
    WriteInts(_store, keys, _d.achievementsList, "achievementsKey");
    WriteRecords(_store, keys, _d.legendHeroList, LegendHeroFields(), "LegendHeroInfoData");

    // The calls above only put the values into the store, so success is reported only after the
    // flush has gone through.
    if (!_store.Flush()) {
        WriteSaveLog(std::string("[Dangerous] ") + _caller +
                     ": the flush failed, the record stays pending in the store");
        return false;
    }
    return true;
}

} // namespace savefields

// Covers each list that WriteEveryKey writes and keeps a record that was never loaded from
// replacing a stored one. The scalars are not tested. A new list needs an entry here, in
// WriteEveryKey and in Load: left out here, it could be written before it is filled.
bool SavePlayerData::IsComplete() const {
    return inAppActiveList.size() == static_cast<size_t>(inAppActiveNum) &&
           couponUseType.size() == static_cast<size_t>(couponNum) && Complete(charactorStoneList, charactorStoneNum) &&
           Complete(charactorMiddleList, charactorMiddleNum) && Complete(charactorModernList, charactorModernNum) &&
           Complete(charactorEnemyStoneList, charactorEnemyStoneNum) &&
           Complete(charactorEnemyMiddleList, charactorEnemyMiddleNum) &&
           Complete(charactorEnemyModernList, charactorEnemyModernNum) && Complete(orvantaList, orvantaNum) &&
           Complete(itemUseList, itemUseNum) && itemHaveList.size() == static_cast<size_t>(itemHaveNum) &&
           Complete(socketItemSkillList, skillItemMaxNum) && Complete(questList, questTotalMaxNum) &&
           giftBoxList.size() == static_cast<size_t>(giftBoxNum) &&
           achievementsList.size() == static_cast<size_t>(achievementsNum) &&
           Complete(legendHeroList, legnedHeroMaxNum);
}

// The forms without an argument work on the default store; the ones below take any store and do
// the work.
void SavePlayerData::Load() { Load(engine::KeyValueStore::Default()); }
void SavePlayerData::Save() { Save(engine::KeyValueStore::Default()); }
void SavePlayerData::SaveAndLoad() { SaveAndLoad(engine::KeyValueStore::Default()); }

// Fills every field and list whatever state the store is in, so IsComplete holds afterwards. It
// returns nothing: trouble with the file or with single values shows only in the log.
void SavePlayerData::Load(engine::KeyValueStore& _store) {
    // Defaults then stand in for the record; the file on disk is left alone, since flushes fail too. A
    // store closed after a failed flush still holds every row it read and wrote, so that is no loss.
    using Open = engine::KeyValueStore::OpenResult;
    if (_store.openResult() == Open::Locked)
        WriteSaveLog("[Dangerous] SavePlayerData::Load: the save file is held by another program; the new-player "
                     "values load and nothing is written over the file");
    else if (_store.openResult() == Open::Unavailable)
        WriteSaveLog(_store.lostRecord() ? "[Dangerous] SavePlayerData::Load: the save file cannot be opened; the "
                                           "new-player values load and nothing is written over the file"
                                         : "[Dangerous] SavePlayerData::Load: no save file can be made; the "
                                           "new-player values load and progress is kept in memory only");
    KeyMaker keys;
    Reader<SavePlayerData> self(_store, keys);
    self.Read(*this, ScalarFields(), "", -1);

    // Every feature is available: the flags load as true whatever was stored.
    inAppActiveList.assign(static_cast<size_t>(inAppActiveNum), true);
    self.Read(*this, FeatureFlagTailFields(), "", -1);

    couponUseType.resize(static_cast<size_t>(couponNum));
    for (int32_t i = 0; i < couponNum; ++i)
        couponUseType[static_cast<size_t>(i)] = _store.GetBool(keys.Make("couponUseTypeKey", "", i));

    // The first kind of every era counts as made.
    auto firstMade = [](CharactorInfoData& _c, int32_t _i) {
        // Overrides a stored false, and the next save then writes the corrected flag.
        if (_i == 0) _c.isMade = true;
    };
    ReadRecords(_store, keys, charactorStoneList, charactorStoneNum, CharactorFields(), "CharactorInfoDataStone",
                firstMade);
    ReadRecords(_store, keys, charactorMiddleList, charactorMiddleNum, CharactorFields(), "CharactorInfoDataMiddle",
                firstMade);
    ReadRecords(_store, keys, charactorModernList, charactorModernNum, CharactorFields(), "CharactorInfoDataModern",
                firstMade);
    // The enemy lists get no such fix; their first entry keeps the flag it was stored with.
    ReadRecords(_store, keys, charactorEnemyStoneList, charactorEnemyStoneNum, CharactorFields(),
                "CharactorEnemyInfoDataStone");
    ReadRecords(_store, keys, charactorEnemyMiddleList, charactorEnemyMiddleNum, CharactorFields(),
                "CharactorEnemyInfoDataMiddle");
    ReadRecords(_store, keys, charactorEnemyModernList, charactorEnemyModernNum, CharactorFields(),
                "CharactorEnemyInfoDataModern");

    // The highest model made indexes the era's own ally list.
    const int32_t allyNums[] = {charactorStoneNum, charactorMiddleNum, charactorModernNum};
    ReadRecords(_store, keys, orvantaList, orvantaNum, OrvantaFields(), "OrvantaInfoData",
                [&](OrvantaInfoData& _o, int32_t _i) {
                    // allyNums has three entries in era order, so orvantaNum must not go past 3.
                    // An era with 10 kinds has a top of 9, and a stored 12 is loaded as 9.
                    int32_t top = allyNums[_i] - 1;
                    // The upper limit is checked here because it depends on the length of another
                    // list; the field table only rules out negative numbers.
                    if (_o.madeHeightChacrtor > top) {
                        WriteSaveLog(
                            "[Error] SavePlayerData: " + Quote(keys.Make("OrvantaInfoData", "madeHeightChacrtor", _i)) +
                            " holds " + std::to_string(_o.madeHeightChacrtor) + ", loaded as " + std::to_string(top));
                        _o.madeHeightChacrtor = top;
                    }
                });

    ReadRecords(_store, keys, itemUseList, itemUseNum, SkillItemFields(), "SKillItemInfo");
    ReadInts(_store, keys, itemHaveList, itemHaveNum, "itemHaveKey", kItemHaveBounds);
    self.Read(*this, QuestHeadFields(), "", -1);
    ReadRecords(_store, keys, questList, questTotalMaxNum, QuestFields(), "QuestInfoData");
    ReadInts(_store, keys, giftBoxList, giftBoxNum, "giftBoxKey", kGiftBoxBounds);
    ReadInts(_store, keys, achievementsList, achievementsNum, "achievementsKey", kAchievementsBounds);
    // The two extra sockets are always open.
    ReadRecords(_store, keys, socketItemSkillList, skillItemMaxNum, SocketFields(), "SocketSKillItemInfoData",
                [](SocketSKillItemInfoData& _s, int32_t _i) {
                    if (_i == 4 || _i == 5) _s.isUseAble = true;
                });
    // Reader already forces the same number for this field, so the two places have to change
    // together.
    paymentSlotNum = 2;
    ReadRecords(_store, keys, legendHeroList, legnedHeroMaxNum, LegendHeroFields(), "LegendHeroInfoData");

    engine::Log::Info("플레이어 데이터 로드");
}

bool SavePlayerData::Save(engine::KeyValueStore& _store) {
    // The success line is logged only once the flush has worked; a failure has been logged by
    // WriteEveryKey already.
    if (!WriteEveryKey(*this, _store, "SavePlayerData::Save")) return false;
    engine::Log::Info("플레이어 데이터 저장");
    return true;
}

void SavePlayerData::SaveAndLoad(engine::KeyValueStore& _store) {
    // The result is not looked at, so the load runs in either case. After a failed flush the store
    // still holds the new values and they come back mended. If the record was incomplete nothing
    // was written, and the load fills it from what the store already had. Either way the list
    // entries are new objects afterwards.
    Save(_store);
    Load(_store);
}
