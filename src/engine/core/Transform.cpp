/*
 * Places objects in a parent tree and converts points and angles between local and world space.
 * Setters write local values and take a fresh number from one shared counter. A kept world result
 * carries the largest number on the chain up to the root and is worked out again once that number
 * differs. So moving a parent writes nothing to its descendants, which notice at their next read.
 * Changing the parent also moves the object between child and scene root lists, carries its layout
 * count along and reports a change of activity to World.
 */
#include "engine/core/Transform.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Matrices act on column vectors, so in a * b the right one applies first. A fresh one is the
// identity, and FromEuler and Scale rely on that by writing just the entries that can differ.
struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Mat3() = default;
    explicit Mat3(const double (&_m)[3][3]) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[i][j] = _m[i][j];
    }
    Mat3 operator*(const Mat3& _o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * _o.m[0][j] + m[i][1] * _o.m[1][j] + m[i][2] * _o.m[2][j];
        return r;
    }
    // Sums in double and rounds to float once per component.
    Vector3 Apply(Vector3 _v) const {
        return {static_cast<float>(m[0][0] * _v.x + m[0][1] * _v.y + m[0][2] * _v.z),
                static_cast<float>(m[1][0] * _v.x + m[1][1] * _v.y + m[1][2] * _v.z),
                static_cast<float>(m[2][0] * _v.x + m[2][1] * _v.y + m[2][2] * _v.z)};
    }
    Mat3 Transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[j][i];
        return r;
    }
};

// Rotation applied Z first, then X, then Y: R = Ry * Rx * Rz.
Mat3 FromEuler(Vector3 _e) {
    double x = _e.x * kDegToRad, y = _e.y * kDegToRad, z = _e.z * kDegToRad;
    double cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y), cz = std::cos(z), sz = std::sin(z);
    Mat3 rz, rx, ry;
    rz.m[0][0] = cz;
    rz.m[0][1] = -sz;
    rz.m[1][0] = sz;
    rz.m[1][1] = cz;
    rx.m[1][1] = cx;
    rx.m[1][2] = -sx;
    rx.m[2][1] = sx;
    rx.m[2][2] = cx;
    // A half turn, y = 180, makes cy -1 and so negates x and z, which is how such a turn mirrors
    // an object on screen.
    ry.m[0][0] = cy;
    ry.m[0][2] = sy;
    ry.m[2][0] = -sy;
    ry.m[2][2] = cy;
    return ry * rx * rz;
}

// Brings an angle into the range from 0 to just below 360. std::fmod keeps the sign, so -90 stays
// -90 and the added turn makes it 270; 370 becomes 10 and 359.99995 becomes 0.
float NormalizeDegrees(double _deg) {
    double d = std::fmod(_deg, 360.0);
    if (d < 0) d += 360.0;
    // values a rounding error below a full turn read as 0
    if (d > 360.0 - 1e-4 || d < 1e-4) d = 0;
    return static_cast<float>(d);
}

// Undoes FromEuler by reading entries of Ry * Rx * Rz: [1][2] is -sin x, and the pairs given to
// atan2 share the factor cos x, which cancels. As asin yields -90 to 90, the angles can differ
// from those set while the turn is the same: (100, 0, 0) comes back as (80, 180, 180).
Vector3 ToEuler(const Mat3& _r) {
    // Rounding in a product of rotations can push the entry slightly past 1, where asin would give
    // NaN.
    double sx = std::clamp(-_r.m[1][2], -1.0, 1.0);
    double x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999999) {
        y = std::atan2(_r.m[0][2], _r.m[2][2]);
        z = std::atan2(_r.m[1][0], _r.m[1][1]);
    } else {
        // gimbal lock: put the whole turn into y
        y = std::atan2(-_r.m[2][0], _r.m[0][0]);
        // With x at 90 the entries hold just y - z, so (90, 30, 10) reads back as (90, 20, 0);
        // with x at -90 they hold y + z.
        z = 0;
    }
    return {NormalizeDegrees(x / kDegToRad), NormalizeDegrees(y / kDegToRad), NormalizeDegrees(z / kDegToRad)};
}

Mat3 Scale(Vector3 _s) {
    Mat3 r;
    r.m[0][0] = _s.x;
    r.m[1][1] = _s.y;
    r.m[2][2] = _s.z;
    return r;
}

// Compares exactly, with -0 equal to 0. Angles of 0 pass because sin 0 is 0; an angle of 360 does
// not, as the sine of the rounded radians is tiny but not 0.
bool IsIdentity(const double (&_m)[3][3]) {
    return _m[0][0] == 1.0 && _m[1][1] == 1.0 && _m[2][2] == 1.0 && _m[0][1] == 0.0 && _m[0][2] == 0.0 &&
           _m[1][0] == 0.0 && _m[1][2] == 0.0 && _m[2][0] == 0.0 && _m[2][1] == 0.0;
}

// == takes -0 and +0 as equal, so the sign bit has to be read. It matters because -0 + -0 stays -0
// while -0 + +0 gives +0: with such a position the shortcut in TransformPoints could differ from
// the full product.
bool NegativeZero(Vector3 _v) {
    return (_v.x == 0 && std::signbit(_v.x)) || (_v.y == 0 && std::signbit(_v.y)) || (_v.z == 0 && std::signbit(_v.z));
}

} // namespace

// Friend access to the cached local rotation for the chain helpers below.
struct TransformChain {
    static Mat3 Rotation(const Transform* _t) { return Mat3(_t->LocalRotation()); }

    // Climbs to the root, putting each parent's rotation on the left so that it applies after the
    // child's. Scale is left out, so a negative scale does not show in the angles taken from this.
    static Mat3 WorldRotation(const Transform* _t) {
        Mat3 r = Rotation(_t);
        for (const Transform* p = _t->parent(); p; p = p->parent())
            r = Rotation(p) * r;
        return r;
    }

    // Rotation and scale of the whole chain, for points and mirroring.
    static Mat3 WorldLinear(const Transform* _t) {
        Mat3 r = Rotation(_t) * Scale(_t->localScale());
        for (const Transform* p = _t->parent(); p; p = p->parent())
            r = Rotation(p) * Scale(p->localScale()) * r;
        return r;
    }
};

namespace {

Mat3 WorldRotation(const Transform* _t) { return TransformChain::WorldRotation(_t); }

// A scale of zero cannot be undone: the component becomes 0 where a plain division would put
// infinity or NaN into stored local values.
float SafeDiv(float _a, float _b) { return std::abs(_b) > 1e-12f ? _a / _b : 0.0f; }

// Null for an object in no scene; callers then leave the root lists alone.
std::vector<GameObject*>* RootListOf(GameObject* _o) { return _o->scene() ? &World::Roots(_o->scene()) : nullptr; }

} // namespace

// Rebuilds the matrix from the angles on the first use after SetLocalEulerRaw cleared the flag.
// The reference points into this object, so what it shows changes with a later rebuild.
const double (&Transform::LocalRotation() const)[3][3] {
    if (!mRotationValid) {
        Mat3 r = FromEuler(mLocalEuler);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                mRotation[i][j] = r.m[i][j];
        mRotationValid = true;
    }
    return mRotation;
}

// Stamped with this object's own number and not the chain's, since no parent value enters.
// mChanged is at least 1 from construction and mUnturnedAt starts at 0, so the first query
// computes.
void Transform::RefreshUnturned() const {
    mUnturned = IsIdentity(LocalRotation()) && !NegativeZero(mLocalPosition);
    mUnturnedAt = mChanged;
}

// Takes no new change number: the caller must run ChainChanged afterwards, or kept world results
// would go on using the old rotation.
void Transform::SetLocalEulerRaw(Vector3 _e) {
    mLocalEuler = _e;
    mRotationValid = false;
}

namespace {
// Shared by all transforms so that numbers of different objects can be compared. With a child at 5
// and its parent at 3 the child's stamp is 5; when the parent moves and takes 9, the stamp becomes
// 9.
uint64_t gChainChanges = 0;
} // namespace

Transform::Transform(GameObject* _owner) : mOwner(_owner), mChanged(++gChainChanges) {}

Transform::~Transform() {
    for (const auto& w : mWatches)
        ++*w;
}

void Transform::ChainChanged() {
    mChanged = ++gChainChanges;
    for (const auto& w : mWatches)
        ++*w;
}

// A counter passed twice is kept once, so one change bumps it by one. The list shares ownership,
// so ChainChanged cannot write to a freed counter.
void Transform::Watch(const std::shared_ptr<uint64_t>& _counter) {
    // Counters nobody else holds any more belong to holders that are gone.
    std::erase_if(mWatches, [](const std::shared_ptr<uint64_t>& _w) { return _w.use_count() == 1; });
    for (const auto& w : mWatches)
        if (w == _counter) return;
    mWatches.push_back(_counter);
}

void Transform::Unwatch(const uint64_t* _counter) {
    std::erase_if(mWatches, [&](const std::shared_ptr<uint64_t>& _w) { return _w.get() == _counter; });
}

void Transform::SetLocalPosition(Vector3 _p) {
    mLocalPosition = _p;
    ChainChanged();
    mOwner->MarkLayoutChanged();
}
void Transform::SetLocalEulerAngles(Vector3 _e) {
    SetLocalEulerRaw(_e);
    ChainChanged();
    mOwner->MarkLayoutChanged();
}
void Transform::SetLocalScale(Vector3 _s) {
    mLocalScale = _s;
    ChainChanged();
    mOwner->MarkLayoutChanged();
}

// Takes the stamp the caller has just computed, which saves a second walk up the chain.
void Transform::RefreshPosition(uint64_t _stamp) const {
    mPosition = mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition;
    mPositionAt = _stamp;
}

void Transform::SetPosition(Vector3 _p) { SetLocalPosition(mParent ? mParent->InverseTransformPoint(_p) : _p); }

// A root returns its angles as they were set, so -90 stays -90; under a parent they come out of
// ToEuler, where the same turn reads 270.
Vector3 Transform::eulerAngles() const {
    if (!mParent) return mLocalEuler;
    return ToEuler(WorldRotation(this));
}

// The transpose of a rotation is its inverse, so this takes the parent's world turn off the wanted
// one: 90 about y under a parent already at 90 stores 0.
void Transform::SetEulerAngles(Vector3 _e) {
    SetLocalEulerAngles(mParent ? ToEuler(WorldRotation(mParent).Transposed() * FromEuler(_e)) : _e);
}

// Multiplies component by component and ignores rotations between the levels: (3, 3, 3) under (2,
// 1, 1) gives (6, 3, 3).
Vector3 Transform::lossyScale() const {
    Vector3 s = mLocalScale;
    for (const Transform* p = mParent; p; p = p->mParent)
        s = {s.x * p->mLocalScale.x, s.y * p->mLocalScale.y, s.z * p->mLocalScale.z};
    return s;
}

Vector3 Transform::TransformPoint(Vector3 _local) const {
    TransformPoints(&_local, 1);
    return _local;
}

void Transform::TransformPoints(Vector3* _points, int _count) const {
    // Level by level up the chain, rounding to float at each as the objects' own values are.
    for (const Transform* t = this; t; t = t->mParent) {
        const double(&m)[3][3] = t->LocalRotation();
        const bool unturned = t->Unturned();
        const Vector3 scale = t->mLocalScale, offset = t->mLocalPosition;
        for (int i = 0; i < _count; ++i) {
            const Vector3 p = _points[i];
            // Scale, then rotation, then offset: with scale 2, no turn and offset 10, x = 3 goes
            // to 6 and then 16.
            const Vector3 s{p.x * scale.x, p.y * scale.y, p.z * scale.z};
            // Infinity times a zero of the matrix is NaN, so values that are not finite must take
            // the full product to give the same result.
            if (unturned && std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) {
                // The product with an unturned rotation is each component plus zeros of either sign: the
                // component itself, or a zero that adding a position without a negative zero makes +0.
                _points[i] = offset + Vector3{s.x + 0.0f, s.y + 0.0f, s.z + 0.0f};
                continue;
            }
            _points[i] = offset + Vector3{static_cast<float>(m[0][0] * s.x + m[0][1] * s.y + m[0][2] * s.z),
                                          static_cast<float>(m[1][0] * s.x + m[1][1] * s.y + m[1][2] * s.z),
                                          static_cast<float>(m[2][0] * s.x + m[2][1] * s.y + m[2][2] * s.z)};
        }
    }
}

// Recurses to the root first, then undoes each level on the way down in reverse order: offset,
// rotation, scale. With scale 2 and offset 10, 16 goes to 6 and then 3.
Vector3 Transform::InverseTransformPoint(Vector3 _world) const {
    Vector3 p = mParent ? mParent->InverseTransformPoint(_world) : _world;
    Vector3 r = Mat3(LocalRotation()).Transposed().Apply(p - mLocalPosition);
    return {SafeDiv(r.x, mLocalScale.x), SafeDiv(r.y, mLocalScale.y), SafeDiv(r.z, mLocalScale.z)};
}

const Transform::PlaneRows& Transform::RefreshPlane(uint64_t _stamp) const {
    // The parent's map first: working it out (or finding it kept) needs none of this level's values.
    const PlaneRows* parent = mParent ? &mParent->WorldPlaneRows() : nullptr;
    const double(&r)[3][3] = LocalRotation();
    const double scale[3] = {mLocalScale.x, mLocalScale.y, mLocalScale.z};
    const double offset[3] = {mLocalPosition.x, mLocalPosition.y, mLocalPosition.z};
    double local[3][4];
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j)
            local[k][j] = r[k][j] * scale[j];
        local[k][3] = offset[k];
    }
    if (parent) {
        // Each output row needs only the same row of the parent's map.
        const PlaneRows& p = *parent;
        // The child needs its z row too, since a parent turned about x or y brings z into x or y.
        // The parent's offset joins column 3 alone: parent scale 2 and offset 10 with child offset
        // 3 give 2 * 3 + 10 = 16.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j)
                mPlane[i][j] =
                    p[i][0] * local[0][j] + p[i][1] * local[1][j] + p[i][2] * local[2][j] + (j == 3 ? p[i][3] : 0.0);
    } else {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j)
                mPlane[i][j] = local[i][j];
    }
    mPlaneAt = _stamp;
    return mPlane;
}

bool Transform::IsMirrored() const {
    // The screen sees x and y: a negative determinant there means left and right swapped.
    const uint64_t stamp = ChainStamp();
    if (mMirroredAt != stamp) {
        Mat3 l = TransformChain::WorldLinear(this);
        // One half turn about y gives -1 * 1 = -1, mirrored; two give 1. The small margin keeps an
        // object seen edge-on, y = 90, from counting as mirrored through rounding around zero.
        mMirrored = l.m[0][0] * l.m[1][1] - l.m[0][1] * l.m[1][0] < -1e-6;
        mMirroredAt = stamp;
    }
    return mMirrored;
}

// Relinks in a fixed order: read the old world values, leave the old list, join the new one,
// restore the placement, then report activity. Passing the current parent does nothing, and null
// makes the object a root.
void Transform::SetParent(Transform* _parent, bool _worldPositionStays) {
    if (_parent == mParent) return;
    for (Transform* p = _parent; p; p = p->mParent) {
        if (p == this) {
            Log::Error("[Error] \"" + mOwner->name + "\" cannot become a child of itself or its descendant");
            return;
        }
    }
    // These have to be read before mParent changes, as they are worked out through the old chain.
    Vector3 worldPos = position();
    Mat3 worldRot = WorldRotation(this);
    Vector3 worldScale = lossyScale();
    bool wasActive = mOwner->activeInHierarchy();
    // the old parent's widgets lose this one and the new parent's gain it
    if (mParent) mParent->mOwner->MarkLayoutChanged();
    LayoutMarks::StructureChanged();

    // The count for this subtree leaves the old ancestors and is added to the new ones, so their
    // totals stay in step.
    const int roots = static_cast<int>(mOwner->mLayoutRootsBelow);
    if (mParent && roots) mParent->mOwner->AddLayoutRootsBelow(-roots);
    if (mParent) {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (auto roots = RootListOf(mOwner)) {
        roots->erase(std::remove(roots->begin(), roots->end(), mOwner), roots->end());
    }
    mParent = _parent;
    World& w = World::Get();
    if (_parent) {
        _parent->mChildren.push_back(this);
        if (roots) _parent->mOwner->AddLayoutRootsBelow(roots);
        w.SetSceneRecursive(mOwner, _parent->mOwner->scene());
    } else {
        // An object that has no scene yet joins the one being filled at the moment.
        Scene* s = mOwner->scene() ? mOwner->scene() : w.TargetScene();
        w.SetSceneRecursive(mOwner, s);
        World::Roots(s).push_back(mOwner);
    }

    if (_worldPositionStays) {
        Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3{1, 1, 1};
        mLocalPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        SetLocalEulerRaw(_parent ? ToEuler(WorldRotation(_parent).Transposed() * worldRot) : ToEuler(worldRot));
        // World scale 6 under a parent of scale 2 stores 3; a parent scale of 0 stores 0.
        mLocalScale = {SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y),
                       SafeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values stay as they were: a child at 5 moved from a parent at 3
    // to one at 4 would keep stamp 5 and go on showing its old world position.
    ChainChanged();
    mOwner->MarkLayoutChanged();
    if (_parent) _parent->mOwner->MarkLayoutChanged();
    mOwner->RefreshActiveInHierarchy();
    // Comes last because it can run Awake, OnEnable or OnDisable, which then see the finished
    // hierarchy.
    w.ActivityChanged(mOwner, wasActive, mOwner->activeInHierarchy());
}

Transform* Transform::GetChild(int _i) const {
    if (_i < 0 || _i >= childCount()) {
        Log::Error("[Error] child index " + std::to_string(_i) + " out of range on \"" + mOwner->name + "\"");
        return nullptr;
    }
    return mChildren[static_cast<size_t>(_i)];
}

// "a/b" looks for a child "a" and searches it for "b". Names may repeat: if the first "a" has no
// "b", the next "a" is tried.
Transform* Transform::Find(const std::string& _name) const {
    size_t slash = _name.find('/');
    std::string head = _name.substr(0, slash);
    for (Transform* c : mChildren) {
        if (c->mOwner->name != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* deeper = c->Find(_name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent)
        t = t->mParent;
    return t;
}

// The index is the place in the parent's child list or the scene's root list; an object found in
// neither root list nor scene reports 0.
int Transform::GetSiblingIndex() const {
    if (mParent) {
        auto it = std::find(mParent->mChildren.begin(), mParent->mChildren.end(), this);
        return static_cast<int>(it - mParent->mChildren.begin());
    }
    if (mOwner->scene()) {
        auto& roots = mOwner->scene()->rootObjects();
        auto it = std::find(roots.begin(), roots.end(), mOwner);
        if (it != roots.end()) return static_cast<int>(it - roots.begin());
    }
    return 0;
}

// Taking the entry out before adding it again keeps the object in the list once. No local value
// changes, so no new change number is taken.
void Transform::SetAsLastSibling() {
    mOwner->MarkLayoutChanged();
    LayoutMarks::StructureChanged();
    if (mParent) {
        auto& v = mParent->mChildren;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        v.push_back(this);
    } else if (auto roots = RootListOf(mOwner)) {
        roots->erase(std::remove(roots->begin(), roots->end(), mOwner), roots->end());
        roots->push_back(mOwner);
    }
}

// The others move back by one and keep their order: with a, b, c, moving c gives c, a, b.
void Transform::SetAsFirstSibling() {
    mOwner->MarkLayoutChanged();
    LayoutMarks::StructureChanged();
    if (mParent) {
        auto& v = mParent->mChildren;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        v.insert(v.begin(), this);
    } else if (auto roots = RootListOf(mOwner)) {
        roots->erase(std::remove(roots->begin(), roots->end(), mOwner), roots->end());
        roots->insert(roots->begin(), mOwner);
    }
}

} // namespace engine
