// The cloud byte stream of the player record: head of 18 table sizes, the scalars, then the lists.
// One layout drives both the writer and the reader, so they agree field for field, and one check
// decides what a stream may hold, so every stream the writer produces passes the reader.
#include "engine/bignum/BigInt.h"
#include "engine/storage/ByteStream.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "save/SavePlayerData.h"
#include "save/SavePlayerDataFields.h"
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using namespace savefields;
using S = SavePlayerData;

// A text longer than this is damage: no name or amount the game makes comes near it.
constexpr size_t kMaxStreamText = kMaxStoredText;

// Indexes both kHeadEntries and the reader's counts, so the order here must match the rows of that
// table. Swapping two rows in only one place still compiles, but lists would then be read with
// each other's counts. kHeadCount stays last because it sizes both arrays.
enum HeadSlot {
    kHeadVersion,
    kHeadCoupon,
    kHeadStone,
    kHeadMiddle,
    kHeadModern,
    kHeadEnemyStone,
    kHeadEnemyMiddle,
    kHeadEnemyModern,
    kHeadOrvanta,
    kHeadSocket,
    kHeadLegendHero,
    kHeadItemUse,
    kHeadItemHave,
    kHeadGiftBox,
    kHeadAchievements,
    kHeadInAppActive,
    kHeadInAppLimitedBuy,
    kHeadQuest,
    kHeadCount
};

// One size in the stream's head. The writer sends size as it stands; the reader uses it as the
// upper limit when counts is true, and name appears in the message when that limit is broken.
struct HeadEntry {
    const char* name;
    int32_t size;
    bool counts; // the reader repeats a list block this many times
};

// Row order is the order of the head in the stream. The enemy lists have a size here but no block
// in Layout, so their rows do not count. The writer also loops by these sizes, so each counted
// list must hold at least that many elements.
constexpr std::array<HeadEntry, kHeadCount> kHeadEntries = {{
    {"thisVersion", S::thisVersion, false},
    {"couponNum", S::couponNum, true},
    {"charactorStoneNum", S::charactorStoneNum, true},
    {"charactorMiddleNum", S::charactorMiddleNum, true},
    {"charactorModernNum", S::charactorModernNum, true},
    {"charactorEnemyStoneNum", S::charactorEnemyStoneNum, false},
    {"charactorEnemyMiddleNum", S::charactorEnemyMiddleNum, false},
    {"charactorEnemyModernNum", S::charactorEnemyModernNum, false},
    {"orvantaNum", S::orvantaNum, true},
    {"skillItemMaxNum", S::skillItemMaxNum, true},
    {"legnedHeroMaxNum", S::legnedHeroMaxNum, true},
    {"itemUseNum", S::itemUseNum, true},
    {"itemHaveNum", S::itemHaveNum, true},
    {"giftBoxNum", S::giftBoxNum, true},
    {"achievementsNum", S::achievementsNum, true},
    {"inAppActiveNum", S::inAppActiveNum, true},
    {"inAppLimitedBuyNum", S::inAppLimitedBuyNum, false},
    {"questTotalMaxNum", S::questTotalMaxNum, true},
}};

// Looks a field up by its exact table name. The returned pointer goes into the tables themselves
// and is kept in statics by ScalarPart and Layout, so the tables must not be rebuilt or resized
// afterwards.
const Field<S>* FindScalar(const char* _name) {
    for (const auto* table : {&ScalarFields(), &FeatureFlagTailFields(), &QuestHeadFields()})
        for (const Field<S>& f : *table)
            if (std::strcmp(f.name, _name) == 0) return &f;
    // A name missing from the tables is a fault of this file, caught by the first test run.
    engine::Log::Error(std::string("[Error] SavePlayerData stream layout names no field \"") + _name + "\"");
    // Returning null instead would be read by ScalarPart as a reserved slot, and the field would
    // silently travel as 0.
    std::abort();
}

// A slot of the scalar part: a field of the record, or a reserved value written 0 and skipped.
struct ScalarSlot {
    const Field<S>* field; // null for a reserved slot
    // Looked at only when field is null: true takes the place of a bool in the stream, false that
    // of an int32.
    bool reservedBool;
};

// Built once, on first use. The order of the names is the order of the values in the stream, which
// carries no names or tags, so moving, adding or removing an entry makes every later value read
// from the wrong place. A field that goes away has to leave an #int or #bool in its position.
const std::vector<ScalarSlot>& ScalarPart() {
    static const std::vector<ScalarSlot> slots = [] {
        const char* const names[] = {"playerName",
                                     "level",
                                     "initPhoneLanguageType",
                                     "gameSpeedUpRewardOn",
                                     "gameSpeedUpRewardTime",
                                     "gameSpeedUpRewardWaitTime",
                                     "inAppBuyCount",
                                     "bossBagicNum",
                                     "bossTimerCount",
                                     "pvpTimerCount",
                                     "pvpTimerDoubleCount",
                                     "dailyBonusAble",
                                     "dailyBonusCount",
                                     "orvanta",
                                     "orvantaMax",
                                     "useLegnedHeroNum",
                                     "useLegnedHero2Num",
                                     "gameSpeed",
                                     "#int",
                                     "inAppActiveListNum",
                                     "accBossKill",
                                     "accLegendHeroBuy",
                                     "accWaveMonsterKill",
                                     "accPvpWin",
                                     "dpsHeightScoreString",
                                     "expString",
                                     "coinString",
                                     "diaString",
                                     "stoneString",
                                     "incomeDiaNumString",
                                     "incomeStoneNumString",
                                     "playTime",
                                     "createAutoGuageTime",
                                     "diaAutoGuageTime",
                                     "combineAutoGuageTime",
                                     "barracksSpawnGugaeTime",
                                     "initPhoneLanguage",
                                     "viewIllustratedBook",
                                     "muteSound",
                                     "pvpRating",
                                     "pvpWinningStreak",
                                     "pvpChallengeNum",
                                     "pvpWinNum",
                                     "pvpLoseNum",
                                     "pvpBagicNum",
                                     "pvpDoubleNum",
                                     "pvpLosingStreak",
                                     "pvpSeasonSitIn",
                                     "pvpIDPopupWindow",
                                     "pvpSeasonMonth",
                                     "pvpSeasonDay",
                                     "paymentSlotNum",
                                     "#int",
                                     "#bool",
                                     "playMonthAcc",
                                     "getLegendItemNum",
                                     "relic4Time",
                                     "relic19Time",
                                     "relic10Time",
                                     "isCreateAuto",
                                     "isCombineAuto",
                                     "isItemShopMaxSize",
                                     "autoCharactorCombine",
                                     "autoCharactorCreate",
                                     "autoDia",
                                     "charactorAllHpUp",
                                     "charactorAllPowerUp",
                                     "charactorAllCriPerUp",
                                     "charactorAllCirDmgUp",
                                     "charactorBattlPotionDistUp",
                                     "charactorBattleSheildTimeUp",
                                     "charactorBattlePowerUpTimeUp",
                                     "charactorBattleDeathBallPowerUp",
                                     "charactorBattleDeathBallFluxPowerUp",
                                     "charactorBattleFirePowerUp",
                                     "charactorBattleIceTimeUp",
                                     "charactorBattleStormPowerUp",
                                     "charactorBattleHypnosisTimeUp",
                                     "tutorialMainStart",
                                     "tutorialBattleStart",
                                     "tutorialMainUpgrade",
                                     "tutorialMainOrvatna",
                                     "tutorialMainItem",
                                     "tutorialBattleItem",
                                     "tutorialMainOrvatnaWindowOpen",
                                     "tutorialMainAutoMenuStart",
                                     "tutorialBattleBossStart",
                                     "tutorialMainBossStart",
                                     "tutorialBattleMapQuestStart",
                                     "tutorialMainMapQuestStart",
                                     "tutorialMainRelicsStart",
                                     "tutorialMainHeroStart",
                                     "tutorialMainLegendHeroStart",
                                     "tutorialMainPvpStart",
                                     "tutorialMainRuneStoneStart",
                                     "tutorialMainDpsStart",
                                     "tutorialFreeUpgradeCount",
                                     "tutorialFreeMaxCharactorCount",
                                     "tutorialFreeBarrackCount",
                                     "tutorialFreeSheildCount",
                                     "tutorialFreeRuneCount",
                                     "tutorialFreeRelicCount",
                                     "freeItemInAppDiaCount",
                                     "freeItemInAppStoneCount",
                                     "freeItemInAppSkillCount",
                                     "freeItemSkill1Count",
                                     "freeItemSkill2Count"};
        std::vector<ScalarSlot> out;
        for (const char* n : names) {
            // The two markers are caught before FindScalar, which would abort on them because no
            // table holds such names.
            if (std::strcmp(n, "#int") == 0)
                out.push_back({nullptr, false});
            else if (std::strcmp(n, "#bool") == 0)
                out.push_back({nullptr, true});
            else
                out.push_back({FindScalar(n), false});
        }
        return out;
    }();
    return slots;
}

// The unit block carries no range additions: those are edited on the device only.
const std::vector<Field<CharactorInfoData>>& StreamCharactorFields() {
    // The filter goes by name: a field whose name begins with "cal" stays out of both directions.
    // As the reader never touches those fields, a load leaves them at the values the live record
    // had. Naming a new unit field with that prefix would drop it from the stream.
    static const std::vector<Field<CharactorInfoData>> fields = [] {
        std::vector<Field<CharactorInfoData>> out;
        for (const auto& f : CharactorFields())
            if (std::strncmp(f.name, "cal", 3) != 0) out.push_back(f);
        return out;
    }();
    return fields;
}

// "orvantaList[1].stageLastNum", "itemHaveList[5]" or "coinString".
std::string Where(const char* _list, int _idx, const char* _field) {
    std::string w;
    // With an empty list name the index is ignored, which is why scalars are passed as "" and -1.
    if (_list[0] != '\0') w = std::string(_list) + "[" + std::to_string(_idx) + "]";
    // The dot is added only between two parts, so a list of plain numbers gives "itemHaveList[5]"
    // and a scalar gives just its name.
    if (_field[0] != '\0') w += (w.empty() ? "" : ".") + std::string(_field);
    return w;
}

// One rule for both directions: a value outside its field's range is mended the way the store's
// loader mends it (with an "[Error] " line naming the field), so the writer never sends what the
// reader would change and a stream from elsewhere can hold nothing play could not reach.
template <class T> void MendValue(T& _o, const Field<T>& _f, const std::string& _where, int _idx) {
    // The type held in f.member selects the branch. Bools, flag arrays and texts that are not
    // amounts match no mending step and stay as they are. The index is handed to bounds.At because
    // the range may depend on the element.
    if (auto m = std::get_if<int32_t T::*>(&_f.member)) {
        _o.*(*m) = static_cast<int32_t>(Mend(_where, _o.*(*m), _f.bounds.At(_idx)));
    } else if (auto m = std::get_if<int64_t T::*>(&_f.member)) {
        _o.*(*m) = Mend(_where, _o.*(*m), _f.bounds.At(_idx));
    } else if (auto m = std::get_if<float T::*>(&_f.member)) {
        _o.*(*m) = MendFloat(_where, _o.*(*m), _f, _idx);
    } else if (auto m = std::get_if<std::string T::*>(&_f.member)) {
        // Names pass through here unchanged; their length is limited on the reading side by
        // maxStringLength. Moving the text out is fine because the result is assigned straight
        // back to the same member.
        if (_f.amount) _o.*(*m) = MendAmount(_where, std::move(_o.*(*m)), _f.textDefault);
    }
}

// The prefix tells a mended stream value apart in the log from a mended store key, as in "cloud
// stream orvantaList[1].stageLastNum".
std::string StreamKey(const char* _list, int _idx, const char* _field) {
    return "cloud stream " + Where(_list, _idx, _field);
}

// The highest model made indexes the era's own ally list.
void MendRecord(S& _d) {
    // Each era has its own limit, taken from its own unit count: entry 0 may go up to
    // charactorStoneNum - 1, entry 1 up to charactorMiddleNum - 1. The elements are dereferenced
    // unchecked, so callers test IsComplete first.
    const int32_t allyNums[] = {S::charactorStoneNum, S::charactorMiddleNum, S::charactorModernNum};
    // The bound of 3 keeps the index inside allyNums should the list ever be longer.
    for (size_t i = 0; i < _d.orvantaList.size() && i < 3; ++i) {
        int32_t& made = _d.orvantaList[i]->madeHeightChacrtor;
        made = static_cast<int32_t>(
            Mend(StreamKey("orvantaList", static_cast<int>(i), "madeHeightChacrtor"), made, Upto(allyNums[i] - 1)));
    }
}

// The layout, visited by the writer (R = const SavePlayerData) and by the reader.
template <class V, class R> void Layout(V& _v, R& _r) {
    // The head comes first because the reader takes from it the counts that the list blocks below
    // need. Every call after it is a position in the stream, so changing the order changes the
    // format for both directions at once.
    _v.Head();
    for (const ScalarSlot& s : ScalarPart()) {
        if (s.field)
            _v.Value(_r, *s.field, "", -1);
        else
            _v.Reserved(s.reservedBool);
    }
    // These three scalars sit between the lists and not in the scalar run, so they are looked up
    // separately. Being static, each is found once per visitor type.
    static const Field<S>* const randBox = FindScalar("randBoxLimitedPackageCount");
    static const Field<S>* const autoSort = FindScalar("isAutoSortOn");
    static const Field<S>* const questMax = FindScalar("questMaxIdx");
    _v.Bools(_r.inAppActiveList, kHeadInAppActive, "inAppActiveList");
    _v.Value(_r, *randBox, "", -1);
    _v.Value(_r, *autoSort, "", -1);
    _v.Bools(_r.couponUseType, kHeadCoupon, "couponUseType");
    _v.Records(_r.charactorStoneList, StreamCharactorFields(), kHeadStone, "charactorStoneList");
    _v.Records(_r.charactorMiddleList, StreamCharactorFields(), kHeadMiddle, "charactorMiddleList");
    _v.Records(_r.charactorModernList, StreamCharactorFields(), kHeadModern, "charactorModernList");
    _v.Records(_r.orvantaList, OrvantaFields(), kHeadOrvanta, "orvantaList");
    _v.Records(_r.itemUseList, SkillItemFields(), kHeadItemUse, "itemUseList");
    _v.Ints(_r.itemHaveList, kHeadItemHave, kItemHaveBounds, "itemHaveList");
    _v.Records(_r.socketItemSkillList, SocketFields(), kHeadSocket, "socketItemSkillList");
    _v.Value(_r, *questMax, "", -1);
    _v.Records(_r.questList, QuestFields(), kHeadQuest, "questList");
    _v.Ints(_r.giftBoxList, kHeadGiftBox, kGiftBoxBounds, "giftBoxList");
    _v.Ints(_r.achievementsList, kHeadAchievements, kAchievementsBounds, "achievementsList");
    // The stream ends here, and BinaryDataLoad refuses leftover bytes. A block added after this
    // one would therefore make streams written without it fail as too short, while a reader
    // lacking the block would refuse the longer ones.
    _v.Records(_r.legendHeroList, LegendHeroFields(), kHeadLegendHero, "legendHeroList");
}

// The writing visitor of Layout. It takes the record as const, so a mended value goes into the
// stream and not back into the record. It has no failure path and indexes lists without checking
// their length, so the record must be complete before it starts.
class StreamWriter {
public:
    explicit StreamWriter(engine::ByteWriter& _out) : mOut(_out) {}

    void Head() {
        for (const HeadEntry& h : kHeadEntries)
            mOut.WriteInt32(h.size);
    }
    void Reserved(bool _isBool) {
        if (_isBool)
            mOut.WriteBool(false);
        else
            mOut.WriteInt32(0);
    }
    template <class T> void Value(const T& _in, const Field<T>& _f, const char* _list, int _idx) {
        // Flag arrays are handled first, since they need no key and no mending. The accessor takes
        // a non-const object, hence the cast; the flags are only read through it. The bools go out
        // one after another with no count, as flagCount is known to both sides.
        if (auto m = std::get_if<FlagsOf<T>>(&_f.member)) {
            const bool* flags = (*m)(const_cast<T&>(_in));
            for (int j = 0; j < _f.flagCount; ++j)
                mOut.WriteBool(flags[j]);
            return;
        }
        // The key serves the log lines of the mending calls and of the text that is too long.
        const std::string key = StreamKey(_list, _idx, _f.name);
        if (auto m = std::get_if<int32_t T::*>(&_f.member)) {
            mOut.WriteInt32(static_cast<int32_t>(Mend(key, _in.*(*m), _f.bounds.At(_idx))));
        } else if (auto m = std::get_if<int64_t T::*>(&_f.member)) {
            mOut.WriteInt64(Mend(key, _in.*(*m), _f.bounds.At(_idx)));
        } else if (auto m = std::get_if<float T::*>(&_f.member)) {
            mOut.WriteFloat(MendFloat(key, _in.*(*m), _f, _idx));
        } else if (auto m = std::get_if<bool T::*>(&_f.member)) {
            mOut.WriteBool(_in.*(*m));
        } else if (auto m = std::get_if<std::string T::*>(&_f.member)) {
            const std::string& v = _in.*(*m);
            // Amounts go through MendAmount. Other texts are checked for length alone: one of
            // exactly kMaxStreamText bytes is sent as it is, and one byte more sends the default,
            // because the reader would refuse the whole stream over it.
            if (_f.amount)
                mOut.WriteString(MendAmount(key, v, _f.textDefault));
            else if (v.size() > kMaxStreamText) {
                // A name too long to read back travels as the new player's name.
                WriteSaveLog("[Error] SavePlayerData: " + Quote(key) + " holds a text of " + std::to_string(v.size()) +
                             " bytes, sent as \"" + _f.textDefault + "\"");
                mOut.WriteString(_f.textDefault);
            } else {
                mOut.WriteString(v);
            }
        }
    }
    template <class L> void Bools(const L& _list, HeadSlot _h, const char*) {
        for (int32_t i = 0; i < kHeadEntries[_h].size; ++i)
            mOut.WriteBool(_list[static_cast<size_t>(i)]);
    }
    // One set of bounds covers the whole list, and the key names the element, such as
    // itemHaveList[5].
    void Ints(const std::vector<int32_t>& _list, HeadSlot _h, const Bounds& _b, const char* _name) {
        for (int32_t i = 0; i < kHeadEntries[_h].size; ++i)
            mOut.WriteInt32(static_cast<int32_t>(Mend(StreamKey(_name, i, ""), _list[static_cast<size_t>(i)], _b)));
    }
    template <class T>
    void Records(const std::vector<std::shared_ptr<T>>& _list, const std::vector<Field<T>>& _fields, HeadSlot _h,
                 const char* _name) {
        // All fields of one element are written before the next element begins, with no separator:
        // two elements with fields a and b give a0, b0, a1, b1.
        for (int32_t i = 0; i < kHeadEntries[_h].size; ++i)
            for (const Field<T>& f : _fields)
                Value(static_cast<const T&>(*_list[static_cast<size_t>(i)]), f, _name, i);
    }

private:
    engine::ByteWriter& mOut;
};

// The reading visitor of Layout. Layout itself never tests for errors; instead the first fault is
// kept and later calls do nothing, so a failed read runs harmlessly to the end. Values are stored
// as they are read, so a refused stream leaves the target half filled, and the target must be a
// scratch record.
class StreamReader {
public:
    // The caller's text limit is saved before being replaced, and the destructor puts it back on
    // every way out. The limit stops a damaged length from asking for a huge text.
    explicit StreamReader(engine::ByteReader& _in) : mIn(_in), mCallerMax(_in.maxStringLength) {
        mIn.maxStringLength = kMaxStreamText;
    }
    ~StreamReader() { mIn.maxStringLength = mCallerMax; }
    // A copy would restore the caller's limit when it is destroyed, while the other reader is
    // still at work.
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // An empty text means no fault so far, so each reason given to Fail must be non-empty.
    std::string fault;
    size_t faultAt = 0;

    void Head() {
        for (int h = 0; h < kHeadCount; ++h) {
            int32_t v = 0;
            if (!mIn.ReadInt32(v)) return Fail("the stream ends inside its head");
            // The unused sizes are read and dropped; the used ones may not run past our lists.
            if (kHeadEntries[h].counts && (v < 0 || v > kHeadEntries[h].size))
                return Fail(std::string("the head gives ") + kHeadEntries[h].name + " " + std::to_string(v) +
                            ", outside 0.." + std::to_string(kHeadEntries[h].size));
            mCounts[h] = v;
        }
    }
    // The value is read into a local and dropped; reading it moves the stream on to the next
    // field.
    void Reserved(bool _isBool) {
        if (!fault.empty()) return;
        bool b;
        int32_t i;
        if (_isBool ? !mIn.ReadBool(b) : !mIn.ReadInt32(i)) Fail("the stream ends inside a reserved slot");
    }
    template <class T> void Value(T& _o, const Field<T>& _f, const char* _list, int _idx) {
        if (!fault.empty()) return;
        // Taken before the read so that a fault points at the start of the value and not at where
        // reading gave up.
        const size_t at = mIn.position();
        bool ok = true;
        if (auto m = std::get_if<FlagsOf<T>>(&_f.member)) {
            bool* flags = (*m)(_o);
            // Stops at the first failed read, so the remaining flags keep their old values.
            for (int j = 0; j < _f.flagCount && ok; ++j)
                ok = mIn.ReadBool(flags[j]);
        } else if (auto m = std::get_if<int32_t T::*>(&_f.member)) {
            ok = mIn.ReadInt32(_o.*(*m));
        } else if (auto m = std::get_if<int64_t T::*>(&_f.member)) {
            ok = mIn.ReadInt64(_o.*(*m));
        } else if (auto m = std::get_if<float T::*>(&_f.member)) {
            ok = mIn.ReadFloat(_o.*(*m));
        } else if (auto m = std::get_if<bool T::*>(&_f.member)) {
            ok = mIn.ReadBool(_o.*(*m));
        } else if (auto m = std::get_if<std::string T::*>(&_f.member)) {
            ok = mIn.ReadString(_o.*(*m));
        }
        // The read calls return only true or false, so the message has to name both possible
        // causes.
        if (!ok)
            return Fail(Where(_list, _idx, _f.name) + ": the stream ends here, or its text length runs past the end " +
                            "or over " + std::to_string(kMaxStreamText) + " bytes",
                        at);
        // A text that is no amount at all is damage, not a value out of range.
        if (auto m = std::get_if<std::string T::*>(&_f.member);
            m && _f.amount && !engine::BigInt::IsDecimalText(_o.*(*m))) {
            // The quoted text is cut to 40 bytes so that damage cannot flood the log; a text of
            // 100 bytes shows its first 40 and then "...".
            const std::string& v = _o.*(*m);
            return Fail(Where(_list, _idx, _f.name) + " holds \"" + v.substr(0, 40) + (v.size() > 40 ? "..." : "") +
                            "\", not a decimal amount",
                        at);
        }
        // Reached only after a good read. These are the rules the writer applied, so what this
        // code wrote comes through unchanged, and only a value from elsewhere is altered and
        // logged.
        MendValue(_o, _f, StreamKey(_list, _idx, _f.name), _idx);
    }
    // Reads through a local bool because an element of vector<bool> is a proxy and cannot be
    // passed as a bool reference.
    void Bools(std::vector<bool>& _list, HeadSlot _h, const char* _name) {
        for (int32_t i = 0; i < mCounts[_h] && fault.empty(); ++i) {
            bool b = false;
            if (!mIn.ReadBool(b)) return Fail(Where(_name, i, "") + ": the stream ends here");
            _list[static_cast<size_t>(i)] = b;
        }
    }
    // Loops over the count from the head, not the list's size, and never resizes the list. The
    // element keeps its old value when its read fails.
    void Ints(std::vector<int32_t>& _list, HeadSlot _h, const Bounds& _b, const char* _name) {
        for (int32_t i = 0; i < mCounts[_h] && fault.empty(); ++i) {
            const size_t at = mIn.position();
            int32_t v = 0;
            if (!mIn.ReadInt32(v)) return Fail(Where(_name, i, "") + ": the stream ends here", at);
            _list[static_cast<size_t>(i)] = static_cast<int32_t>(Mend(StreamKey(_name, i, ""), v, _b));
        }
    }
    template <class T>
    void Records(std::vector<std::shared_ptr<T>>& _list, const std::vector<Field<T>>& _fields, HeadSlot _h,
                 const char* _name) {
        // The outer loop stops once a fault is set; inside the current element, Value itself
        // returns at once for the fields that are left.
        for (int32_t i = 0; i < mCounts[_h] && fault.empty(); ++i)
            for (const Field<T>& f : _fields)
                Value(*_list[static_cast<size_t>(i)], f, _name, i);
    }

    // For places that did not note a start position: the fault is put where the stream stands now.
    void Fail(const std::string& _why) { Fail(_why, mIn.position()); }
    void Fail(const std::string& _why, size_t _at) {
        // The first fault wins, since whatever goes wrong after it is usually its consequence.
        if (!fault.empty()) return;
        fault = _why;
        faultAt = _at;
    }

private:
    engine::ByteReader& mIn;
    const size_t mCallerMax;
    // Zero until Head fills them. If the head fails midway, the later lists have count 0 and their
    // loops do not run.
    std::array<int32_t, kHeadCount> mCounts{};
};

// Calls _f(mine, theirs) for every list of element records, in one fixed order.
template <class F> void ForEachRecordList(S& _mine, const S& _theirs, F _f) {
    // The callback must be generic, as element types differ between lists. Any list of shared
    // records that Layout reads into has to be named here: copying the record copies only the
    // pointers, so a list left out would still share its objects with the live record, and even a
    // refused stream would have changed them.
    _f(_mine.questList, _theirs.questList);
    _f(_mine.charactorStoneList, _theirs.charactorStoneList);
    _f(_mine.charactorMiddleList, _theirs.charactorMiddleList);
    _f(_mine.charactorModernList, _theirs.charactorModernList);
    _f(_mine.itemUseList, _theirs.itemUseList);
    _f(_mine.socketItemSkillList, _theirs.socketItemSkillList);
    _f(_mine.legendHeroList, _theirs.legendHeroList);
    _f(_mine.charactorEnemyStoneList, _theirs.charactorEnemyStoneList);
    _f(_mine.charactorEnemyMiddleList, _theirs.charactorEnemyMiddleList);
    _f(_mine.charactorEnemyModernList, _theirs.charactorEnemyModernList);
    _f(_mine.orvantaList, _theirs.orvantaList);
}

// A copy that shares no element object with the live record, so parsing into it cannot touch it.
S ScratchOf(const S& _live) {
    // This copies scalars and plain lists by value, but the record lists still point at the live
    // objects until the loop below replaces each pointer with a fresh copy. Every element must be
    // non-null, as it is dereferenced.
    S scratch = _live;
    ForEachRecordList(scratch, _live, [](auto& _mine, const auto& _theirs) {
        for (size_t i = 0; i < _mine.size(); ++i)
            _mine[i] = std::make_shared<typename std::decay_t<decltype(*_theirs[i])>>(*_theirs[i]);
    });
    return scratch;
}

// Moves a checked scratch into the live record, keeping the live element objects (updated in
// place), since holders within the scene still point at them.
void Commit(S&& _scratch, S& _live) {
    // Here the first list is the scratch and the second the live one. Suppose live entry 3 is
    // object A and scratch entry 3 is B: A takes B's values, the scratch entry is pointed at A,
    // and after the final move live entry 3 is A again. Both lists have equal length, because the
    // scratch began as a copy and reading never resizes them.
    ForEachRecordList(_scratch, _live, [](auto& _mine, const auto& _theirs) {
        for (size_t i = 0; i < _mine.size(); ++i) {
            *_theirs[i] = *_mine[i];
            // Without this the move below would put the scratch's objects into the live record,
            // and holders of the old ones would stop seeing changes.
            _mine[i] = _theirs[i];
        }
    });
    // Only the element objects keep their identity. The vectors take over the scratch's storage,
    // so pointers or iterators into a live vector do not survive a load.
    _live = std::move(_scratch);
}

} // namespace

bool SavePlayerData::BinaryDataSave(engine::ByteWriter& _mem) {
    return BinaryDataSave(_mem, engine::KeyValueStore::Default());
}

bool SavePlayerData::BinaryDataSave(engine::ByteWriter& _mem, engine::KeyValueStore& _store) {
    // An incomplete record is refused before anything reaches the caller's writer, since the
    // layout indexes every list at full size.
    if (!IsComplete()) {
        WriteSaveLog("[Error] SavePlayerData::BinaryDataSave: the record was never fully loaded, no stream written");
        return false;
    }
    // The stream is built apart and handed over in a single write after the layout has finished.
    engine::ByteWriter out;
    StreamWriter writer(out);
    // MendRecord changes what it is given, so it works on a copy and saving leaves the live record
    // as it was.
    S copy = ScratchOf(*this);
    MendRecord(copy);
    Layout(writer, std::as_const(copy));
    _mem.WriteBytes(out.bytes().data(), out.size());
    _store.Flush();
    WriteSaveLog("클라우드 바이너리 스트림 쓰기 완료");
    return true;
}

// Reads a whole buffer with a reader of its own; the buffer has to end exactly where the stream
// does.
BinaryLoadResult SavePlayerData::BinaryDataLoad(const std::vector<uint8_t>& _bytes) {
    engine::ByteReader in(_bytes);
    return BinaryDataLoad(in);
}

BinaryLoadResult SavePlayerData::BinaryDataLoad(engine::ByteReader& _mem) {
    // A load needs a complete record too: the stream may carry fewer elements than our lists, and
    // the missing ones are kept from the live record.
    if (!IsComplete()) {
        WriteSaveLog("[Error] SavePlayerData::BinaryDataLoad: the record was never loaded, nothing read");
        return BinaryLoadResult::RecordNotLoaded;
    }
    S scratch = ScratchOf(*this);
    StreamReader reader(_mem);
    // What was mended is told only when the stream is kept; a refused one gets its one line.
    HeldSaveLog mended;
    Layout(reader, scratch);
    // Leftover bytes are tested only when no fault is set, because a read that stopped early
    // leaves bytes behind anyway. Four extra bytes after a good stream are enough to refuse it.
    if (reader.fault.empty() && _mem.remaining() != 0)
        reader.Fail(std::to_string(_mem.remaining()) + " bytes follow the last legend hero");
    if (!reader.fault.empty()) {
        mended.Drop();
        WriteSaveLog("[Error] SavePlayerData::BinaryDataLoad: damaged stream at byte " +
                     std::to_string(reader.faultAt) + ": " + reader.fault + "; the record is unchanged");
        // The caller's reader is not rewound, so it stays where reading stopped.
        return BinaryLoadResult::Damaged;
    }

    // Waits until the stream is accepted, and runs before Release so that its own log line comes
    // out together with the held ones.
    MendRecord(scratch);
    mended.Release();
    // What the record always holds, whatever the stream says.
    scratch.inAppActiveList.assign(static_cast<size_t>(inAppActiveNum), true);
    // Sockets 4 and 5 are always open, so a stream that says otherwise is overruled here; the list
    // needs at least six entries.
    scratch.socketItemSkillList[4]->isUseAble = true;
    scratch.socketItemSkillList[5]->isUseAble = true;
    scratch.paymentSlotNum = 2;
    scratch.charactorStoneList[0]->isMade = true;
    scratch.charactorMiddleList[0]->isMade = true;
    scratch.charactorModernList[0]->isMade = true;

    // Everything before this worked on the scratch, so the earlier returns leave the live record
    // unchanged.
    Commit(std::move(scratch), *this);
    WriteSaveLog("클라우드 바이너리 데이터 로드 완료");
    return BinaryLoadResult::Loaded;
}
