/*
 * Does all its work in Awake: it finds the components, starts a fade if asked to, schedules the
 * destruction and gives the body one random push. From there physics and the tween carry the
 * object until it is destroyed.
 */
#include "shell/PopingXYpos.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"

PopingXYpos::PopingXYpos() = default;
PopingXYpos::~PopingXYpos() = default;
void PopingXYpos::Awake() {
    rigidbodyBillBoard = gameObject()->GetComponent<engine::Rigidbody2D>();
    mText = gameObject()->GetComponentInChildren<engine::Text>(true);
    mSpriteRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    mImagae = gameObject()->GetComponent<engine::Image>();
    if (rigidbodyBillBoard) rigidbodyBillBoard->bodyType = engine::RigidbodyType2D::Dynamic;
    if (firstFadeIn) {
        // The fade ends 0.05 seconds before the destruction, so the default 0.78 gives 0.73. Just
        // one component fades: the text first, then the sprite renderer, then the image.
        const float t = destroyTime - 0.05f;
        if (mText)
            engine::DOFade(mText, 0.1f, t);
        else if (mSpriteRenderer)
            engine::DOFade(mSpriteRenderer, 0.1f, t);
        else if (mImagae)
            engine::DOFade(mImagae, 0.1f, t);
    }
    engine::GameObject::Destroy(gameObject(), destroyTime);
    // The sideways force is a share of the upward one: r = 0.5 and f = 200 push with (100, 200).
    const float r = engine::Random::Range(-0.85f, 0.85f);
    const float f = engine::Random::Range(175.0f, 325.0f);
    if (rigidbodyBillBoard) rigidbodyBillBoard->AddForce(engine::Vector2(r * f, f));
}
