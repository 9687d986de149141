/*
 * Gives an amount pickup its picture, draw order and flight end, and leaves the motion to the base
 * routine. Set picks the side and picture before Begin starts that routine, which calls back into
 * the hooks here.
 */
#include "shell/RandJumpDestroyObject.h"
#include <cmath>
#include "engine/render/SpriteRenderer.h"

RandJumpDestroyObject::~RandJumpDestroyObject() = default;

// Upper bounds are inclusive: 1000 gives band 0, 1001 gives band 1, and anything above 10^15 gives
// 5. Zero and negative amounts fall into band 0.
int RandJumpDestroyObject::BandOf(const engine::BigInt& _amount) {
    static const engine::BigInt kBounds[] = {
        engine::BigInt(int64_t{1000}), engine::BigInt(int64_t{1000000}), engine::BigInt(int64_t{1000000000}),
        engine::BigInt(int64_t{1000000000000}), engine::BigInt(int64_t{1000000000000000})};
    for (int b = 0; b < 5; ++b)
        if (_amount <= kBounds[b]) return b;
    return 5;
}

void RandJumpDestroyObject::Set(const engine::BigInt& _amount, bool _IsLeftUI, bool _isSame, float _power,
                                float _xPosScale, float _yPosScale) {
    mIsLeftUI = _IsLeftUI;
    const size_t band = static_cast<size_t>(BandOf(_amount));
    // With fewer pictures than bands, the renderer keeps the sprite it already has.
    if (spRender && band < list.size()) spRender->sprite = list[band];
    Begin(_isSame, _power, _xPosScale, _yPosScale);
}

engine::Vector2 RandJumpDestroyObject::FlightRatio(float _screenOrtho) const {
    // The shift grows with the aspect: at 1.78 and the default 0.1, the left counter is at about
    // -0.20 and the right one at about 0.19.
    float xr = LastXPosRatio + _screenOrtho * (mIsLeftUI ? -0.17f : 0.05f);
    float yr = 0.8f;
    if (_screenOrtho < 1.6f) yr += 0.05f;
    return {xr, yr};
}

void RandJumpDestroyObject::OnAppear() {
    if (spRender) spRender->enabled = true;
}

void RandJumpDestroyObject::OnHop(engine::Vector3 _landing) {
    // Lower pickups draw in front, by where they would land with the vertical hop.
    if (spRender) spRender->sortingOrder = -static_cast<int>(std::trunc(100 * _landing.y));
}
