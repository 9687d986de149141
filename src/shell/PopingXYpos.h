#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Image;
class Rigidbody2D;
class SpriteRenderer;
class Text;
} // namespace engine

// Pops its object upward and a little sideways with one physics push, then destroys it.
class PopingXYpos : public engine::Behaviour {
public:
    PopingXYpos();
    ~PopingXYpos() override;
    engine::Rigidbody2D* rigidbodyBillBoard = nullptr; // found on its own object
    bool firstFadeIn = false;
    float destroyTime = 0.78f;
    engine::SpriteRenderer* mSpriteRenderer = nullptr;
    engine::Image* mImagae = nullptr;
    engine::Text* mText = nullptr;
    void Awake() override;
};
