/*
 * Records quest clears and turns them into rewards: coin bonuses, hero openings, and dia and stone
 * paid on a timer. A clear is a flag on the quest's saved record, and the bonus queries count
 * those flags afresh on each call, so nothing has to be recomputed after a clear. The timed
 * rewards depend on being stepped: UpdateQuestDiaAndStone raises a counter in each cleared timed
 * quest and pays once it passes its limit. The length of a period therefore follows from how often
 * the caller steps it.
 */
#include <array>
#include <vector>
#include "hub/DataManager.h"
#include "hub/DataManagerEconomy.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"

namespace {

constexpr std::array<int, DataManagerEconomy::kQuestNum> kQuestPrice = {
    25,   50,    75,    100,   125,   150,    200,    250,    500,    1000,   250,  500,
    750,  1000,  1250,  1500,  2000,  2500,   5000,   10000,  25000,  50000,  2500, 5000,
    7500, 10000, 25000, 50000, 75000, 100000, 250000, 500000, 750000, 1250000};

// Quests that open legend heroes 0 to 5, in hero order.
constexpr std::array<int, 6> kHeroQuest = {3, 8, 12, 15, 24, 28};

// Timed quests in the order their grants are paid: stone quests first, then dia quests.
constexpr std::array<int, 14> kTimedQuest = {5, 9, 13, 18, 21, 28, 31, 6, 8, 15, 20, 23, 25, 30};

// The lists are static, so the returned reference outlives the call. An era without a list gets
// the empty one, which makes the coin bonus 0.
const std::vector<int>& CoinQuests(Orvanta _orvanta) {
    static const std::vector<int> stone = {0, 3, 7};
    static const std::vector<int> middle = {10, 11, 16, 17, 19};
    static const std::vector<int> modern = {22, 27, 29, 32, 33};
    static const std::vector<int> none;
    switch (_orvanta) {
    case Orvanta::Stone:
        return stone;
    case Orvanta::MiddleAges:
        return middle;
    case Orvanta::Modern:
        return modern;
    default:
        return none;
    }
}

} // namespace

void DataManagerEconomy::QuestClear(int _idx) {
    DataManager& hub = Hub();
    auto quest = Quest(_idx);
    if (!quest) {
        hub.SetLogText("[Error] QuestClear: no quest " + std::to_string(_idx));
        return;
    }
    quest->isClear = true;
    // The highest cleared index only rises: clearing quest 4 after quest 9 leaves it at 9.
    if (hub.savePlayerData->questMaxIdx < _idx) hub.savePlayerData->questMaxIdx = _idx;
    hub.walletChanged.Emit();
}

// Reads the flag from the given record instead of the hub. An index outside the list or an empty
// slot counts as not cleared.
bool DataManagerEconomy::QuestClear(const SavePlayerData& _record, int _idx) {
    if (_idx < 0 || _idx >= static_cast<int>(_record.questList.size())) return false;
    const auto& quest = _record.questList[static_cast<size_t>(_idx)];
    return quest && quest->isClear;
}

// An index outside the table, negative ones included, gets the last price in it.
int DataManagerEconomy::GetQuestPrice(int _idx) const {
    if (_idx < 0 || _idx >= kQuestNum) return kQuestPrice.back();
    return kQuestPrice[static_cast<size_t>(_idx)];
}

// Each cleared coin quest of the current era adds a tenth of the base coins: 2 cleared quests and
// a base of 50 give 0.2 * 50 = 10.
int DataManagerEconomy::QuestAddCoinAmount(int _bagicCoin) const {
    int cleared = 0;
    for (int q : CoinQuests(Hub().GetOrvanta()))
        cleared += IsQuestClear(q) ? 1 : 0;
    if (cleared == 0 || _bagicCoin == 0) return 0;
    // Only the bonus part: the drop already carries its base coins.
    const float bonus = (static_cast<float>(cleared) * 0.1f) * static_cast<float>(_bagicCoin);
    return rules::SaturatingInt32(static_cast<double>(bonus));
}

bool DataManagerEconomy::QuestIncomeOpen() const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::Stone:
        return IsQuestClear(4);
    case Orvanta::MiddleAges:
        return IsQuestClear(17);
    case Orvanta::Modern:
        return IsQuestClear(29);
    default:
        return false;
    }
}

// The result is a count, not a hero number: with only quests 3 and 12 cleared it is 2, although
// hero 1, opened by quest 8, is still closed.
int DataManagerEconomy::QuestLegendHeroOpenMax() const {
    int n = 0;
    for (int q : kHeroQuest)
        n += IsQuestClear(q) ? 1 : 0;
    return n;
}

int DataManagerEconomy::QuestLegendHeroOpenClearNum(int _idx) const {
    if (_idx < 0 || _idx >= static_cast<int>(kHeroQuest.size())) return -1;
    return kHeroQuest[static_cast<size_t>(_idx)];
}

// The inverse of QuestLegendHeroOpenClearNum: quest 12 gives hero 2, and a quest that opens no
// hero gives -1.
int DataManagerEconomy::QuestLegendHeroOpenClearArrayNum(int _idx) const {
    for (size_t i = 0; i < kHeroQuest.size(); ++i)
        if (kHeroQuest[i] == _idx) return static_cast<int>(i);
    return -1;
}

std::string DataManagerEconomy::QuestLegendHeroOpenOrvanta(int _idx) const {
    if (_idx < 0 || _idx > 5) return "null";
    // Two heroes share an era: 0 and 1 read string 7, 2 and 3 read 8, 4 and 5 read 9, the same
    // strings GetOrvantaName uses.
    return Hub().GetLocalStringData(7 + _idx / 2).word;
}

int DataManagerEconomy::QuestAddStone(int _qeustNum) const {
    switch (_qeustNum) {
    case 5:
    case 9:
        return 3;
    case 13:
    case 18:
    case 21:
        return 25;
    case 28:
    case 31:
        return 75;
    default:
        return -1;
    }
}

// -1 means the quest pays no dia. No quest number is in both this table and the stone one, so a
// timed quest pays one kind only.
int DataManagerEconomy::QuestAddDia(int _qeustNum) const {
    switch (_qeustNum) {
    case 6:
    case 8:
        return 25;
    case 15:
    case 20:
        return 100;
    case 23:
    case 25:
    case 30:
        return 10000;
    default:
        return -1;
    }
}

// These lengths must agree with the limits in UpdateQuestDiaAndStone, where the 60th or 30th count
// is the first to pass 59 or 29.
float DataManagerEconomy::GetQuestDiaAndStoneMaxTime(int _questNum) const {
    return QuestAddStone(_questNum) != -1 ? 60.0f : 30.0f;
}

void DataManagerEconomy::UpdateQuestDiaAndStone() {
    for (int q : kTimedQuest)
        UpdateQuestDiaAndStone(q);
}

void DataManagerEconomy::UpdateQuestDiaAndStone(int _questNum) {
    auto quest = Quest(_questNum);
    if (!quest || !quest->isClear) return;
    const int dia = QuestAddDia(_questNum);
    const int stone = QuestAddStone(_questNum);
    // A quest that is neither timed kind has nothing to count.
    if (dia == -1 && stone == -1) return;
    // Counting goes on while the auto reward is off, so a quest already past its limit pays on the
    // first step after it is turned on. Only one reward is paid then, because the count restarts
    // at 0.
    quest->timeCount += 1;
    const float due = stone == -1 ? 29.0f : 59.0f;
    if (quest->timeCount <= due || !FeatureOn(InAppActiveType::QuestRewardAuto)) return;
    quest->timeCount = 0;
    bool enlarged = false;
    int payDia = dia;
    int payStone = stone;
    // Two plain payments raise rewardCount to 2, and the third is enlarged by half and resets it.
    // A quest worth 25 dia pays 25, 25, then 25 + 12 = 37, since the half is rounded down.
    if (quest->rewardCount > 1) {
        quest->rewardCount = 0;
        enlarged = true;
        payDia = dia + dia / 2;
        payStone = stone + stone / 2;
    } else {
        quest->rewardCount += 1;
    }
    DataManager& hub = Hub();
    const std::string head = enlarged ? "더블오토 - 퀘스트 보상 지급! (" : "일반 - 퀘스트 보상 지급! (";
    if (dia != -1) {
        hub.SetLogText(head + "다이아: " + std::to_string(payDia) + "개)");
        hub.AddGoldDiaStone(ItemKind::Dia, engine::BigInt(payDia));
    }
    if (stone != -1) {
        hub.SetLogText(head + "강화석: " + std::to_string(payStone) + "개)");
        hub.AddGoldDiaStone(ItemKind::Stone, engine::BigInt(payStone));
    }
}

engine::Vector2 DataManagerEconomy::GetQuestRewardType(int _questNum) {
    const auto row = Hub().GetQuestRewardInfo(_questNum);
    if (!row) return {-1, -1};
    // The position in this array is the kind number handed to the caller, so reordering it changes
    // what the results mean. A row with only pieceNum and dia30minute set gives {0, 7}.
    const std::array<int32_t, 8> fields = {row->pieceNum,   row->heroNum,         row->incomeOpen, row->coinAmount,
                                           row->barrackInc, row->soldiersHaveInc, row->stone1hour, row->dia30minute};
    std::vector<int> kinds;
    for (size_t k = 0; k < fields.size(); ++k)
        if (fields[k] != -1) kinds.push_back(static_cast<int>(k));
    if (kinds.size() > 2) {
        Hub().SetLogText("퀘스트 보상 리워드 타입 에러!! 2개보다 많듬");
        // Kinds are collected in rising order, so a proper row cannot yield {0, 0}; it marks the
        // error alone.
        return {0, 0};
    }
    const float first = kinds.empty() ? -1.0f : static_cast<float>(kinds[0]);
    const float second = kinds.size() < 2 ? -1.0f : static_cast<float>(kinds[1]);
    return {first, second};
}

// x is the era number and y the piece number; {0, 0} stands for a missing row or one without an
// era.
engine::Vector2 DataManagerEconomy::GetGiveOrvatnaPieceNum(int _questNum) const {
    const auto row = Hub().GetQuestRewardInfo(_questNum);
    if (!row || row->orvantaNum == -1) return {0, 0};
    return {static_cast<float>(row->orvantaNum), static_cast<float>(row->pieceNum)};
}
