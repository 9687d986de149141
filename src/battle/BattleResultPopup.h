#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine
class DataManager;

// What the battle's result popups share: shown once at the end of a battle, counting towards the
// interstitial; one rewarded video whose reward the popup applies; hidden by its left button (or the back
// key, or the scene going away), which pays or counts and leads back to the main screen. Only a popup that
// was shown pays or counts when it hides.
class BattleResultPopup : public engine::Behaviour {
public:
    ~BattleResultPopup() override;

    // The popup's buttons by their number: a video button asks for the video, any other closes.
    void ButtonDown(int _intType);
    // Asks for a rewarded video with RewardSuc as its reward.
    void Reward();
    // The reward of a completed video.
    virtual void RewardSuc() = 0;
    // Closes the popup, which runs its hide step.
    void Hide();
    [[nodiscard]] bool IsShown() const { return mShown; }
    void OnDisable() override;

    // Loads the main screen, when the hub exists (a scene change already waiting ignores it).
    static void BackPlayMainState();
    // The button takes presses or not.
    static void SetPressable(const engine::Ref<engine::Button>& _button, bool _pressable);

protected:
    // Brings the popup up: OnShown, then the interstitial counter.
    void Show();
    virtual void OnShown() {}
    [[nodiscard]] virtual bool IsVideoButton(int _intType) const = 0;
    // The hide step of a shown popup, run once.
    virtual void OnHidden() = 0;

    // The hub, or none when it is gone.
    static DataManager* Hub();
    static void SetText(const engine::Ref<engine::Text>& _text, const std::string& _value);
    // The local text _key; empty without a hub.
    static std::string Local(int _key);

private:
    bool mShown = false;
};
