#pragma once
#include "battle/BattleResultPopup.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A result popup with a win page and a loss page, each with an explanation, an OK button on the left and a
// video button on the right (numbers 1 and 2). Each page's video is taken once while the hub's flag for it
// stays set; the loss page's video plays the battle again in the same mode.
class TwoPageResultPopup : public BattleResultPopup {
public:
    engine::Ref<engine::GameObject> winObject;
    engine::Ref<engine::GameObject> loseObject;
    engine::Ref<engine::Text> winExplainText;
    engine::Ref<engine::Text> winLeftBtnText;
    engine::Ref<engine::Text> winRightBtnText;
    engine::Ref<engine::Button> winRewardBtn;
    engine::Ref<engine::Text> loseExplainText;
    engine::Ref<engine::Text> loseLeftBtnText;
    engine::Ref<engine::Text> loseRightBtnText;
    engine::Ref<engine::Button> loseRewardBtn;
    bool winGame = false;

    // The video button of the page winGame names stops taking presses once its video was used.
    void RewardBtnActive();
    // Marks the page's video used; a win then gets OnWinVideo, a loss loads the battle again.
    void RewardSuc() override;

protected:
    // The hub's flag of the win or the loss video; none without a hub.
    virtual bool* VideoUsedFlag(bool _win) = 0;
    // What the win page's video gives.
    virtual void OnWinVideo() = 0;
    // Shows the popup and then the page winGame names.
    void ShowPage();
    // The button captions of the page winGame names, by local text key.
    void SetButtonTexts(int _left, int _right);
    // 1 and 2: the video.
    [[nodiscard]] bool IsVideoButton(int _intType) const override { return _intType == 1 || _intType == 2; }
    // Both pages start hidden; the caller shows one.
    void OnShown() override;
};
