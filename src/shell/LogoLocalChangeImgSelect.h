#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class Image;
}

// A picture chosen by the current language from a list of seven, each time the object is shown.
class LogoLocalChangeImgSelect : public engine::Behaviour {
public:
    ~LogoLocalChangeImgSelect() override;
    engine::Ref<engine::Image> image;
    std::vector<engine::SpritePtr> list;

    void OnEnable() override;
};
