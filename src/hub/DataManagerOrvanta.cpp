// Era state, era pieces, era switching, roster queries and capacities.
#include "hub/DataManager.h"
#include <algorithm>
#include <limits>
#include "hub/DataManagerRules.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"
#include "save/SocketSKillItemInfoData.h"
#include "shell/LoadingManager.h"

namespace {

using CharList = std::vector<std::shared_ptr<CharactorInfoData>>;

// An era without its own case falls back to the stone list. The reference points into _r, so it
// must not outlive that record.
const CharList& OwnList(const SavePlayerData& _r, Orvanta _o) {
    switch (_o) {
    case Orvanta::MiddleAges: return _r.charactorMiddleList;
    case Orvanta::Modern: return _r.charactorModernList;
    default: return _r.charactorStoneList;
    }
}

const CharList& EnemyList(const SavePlayerData& _r, Orvanta _o) {
    switch (_o) {
    case Orvanta::MiddleAges: return _r.charactorEnemyMiddleList;
    case Orvanta::Modern: return _r.charactorEnemyModernList;
    default: return _r.charactorEnemyStoneList;
    }
}

// Null can mean an index outside the list or an empty slot in it; callers treat both as a missing
// unit.
std::shared_ptr<CharactorInfoData> At(const CharList& _list, int _idx) {
    if (_idx < 0 || _idx >= static_cast<int>(_list.size())) return nullptr;
    return _list[_idx];
}

// Integer division where a divisor of 0 gives 0.
int SafeDiv(int _a, int _b) { return _b == 0 ? 0 : _a / _b; }

} // namespace

// The record of the furthest era reached, which can differ from the current one in
// mCurOrvantaInfoData. All the piece methods below work on this record, so making a piece goes on
// whichever era is played. A save must be loaded before the call, while a bad era index gives
// null.
std::shared_ptr<OrvantaInfoData> DataManager::GetOrvantaMaxData() const {
    const auto& eras = savePlayerData->orvantaList;
    const int max = savePlayerData->orvantaMax;
    return (max >= 0 && max < static_cast<int>(eras.size())) ? eras[max] : nullptr;
}

std::string DataManager::GetOrvantaName() const {
    switch (GetOrvanta()) {
    case Orvanta::Stone: return GetLocalStringData(7).word;
    case Orvanta::MiddleAges: return GetLocalStringData(8).word;
    case Orvanta::Modern: return GetLocalStringData(9).word;
    default: return "Unknown";
    }
}

int DataManager::GetOrvantaTowerMaxNum() const {
    switch (GetOrvanta()) {
    case Orvanta::Stone: return 0;
    case Orvanta::MiddleAges: return 3;
    case Orvanta::Modern: return 2;
    default: return 0;
    }
}

// Builds one stage number from the game mode and divides it by _devideNum, rounding down. Boss 3
// gives 30, quest index 2 gives 300, and stage 4-7 gives 3 * 10 + 7 = 37.
int DataManager::GetCurBagicStageNum(int _devideNum) const {
    int n = 0;
    const bool special = gameMode == GameMode::Boss || gameMode == GameMode::Quest;
    if (gameMode == GameMode::Boss) {
        n = bossChallengeNum * 10;
    } else if (gameMode == GameMode::Quest) {
        n = curBuyQuestIdx * 100 + 100;
    } else if (mCurOrvantaInfoData) {
        n = (mCurOrvantaInfoData->stageFirstNum - 1) * 10 + mCurOrvantaInfoData->stageLastNum;
    }
    const int q = SafeDiv(n, _devideNum);
    if (special) return q;
    // Ordinary play never gets 0: stage 1-7 divided by 10 would be 0 and becomes 1. The boss and
    // quest modes return the 0 as it is.
    return q == 0 ? 1 : q;
}

// A refusal returns false before anything in the save is touched. True means the era was switched,
// even when there is no loading manager to change the scene.
bool DataManager::OrvantaChange(int _num, const std::string& _state) {
    const int p = std::max(_num - 1, 0);
    auto& eras = savePlayerData->orvantaList;
    if (p != 0) {
        const bool upgradable = p < static_cast<int>(eras.size()) && eras[p] && eras[p]->isUpgrade;
        if (!upgradable) return false;
    }
    savePlayerData->orvanta = _num;
    if (_num == 1 || _num == 2) {
        // Era 1 opens socket 2 and era 2 opens socket 3. The flag is only ever set here, so going
        // back to an earlier era does not close a socket.
        const int socket = _num + 1;
        auto& sockets = savePlayerData->socketItemSkillList;
        if (socket < static_cast<int>(sockets.size()) && sockets[socket]) sockets[socket]->isUseAble = true;
    }
    SetOrvantaParsing();
    if (loadingManager)
        loadingManager->LoadScene(_state);
    else
        SetLogText("[Error] 시대 변경: LoadingManager가 없어 씬을 바꿀 수 없습니다");
    return true;
}

// --- era pieces ---

int DataManager::GetOrvanltaPieceConsumeStone(int _idx) const {
    const auto row = GetOrvanltaPieceData(_idx);
    return row ? row->bagicStone : 0;
}

// Starts the making of a piece by filling in the flag, the piece number and the wait, which
// UpdateMinusOrvanltaPieceWaitTime then counts down. A piece already in the making is overwritten.
void DataManager::SetOrvanltaPieceWaitTime(int _idx) {
    auto record = GetOrvantaMaxData();
    if (!record) return;
    const auto row = GetOrvanltaPieceData(_idx);
    if (!row) SetLogText("[Dangerous] 시대 조각 데이터가 없습니다: " + std::to_string(_idx));
    record->orvntaPieceMaking = true;
    record->orvntaPieceMakeingNum = _idx;
    record->orvntaPieceWaitTime = row ? row->waitTime : 0;
}

// -1 means nothing is being made, which callers must tell apart from a remaining wait.
int DataManager::GetOrvanltaPieceWaitTime() const {
    auto record = GetOrvantaMaxData();
    if (!record || !record->orvntaPieceMaking) return -1;
    return record->orvntaPieceWaitTime;
}

// The dia price for the wait that is left, or -1 when there is nothing to skip.
int DataManager::GetOrvanltaPieceComsumeDia(int _idx) const {
    auto record = GetOrvantaMaxData();
    if (!record || !record->orvntaPieceMaking || record->orvntaPieceWaitTime <= 0) return -1;
    const auto row = GetOrvanltaPieceData(_idx);
    const int w = row ? row->waitTime : 0;
    const int c = row ? row->consumeDia : 0;
    const int r = record->orvntaPieceWaitTime;
    // Whole minutes left times the dia per minute, each rounded down before multiplying. A wait of
    // 600 costing 50 dia, with 250 left, gives 4 * (50 / 10) = 20. Less than a minute left costs
    // 0, and so does a piece whose full wait is under a minute, through SafeDiv.
    return (r / 60) * SafeDiv(c, w / 60);
}

// Called once per OneSecondStep, so the wait is counted in steps. It stands still while
// gamePlaying is false.
void DataManager::UpdateMinusOrvanltaPieceWaitTime() {
    auto record = GetOrvantaMaxData();
    if (!gamePlaying || !record || !record->orvntaPieceMaking) return;
    record->orvntaPieceWaitTime -= 1;
    if (record->orvntaPieceWaitTime <= 0) ComplateOrvanltaPiece(record->orvntaPieceMakeingNum);
}

void DataManager::ComplateOrvanltaPiece(int _idx) {
    auto record = GetOrvantaMaxData();
    if (!record) return;
    record->orvntaPieceMaking = false;
    record->orvntaPieceWaitTime = 0;
    // Piece numbers start at 0 but the stored height is a count, so finishing piece 9 stores 10.
    record->orvntaPieceHeightNum = _idx + 1;
    // Must come before orvantaMax is raised below, because the item kind is taken from it;
    // afterwards the pieces would be booked under the next era.
    SetItem(static_cast<HaveItemKind>(savePlayerData->orvantaMax), _idx + 1);
    if (_idx + 1 >= 10) {
        record->isUpgrade = true;
        // The tenth piece opens the next era. The test stops the value at 2, the last era, so
        // finishing that one only marks it as upgraded.
        if (savePlayerData->orvantaMax <= 1) savePlayerData->orvantaMax += 1;
    }
}

// --- roster ---

int DataManager::GetOrvantaCharactorNum(Orvanta _orvanta) const {
    switch (_orvanta) {
    case Orvanta::MiddleAges: return SavePlayerData::charactorMiddleNum;
    case Orvanta::Modern: return SavePlayerData::charactorModernNum;
    default: return SavePlayerData::charactorStoneNum;
    }
}

// The number of entries actually in the save, whereas GetOrvantaCharactorNum gives the fixed
// number of kinds.
int DataManager::GetOrvantaCharactorListCount(Orvanta _orvanta) const {
    return static_cast<int>(OwnList(*savePlayerData, _orvanta).size());
}

int DataManager::GetOrvantaCharactorEnemyNum(Orvanta _orvanta) const {
    switch (_orvanta) {
    case Orvanta::MiddleAges: return SavePlayerData::charactorEnemyMiddleNum;
    case Orvanta::Modern: return SavePlayerData::charactorEnemyModernNum;
    default: return SavePlayerData::charactorEnemyStoneNum;
    }
}

std::shared_ptr<CharactorInfoData> DataManager::GetOrvantaCharactorList(int _idx, Orvanta _orvanta) const {
    return At(OwnList(*savePlayerData, _orvanta), _idx);
}

std::shared_ptr<CharactorInfoData> DataManager::GetOrvantaCharactorEnemyList(int _idx, Orvanta _orvanta) const {
    return At(EnemyList(*savePlayerData, _orvanta), _idx);
}

// Adds up the units held over all kinds of the era; a kind without a record counts as 0. The sum
// is kept in 64 bits and capped at the largest int, so large counts cannot wrap to a negative
// total.
int DataManager::GetHaveCharactor(Orvanta _orvanta) const {
    int64_t sum = 0;
    const int kinds = GetOrvantaCharactorNum(_orvanta);
    for (int i = 0; i < kinds; ++i)
        sum += GetHaveCharactor(i, _orvanta);
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

int DataManager::GetHaveCharactor(int _idx, Orvanta _orvanta) const {
    auto c = GetOrvantaCharactorList(_idx, _orvanta);
    return c ? c->num : 0;
}

bool DataManager::GetOrvantaCharactorMargeLock(int _idx, Orvanta _orvanta) const {
    auto c = GetOrvantaCharactorList(_idx, _orvanta);
    return c && c->isMargeLock;
}

void DataManager::SetOrvantaCharactorMargeAble(int _idx, bool _able, Orvanta _orvanta) {
    if (auto c = GetOrvantaCharactorList(_idx, _orvanta)) c->isMargeLock = _able;
}

// Does nothing when the unit has no record.
void DataManager::SetOrvantaCharactorMargeSwitching(int _idx, Orvanta _orvanta) {
    if (auto c = GetOrvantaCharactorList(_idx, _orvanta)) c->isMargeLock = !c->isMargeLock;
}

int DataManager::GetHaveBarracksCharactor() const {
    return mCurOrvantaInfoData ? mCurOrvantaInfoData->charactorSummonBarracksSummonAbleNum : 0;
}

int DataManager::GetMaxBarracksCharactor() const {
    // The 10 is the always-owned barracks feature (feature flag 8).
    const float v = GetOrvantaUpgradeCalData(static_cast<StoreOrvantaContentType>(1), -1) +
                    static_cast<float>(QuestAddBarrack()) + 10.0f;
    return static_cast<int>(v);
}

// The -1 asks for the level the player has now. Fractions are cut only after the sum: an upgrade
// value of 12.5 with the quest bonus of 3 gives 25.5, so 25.
int DataManager::GetMaxCharactor() const {
    const float v = GetOrvantaUpgradeCalData(static_cast<StoreOrvantaContentType>(0), -1) +
                    static_cast<float>(QuestAddSoldiersHave()) + 10.0f;
    return static_cast<int>(v);
}

// Each era has one quest that adds 2 places, and it counts only while that era is played. The flag
// is read straight from the save, so one must be loaded.
int DataManager::QuestAddBarrack() const {
    switch (GetOrvanta()) {
    case Orvanta::Stone: return QuestClear(*savePlayerData, 1) ? 2 : 0;
    case Orvanta::MiddleAges: return QuestClear(*savePlayerData, 12) ? 2 : 0;
    case Orvanta::Modern: return QuestClear(*savePlayerData, 24) ? 2 : 0;
    default: return 0;
    }
}

int DataManager::QuestAddSoldiersHave() const {
    switch (GetOrvanta()) {
    case Orvanta::Stone: return QuestClear(*savePlayerData, 2) ? 3 : 0;
    case Orvanta::MiddleAges: return QuestClear(*savePlayerData, 14) ? 3 : 0;
    case Orvanta::Modern: return QuestClear(*savePlayerData, 26) ? 3 : 0;
    default: return 0;
    }
}

// Reads the stored upgrade amount of the current era as a float, whatever its own type. Type 0 and
// any number without a case return charactorSummonMaxUp.
float DataManager::GetOrvantaUpgradeAmount(StoreOrvantaContentType _idx) const {
    const OrvantaInfoData* r = mCurOrvantaInfoData.get();
    if (!r) return 0;
    switch (static_cast<int>(_idx)) {
    case 1: return static_cast<float>(r->charactorSummonBarracksMaxUp);
    case 2: return r->charactorSummonSpeedUp;
    case 3: return r->charactorSummonHightLevel1;
    case 4: return r->charactorSummonHightLevel2;
    case 5: return r->charactorSummonHightLevel3;
    case 6: return r->charactorSummonHightLevel4;
    case 7: return static_cast<float>(r->goldGetAmountUp);
    case 8: return r->diaGetAmountUpPer;
    case 9: return r->stoneGetAmountUpPer;
    default: return static_cast<float>(r->charactorSummonMaxUp);
    }
}

// Gives the effect of an upgrade at a level: -1 takes the current one, and another number lets a
// caller ask about a level not yet bought. With a default of 10 and an increase of 2.5, level 4
// gives 10 + 4 * 2.5 = 20.
float DataManager::GetOrvantaUpgradeCalData(StoreOrvantaContentType _idx, int _upgradeNum) const {
    const int level =
        _upgradeNum == -1 ? rules::SaturatingInt32(static_cast<double>(GetOrvantaUpgradeAmount(_idx))) : _upgradeNum;
    const auto row = GetOrvantaUpgradeData(static_cast<int>(_idx));
    if (!row) return 0;
    return row->defaultNum + static_cast<float>(level) * row->upgradeIncraseAmount;
}
