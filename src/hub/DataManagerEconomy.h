#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "engine/bignum/BigInt.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Clock.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

class DataManager;
class OrvantaInfoData;
class QuestInfoData;
class SavePlayerData;

// The hub's economy over time: quests, PvP rating, seasons and match tickets, idle income and the
// steps of the one-second tick. A base of DataManager, so callers reach them as hub operations;
// the rules read the hub through Hub().
class DataManagerEconomy {
public:
    virtual ~DataManagerEconomy() = default;

    static constexpr int kQuestNum = 34;

    // --- quests ---
    void QuestClear(int _idx);
    // Whether quest _idx of a record is cleared (false past the list). Shares the name, so the hub's own
    // quest queries find it.
    [[nodiscard]] static bool QuestClear(const SavePlayerData& _record, int _idx);
    [[nodiscard]] int GetQuestPrice(int _idx) const;
    // The extra coins of the era's cleared coin-bonus quests, 10 % of the base each. The caller adds it
    // to the base once, so it never holds the base itself.
    [[nodiscard]] int QuestAddCoinAmount(int _bagicCoin) const;
    [[nodiscard]] bool QuestIncomeOpen() const;
    [[nodiscard]] int QuestLegendHeroOpenMax() const;
    [[nodiscard]] int QuestLegendHeroOpenClearNum(int _idx) const;
    [[nodiscard]] int QuestLegendHeroOpenClearArrayNum(int _idx) const;
    [[nodiscard]] std::string QuestLegendHeroOpenOrvanta(int _idx) const;
    [[nodiscard]] int QuestAddStone(int _qeustNum) const;
    [[nodiscard]] int QuestAddDia(int _qeustNum) const;
    [[nodiscard]] float GetQuestDiaAndStoneMaxTime(int _questNum) const;
    // One minute of the timed grants of every timed quest.
    void UpdateQuestDiaAndStone();
    void UpdateQuestDiaAndStone(int _questNum);
    // The two reward kinds of the quest's row; a kind that is missing reads -1, a row with more than
    // two kinds (0, 0).
    engine::Vector2 GetQuestRewardType(int _questNum);
    [[nodiscard]] engine::Vector2 GetGiveOrvatnaPieceNum(int _questNum) const;

    // --- PvP rating and season ---
    [[nodiscard]] bool GetPvpParticleOn(int _amount) const;
    // The symbol of the tier of the saved rating + _amount, and its backdrop (the highest one from 7500 points).
    [[nodiscard]] engine::SpritePtr GetPvpRatingSprite(int _amount);
    [[nodiscard]] engine::SpritePtr GetPvpRatingBackgroundSprite(int _amount) const;
    std::string GetPvpRatingText(int _amount);
    // Both return the points the rating actually moved (a cap shortens the move).
    int WinPvp();
    int LosePvp();
    std::string GetPvpAiRandomName();
    // Pays the season reward of the tier and starts the new season, then saves the record once.
    void EndOfSeasonPvpReWard();
    // The season reward of a tier after _seasons completed seasons: B + int(_seasons x 0.5 x B), the product
    // in 32-bit floats; a damaged count never makes it smaller than B or lets it overflow.
    [[nodiscard]] static int64_t SeasonRewardAmount(PvpRatingType _tier, float _seasons);
    [[nodiscard]] static ItemKind SeasonRewardKind(PvpRatingType _tier);
    [[nodiscard]] static int SeasonRewardBase(PvpRatingType _tier);
    // Starts the daily and monthly check on the hub unless it runs already.
    void EndOfSeasonPvp();
    // The daily and monthly check for the network date _now (UTC): refills tickets on a new date,
    // pays and resets the season on a new month, and saves the record once when anything changed.
    void DailyAndMonthlyCheck(const engine::DateTime& _now);
    // The body of the daily and monthly check routine.
    engine::Routine SeasonCheckRoutine();

    // What the season reward popup shows; the hub has already paid and reset when it is set. The main
    // screen shows the popup while `pending` and clears it when the popup closes.
    struct SeasonRewardShown {
        bool pending = false;
        PvpRatingType tier = PvpRatingType::Bronze;
        ItemKind kind = ItemKind::Coin;
        int64_t amount = 0;
    };
    SeasonRewardShown seasonRewardShown;

    // --- match and boss tickets, one second each ---
    void BossTimer();
    void PvpBagicTimer();
    void PvpDoubleTimer();
    // Remaining boss recharge as minutes ":" seconds, each at least two digits.
    [[nodiscard]] std::string BossTimerText() const;

    // --- one-second tick ---
    // State of one running tick: seconds to the next minute step, the period and the income counters.
    struct TickState {
        float time = 60;
        float delayTime = 1;
        int32_t incomeStone = 0;
        int32_t incomeMiddle = 0;
        int32_t incomeModern = 0;
    };
    // One second of work; runs the minute step when the minute is over.
    void OneSecondStep(TickState& _tick);
    void OneMinuteStep();
    // The body of the one-second tick routine; when it ends it clears the hub's handle.
    engine::Routine OneSecondTick();
    // Starts the tick and the daily check on the hub unless each already runs (a stopped or ended one
    // starts again).
    void StartTimedRoutines();

    // --- idle income ---
    [[nodiscard]] engine::BigInt GetIncomeCoinUpPrice(Orvanta _orvanta) const;
    [[nodiscard]] engine::BigInt GetIncomeDiaUpPrice(Orvanta _orvanta) const;
    [[nodiscard]] engine::BigInt GetIncomeStoneUpPrice(Orvanta _orvanta) const;
    [[nodiscard]] engine::BigInt GetIncomeWorkManUpPrice(Orvanta _orvanta) const;
    [[nodiscard]] int GetIncomeWorkManMax() const;
    [[nodiscard]] engine::BigInt GetOnceIncomeAmount(Orvanta _orvanta, int _lv) const;
    [[nodiscard]] engine::BigInt GetIncomeDiaMaxOrvantaStone(int _plusLv) const;
    [[nodiscard]] engine::BigInt GetIncomeStoneMaxOrvantaStone(int _plusLv) const;
    [[nodiscard]] float GetIncomeMiddleDiaPercent(int _plusLv) const;
    [[nodiscard]] float GetIncomeMiddleStonePercent(int _plusLv) const;
    [[nodiscard]] float GetIncomeModernDiaPercent(int _plusLv) const;
    [[nodiscard]] float GetIncomeModernStonePercent(int _plusLv) const;
    void CalDiaIncomeStone(int _num);
    void CalDiaIncomeMiddle(ItemKind _select, int _num);
    void CalDiaIncomeModern(ItemKind _select, int _num);
    void StoneIncome(int32_t& _timeCount);
    void MiddleIncome(int32_t& _timeCount);
    void ModernIncome(int32_t& _timeCount);
    [[nodiscard]] ItemKind GetWhatItemCoinDiaStone(float _coinPer, float _diaPer) const;
    // whether the record owns the sold feature (a list too short to hold it counts it as owned)
    [[nodiscard]] bool FeatureOn(InAppActiveType _type) const;

protected:
    DataManager& Hub();
    const DataManager& Hub() const;

private:
    std::shared_ptr<QuestInfoData> Quest(int _idx) const;
    bool IsQuestClear(int _idx) const;
    std::shared_ptr<OrvantaInfoData> EraRecord(Orvanta _orvanta) const;
    engine::BigInt IncomePrice(Orvanta _orvanta, int _row) const;
    engine::BigInt StoneStoreMax(int _row, int _plusLv) const;
    float IncomePercent(Orvanta _orvanta, int _row, int _plusLv) const;
    void PayIncome(Orvanta _orvanta, ItemKind _select, int _num);
    void PeriodicIncome(Orvanta _orvanta, int32_t& _timeCount);
    // Pays the season reward and resets the season, in memory only.
    void PaySeasonRewardAndReset();

    engine::RoutineHandle mSeasonCheck;
    // Year of the last daily check; the record keeps only month and day (-1: unknown).
    int32_t mSeasonYear = -1;
};
