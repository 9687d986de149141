#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "hub/Enums.h"
#include "hub/WaveRecords.h"

class DataManager;

// Conversions the rules share: every one saturates instead of overflowing, and NaN gives 0.
namespace rules {
int32_t SaturatingInt32(double _v);
int64_t SaturatingInt64(double _v);
int32_t ClampInt32(int64_t _v);
// The low 32 bits of a 64-bit table value used as a 32-bit growth base.
int32_t Low32(int64_t _v);
// trunc(_rate x _scale) in single precision: a table rate as a whole multiplier.
int32_t RateMultiplier(float _rate, float _scale);
} // namespace rules

// The hub's balance rules: growth helpers, monster and boss strength and drops, waves and towers,
// era level, upgrade prices and unit stats, relic bonuses and magic damage. A base of DataManager,
// so callers reach them as DataManager operations; the rules read the hub through Hub().
class DataManagerRules {
public:
    virtual ~DataManagerRules() = default;

    // Cap text of the big-integer growth forms: absent, empty, "-1" or "0" means no cap.
    using LimitText = std::optional<std::string>;

    // --- growth helpers: x += x * rate, n times, stopping at a cap (-1 or 0: none) ---
    float GetmultipleNumFloat(float _standardNum, float _addNum, int NumberOfRepetitions, float _limitNum) const;
    float GetmultipleNumFloat(float _standardNum, const std::vector<float>& _addNum, int NumberOfRepetitions,
                              float _limitNum) const;
    double GetmultipleNumDouble(double _standardNum, double _addNum, int NumberOfRepetitions, double _limitNum) const;
    double GetmultipleNumDouble(double _standardNum, const std::vector<double>& _addNum, int NumberOfRepetitions,
                                double _limitNum) const;
    // Saturates at the int32 range instead of wrapping.
    int32_t GetmultipleNumInt(int32_t _standardNum, int32_t _addNum, int NumberOfRepetitions, int32_t _limitNum) const;
    int32_t GetmultipleNumInt(int32_t _standardNum, const std::vector<int32_t>& _addNum, int NumberOfRepetitions,
                              int32_t _limitNum) const;
    engine::BigInt GetmultipleNumBigInt(const engine::BigInt& _standardNum, const engine::BigInt& _addNum,
                                        int NumberOfRepetitions, const LimitText& _limitNum = std::nullopt) const;
    engine::BigInt GetmultipleNumBigInt(const engine::BigInt& _standardNum, const std::vector<engine::BigInt>& _addNum,
                                        int NumberOfRepetitions, const LimitText& _limitNum = std::nullopt) const;
    // x += max1(x * m / d); a zero divisor gives the start value and an "[Error] " line.
    engine::BigInt GetmultipleNumBigFloat(const engine::BigInt& _standardNum, const engine::BigInt& _mulNum,
                                          const engine::BigInt& _devideNum, int NumberOfRepetitions,
                                          const LimitText& _limitNum = std::nullopt) const;
    engine::BigInt GetmultipleNumBigFloat(const engine::BigInt& _standardNum,
                                          const std::vector<engine::BigInt>& _mulNum,
                                          const std::vector<engine::BigInt>& _devideNum, int NumberOfRepetitions,
                                          const LimitText& _limitNum = std::nullopt) const;
    float GetmultipleMonsetWaveNumFloat(float _standardNum, int NumberOfRepetitions, float _limitNum) const;
    float GetMonsterIncAmount(int _stage) const;

    // --- monster and boss strength and drops ---
    float GetWaveMonsterHpUp(int _waveNum) const;
    float GetWaveMonsterDmgUp(int _waveNum) const;
    float GetWaveBossMonsterHpUp(int _waveNum) const;
    float GetWaveBossMonsterDmgUp(int _waveNum) const;
    float GetBossCoinIncAmount(int _waveNum) const;
    float GetBossDiaIncAmount(int _waveNum) const;
    float GetBossStageUpAmount() const;
    float GetCoinIncAmount() const;

    engine::BigInt GetCalMonsterHp(int _bagicNum, int _stageNum, const std::string& _maxDamage) const;
    engine::BigInt GetCalMonsterDmg(int _bagicNum, int _stageNum, const std::string& _maxDamage) const;
    engine::BigInt GetCalBossMonsterHp(int _bagicNum, int _stageNum, const std::string& _maxDamage) const;
    engine::BigInt GetCalBossMonsterDmg(int _bagicNum, int _stageNum, const std::string& _maxLimit) const;
    // Random base between the kind's two table values, grown to the current progress number.
    double GetMonsterCalHp(int _idx, double _maxLimit);
    double GetMonsterCalDamage(int _idx, double _maxLimit);
    // What a new enemy unit of kind _idx receives: the boss row, a fresh random base in the test
    // battle, else the kind's wave status.
    double GetMonsterCalHp(int _idx, bool _isBoss);
    double GetMonsterCalDamage(int _idx, bool _isBoss);
    double GetSpeicalMonsterCalHp(int _idx, int _level, double _maxLimit) const;
    double GetSpeicalMonsterCalDmg(int _idx, int _level, double _maxLimit) const;
    int GetCalBossPatternBagicDmg(int _bossNum, int _bagicNum, int _pattern) const;
    double GetBossMonsterCalDamage(int _idx, int _bossNum, int _pattern, const std::string& _maxLimit) const;
    engine::BigInt GetCalMonsterDropCoin(int _bagicNum, int _stageNum, const engine::BigInt& _maxLimit) const;
    int64_t GetCalMonsterDropDia(int _bagicNum, int64_t _maxLimit) const;
    int64_t GetCalMonsterDropStone(int _bagicNum, int64_t _maxLimit) const;
    engine::BigInt GetCalBossMonsterDropCoin(int _bagicNum, int _stageNum, double _maxLimit) const;
    engine::BigInt GetCalBossMonsterDropDia(int _bagicNum, int _stageNum, double _maxLimit) const;
    int64_t GetCalBossMonsterDropStone(int _bagicNum, int _stageNum, int64_t _maxLimit) const;

    // --- waves, summon counts and towers ---
    int GetMonsterWaveIdx(int _stageNum) const;
    void CalSelectSummonMonsterWaveList(int _stageNum);
    // Kind of the next wave monster; an empty candidate list gives kind 0 and an "[Error] " line.
    int GetCalSelectSummonMonsterNum() const;
    int GetCalSummonMonsterSummonNum(int _stageNum) const;
    int GetSummonMonsterDefaultNum() const;
    int GetMaxSummonMonsterLimitNum() const;
    int GetMaxSummonMonsterRandNum() const;
    int GetBossSummonMonsterNum() const;
    void CalSelectSummonTowerList(int _stageNum, ObjectEnemySpecialName _firstTowerName);
    // -1 for an empty tower list: the tower set-up stops placing there.
    int GetCalSelectSummonTowerNum() const;
    int GetSummonTowerNum(int _stageLv) const;
    int GetModernTowerAddMonster(int _stageNum) const;
    int GetCurBagicStageNum(Orvanta _orvanta, int _devideNum) const;
    // The position drawn from a non-empty candidate list by r in [0, 1]: the first entry whose running
    // [lower, upper) band holds r, else the last. Leaves the last compared bounds in _lower and _upper.
    static int WeightedDraw(const std::vector<waveMonster>& _list, float _r, float& _lower, float& _upper);

    // Per-kind stats of the current wave: the scene's unit registry holds them; with no registry in the
    // scene (tests, tools) the rules keep them.
    const WaveMonsterStatus* FindWaveEnemyStatus(int _idx) const;
    // The kind's status; a kind summoned outside the wave list (a boss's or a tower's minions) gets
    // one built now, so every later monster of the kind in this wave matches it.
    const WaveMonsterStatus* FindOrMakeWaveEnemyStatus(int _idx);
    void SetWaveEnemyStatus(int _idx, const WaveMonsterStatus& _status);
    void ClearWaveEnemyStatus();
    // X scale of the current era's enemy template of a kind; 1 while no source is set.
    std::function<float(int)> enemyTemplateScale;

    // --- era level and experience ---
    engine::BigInt GetOrvantaLvUpNeedExp() const;
    bool IsOrvantaLvUp() const;
    void OrvantaLvUpAndExpInit();
    void CalOrvantaLvUp();
    float GetOrvatnaLvGuage() const;
    engine::BigInt GetOrvantaLvCoinUp(int _bagicNum) const;
    float GetOrvantaLvDiaUp(float _bagicNum) const;
    float GetOrvantaLvStoneUp(float _bagicNum) const;
    double GetOrvantaLvAllyDmgUp(double _bagicNum) const;
    double GetOrvantaLvMonsterDmgUp(double _bagicNum) const;
    double GetOrvantaLvMonsterHpUp(double _bagicNum) const;
    double GetOrvantaLvBossMonsterDmgUp(double _bagicNum) const;
    double GetOrvantaLvBossMonsterHpUp(double _bagicNum) const;

    // --- upgrade prices, amounts and unit stats (a level of -1 means the saved one) ---
    int GetItemUpgradeAmount(StoreBagicItemContentType _idx) const;
    void SetItemUpgradeAmount(StoreBagicItemContentType _idx, int _level, int _maxLv);
    float GetLegnedItemUpgradeCalData(StoreBagicItemContentType _idx, int _upgradeNum) const;
    engine::BigInt GetItemCalUpgradePrice(StoreBagicItemContentType _idx, ItemKind _kind, int _upgradeAddNum) const;
    void SetOrvantaUpgradeAmount(StoreOrvantaContentType _idx, int _level, int _maxLv);
    engine::BigInt GetOrvantaCalUpgradePrice(StoreOrvantaContentType _idx, ItemKind _kind, int _upgradeAddNum) const;
    engine::BigInt GetCharactorCalUpgradePrice(int _idx, Orvanta _orvanta, int _upgradeAddNum) const;
    float GetCharactorCalHp(int _idx, Orvanta _orvanta, int _upgradeNum) const;
    float GetCharactorCalDamage(int _idx, Orvanta _orvanta, int _upgradeNum) const;
    float GetCharactorCalReAttackCoolTime(int _idx, Orvanta _orvanta, int _upgradeNum) const;

    // --- relic bonuses and magic damage ---
    float GetRelicDamageUpPer() const;
    float GetRelicHpUpPer() const;
    float GetRelicCriPer() const;
    float GetRelicCriDmgUpPer() const;
    int GetRelicAddCoinUpAmountPer() const;
    float GetRelicAddDiaUpPer() const;
    float GetRelicAddStoneUpPer() const;
    int GetRelicAddDiaGetNum(HaveItemKind _kind) const;
    int GetRelicAddStoneGetNum() const;
    void GetRelicAddDiaGetTime();
    void GetRelicAddStoneGetTime();
    int GetCalRelicNum(int _count) const;
    double MagicDamage() const;

protected:
    DataManager& Hub();
    const DataManager& Hub() const;

private:
    // The hub's developer log (a const rule may still need to report a fault).
    void RuleLog(const std::string& _line) const;
    // Shared body of the four big-integer stat formulas.
    engine::BigInt CalStat(int _bagicNum, int _stageNum, const std::string& _limit, bool _isBoss, bool _isHp) const;
    // The wave status of one kind, built as the wave list builds it.
    WaveMonsterStatus MakeWaveEnemyStatus(int _idx);
    double WaveMonsterStat(int _idx, bool _isBoss, bool _isHp);
    // Owned count of relic entry _entry (20..39); 0 past the list.
    int RelicCount(int _entry) const;

    std::map<int, WaveMonsterStatus> mWaveEnemyStatus;
};
