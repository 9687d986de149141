#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Text;
}

// The loading scene's progress display: a picture that alternates, a fill bar and the percentage.
class LoadingNotice : public engine::Behaviour {
public:
    ~LoadingNotice() override;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Image> spriteBar;
    engine::Ref<engine::Text> loadingText;
    engine::SpritePtr img1;
    engine::SpritePtr img2;
    bool mImgChangeSwitch = false;

    void OnEnable() override;

private:
    engine::Routine PageCol();
};
