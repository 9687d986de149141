// Waves: the candidate list and its per-kind statuses, the weighted draws, wave sizes and towers.
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// The band chance field 1..10 of a monster or tower row.
float ChanceOf(const EnemyCharactorAddData::Attribute& _row, int _level) {
    // A level outside 2..10 reads the first column, so a band of -1 from GetMonsterWaveIdx, passed
    // on as 0, uses it as well.
    switch (_level) {
    case 2:
        return _row.summonPercentLv2;
    case 3:
        return _row.summonPercentLv3;
    case 4:
        return _row.summonPercentLv4;
    case 5:
        return _row.summonPercentLv5;
    case 6:
        return _row.summonPercentLv6;
    case 7:
        return _row.summonPercentLv7;
    case 8:
        return _row.summonPercentLv8;
    case 9:
        return _row.summonPercentLv9;
    case 10:
        return _row.summonPercentLv10;
    default:
        return _row.summonPercentLv1;
    }
}

} // namespace

// Returns the band from 0 to 9, or -1 when the era row is absent or the stage lies in no band.
// Callers add 1 to reach the chance columns.
int DataManagerRules::GetMonsterWaveIdx(int _stageNum) const {
    const auto row = Hub().GetOrvantaData(OrvantaIndex(Hub().GetOrvanta()));
    if (!row) {
        RuleLog("[Dangerous] 시대 데이터가 없습니다: " + std::to_string(OrvantaIndex(Hub().GetOrvanta())));
        return -1;
    }
    // The ten starts must rise for the search below to work. With starts 1, 11 and 21, stage 15
    // falls in band 1.
    const int t[10] = {row->stageEnemyLv1, row->stageEnemyLv2, row->stageEnemyLv3, row->stageEnemyLv4,
                       row->stageEnemyLv5, row->stageEnemyLv6, row->stageEnemyLv7, row->stageEnemyLv8,
                       row->stageEnemyLv9, row->stageEnemyLv10};
    for (int k = 0; k < 9; ++k)
        if (t[k] <= _stageNum && _stageNum < t[k + 1]) return k;
    if (_stageNum >= t[9]) return 9;
    RuleLog("[Error] 스테이지 입력 오류!!");
    return -1;
}

// Rolls and grows the stats of one monster kind once, so that spawns reading the status share
// them. A kind without its row gets a default status.
WaveMonsterStatus DataManagerRules::MakeWaveEnemyStatus(int _idx) {
    WaveMonsterStatus status;
    const auto add = Hub().GetMonsterAddData(_idx);
    if (!add) {
        RuleLog("[Dangerous] 몬스터 데이터가 없습니다: " + std::to_string(_idx));
        return status;
    }
    const int w = Hub().GetCurBagicStageNum(1);
    const int q = GetRelicAddCoinUpAmountPer();
    const int rc = add->rewardCoin;
    // The relic bonus grows the base coin once: +q % of it, not the base a second time.
    status.bagicCoin = rc;
    // With q = 30 and a base of 50, the base coin becomes 50 + 0.3 x 50 = 65.
    if (q > 0 && rc != 0) {
        const float grown = static_cast<float>(rc) + (static_cast<float>(q) / 100.0f) * static_cast<float>(rc);
        status.bagicCoin = rules::SaturatingInt32(static_cast<double>(grown));
    }
    // The cast picks the overload that computes the stat directly. The bool overload would ask for
    // the stored status, which does not exist yet, and come back here without end.
    status.dmg = GetMonsterCalDamage(_idx, static_cast<double>(add->dmgMaxLimit));
    status.hp = GetMonsterCalHp(_idx, static_cast<double>(add->hpMaxLimit));
    // The scale hook is optional, and without it the size starts from 1.
    float scale = enemyTemplateScale ? enemyTemplateScale(_idx) : 1.0f;
    if (scale != 0) {
        // The size compounds by 0.15 percent per step of progress, so 10 steps take 1 to about
        // 1.0151.
        for (int i = 0; i < w; ++i) {
            const float inc = scale * 0.0015f;
            scale = scale + inc;
        }
    }
    status.scale = scale;
    // The era level adds what it grows the base by, not the grown total on top of the drop.
    const engine::BigInt levelExtra = GetOrvantaLvCoinUp(status.bagicCoin) - engine::BigInt(status.bagicCoin);
    // levelExtra is added after the cap and the triple, so it is not tripled and can lift the drop
    // above rewardCoinMax.
    status.dropCoin = GetCalMonsterDropCoin(status.bagicCoin, w, engine::BigInt(add->rewardCoinMax)) + levelExtra;
    return status;
}

// Rebuilds the candidates and their statuses for a stage. It has to run before the draws, and
// again when the stage changes, because the chances and rolled stats belong to the stage it ran
// for.
void DataManagerRules::CalSelectSummonMonsterWaveList(int _stageNum) {
    DataManager& hub = Hub();
    const int band = GetMonsterWaveIdx(_stageNum);
    // The list and the statuses are cleared together. Otherwise kinds that have dropped out would
    // keep stats rolled for the earlier stage.
    hub.summmonWaveMonsterList.clear();
    ClearWaveEnemyStatus();
    const int kinds = hub.GetOrvantaCharactorEnemyNum(hub.GetOrvanta());
    for (int k = 0; k < kinds; ++k) {
        const auto add = hub.GetMonsterAddData(k);
        if (!add) continue;
        const float p = ChanceOf(*add, band + 1);
        // A kind with no chance in this band is left out. The kind is stored with its chance
        // because, after such gaps, a list position no longer equals a kind number.
        if (p != 0) hub.summmonWaveMonsterList.push_back(waveMonster{k, p});
    }
    for (const waveMonster& m : hub.summmonWaveMonsterList)
        SetWaveEnemyStatus(m.idx, MakeWaveEnemyStatus(m.idx));
    RuleLog("[현재 스테이지: " + std::to_string(_stageNum) +
            ", 몬스터 종류: " + std::to_string(hub.summmonWaveMonsterList.size()) +
            "개] 패턴(1~10): " + std::to_string(band + 1) + "번 적용중");
}

// Returns a position in the list, not a monster kind. The list must not be empty, since front() on
// an empty vector is undefined. Chances of 0.5, 0.3 and 0.2 with a roll of 0.6 give position 1,
// whose band is [0.5, 0.8).
int DataManagerRules::WeightedDraw(const std::vector<waveMonster>& _list, float _r, float& _lower, float& _upper) {
    _lower = 0;
    _upper = _list.front().selectPercent;
    for (size_t i = 0; i < _list.size(); ++i) {
        if (_lower <= _r && _r < _upper) return static_cast<int>(i);
        // The bounds move on just while another candidate follows, so on the fallback they still
        // describe the last band for the caller's log.
        if (i + 1 < _list.size()) {
            _lower = _lower + _list[i].selectPercent;
            _upper = _upper + _list[i + 1].selectPercent;
        }
    }
    // Chances summing to r or less: the last candidate.
    return static_cast<int>(_list.size()) - 1;
}

int DataManagerRules::GetCalSelectSummonMonsterNum() const {
    const auto& list = Hub().summmonWaveMonsterList;
    if (list.empty()) {
        // A spawner asking before any wave list exists still gets a real kind.
        RuleLog("[Error] 소환할 몬스터 후보가 없습니다: 0번 몬스터로 대신합니다");
        return 0;
    }
    float lower = 0, upper = 0;
    // The drawn position is turned back into the monster kind here.
    return list[WeightedDraw(list, engine::Random::value(), lower, upper)].idx;
}

int DataManagerRules::GetSummonMonsterDefaultNum() const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::Stone:
        return 5;
    case Orvanta::MiddleAges:
        return 4;
    case Orvanta::Modern:
        return 5;
    default:
        return 0;
    }
}

// This serves both as the limit passed to the wave growth and as the point where
// GetCalSummonMonsterSummonNum changes to a random size.
int DataManagerRules::GetMaxSummonMonsterLimitNum() const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::Stone:
        return 200;
    case Orvanta::MiddleAges:
        return 200;
    case Orvanta::Modern:
        return 300;
    default:
        return 0;
    }
}

int DataManagerRules::GetMaxSummonMonsterRandNum() const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::Stone:
        return engine::Random::Range(210, 250);
    case Orvanta::MiddleAges:
        return engine::Random::Range(210, 250);
    // Reversed bounds: 251..300.
    case Orvanta::Modern:
        return engine::Random::Range(300, 250);
    default:
        return 0;
    }
}

int DataManagerRules::GetCalSummonMonsterSummonNum(int _stageNum) const {
    const int limit = GetMaxSummonMonsterLimitNum();
    const float x = GetmultipleMonsetWaveNumFloat(static_cast<float>(GetSummonMonsterDefaultNum()), _stageNum,
                                                  static_cast<float>(limit));
    const int n = rules::SaturatingInt32(static_cast<double>(x));
    // A grown count that reaches the limit is replaced by a random one. In the Stone era, 200 or
    // more turns into a draw between the bounds 210 and 250, so late waves vary in size.
    return n < limit ? n : GetMaxSummonMonsterRandNum();
}

int DataManagerRules::GetBossSummonMonsterNum() const {
    const int w = Hub().GetCurBagicStageNum(1);
    float x = 3;
    // The count compounds by 1 percent per step of progress from 3 and passes 20 at about step
    // 191. The early return also keeps the loop short at high progress.
    for (int i = 0; i < w; ++i) {
        const float inc = x * 0.01f;
        x = x + inc;
        if (x > 20) return 20;
    }
    return rules::SaturatingInt32(static_cast<double>(x));
}

void DataManagerRules::CalSelectSummonTowerList(int _stageNum, ObjectEnemySpecialName _firstTowerName) {
    // Towers start at progress 10.
    if (_stageNum / 10 == 0) return;
    DataManager& hub = Hub();
    // Clearing comes after the stage test, so a call below progress 10 leaves the earlier list as
    // it was.
    hub.summmonWaveTowerList.clear();
    // Each ten of progress is one band: 35 gives band 3, and 120 gives 12, which is brought down
    // to 10.
    int band = _stageNum / 10;
    if (band < 1 || band > 10) band = 10;
    const int first = static_cast<int>(_firstTowerName);
    const int count = hub.GetOrvantaTowerMaxNum();
    for (int i = 0; i < count; ++i) {
        // Tower ids run on from the first tower's id. An id without a row is skipped and the
        // search goes on.
        const auto add = hub.GetMonsterSpecialAddData(first + i);
        if (!add) continue;
        const float p = ChanceOf(*add, band);
        if (p != 0) hub.summmonWaveTowerList.push_back(waveMonster{first + i, p});
    }
    RuleLog("[현재 타워 스테이지: " + std::to_string(_stageNum) + ", 타워 종류: " +
            std::to_string(hub.summmonWaveTowerList.size()) + "개] 패턴(1~10): " + std::to_string(band) + "번 적용중");
}

int DataManagerRules::GetCalSelectSummonTowerNum() const {
    const auto& list = Hub().summmonWaveTowerList;
    // Unlike the monster draw, no substitute is returned. Callers have to treat -1 as "no tower".
    if (list.empty()) return -1;
    const float r = engine::Random::value();
    float lower = 0, upper = 0;
    const waveMonster& pick = list[WeightedDraw(list, r, lower, upper)];
    RuleLog("선택된 타워: " + std::to_string(pick.idx) + " - " + engine::NumberText::General(pick.selectPercent) +
            "% ( " + engine::NumberText::Format(lower, "0.0") + " < " + engine::NumberText::Format(r, "0.0") + " < " +
            engine::NumberText::Format(upper, "0.0") + " )");
    return pick.idx;
}

// The steps are half open, so in MiddleAges stage 19 gives 1 tower and stage 20 gives 2. The tests
// must stay in rising order, since the first match returns.
int DataManagerRules::GetSummonTowerNum(int _stageLv) const {
    switch (Hub().GetOrvanta()) {
    case Orvanta::MiddleAges:
        if (_stageLv < 20) return 1;
        if (_stageLv < 50) return 2;
        if (_stageLv < 70) return 3;
        return 4;
    case Orvanta::Modern:
        if (_stageLv < 10) return 1;
        if (_stageLv < 40) return 2;
        if (_stageLv < 70) return 3;
        return 4;
    default:
        return 1;
    }
}

// Starts at 8 and compounds by 2 percent per stage, so from 93 steps on the result is 50.
int DataManagerRules::GetModernTowerAddMonster(int _stageNum) const {
    float x = 8;
    for (int i = 0; i < _stageNum; ++i) {
        const float inc = x * 0.02f;
        x = x + inc;
        if (x > 50) return 50;
    }
    return rules::SaturatingInt32(static_cast<double>(x));
}

int DataManagerRules::GetCurBagicStageNum(Orvanta _orvanta, int _devideNum) const {
    const auto& eras = Hub().savePlayerData->orvantaList;
    // A negative index would wrap to a huge size_t here and fail the bound test, so it ends in the
    // same fallback of 1 as an era without a record.
    const size_t slot = static_cast<size_t>(OrvantaIndex(_orvanta));
    if (slot >= eras.size() || !eras[slot]) return 1;
    if (_devideNum == 0) {
        RuleLog("[Error] GetCurBagicStageNum: 나누는 수가 0입니다");
        return 1;
    }
    const OrvantaInfoData& r = *eras[slot];
    // Joins stage and wave into one running count of ten waves per stage: stage 3 wave 5 is 2 x 10
    // + 5 = 25.
    const int64_t v = (static_cast<int64_t>(r.stageFirstNum) - 1) * 10 + r.stageLastNum;
    const int q = rules::ClampInt32(v / _devideNum);
    // With a divisor of 10, 25 becomes 2, while 5 becomes 0 and is lifted to 1 so that early waves
    // still count as one step.
    return q == 0 ? 1 : q;
}

// Covers a kind that was not among the stage's candidates. The new status is stored before it is
// returned, so the next call finds it and does not roll again.
const WaveMonsterStatus* DataManagerRules::FindOrMakeWaveEnemyStatus(int _idx) {
    if (const WaveMonsterStatus* status = FindWaveEnemyStatus(_idx)) return status;
    RuleLog("[Dangerous] 웨이브 상태가 없는 몬스터: " + std::to_string(_idx));
    SetWaveEnemyStatus(_idx, MakeWaveEnemyStatus(_idx));
    return FindWaveEnemyStatus(_idx);
}

// The pointer refers to an entry inside the table and must not be kept across a clear. Null means
// that the kind has no status yet.
const WaveMonsterStatus* DataManagerRules::FindWaveEnemyStatus(int _idx) const {
    // The object manager's table is used when there is one, otherwise the local one. The setter
    // makes the same choice, so the two must change together.
    const auto& table = Hub().objectManager ? Hub().objectManager->waveEnemyStatus : mWaveEnemyStatus;
    const auto it = table.find(_idx);
    return it == table.end() ? nullptr : &it->second;
}

void DataManagerRules::SetWaveEnemyStatus(int _idx, const WaveMonsterStatus& _status) {
    if (ObjectManager* om = Hub().objectManager.get()) {
        om->SetWaveEnemyStatus(_idx, _status);
        return;
    }
    mWaveEnemyStatus[_idx] = _status;
}

// The local table is emptied even when an object manager exists. Entries written before it
// appeared would otherwise come back once it is gone.
void DataManagerRules::ClearWaveEnemyStatus() {
    if (ObjectManager* om = Hub().objectManager.get()) om->ClearWaveEnemyStatus();
    mWaveEnemyStatus.clear();
}
