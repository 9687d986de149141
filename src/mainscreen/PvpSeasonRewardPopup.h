#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hub/Enums.h"

namespace engine {
class Text;
}
class PvpSymbolSelect;

// Tells the player what the season's end paid. The hub has paid and started the new season already, in one
// save; closing the popup only ends the notice.
class PvpSeasonRewardPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> explain;
    engine::Ref<PvpSymbolSelect> pvpSymbolSelect;

    void OnEnable() override;
    void OnDisable() override;
    void Close();
    // The caption + " " + the amount in the currency notation + the paid-out text + "!".
    [[nodiscard]] static std::string ExplainText(ItemKind _kind, int64_t _amount);
};
