/*
 * Each renderer's constructors put it in one shared list, and its destructor takes it out. DrawAll
 * walks that list, and Draw passes a visible sprite with its object's transform to SpriteDraw.
 * Nothing may make or destroy a renderer during that walk, since changing the list would
 * invalidate the loop.
 */
#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystems.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    static std::vector<SpriteRenderer*> all;
    return all;
}

SpriteRenderer::SpriteRenderer() {
    All().push_back(this);
    RenderSystems::Install();
}

SpriteRenderer::SpriteRenderer(SpritePtr _sprite) : SpriteRenderer() { sprite = std::move(_sprite); }

// The base is default-constructed, not copied, so only the drawing fields carry over; the copy
// then registers itself.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& _other)
    : Cloneable<SpriteRenderer, Component>(), sprite(_other.sprite), color(_other.color),
      sortingOrder(_other.sortingOrder), enabled(_other.enabled), flipX(_other.flipX) {
    All().push_back(this);
    RenderSystems::Install();
}

SpriteRenderer::~SpriteRenderer() {
    auto& all = All();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void SpriteRenderer::Draw(const CameraView& _view) const {
    GameObject* go = gameObject();
    if (!enabled || !sprite || !go || !go->activeInHierarchy()) return;
    SpriteDraw::AddSprite(*go->transform(), sprite, color, sortingOrder, flipX, _view);
}

void SpriteRenderer::DrawAll(const CameraView& _view) {
    for (SpriteRenderer* r : All())
        r->Draw(_view);
}

} // namespace engine
