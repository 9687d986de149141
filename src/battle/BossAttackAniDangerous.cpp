/*
 * Plays a warning of two image strips that slide in, blink while crossing the screen, and then
 * remove their own object. Enabling the object first ties the links to its own parts and then
 * starts WarningCol, which runs BlinkCol beside it for the crossing. Both routines look at the
 * battle again after their waits. If it has ended, WarningCol destroys the object early and
 * BlinkCol just stops.
 */
#include "battle/BossAttackAniDangerous.h"
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"

BossAttackAniDangerous::~BossAttackAniDangerous() = default;

// A missing battle manager does not count as an ended game; a missing hub does stop the warning.
bool BossAttackAniDangerous::BattleGoesOn() {
    if (!DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    const PlayBattleStateManager* battle = hub->playBattleStateManager.get();
    return hub->gamePlaying && !(battle && battle->IsGameEnd());
}

namespace {

// Climbs the parents from _t; the root itself counts as being under it.
bool IsUnder(const engine::Transform* _t, const engine::Transform* _root) {
    for (; _t; _t = _t->parent())
        if (_t == _root) return true;
    return false;
}

// A link that already points inside _root, or is empty, stays. One that points outside, say at the
// object this was copied from, is replaced by the part of the same name found from _root, or by
// nothing if there is none. WarningCol checks for that.
template <class T> void BindOwn(engine::Transform* _root, engine::Ref<T>& _link) {
    T* linked = _link.get();
    if (!linked || IsUnder(linked->transform(), _root)) return;
    engine::Transform* mine = _root->Find(linked->gameObject()->name);
    _link = mine ? mine->gameObject()->template GetComponent<T>() : nullptr;
}

} // namespace

void BossAttackAniDangerous::BindOwnStrips() {
    BindOwn(transform(), upImg);
    BindOwn(transform(), downImg);
    BindOwn(transform(), upRectTr);
    BindOwn(transform(), downRectTr);
}

void BossAttackAniDangerous::OnEnable() {
    // Must come before the routine starts, or it could move and fade another object's strips.
    BindOwnStrips();
    if (BattleGoesOn()) StartRoutine(WarningCol());
}

engine::Routine BossAttackAniDangerous::WarningCol() {
    co_await engine::NextFrame();
    if (!BattleGoesOn() || !upImg || !downImg || !upRectTr || !downRectTr) {
        engine::GameObject::Destroy(gameObject());
        co_return;
    }
    upImg->color.a = 0;
    downImg->color.a = 0;
    // The resting places are read before the shift, as they are the goals of the slide back. The
    // upper strip starts 55 above its place, the lower one 55 below.
    const engine::Vector2 upAt = upRectTr->anchoredPosition;
    const engine::Vector2 downAt = downRectTr->anchoredPosition;
    upRectTr->anchoredPosition = upAt + engine::Vector2(0, 55);
    downRectTr->anchoredPosition = downAt - engine::Vector2(0, 55);
    co_await engine::NextFrame();
    if (!BattleGoesOn()) {
        engine::GameObject::Destroy(gameObject());
        co_return;
    }
    engine::DOFade(upImg.get(), 1, 0.4f);
    engine::DOFade(downImg.get(), 1, 0.4f);
    engine::DOAnchorPos(upRectTr.get(), upAt, 0.82f);
    engine::DOAnchorPos(downRectTr.get(), downAt, 0.82f);
    // Longer than the 0.82 slide and the 0.4 fade, so these are over before the crossing moves the
    // same strips.
    co_await engine::Seconds(1);
    co_await engine::NextFrame();
    if (!BattleGoesOn()) {
        engine::GameObject::Destroy(gameObject());
        co_return;
    }
    mBlink = StartRoutine(BlinkCol());
    // Crosses to the mirrored x at an even pace: a strip at 300 ends at -300, its height
    // unchanged.
    engine::DOAnchorPos(upRectTr.get(), engine::Vector2(-upAt.x, upAt.y), 3.5f).SetEase(engine::Ease::Linear);
    engine::DOAnchorPos(downRectTr.get(), engine::Vector2(-downAt.x, downAt.y), 3.5f).SetEase(engine::Ease::Linear);
    co_await engine::Seconds(3.5f);
    StopRoutine(mBlink);
    engine::GameObject::Destroy(gameObject());
}

// A step lasts 0.6 + 0.2 = 0.8 seconds, the fade and a short hold. The loop has no end of its own
// during battle; WarningCol stops it after 3.5 seconds.
engine::Routine BossAttackAniDangerous::BlinkCol() {
    const float fade = 0.6f;
    const float series[] = {0, 0.8f, 0.2f};
    for (int step = 0;; ++step) {
        if (!BattleGoesOn()) co_return;
        // 0, 0.8, 0.2, 0.8, 0.2, ...
        const float a = step == 0 ? series[0] : series[1 + (step - 1) % 2];
        if (upImg) engine::DOFade(upImg.get(), a, fade);
        if (downImg) engine::DOFade(downImg.get(), a, fade);
        co_await engine::Seconds(fade + 0.2f);
    }
}
