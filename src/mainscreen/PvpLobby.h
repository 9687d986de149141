#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Clock.h"
#include "hub/Enums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class FindUserPopupWindow;

// The PvP lobby of the main screen: the tier, rating, wins and losses, the season rewards of every tier, the
// rating gauge, the days left in the season and the two match buttons (normal and double) with their counts and
// recharge timers. A match spends one ticket and opens the opponent search; the first asks for a name.
class BattleRatingExplainPopUpWIndow : public engine::Behaviour {
public:
    static constexpr int kTierRows = 7;

    std::vector<engine::Ref<engine::GameObject>> selectRatingImg;
    engine::Ref<engine::GameObject> pvpLevelUp;
    engine::Ref<engine::GameObject> pvpNameWritePopup;
    engine::Ref<FindUserPopupWindow> matchingSystem;
    engine::Ref<engine::Image> medalImg;
    std::vector<engine::SpritePtr> medalspList;
    engine::Ref<engine::Text> topPvpText;
    engine::Ref<engine::Text> topPvpWinText;
    engine::Ref<engine::Text> topPvpLoseText;
    std::vector<engine::Ref<engine::Text>> winNumTextList;
    std::vector<engine::Ref<engine::Text>> winRewardNumTextList;
    engine::Ref<engine::Button> bottomLeftPvpBtn;
    engine::Ref<engine::Button> bottomRightPvpBtn;
    engine::Ref<engine::Button> bottomLeftPvpAbleNumBtn;
    engine::Ref<engine::Text> bottomLeftPvpAbleNumText;
    engine::Ref<engine::Text> bottomLeftPvpAbleMainText;
    engine::Ref<engine::GameObject> bottomLeftBtnLockImg;
    engine::Ref<engine::Text> bottomLeftBtnLockText;
    engine::Ref<engine::Button> bottomRightPvpAbleNumBtn;
    engine::Ref<engine::Text> bottomRightPvpAbleNumText;
    engine::Ref<engine::Text> bottomRightPvpAbleMainText;
    engine::Ref<engine::GameObject> bottomRightBtnLockImg;
    engine::Ref<engine::Text> bottomRightBtnLockText;
    // The player's PvP name.
    engine::Ref<engine::Text> playerNameText;

    void OnEnable() override;
    void OnDisable() override;
    void ButtonDown();
    void ButtonDownDoubleMatch();
    void SetBagicStartBtn();
    void SetDoubleStartBtn();
    void PvpBagicTimer();
    void PvpDoubleTimer();
    engine::Routine UpdateCheck();
    void Close();
    void ShowName();

    // A recharge count as minutes ":" seconds, each at least two digits ("15:00").
    [[nodiscard]] static std::string TimerText(int _seconds);
    // The reward column of a season row: "+" + the amount in the currency notation + " ".
    [[nodiscard]] static std::string RewardRowText(PvpRatingType _tier, float _seasons);
    // The rating a season row names: the tier's lower bound, 1000 for Bronze.
    [[nodiscard]] static int RowRating(PvpRatingType _tier);

private:
    void StartMatch(bool _double);
    // One side's count, lock cover and pressable state.
    void SetStartBtn(int _count, const engine::Ref<engine::Button>& _main, const engine::Ref<engine::Button>& _chip,
                     const engine::Ref<engine::Text>& _countText, const engine::Ref<engine::Text>& _caption,
                     const engine::Ref<engine::GameObject>& _lockImg, const engine::Ref<engine::Text>& _lockText);
    void ShowTimer(int _count, int _timer, const engine::Ref<engine::GameObject>& _lockImg,
                   const engine::Ref<engine::Text>& _lockText);
    // The counts the buttons were last drawn with, so a match that comes back unlocks its button.
    int mShownBagic = -1;
    int mShownDouble = -1;
};

// The rating gauge: its own cumulative bands, filled one frame after it is shown.
class PvpRatingGuage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> guage;
    engine::Ref<engine::Text> guageText;

    void OnEnable() override;
    // The text and fill of rating _r; false where the gauge stays as it is (below 0 or past 42300).
    [[nodiscard]] static bool Band(int _r, std::string& _text, float& _fill);

private:
    engine::Routine FillCol();
};

// The tier-change notice of the lobby.
class PvpLevelUp : public engine::Behaviour {
public:
    engine::Ref<engine::Text> explain;
    engine::Ref<engine::GameObject> pvpSymbolSelect;

    void OnEnable() override;
};

// The days left in the month, by the network date in the device's local time.
class BattleEvnetEndTime : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void OnEnable() override;
    // The label for a date: "today" on the month's last day, else the days to its end.
    [[nodiscard]] static std::string DaysLeftText(int _year, int _month, int _day);
    // A UTC time as the device's local date and time.
    [[nodiscard]] static engine::DateTime LocalDateOf(const engine::DateTime& _utc);

private:
    engine::Routine WaitTimeCol();
};

// Watches the main screen for what the hub changed meanwhile: a season reward to announce, and a new day's
// match tickets to draw on the lobby's buttons.
class PvpMainScreenWatch : public engine::Behaviour {
public:
    engine::Ref<BattleRatingExplainPopUpWIndow> lobby;
    engine::Ref<engine::GameObject> seasonReward;

    void Start() override;
    void Update() override;

private:
    int mSeenDay = -1;
    int mSeenMonth = -1;
};
