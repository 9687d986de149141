#pragma once
#include <memory>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"

class DPSContent;

// The battle's per-kind damage board: one total per soldier kind of the current era, counted while the battle
// plays, ranked and redrawn every second; the three best rows always show.
class DPSContentController : public engine::Behaviour {
public:
    ~DPSContentController() override;
    std::unique_ptr<engine::Component> Clone() const override;

    // Rows of ranks 1 to 3.
    std::vector<engine::Ref<DPSContent>> top3list;
    // The board's own rows, for ranks 4 on.
    std::vector<engine::Ref<DPSContent>> childList;
    // Every row in rank order: the top three, then the board's own.
    std::vector<engine::Ref<DPSContent>> list;
    // Damage total per soldier kind (index = kind).
    std::vector<engine::BigInt> damageList;
    engine::Ref<engine::GameObject> rootObject;
    engine::SpritePtr mainImgEmptyNomal;
    engine::SpritePtr mainImgEmptySpecial;

    void Start() override;
    // Adds one hit to a kind's total; only while the battle plays, and only for a kind on the board.
    void AddDmg(int _modelIdx, long _dmg);
    // Sorts and redraws the rows.
    void ReLoad();
    [[nodiscard]] engine::BigInt GetTotalDamage() const;
    void DmgClear();
    void Open();
    void Close();
    engine::Routine UpdateDPS();
};
