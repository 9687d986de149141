// Every stored number at the extremes a damaged or crafted record can hold: the record loads with
// each one inside what play can reach, says which key it mended, and every scene then plays.
#include "engine/assets/DataAsset.h"
#include "engine/storage/ByteStream.h"
#include "hub/flow/FlowFixture.h"
#include "save/CharactorInfoData.h"
#include "save/LegendHeroInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerDataFields.h"
#include "save/SocketSKillItemInfoData.h"
#include "support/LogCapture.h"
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace savefields;
using S = SavePlayerData;

namespace {

// One stored number: its key, its kind and the range the loaded value must lie in.
struct Stored {
    std::string key;
    bool isFloat = false;
    bool isInt64 = false;
    int64_t lo = 0, hi = 0;
    float flo = 0, fhi = 0;
    bool gauge = false;
    // Reads the loaded value back from the record.
    std::function<double(const S&)> loaded;
};

template <class T>
void Collect(std::vector<Stored>& _out, const std::vector<Field<T>>& _fields, const std::string& _prefix, int _idx,
             std::function<const T&(const S&)> _element) {
    for (const Field<T>& f : _fields) {
        if (f.special == Special::PaymentSlot || f.special == Special::Version) continue;
        Stored s;
        s.key = _prefix + f.name + (_idx >= 0 ? std::to_string(_idx) : "");
        if (auto m = std::get_if<int32_t T::*>(&f.member)) {
            const Bounds b = f.bounds.At(_idx);
            s.lo = std::max<int64_t>(b.lo, INT32_MIN);
            s.hi = std::min<int64_t>(b.hi, INT32_MAX);
            auto mp = *m;
            s.loaded = [=](const S& _d) { return static_cast<double>(_element(_d).*mp); };
        } else if (auto m = std::get_if<int64_t T::*>(&f.member)) {
            const Bounds b = f.bounds.At(_idx);
            s.isInt64 = true;
            s.lo = b.lo;
            s.hi = b.hi;
            auto mp = *m;
            s.loaded = [=](const S& _d) { return static_cast<double>(_element(_d).*mp); };
        } else if (auto m = std::get_if<float T::*>(&f.member)) {
            s.isFloat = true;
            s.gauge = f.special == Special::Gauge;
            s.flo = s.gauge ? 0 : f.floatLo;
            s.fhi =
                s.gauge ? kGaugeMax : (f.floatEraHi && _idx >= 0 ? static_cast<float>(f.floatEraHi[_idx]) : f.floatHi);
            auto mp = *m;
            s.loaded = [=](const S& _d) { return static_cast<double>(_element(_d).*mp); };
        } else {
            continue;
        }
        _out.push_back(std::move(s));
    }
}

template <class T>
void CollectList(std::vector<Stored>& _out, const std::vector<Field<T>>& _fields, const std::string& _prefix,
                 std::vector<std::shared_ptr<T>> S::*_list, std::vector<int> _indices) {
    for (int i : _indices)
        Collect<T>(_out, _fields, _prefix, i,
                   [=](const S& _d) -> const T& { return *(_d.*_list)[static_cast<size_t>(i)]; });
}

// Every stored number field: the scalars, every era record and the first and last element of each
// other list.
std::vector<Stored> EveryStoredNumber() {
    std::vector<Stored> out;
    auto self = [](const S& _d) -> const S& { return _d; };
    Collect<S>(out, ScalarFields(), "", -1, self);
    Collect<S>(out, FeatureFlagTailFields(), "", -1, self);
    Collect<S>(out, QuestHeadFields(), "", -1, self);
    CollectList(out, CharactorFields(), "CharactorInfoDataStone", &S::charactorStoneList, {0, 23});
    CollectList(out, CharactorFields(), "CharactorInfoDataModern", &S::charactorModernList, {31});
    CollectList(out, CharactorFields(), "CharactorEnemyInfoDataMiddle", &S::charactorEnemyMiddleList, {15});
    CollectList(out, OrvantaFields(), "OrvantaInfoData", &S::orvantaList, {0, 1, 2});
    CollectList(out, SkillItemFields(), "SKillItemInfo", &S::itemUseList, {0, 49});
    CollectList(out, SocketFields(), "SocketSKillItemInfoData", &S::socketItemSkillList, {0, 5});
    CollectList(out, QuestFields(), "QuestInfoData", &S::questList, {0, 33});
    CollectList(out, LegendHeroFields(), "LegendHeroInfoData", &S::legendHeroList, {0, 14});
    for (int i : {0, 20, 39, 99}) {
        Stored s;
        s.key = "itemHaveKey" + std::to_string(i);
        s.lo = 0;
        s.hi = caps::kItemCount;
        s.loaded = [i](const S& _d) { return static_cast<double>(_d.itemHaveList[static_cast<size_t>(i)]); };
        out.push_back(s);
    }
    return out;
}

bool ErrorNames(const testsupport::LogCapture& _log, const std::string& _key) {
    for (const std::string& l : _log.lines)
        if (l.rfind("[Error] ", 0) == 0 && l.find(_key) != std::string::npos) return true;
    return false;
}

// The extremes a stored number is tried at.
enum class Extreme { MinusOne, PastBound, Int32Max, Huge, NotANumber };

// Writes _s at _e into _store; false when the extreme does not apply to its kind.
bool Put(engine::KeyValueStore& _store, const Stored& _s, Extreme _e) {
    if (_s.isFloat) {
        switch (_e) {
        case Extreme::MinusOne:
            _store.SetFloat(_s.key, -1);
            return true;
        case Extreme::PastBound:
            _store.SetFloat(_s.key, _s.fhi * 2 + 1);
            return true;
        case Extreme::Int32Max:
            _store.SetFloat(_s.key, 2147483647.0f);
            return true;
        case Extreme::Huge:
            _store.SetFloat(_s.key, 3e38f);
            return true;
        case Extreme::NotANumber:
            _store.SetFloat(_s.key, std::numeric_limits<float>::quiet_NaN());
            return true;
        }
    }
    int64_t v = 0;
    switch (_e) {
    case Extreme::MinusOne:
        v = -1;
        break;
    case Extreme::PastBound:
        if (_s.hi >= INT32_MAX) return false;
        v = _s.hi + 1;
        break;
    case Extreme::Int32Max:
        v = INT32_MAX;
        break;
    default:
        return false;
    }
    if (_s.isInt64)
        _store.SetInt64(_s.key, v);
    else
        _store.SetInt(_s.key, static_cast<int32_t>(v));
    return true;
}

void ExpectInRange(const S& _d, const Stored& _s, const std::string& _what) {
    const double v = _s.loaded(_d);
    if (_s.isFloat) {
        EXPECT_TRUE(std::isfinite(v)) << _what;
        EXPECT_GE(v, _s.flo) << _what;
        EXPECT_LE(v, _s.fhi) << _what;
    } else {
        EXPECT_GE(v, static_cast<double>(_s.lo)) << _what;
        EXPECT_LE(v, static_cast<double>(_s.hi)) << _what;
    }
}

class ExtremesTest : public flowtest::FlowTest {
protected:
    engine::KeyValueStore& Store() {
        if (!mStore) mStore = std::make_unique<engine::KeyValueStore>((store.path / "table.db").string());
        return *mStore;
    }
    std::unique_ptr<engine::KeyValueStore> mStore;
};

// One key at a time, at each extreme: the loaded value lies within the key's range, and a value
// outside it is named in an "[Error] " line.
TEST_F(ExtremesTest, EveryStoredNumberLoadsInsideItsRange) {
    const std::vector<Stored> all = EveryStoredNumber();
    ASSERT_GT(all.size(), 150u);
    for (const Stored& s : all) {
        for (Extreme e :
             {Extreme::MinusOne, Extreme::PastBound, Extreme::Int32Max, Extreme::Huge, Extreme::NotANumber}) {
            engine::KeyValueStore& store = Store();
            store.DeleteAll();
            if (!Put(store, s, e)) continue;
            const std::string what = s.key + " at extreme " + std::to_string(static_cast<int>(e));
            testsupport::LogCapture log;
            S d;
            d.Load(store);
            ExpectInRange(d, s, what);
            const bool outside = s.isFloat ? !(e == Extreme::MinusOne && s.flo <= -1) &&
                                                 !(e == Extreme::Int32Max && s.fhi >= 2147483647.0f)
                                 : e == Extreme::MinusOne ? s.lo > -1
                                 : e == Extreme::Int32Max ? s.hi < INT32_MAX
                                                          : true;
            // The gauges were always reset quietly when only out of range.
            if (outside && !(s.gauge && e != Extreme::NotANumber))
                EXPECT_TRUE(ErrorNames(log, "\"" + s.key + "\"")) << what;
        }
    }
}

// The bounds that matter most, stated: what the largest stored value loads as.
TEST_F(ExtremesTest, LargestStoredValuesLoadAsWhatPlayCanReach) {
    const struct {
        const char* key;
        double expected;
    } cases[] = {
        {"OrvantaInfoDataincomeWorkmanLevel0", 6},
        {"OrvantaInfoDataincomeWorkmanLevel1", 8},
        {"OrvantaInfoDataincomeWorkmanLevel2", 10},
        {"OrvantaInfoDatalevel0", 9999},
        {"OrvantaInfoDataincomeDiaLevel0", 50},
        {"OrvantaInfoDataincomeStoneLevel2", 20},
        {"OrvantaInfoDataincomeCoinLevel1", 9999},
        {"OrvantaInfoDatacharactorSummonMaxUp2", 60},
        {"OrvantaInfoDatagoldGetAmountUp0", 10},
        {"OrvantaInfoDatacharactorSummonSpeedUp1", 35},
        {"CharactorInfoDataStoneupgrade0", 998},
        {"CharactorInfoDataStonenum23", 100},
        {"SKillItemInfonum0", 9999},
        {"itemHaveKey20", 9999},
        {"charactorAllHpUp", 1000},
        {"autoDia", 1000},
        {"gameSpeed", 1},
        {"tutorialFreeUpgradeCount", 2},
        {"randBoxLimitedPackageCount", 2},
        {"OrvantaInfoDatafeverBallMaxCount0", 14},
    };
    std::map<std::string, Stored> byKey;
    for (const Stored& s : EveryStoredNumber())
        byKey[s.key] = s;
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        ASSERT_TRUE(byKey.count(c.key)) << c.key;
        const Stored& s = byKey[c.key];
        engine::KeyValueStore& store = Store();
        store.DeleteAll();
        Put(store, s, s.isFloat ? Extreme::Huge : Extreme::Int32Max);
        S d;
        d.Load(store);
        EXPECT_EQ(s.loaded(d), c.expected) << c.key;
    }
}

// The per-era limits of the record are those of the shipped tables.
TEST(ExtremesTables, EraLimitsMatchTheShippedTables) {
    const char* root = std::getenv("GAME_DATA_ROOT");
    ASSERT_NE(root, nullptr);
    engine::DataAssets::SetRoot(root);
    const char* eras[] = {"Stone", "Middle", "Modern"};
    for (int e = 0; e < 3; ++e) {
        auto income = engine::DataAssets::LoadJson(std::string("Data/income") + eras[e] + "Data");
        auto store = engine::DataAssets::LoadJson(std::string("Data/orvantaUpgrade") + eras[e] + "Data");
        auto pieces = engine::DataAssets::LoadJson(std::string("Data/orvanltaPiece") + eras[e] + "Data");
        ASSERT_TRUE(income && store && pieces) << eras[e];
        EXPECT_EQ((*income)["list"][1]["limitUpgradeLv"].get<int64_t>(), caps::kIncomeDia[e]) << eras[e];
        EXPECT_EQ((*income)["list"][2]["limitUpgradeLv"].get<int64_t>(), caps::kIncomeStone[e]) << eras[e];
        EXPECT_EQ((*income)["list"][3]["limitUpgradeLv"].get<int64_t>(), caps::kWorkers[e]) << eras[e];
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ((*store)["list"][row]["maxLv"].get<int64_t>(), caps::kEraStore[row][e])
                << eras[e] << " row " << row;
        int64_t wait = 0;
        for (const auto& p : (*pieces)["list"])
            wait = std::max(wait, p["waitTime"].get<int64_t>());
        EXPECT_EQ(wait, caps::kPieceSeconds[e]) << eras[e];
    }
}

// A stream from elsewhere is held to the same ranges: a crafted count is mended field by field, with
// the field named, and a negative amount loads as "0" as it does from the store.
TEST_F(ExtremesTest, CloudStreamIsHeldToTheSameRanges) {
    engine::KeyValueStore& store = Store();
    S d;
    d.Load(store);
    // Find a field's bytes by writing the record twice with two values of it.
    auto offsetOf = [&](const std::function<void(S&, int32_t)>& _set) {
        _set(d, 1);
        engine::ByteWriter a;
        EXPECT_TRUE(d.BinaryDataSave(a, store));
        _set(d, 2);
        engine::ByteWriter b;
        EXPECT_TRUE(d.BinaryDataSave(b, store));
        _set(d, 1);
        for (size_t i = 0; i < a.size(); ++i)
            if (a.bytes()[i] != b.bytes()[i]) return std::make_pair(i, a.bytes());
        ADD_FAILURE() << "no byte differs";
        return std::make_pair(size_t{0}, a.bytes());
    };
    const struct {
        const char* name;
        std::function<void(S&, int32_t)> set;
        std::function<int32_t(const S&)> get;
        int32_t expected;
    } cases[] = {
        {"orvantaList[0].incomeWorkmanLevel", [](S& _d, int32_t _v) { _d.orvantaList[0]->incomeWorkmanLevel = _v; },
         [](const S& _d) { return _d.orvantaList[0]->incomeWorkmanLevel; }, 6},
        {"orvantaList[2].level", [](S& _d, int32_t _v) { _d.orvantaList[2]->level = _v; },
         [](const S& _d) { return _d.orvantaList[2]->level; }, 9999},
        {"charactorStoneList[3].num", [](S& _d, int32_t _v) { _d.charactorStoneList[3]->num = _v; },
         [](const S& _d) { return _d.charactorStoneList[3]->num; }, 100},
        {"itemHaveList[25]", [](S& _d, int32_t _v) { _d.itemHaveList[25] = _v; },
         [](const S& _d) { return _d.itemHaveList[25]; }, 9999},
    };
    for (const auto& c : cases) {
        auto [at, bytes] = offsetOf(c.set);
        const int32_t big = INT32_MAX;
        std::memcpy(bytes.data() + at, &big, 4);
        testsupport::LogCapture log;
        EXPECT_EQ(d.BinaryDataLoad(bytes), BinaryLoadResult::Loaded) << c.name;
        EXPECT_EQ(c.get(d), c.expected) << c.name;
        EXPECT_TRUE(ErrorNames(log, c.name)) << c.name;
    }
    // A negative coin in a stream: "0", the same as from the store.
    d.coin = "1";
    engine::ByteWriter one;
    ASSERT_TRUE(d.BinaryDataSave(one, store));
    d.coin = "2";
    engine::ByteWriter two;
    ASSERT_TRUE(d.BinaryDataSave(two, store));
    std::vector<uint8_t> bytes = one.bytes();
    size_t at = 0;
    while (bytes[at] == two.bytes()[at])
        ++at;
    // The text "1" with its length byte becomes "-" "1" by a two-byte text: rebuild around it.
    bytes[at - 1] = 2;
    bytes[at] = '-';
    bytes.insert(bytes.begin() + static_cast<long>(at) + 1, '7');
    testsupport::LogCapture log;
    EXPECT_EQ(d.BinaryDataLoad(bytes), BinaryLoadResult::Loaded);
    EXPECT_EQ(d.coin, "0");
    EXPECT_TRUE(ErrorNames(log, "coinString"));
    store.DeleteAll();
    store.SetString("coinString", "-7");
    S fromStore;
    fromStore.Load(store);
    EXPECT_EQ(fromStore.coin, "0");
}

// An amount that grew past the longest stored text is saved as the largest stored amount, and loads
// back as that, never as 0.
TEST_F(ExtremesTest, AmountPastTheStoredTextBoundSaturates) {
    engine::KeyValueStore& store = Store();
    S d;
    d.Load(store);
    d.coin = "1" + std::string(kMaxStoredText, '0');
    ASSERT_TRUE(d.Save(store));
    S back;
    back.Load(store);
    EXPECT_EQ(back.coin, MaxAmountText());
    engine::ByteWriter out;
    ASSERT_TRUE(d.BinaryDataSave(out, store));
    S streamed;
    streamed.Load(store);
    streamed.coin = "5";
    EXPECT_EQ(streamed.BinaryDataLoad(out.bytes()), BinaryLoadResult::Loaded);
    EXPECT_EQ(streamed.coin, MaxAmountText());
}

// Every stored number at once at one extreme: the game starts and each scene plays frames. A hang
// would show as this test's timeout, an overflow as a sanitizer report.
TEST_F(ExtremesTest, EveryScenePlaysWithEveryNumberAtItsExtreme) {
    const std::vector<Stored> all = EveryStoredNumber();
    for (Extreme e : {Extreme::MinusOne, Extreme::Int32Max, Extreme::Huge, Extreme::NotANumber}) {
        SCOPED_TRACE("extreme " + std::to_string(static_cast<int>(e)));
        // A fresh start of the game for each extreme.
        TearDown();
        SetUp();
        // The shipped tables, so play itself stays within what the record may hold.
        const char* root = std::getenv("GAME_DATA_ROOT");
        ASSERT_NE(root, nullptr);
        engine::DataAssets::SetRoot(root);
        testsupport::LogCapture log;
        {
            engine::KeyValueStore& save = engine::KeyValueStore::Default();
            save.DeleteAll();
            for (const Stored& s : all)
                if (!Put(save, s, e) && !s.isFloat) Put(save, s, Extreme::Int32Max);
            // Every era and unit list element, not only the sampled ones.
            for (int i = 0; i < 32; ++i)
                save.SetInt("CharactorInfoDataModernnum" + std::to_string(i), e == Extreme::MinusOne ? -1 : INT32_MAX);
            ASSERT_TRUE(save.Flush());
            engine::KeyValueStore::CloseDefault();
        }
        for (int era = 0; era < 3; ++era) {
            SCOPED_TRACE("era " + std::to_string(era));
            Enter("PlayMainState", StageCurrent::PlayMain);
            Hub()->savePlayerData->orvanta = era;
            for (const Stored& s : all)
                ExpectInRange(*Hub()->savePlayerData, s, s.key);
            Enter("PlayMainState", StageCurrent::PlayMain);
            engine::Application::RunFrames(30);
            Enter("PlayBattleIncome", StageCurrent::PlayIncome);
            engine::Application::RunFrames(30);
            Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
            engine::Application::RunFrames(60);
            Enter("PlayBattleTestState", StageCurrent::PlayBattleTest, GameMode::Test);
            engine::Application::RunFrames(30);
        }
    }
}

} // namespace
