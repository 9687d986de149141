#pragma once
#include "engine/core/Behaviour.h"

// The new-unit popup of the main screen: presents a unit kind the player has just obtained for the first time.
class RelicsCharactorPopupWindow : public engine::Behaviour {
public:
    ~RelicsCharactorPopupWindow() override;

    // Shows the popup for kind _idx; asked again while open, it presents the newer kind.
    void ViewNewChactor(int _idx);
    // The kind presented last, -1 before the first.
    [[nodiscard]] int shownIdx() const { return mShownIdx; }

private:
    int mShownIdx = -1;
};
