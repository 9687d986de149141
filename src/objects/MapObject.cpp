#include "objects/MapObject.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "objects/ObjectControllor.h"

namespace {
void Unwatch(engine::GameObject* _object, const uint64_t* _moves) {
    if (_object) _object->transform()->Unwatch(_moves);
}
} // namespace

engine::GameObject* MapObject::GetMapObject(int _key) const {
    for (const Entry& e : mList)
        if (e.key == _key) return e.object.get();
    return nullptr;
}

engine::GameObject* MapObject::SetMapObject(int _key, engine::GameObject* _object) {
    ObjectControllor* unit = _object ? _object->GetComponent<ObjectControllor>() : nullptr;
    ++*mMoves;
    if (_object) _object->transform()->Watch(mMoves);
    for (Entry& e : mList) {
        if (e.key != _key) continue;
        if (e.object.get() != _object) Unwatch(e.object.get(), mMoves.get());
        e.object = _object;
        e.unit = unit;
        return _object;
    }
    mList.push_back(Entry{_key, engine::Ref<engine::GameObject>(_object), engine::Ref<ObjectControllor>(unit)});
    return _object;
}

void MapObject::EraseMapObject(int _key) {
    for (auto it = mList.begin(); it != mList.end(); ++it) {
        if (it->key != _key) continue;
        ++*mMoves;
        Unwatch(it->object.get(), mMoves.get());
        mList.erase(it);
        return;
    }
}

void MapObject::Summarize() const {
    mSummarized = true;
    mSummaryUsable = false;
    mSummaryMoves = *mMoves;
    mSummaryDefence = ObjectControllor::DefenceRadiusChanges();
    mKept.x.assign(mList.size(), std::numeric_limits<float>::quiet_NaN());
    mKept.defence.assign(mList.size(), std::numeric_limits<float>::quiet_NaN());
    bool any = false;
    for (size_t i = 0; i < mList.size(); ++i) {
        const Entry& e = mList[i];
        const engine::GameObject* g = e.object.get();
        const ObjectControllor* u = e.unit.get();
        // Entries a scan passes by now stay passed by: a gone object or unit does not come back.
        if (!g || !u) continue;
        const engine::Transform* t = g->transform();
        const float x = t->position().x, def = std::fabs(u->mDeffenceDist);
        if (!std::isfinite(x) || !std::isfinite(def)) return;
        mKept.x[i] = x;
        mKept.defence[i] = u->mDeffenceDist;
        if (!any) {
            any = true;
            mSummaryParent = t->parent();
            mMinX = mMaxX = x;
            mMaxDefence = def;
        } else {
            // Members under different parents would need every parent watched.
            if (t->parent() != mSummaryParent) return;
            mMinX = std::min(mMinX, x);
            mMaxX = std::max(mMaxX, x);
            mMaxDefence = std::max(mMaxDefence, def);
        }
    }
    if (!any) return;
    mSummaryParentStamp = mSummaryParent ? mSummaryParent->ChainStamp() : 0;
    mSummaryUsable = true;
}

bool MapObject::OutOfReachX(float _x, float _targetDist) const {
    // A member's move, end or parent change bumps the moves count first, so the parent is only read while
    // every member still stands under it.
    if (!mSummarized || *mMoves != mSummaryMoves || ObjectControllor::DefenceRadiusChanges() != mSummaryDefence ||
        (mSummaryParent ? mSummaryParent->ChainStamp() : 0) != mSummaryParentStamp)
        Summarize();
    if (!mSummaryUsable) return false;
    // The scan's float test |x - _x| < |defence + _targetDist| cannot pass this far off, rounding included.
    const double reach =
        (static_cast<double>(mMaxDefence) + std::fabs(static_cast<double>(_targetDist))) * 1.001 + 1e-3;
    const double gap = std::max(static_cast<double>(mMinX) - _x, static_cast<double>(_x) - mMaxX);
    return gap > reach;
}
