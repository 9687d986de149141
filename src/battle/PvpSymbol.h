#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The versus plate of a PvP battle: both sides' era level and name, above the middle of the field.
class PvpSymbol : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> backGround;
    engine::Ref<engine::GameObject> leftObject;
    engine::Ref<engine::GameObject> rightObject;
    engine::Ref<engine::Text> leftText;
    engine::Ref<engine::Text> rightText;

    void OnEnable() override;
    // The opponent's level for a draw of h - 9 .. h + 10: at least 1, at most the era's top level _max.
    [[nodiscard]] static int OpponentLevel(int _draw, int _max);
    // The level a half shows: the number below the top level, else the max text.
    [[nodiscard]] static std::string LevelShown(int _level, int _max);
};
