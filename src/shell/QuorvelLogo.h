#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class SoundPlay;

// The maker splash: once per run it blocks touches, fades the logo in and out, then starts the title music.
class QuorvelLogo : public engine::Behaviour {
public:
    ~QuorvelLogo() override;
    engine::Ref<engine::Image> parent;
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> rootObject;
    engine::Ref<SoundPlay> sound;

    // After the hub's start-up of the scene.
    void Start() override;
    engine::Routine StartCol();

    // The maker's mark, painted.
    static engine::SpritePtr MakerLogoSprite();
    // The splash over everything under _parent (a canvas object).
    static QuorvelLogo* Create(engine::GameObject* _parent);
};
