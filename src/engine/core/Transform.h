#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/util/Vector.h"

namespace engine {

class GameObject;

// Position, Euler rotation (degrees, applied Z, X, Y like the reference engine) and scale,
// relative to the parent. A half turn about y (localEulerAngles.y = 180) mirrors the object.
class Transform {
public:
    explicit Transform(GameObject* _owner);
    ~Transform();

    GameObject* gameObject() const { return mOwner; }

    Vector3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 _p);
    Vector3 localEulerAngles() const { return mLocalEuler; }
    void SetLocalEulerAngles(Vector3 _e);
    Vector3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 _s);

    // World space.
    Vector3 position() const {
        const uint64_t stamp = ChainStamp();
        if (mPositionAt != stamp) RefreshPosition(stamp);
        return mPosition;
    }
    void SetPosition(Vector3 _p);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 _e);
    Vector3 lossyScale() const;

    // Point conversions through the whole parent chain.
    Vector3 TransformPoint(Vector3 _local) const;
    // TransformPoint of each of _count points in place (the corners of a sprite), bit for bit the same.
    void TransformPoints(Vector3* _points, int _count) const;
    Vector3 InverseTransformPoint(Vector3 _world) const;
    // True when an odd number of half turns about y (or negative x scales) mirror this object.
    bool IsMirrored() const;
    // The x and y rows of the whole chain as one affine map (columns x, y, z, offset), kept until a
    // value on the chain changes: for drawing many points, where a rounding at each level is not needed.
    using PlaneRows = double[2][4];
    const PlaneRows& WorldPlaneRows() const {
        const uint64_t stamp = ChainStamp();
        return mPlaneAt == stamp ? mPlane : RefreshPlane(stamp);
    }

    Transform* parent() const { return mParent; }
    void SetParent(Transform* _parent, bool _worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int _i) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    // Direct child by name, or a path "a/b".
    Transform* Find(const std::string& _name) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A counter bumped on every change of this object's own values and when it goes away (a parent's change
    // does not reach it): lets a holder of many objects learn cheaply that one of them moved.
    void Watch(const std::shared_ptr<uint64_t>& _counter);
    void Unwatch(const uint64_t* _counter);
    // The largest change number on the chain up from this object: it differs once anything on it changed.
    uint64_t ChainStamp() const {
        uint64_t s = mChanged;
        for (const Transform* p = mParent; p; p = p->mParent)
            s = s < p->mChanged ? p->mChanged : s;
        return s;
    }

private:
    friend class GameObject;
    friend struct World;
    friend struct TransformChain;
    // Cached results of the chain, recomputed the same way only after a change, so they are bitwise
    // what the full computation gives.
    const double (&LocalRotation() const)[3][3];
    void SetLocalEulerRaw(Vector3 _e);
    // The local rotation is the identity and the position holds no negative zero: a point goes up this level
    // by adding, with no product. Kept until this object's own values change.
    bool Unturned() const {
        if (mUnturnedAt != mChanged) RefreshUnturned();
        return mUnturned;
    }
    void RefreshUnturned() const;
    // The kept world results worked out again for the chain's change number _stamp.
    void RefreshPosition(uint64_t _stamp) const;
    const PlaneRows& RefreshPlane(uint64_t _stamp) const;
    // A kept world result holds while no value on the chain changed since it was worked out: each change takes
    // a new, larger number, so the largest on the chain grows with any change above or at this object.
    // Moving an object then leaves the objects under it alone.
    void ChainChanged();

    // What moving and drawing read comes first, together; the children and the kept rotation after.
    GameObject* mOwner;
    Transform* mParent = nullptr;
    Vector3 mLocalPosition{};
    Vector3 mLocalEuler{};
    Vector3 mLocalScale{1, 1, 1};
    mutable bool mRotationValid = false;
    mutable bool mMirrored = false;
    mutable bool mUnturned = false;
    uint64_t mChanged = 0;
    mutable uint64_t mUnturnedAt = 0;
    mutable uint64_t mPositionAt = 0, mMirroredAt = 0, mPlaneAt = 0;
    mutable Vector3 mPosition{};
    mutable double mPlane[2][4] = {};
    std::vector<Transform*> mChildren;
    std::vector<std::shared_ptr<uint64_t>> mWatches;
    mutable double mRotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

} // namespace engine
