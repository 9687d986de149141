#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "hub/Enums.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One count icon of the test battle: a unit kind picked for one side and how many of it.
class SelectCharactorIconView : public engine::Behaviour {
public:
    ~SelectCharactorIconView() override;

    int mIdx = 0;
    AI_Type mAiType = AI_Type::Ally;
    int selectNum = 0;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Text> numText;

    void Init(AI_Type _type, int _Idx, engine::SpritePtr _sprite);
    // Copies the side's count of the kind and shows it.
    void UpdateNum();
    // Removes the icon after 0.05 s; from now on it counts as gone.
    void Destroy();
    [[nodiscard]] bool IsRemoved() const { return mRemoved; }

private:
    bool mRemoved = false;
};
