#pragma once
#include <cstdint>
#include <string>
#include "battle/BattleResultPopup.h"

namespace engine {
class GameObject;
} // namespace engine

// A plain PvP result window: it applies a win or a loss to the rating through the hub, shows the points and a
// coin line, and offers one rewarded video (which doubles the coin line after a win). It pays no currency;
// closing it goes back to the main screen.
class PvpClearPopupWIndow : public BattleResultPopup {
public:
    engine::Ref<engine::GameObject> WinObj;
    engine::Ref<engine::GameObject> LoseObj;
    engine::Ref<engine::Text> WinPointText;
    engine::Ref<engine::Text> LosePointText;
    engine::Ref<engine::Text> WinGetCoinText;
    engine::Ref<engine::Text> loseGetCoinText;
    engine::Ref<engine::Text> LeftButtonT;
    engine::Ref<engine::Text> RightButtonT;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    bool winGame = false;
    // Only shown.
    int64_t coin = 0;

    // Each applies its result once per showing of the window.
    void Win();
    void Lose();
    // The video's reward: the doubled coin line (or the loss page's thanks), the close button centred and the
    // video button gone.
    void RewardSuc() override;
    // Digits grouped by three with ",".
    [[nodiscard]] static std::string AddingCommaToNumber(long _num);

protected:
    // Button 1 is the video (the right button); any other closes.
    [[nodiscard]] bool IsVideoButton(int _intType) const override { return _intType == 1; }
    // Both pages hidden; the player has taken part in this season.
    void OnShown() override;
    void OnHidden() override { BackPlayMainState(); }

private:
    [[nodiscard]] std::string CoinLine(int64_t _coin) const;
};
