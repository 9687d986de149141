#pragma once
#include <memory>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class DPSContentController;

// One row of the damage board: a soldier kind's icon, its rank and its damage total.
class DPSContent : public engine::Behaviour {
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DPSContent>(*this); }

    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> rankingText; // may be absent
    engine::Ref<engine::Text> dpsText;
    int mIdx = 0;
    // The icon shows at its native size, scaled to fit a box this many canvas units wide.
    float iconBox = 56;
    engine::Ref<DPSContentController> mCtrl;

    void Init(DPSContentController* _ctrl, int _idx);
    void Clear();
    void Load(int _modelIdx, const engine::BigInt& _dmg);
};
