#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

// The main screen's arrange switch: while it is on, the soldiers line up in rows of 11, the highest model
// first, and the rows are renewed every second. The switch lives in the player record.
class AutoSortBtn : public engine::Behaviour {
public:
    AutoSortBtn();
    ~AutoSortBtn() override;

    static constexpr int kRowLength = 11;

    engine::Ref<engine::GameObject> payBtnObject;
    engine::Ref<engine::Button> payMainBtn;
    engine::Ref<engine::Image> payAutoImg;
    // Face on (0) and pressed (1), off (2) and pressed (3).
    std::vector<engine::SpritePtr> payBtnSprite;
    // The mark on (0) and off (2).
    std::vector<engine::SpritePtr> autoSprite;
    // The arranging routine while it runs.
    engine::RoutineHandle payCol;
    // Running refresh and arranging routines, for the developer log.
    int _testCol1 = 0;
    int _testCol2 = 0;

    void OnEnable() override;
    void UpdateBtn();
    void ButtonDownPaySort();
    void StartSrot();
    void EndSrot();
    static void ChangeBtnImg(engine::Button* _btn, engine::SpritePtr _normal, engine::SpritePtr _pressed);
    engine::Routine CheckUpdateCol();
    engine::Routine AutoPayCol();

    // Where the soldier at _column, _row of a pass stands, for _owned soldiers of the era.
    [[nodiscard]] static engine::Vector3 SortPlace(int _column, int _row, int _owned, engine::Vector2 _rightTop,
                                                   float _scale);
    // How far the first row is lifted (as a fraction of the field's top) for _owned soldiers.
    [[nodiscard]] static float RowLift(int _owned);

private:
    void ApplySprites();
};
