#pragma once
#include <cstdint>
#include <functional>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}

// The opponent search: after a spent match it waits (2R + 1) x 0.5 s of game time, R drawn from 2 to 5, and then
// starts the PvP battle. Hidden before that, no battle starts and the match stays spent; when the battle cannot
// start at all (no soldier of the era, no network time) the match is given back.
class FindUserPopupWindow : public engine::Behaviour {
public:
    // The dots after the searching text, so the wait is seen to move.
    engine::Ref<engine::Text> searchingText;
    // Runs when a match was given back, so the lobby redraws its buttons.
    std::function<void()> onGiveBack;
    // Starts the battle; the main screen's PvP launcher unless a test sets another.
    std::function<void()> launch;

    // The lobby spent a match of this kind; _count and _timer are their values before the spending.
    void SpendMatch(bool _double, int32_t _count, int32_t _timer);
    void OnEnable() override;
    // The search's length for a draw R.
    [[nodiscard]] static float SearchSeconds(int _r) { return (2.0f * static_cast<float>(_r) + 1.0f) * 0.5f; }
    // The R of the running search (0 before the first).
    [[nodiscard]] int drawnR() const { return mR; }

private:
    engine::Routine SearchCol();
    void GiveBack();
    bool mDouble = false;
    int32_t mCountBefore = 0;
    int32_t mTimerBefore = 0;
    int mR = 0;
    std::string mBaseText;
};
