/*
 * Runs the rated-battle lobby of the main screen and the small views around it: rating gauge,
 * tier-change notice, days-left text and season watch. They all read the hub and mostly its saved
 * record, and fill their widgets when enabled, some a frame later through a routine. A match
 * starts in StartMatch, which takes it from the record and then opens the search window. The lobby
 * remembers the counts it last drew, so its one-second loop can tell when an empty button has a
 * match again. The watch redraws the buttons when the season date in the record changes.
 */
#include "mainscreen/PvpLobby.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "shell/LanguageIndex.h"
#include "mainscreen/PvpSearch.h"
#include "save/SavePlayerData.h"

namespace {

// Null while the hub is not available, so callers test the result before they read from it.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// These helpers skip an unset reference, so callers can pass widgets the scene does not have.
void SetShown(const engine::Ref<engine::GameObject>& _o, bool _shown) {
    if (engine::GameObject* g = _o.get()) g->SetActive(_shown);
}

// Switches the widget's whole object, children included, not just the component.
template <class W> void SetShown(const engine::Ref<W>& _w, bool _shown) {
    if (W* w = _w.get()) w->gameObject()->SetActive(_shown);
}

void SetPressable(const engine::Ref<engine::Button>& _b, bool _on) {
    if (engine::Button* b = _b.get()) b->interactable = _on;
}

void SetText(const engine::Ref<engine::Text>& _t, const std::string& _s) {
    if (engine::Text* t = _t.get()) t->text = _s;
}

std::string Word(DataManager* _hub, int _key) { return _hub->GetLocalStringData(_key).word; }
// The word beside a count: its singular text where the language takes one for that count.
std::string CountWord(DataManager* _hub, long long _count, int _pluralKey, int _singularKey) {
    return Word(_hub, shelllang::TakesSingular(shelllang::LanguageIndex(), _count) ? _singularKey : _pluralKey);
}

} // namespace

// --- lobby -------------------------------------------------------------------------------------------------

std::string BattleRatingExplainPopUpWIndow::TimerText(int _seconds) {
    // Minutes are not wrapped into hours: 3600 gives "60:00", 899 gives "14:59".
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", _seconds / 60, _seconds % 60);
    return text;
}

int BattleRatingExplainPopUpWIndow::RowRating(PvpRatingType _tier) {
    // The numbers equal the band widths in PvpRatingGuage::Band, so a change to one table belongs
    // in the other as well.
    static constexpr int kRows[kTierRows] = {1000, 1500, 2500, 4800, 7500, 10000, 15000};
    return kRows[std::clamp(static_cast<int>(_tier), 0, kTierRows - 1)];
}

std::string BattleRatingExplainPopUpWIndow::RewardRowText(PvpRatingType _tier, float _seasons) {
    const int64_t amount = DataManager::SeasonRewardAmount(_tier, _seasons);
    return "+" + CurrencyConverter::GetCurrencyIntoString(std::to_string(amount)) + " ";
}

// The buttons are drawn before their timers: SetStartBtn shows the lock of an empty count, then
// ShowTimer writes the remaining time into it. Without a record the widgets stay as they were.
void BattleRatingExplainPopUpWIndow::OnEnable() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    SavePlayerData* record = hub->savePlayerData.get();
    // a soldier held by the finger goes down where it is, so it is not dragged under the lobby
    hub->ClearPickingObject();
    const PvpRatingType tier = hub->GetPvpRating(0);
    const int t = static_cast<int>(tier);
    // Only the current tier's marker is switched on here. OnDisable switches all of them off, so a
    // tier changed between two visits does not leave two markers lit.
    if (t < static_cast<int>(selectRatingImg.size())) SetShown(selectRatingImg[static_cast<size_t>(t)], true);
    // The new tier is stored before the notice opens, so each change is told once. The test is for
    // a difference, so a fall in tier opens it as well as a rise.
    if (record->pvpSeasonSitIn && hub->pvpRatingCurrent != tier) {
        hub->pvpRatingCurrent = tier;
        SetShown(pvpLevelUp, true);
    }
    if (engine::Image* medal = medalImg.get(); medal && t < static_cast<int>(medalspList.size())) {
        medal->sprite = medalspList[static_cast<size_t>(t)];
        // The size is taken from the sprite, so this has to follow the sprite change.
        medal->SetNativeSize();
    }
    SetText(topPvpText, std::to_string(record->pvpRating));
    SetText(topPvpWinText, std::to_string(record->pvpWinNum) + " " + CountWord(hub, record->pvpWinNum, 80, 549));
    SetText(topPvpLoseText, std::to_string(record->pvpLoseNum) + " " + CountWord(hub, record->pvpLoseNum, 81, 550));
    ShowName();
    SetBagicStartBtn();
    PvpBagicTimer();
    SetDoubleStartBtn();
    PvpDoubleTimer();
    // With matches left on both sides there is no countdown to show, so the loop is not started.
    if (record->pvpBagicNum < 1 || record->pvpDoubleNum < 1) StartRoutine(UpdateCheck(), "UpdateCheck");
    const size_t rows = std::min<size_t>(winNumTextList.size(), kTierRows);
    for (size_t i = 0; i < rows; ++i) {
        const auto rowTier = static_cast<PvpRatingType>(i);
        SetText(winNumTextList[i], std::to_string(RowRating(rowTier)) + " " + Word(hub, 181));
        if (i < winRewardNumTextList.size())
            SetText(winRewardNumTextList[i], RewardRowText(rowTier, record->playMonthAcc));
    }
}

void BattleRatingExplainPopUpWIndow::OnDisable() {
    StopRoutine("UpdateCheck");
    for (auto& marker : selectRatingImg)
        SetShown(marker, false);
}

void BattleRatingExplainPopUpWIndow::Close() { gameObject()->SetActive(false); }

void BattleRatingExplainPopUpWIndow::ShowName() {
    const DataManager* hub = Hub();
    if (hub && hub->savePlayerData) SetText(playerNameText, hub->savePlayerData->playerName);
}

// Draws either button from its count. At 0 the count reads "0", the lock and its text appear, the
// caption goes and neither button takes a press; at 1 or more all of this is reversed. A negative
// count is shown as 0.
void BattleRatingExplainPopUpWIndow::SetStartBtn(int _count, const engine::Ref<engine::Button>& _main,
                                                 const engine::Ref<engine::Button>& _chip,
                                                 const engine::Ref<engine::Text>& _countText,
                                                 const engine::Ref<engine::Text>& _caption,
                                                 const engine::Ref<engine::GameObject>& _lockImg,
                                                 const engine::Ref<engine::Text>& _lockText) {
    SetText(_countText, std::to_string(std::max(_count, 0)));
    const bool able = _count > 0;
    SetShown(_lockImg, !able);
    SetShown(_lockText, !able);
    SetPressable(_chip, able);
    // an empty count takes no press at all, so a tap can never spend a match that is not there
    SetPressable(_main, able);
    SetShown(_caption, able);
}

void BattleRatingExplainPopUpWIndow::SetBagicStartBtn() {
    const DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    // UpdateCheck compares this with the record, so it has to be stored whenever the button is
    // drawn.
    mShownBagic = hub->savePlayerData->pvpBagicNum;
    SetStartBtn(mShownBagic, bottomLeftPvpBtn, bottomLeftPvpAbleNumBtn, bottomLeftPvpAbleNumText,
                bottomLeftPvpAbleMainText, bottomLeftBtnLockImg, bottomLeftBtnLockText);
}

void BattleRatingExplainPopUpWIndow::SetDoubleStartBtn() {
    const DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    mShownDouble = hub->savePlayerData->pvpDoubleNum;
    SetStartBtn(mShownDouble, bottomRightPvpBtn, bottomRightPvpAbleNumBtn, bottomRightPvpAbleNumText,
                bottomRightPvpAbleMainText, bottomRightBtnLockImg, bottomRightBtnLockText);
}

// With no match and 90 seconds left the lock shows "01:30"; with a match the lock is hidden. With
// no match and a timer at zero nothing is touched, so the last text stays until the count or the
// timer changes.
void BattleRatingExplainPopUpWIndow::ShowTimer(int _count, int _timer, const engine::Ref<engine::GameObject>& _lockImg,
                                               const engine::Ref<engine::Text>& _lockText) {
    if (_count > 0) {
        SetShown(_lockText, false);
        SetShown(_lockImg, false);
    } else if (_timer > 0) {
        SetText(_lockText, TimerText(_timer));
        SetShown(_lockText, true);
        SetShown(_lockImg, true);
    }
}

void BattleRatingExplainPopUpWIndow::PvpBagicTimer() {
    const DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    ShowTimer(hub->savePlayerData->pvpBagicNum, hub->savePlayerData->pvpTimerCount, bottomLeftBtnLockImg,
              bottomLeftBtnLockText);
}

void BattleRatingExplainPopUpWIndow::PvpDoubleTimer() {
    const DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    ShowTimer(hub->savePlayerData->pvpDoubleNum, hub->savePlayerData->pvpTimerDoubleCount, bottomRightBtnLockImg,
              bottomRightBtnLockText);
}

// Looks at the record once a second and reads the hub afresh each time, since it may be gone after
// a wait. It ends by itself when the game stops playing, and OnDisable stops it by name.
engine::Routine BattleRatingExplainPopUpWIndow::UpdateCheck() {
    co_await engine::NextFrame();
    for (;;) {
        const DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying || !hub->savePlayerData) co_return;
        PvpBagicTimer();
        PvpDoubleTimer();
        // a match that came back while the lobby stays open takes presses again
        const SavePlayerData* record = hub->savePlayerData.get();
        // Only the step from empty to available redraws the button. Drawn at 0 with 1 in the
        // record, it is redrawn and 1 is remembered, so the next pass skips it. A rise from 1 to 2
        // is not redrawn here.
        if (mShownBagic <= 0 && record->pvpBagicNum > 0) SetBagicStartBtn();
        if (mShownDouble <= 0 && record->pvpDoubleNum > 0) SetDoubleStartBtn();
        co_await engine::Seconds(1.0f);
    }
}

void BattleRatingExplainPopUpWIndow::ButtonDown() { StartMatch(false); }

void BattleRatingExplainPopUpWIndow::ButtonDownDoubleMatch() { StartMatch(true); }

// The checks run in order: network time, player name, count, search window. Nothing is spent until
// all four have passed.
void BattleRatingExplainPopUpWIndow::StartMatch(bool _double) {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    SavePlayerData* record = hub->savePlayerData.get();
    if (!hub->serverTimeInit) {
        hub->SetExceptionWindow(Word(hub, 226), Word(hub, 84));
        return;
    }
    // The name popup ends this press; the match needs another press once the flag is set.
    if (!record->pvpIDPopupWindow) {
        SetShown(pvpNameWritePopup, true);
        return;
    }
    // A reference into the record, so the subtraction below changes the saved count itself and not
    // a copy.
    int32_t& count = _double ? record->pvpDoubleNum : record->pvpBagicNum;
    if (count <= 0) {
        // the button of an empty count takes no press; a press from elsewhere spends nothing
        _double ? SetDoubleStartBtn() : SetBagicStartBtn();
        return;
    }
    // Checked before the spending, so a lobby without a search window costs no match.
    FindUserPopupWindow* search = matchingSystem.get();
    if (!search) return;
    // Both buttons go dead at once, so a second tap cannot spend another match. They take presses
    // again when SetStartBtn next draws them with a count above zero.
    SetPressable(bottomLeftPvpBtn, false);
    SetPressable(bottomRightPvpBtn, false);
    int32_t& timer = _double ? record->pvpTimerDoubleCount : record->pvpTimerCount;
    // Has to come before the two changes below, because it is given the count and timer as they
    // stood before this match.
    search->SpendMatch(_double, count, timer);
    count -= 1;
    // The wait restarts with each match begun, not only with the last one: an hour for the double
    // match, 15 minutes for the basic one.
    timer = _double ? 3600 : 900;
    // Opened last, when the record already holds the reduced count and the new timer.
    search->gameObject()->SetActive(true);
}

// --- rating gauge ------------------------------------------------------------------------------------------

bool PvpRatingGuage::Band(int _r, std::string& _text, float& _fill) {
    struct Row {
        int from, width;
    };
    // Each band starts where the one before ends, as 5000 + 4800 = 9800. Changing one width
    // therefore moves all later starts.
    static constexpr Row kBands[] = {{0, 1000},    {1000, 1500},   {2500, 2500},  {5000, 4800},
                                     {9800, 7500}, {17300, 10000}, {27300, 15000}};
    // The end of the last band, 27300 + 15000; it has to move with the table.
    constexpr int kMax = 42300;
    // Returns before writing, so the caller's text and fill keep their values.
    if (_r < 0 || _r > kMax) return false;
    if (_r == kMax) {
        _text = "- MAX -";
        _fill = 1;
        return true;
    }
    for (const Row& b : kBands) {
        // Bands are in rising order, so the first one ending above the rating holds it. A rating
        // of 3000 passes the first two and lands in the one from 2500: "500 / 2500" with a fill of
        // 0.2. A rating of exactly 2500 starts that band at 0.
        if (_r >= b.from + b.width) continue;
        const int into = _r - b.from;
        // the last band shows the rating alone
        _text = b.from == 27300 ? std::to_string(_r) : std::to_string(into) + " / " + std::to_string(b.width);
        _fill = static_cast<float>(into) / static_cast<float>(b.width);
        return true;
    }
    return false;
}

void PvpRatingGuage::OnEnable() { StartRoutine(FillCol(), "FillCol"); }

engine::Routine PvpRatingGuage::FillCol() {
    co_await engine::NextFrame();
    const DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) co_return;
    std::string text;
    float fill = 0;
    // A rating outside the bands leaves the gauge as it was.
    if (!Band(hub->savePlayerData->pvpRating, text, fill)) co_return;
    if (engine::Text* t = guageText.get()) t->text = text;
    if (engine::Image* g = guage.get()) g->SetFillAmount(fill);
}

// --- tier-change notice ------------------------------------------------------------------------------------

void PvpLevelUp::OnEnable() {
    // The wording does not depend on the direction, as the lobby opens this notice for a rise and
    // a fall alike.
    DataManager* hub = Hub();
    if (!hub) return;
    if (engine::Text* t = explain.get())
        t->text = Word(hub, 89) + "\r\n" + hub->GetPvpRatingText(0) + Word(hub, 126) + "!";
}

// --- days left ---------------------------------------------------------------------------------------------

std::string BattleEvnetEndTime::DaysLeftText(int _year, int _month, int _day) {
    DataManager* hub = Hub();
    if (!hub) return "";
    // Today is not counted: on day 30 of a 31-day month 1 day is left. On day 31 the result is 0,
    // which gets its own word instead of a number.
    const int left = engine::DateTime::DaysInMonth(_year, _month) - _day;
    if (left <= 0) return Word(hub, 78) + " " + Word(hub, 124);
    return Word(hub, 78) + " " + std::to_string(left) + CountWord(hub, left, 125, 551);
}

// Turns the UTC time into the device's zone. The C structure counts years from 1900 and months
// from 0, hence the two corrections.
engine::DateTime BattleEvnetEndTime::LocalDateOf(const engine::DateTime& _utc) {
    const std::time_t t = static_cast<std::time_t>(_utc.ToUnixSeconds());
    std::tm tm{};
    // no zone known: the network time as it is
    if (!localtime_r(&t, &tm)) return _utc;
    engine::DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    // The C library allows a second of 60 for a leap second; it is held at 59.
    d.second = std::min(tm.tm_sec, 59);
    return d;
}

void BattleEvnetEndTime::OnEnable() { StartRoutine(WaitTimeCol(), "WaitTimeCol"); }

// Waits for the network time, asking once a second, then writes the text a single time. It is not
// renewed at midnight, only when the object is enabled again.
engine::Routine BattleEvnetEndTime::WaitTimeCol() {
    co_await engine::NextFrame();
    for (;;) {
        const DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying) co_return;
        if (hub->serverTimeInit) break;
        co_await engine::Seconds(1.0f);
    }
    // the player's own calendar: the network time as the device's local time
    const engine::DateTime now = LocalDateOf(Hub()->curTime);
    if (engine::Text* t = text.get()) t->text = DaysLeftText(now.year, now.month, now.day);
}

// --- main-screen watch -------------------------------------------------------------------------------------

void PvpMainScreenWatch::Start() {
    const DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    // Taking the present season date as the starting point keeps the first Update from seeing a
    // change.
    mSeenDay = hub->savePlayerData->pvpSeasonDay;
    mSeenMonth = hub->savePlayerData->pvpSeasonMonth;
}

// The pending flag is only read here, so while it stays set a closed popup is opened again on the
// next frame.
void PvpMainScreenWatch::Update() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    const SavePlayerData* record = hub->savePlayerData.get();
    // the hub pays and resets the season itself; the popup only tells the player, once
    if (hub->seasonRewardShown.pending)
        if (engine::GameObject* popup = seasonReward.get(); popup && !popup->activeSelf()) popup->SetActive(true);
    // The date is remembered before the redraw, so one change redraws once. Both buttons are drawn
    // from the record again, which also renews the counts UpdateCheck compares with.
    if (record->pvpSeasonDay != mSeenDay || record->pvpSeasonMonth != mSeenMonth) {
        mSeenDay = record->pvpSeasonDay;
        mSeenMonth = record->pvpSeasonMonth;
        if (BattleRatingExplainPopUpWIndow* l = lobby.get()) {
            l->SetBagicStartBtn();
            l->SetDoubleStartBtn();
        }
    }
}
