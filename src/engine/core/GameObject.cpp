/*
 * Builds, links, activates, copies and removes objects in the hierarchy, and keeps the layout
 * bookkeeping that follows from those changes. An object sits either in its parent's child list or
 * in its scene's root list, and the constructor and destructor keep that list in step. Changes
 * that affect layout stamp the parent chain with the current epoch and bump a shared structure
 * counter. Destroy only queues work in World, while the searches collect Refs before calling back,
 * so a callback may alter the tree.
 */
#include "engine/core/GameObject.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

struct GameObject::Impl {};

namespace {
// The epoch starts at 1 and object stamps at 0, so a new object never looks already marked.
struct MarkState {
    uint32_t epoch = 1;
    uint64_t structure = 0;
    int held = 0;
    std::vector<GameObject*> woken;
};
MarkState& Marks() {
    static MarkState m;
    return m;
}
} // namespace

uint32_t LayoutMarks::epoch() { return Marks().epoch; }
// Returns the value before the increment: with epoch 5 the pass sees marks up to 5, and later
// marks carry 6.
uint32_t LayoutMarks::BeginPass() { return Marks().epoch++; }
uint64_t LayoutMarks::structure() { return Marks().structure; }
void LayoutMarks::StructureChanged() { ++Marks().structure; }
// A count rather than a flag, so holds may nest; each true needs its matching false.
void LayoutMarks::Hold(bool _held) { Marks().held += _held ? 1 : -1; }
void LayoutMarks::TakeWoken(std::vector<GameObject*>& _out) {
    _out.clear();
    _out.swap(Marks().woken);
}

void GameObject::MarkLayoutChanged() {
    MarkState& m = Marks();
    if (m.held > 0) return;
    // A parent already carrying this epoch's stamp has its own parents stamped too.
    for (GameObject* o = this; o && o->mLayoutStamp != m.epoch; o = o->parentObject()) {
        o->mLayoutStamp = m.epoch;
        if (o->mLayoutWatched) {
            // Ending the watch puts a layout root back into its parents' counts, and keeps later
            // marks from listing it again unless it is watched anew.
            o->WatchLayoutMarks(false);
            m.woken.push_back(o);
        }
    }
}

// The sum is signed so that a negative delta subtracts: a count of 3 with -1 becomes 2.
void GameObject::AddLayoutRootsBelow(int _delta) {
    for (GameObject* o = this; o; o = o->parentObject())
        o->mLayoutRootsBelow = static_cast<uint32_t>(static_cast<int64_t>(o->mLayoutRootsBelow) + _delta);
}

// Only a real change of CountsAsLayoutRoot moves the counts, so watching an object without the
// root role, or watching one twice, leaves them alone.
void GameObject::WatchLayoutMarks(bool _watch) {
    const bool was = CountsAsLayoutRoot();
    mLayoutWatched = _watch;
    if (was != CountsAsLayoutRoot()) AddLayoutRootsBelow(was ? -1 : 1);
}

// Rebuilds the bits from the whole list, because several components may share a role and one
// leaving does not prove its bit is free.
void GameObject::RefreshLayoutRoles() {
    const bool was = CountsAsLayoutRoot();
    mLayoutRoles = 0;
    for (const auto& c : mComponents)
        if (c) mLayoutRoles |= 1u << c->mLayoutRole;
    if (was != CountsAsLayoutRoot()) AddLayoutRootsBelow(was ? -1 : 1);
}

GameObject::GameObject(std::string _name, GameObject* _parent) : name(std::move(_name)) {
    // A dead parent is treated like none, and the object becomes a root. Under a living parent the
    // hierarchy flag can be taken over as it is, since a new object is active itself.
    if (_parent && _parent->IsAlive()) {
        mScene = _parent->mScene;
        mActiveInHierarchy = _parent->mActiveInHierarchy;
        mTransform.mParent = &_parent->mTransform;
        _parent->mTransform.mChildren.push_back(&mTransform);
        _parent->MarkLayoutChanged();
    } else {
        mScene = World::Get().TargetScene();
        mScene->mRoots.push_back(this);
    }
    LayoutMarks::StructureChanged();
}

GameObject::~GameObject() {
    // Set before the teardown, so a behaviour attached from there is not awakened and object
    // searches pass this subtree by.
    mDestroying = true;
    World::TearDownBehaviours(this);
    // each child unlinks itself from mChildren as it goes
    while (!mTransform.mChildren.empty())
        delete mTransform.mChildren.back()->gameObject();
    LayoutMarks::StructureChanged();
    if (mTransform.mParent) {
        // The children are gone by now and have taken their own shares off this count, so what
        // remains is this object's share. It must leave the parents while the link to them still
        // stands.
        if (mLayoutRootsBelow) mTransform.mParent->mOwner->AddLayoutRootsBelow(-static_cast<int>(mLayoutRootsBelow));
        mTransform.mParent->mOwner->MarkLayoutChanged();
        auto& siblings = mTransform.mParent->mChildren;
        // The parent's destructor deletes its last child first, so searching from the end finds it
        // at once. A reverse iterator's base lies one element further on, hence the std::next: in
        // A, B, C a hit on B has its base at C, and the next one's base is B.
        auto it = std::find(siblings.rbegin(), siblings.rend(), &mTransform);
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
    } else if (mScene) {
        auto& roots = mScene->mRoots;
        auto it = std::find(roots.rbegin(), roots.rend(), this);
        if (it != roots.rend()) roots.erase(std::next(it).base());
    }
    // Refs to this object read as absent before its components are destroyed, so their destructors
    // cannot reach it through one.
    MarkDead();
    mComponents.clear();
}

GameObject* GameObject::parentObject() const { return mTransform.mParent ? mTransform.mParent->gameObject() : nullptr; }

// Works from the top down: each child reads the flag its parent has just been given, so the
// parent's own flag must be right before the call.
void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = parentObject();
    mActiveInHierarchy = mActiveSelf && (!parent || parent->mActiveInHierarchy);
    for (Transform* t : mTransform.mChildren)
        t->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool _active) {
    if (mActiveSelf == _active) return;
    // The old state is taken before anything changes and the subtree is refreshed before World is
    // told. Under an inactive parent both values passed are false.
    bool was = activeInHierarchy();
    mActiveSelf = _active;
    MarkLayoutChanged();
    LayoutMarks::StructureChanged();
    RefreshActiveInHierarchy();
    World::Get().ActivityChanged(this, was, activeInHierarchy());
}

void GameObject::AttachComponent(std::unique_ptr<Component> _c) {
    if (!_c) return;
    _c->mGameObject = this;
    Component* raw = _c.get();
    // The owner is already set here, so the classification may look at it. The role is asked once
    // and kept.
    raw->mLayoutRole = raw->ClassifyForLayout();
    const bool wasRoot = CountsAsLayoutRoot();
    mLayoutRoles |= 1u << raw->mLayoutRole;
    // Counts the object, not its components: a second layout root component on the same object
    // adds nothing.
    if (!wasRoot && CountsAsLayoutRoot()) AddLayoutRootsBelow(1);
    mComponents.push_back(std::move(_c));
    MarkLayoutChanged();
    LayoutMarks::StructureChanged();
    // The component is already in the list, so code run by Awaken can find it with GetComponent.
    if (auto b = dynamic_cast<Behaviour*>(raw)) {
        World::Get().RegisterBehaviour(b);
        if (!mDestroying && activeInHierarchy()) World::Get().Awaken(this);
    }
}

void GameObject::VisitSelfAndChildren(bool _includeInactive, const std::function<bool(const GameObject*)>& _f) const {
    // Depth first; returns false from _f to stop.
    std::function<bool(const GameObject*)> visit = [&](const GameObject* _o) {
        // Returning true skips this inactive object and its subtree but lets the walk go on to its
        // siblings; only false from _f ends the whole walk.
        if (!_includeInactive && !_o->activeInHierarchy()) return true;
        if (!_f(_o)) return false;
        for (Transform* t : _o->mTransform.mChildren)
            if (!visit(t->gameObject())) return false;
        return true;
    };
    visit(this);
}

void GameObject::ForEachObject(bool _includeInactive, const std::function<void(GameObject*)>& _f) {
    // Gather first: _f may create or destroy objects.
    std::vector<Ref<GameObject>> all;
    std::function<void(GameObject*)> gather = [&](GameObject* _o) {
        if (_o->mDestroying) return;
        // The object's own flag is enough, because the walk starts at the roots and never goes
        // below an inactive object.
        if (!_includeInactive && !_o->mActiveSelf) return;
        all.emplace_back(_o);
        for (Transform* t : _o->mTransform.mChildren)
            gather(t->gameObject());
    };
    World& w = World::Get();
    // The active scene comes before the persistent one, which decides which of several objects
    // with the same name or tag is found first.
    for (Scene* s : {w.active.get(), w.persistent.get()}) {
        if (!s || !s->mLoaded) continue;
        for (GameObject* root : s->mRoots)
            gather(root);
    }
    // Objects destroyed by an earlier call are skipped, and those created meanwhile are not
    // visited.
    for (auto& r : all)
        if (r) _f(r.get());
}

GameObject* GameObject::Find(const std::string& _name) {
    if (_name.find('/') != std::string::npos) {
        // a path from a root object: "Canvas/Panel/Button"
        std::string path = _name[0] == '/' ? _name.substr(1) : _name;
        // For "/Canvas/Panel/Button" the leading slash is gone, slash is 6, the root name is
        // "Canvas" and "Panel/Button" is looked up below it. When several roots share the name,
        // the search goes on until one of them holds the path.
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        GameObject* found = nullptr;
        ForEachObject(false, [&](GameObject* _o) {
            if (found || _o->parentObject() || _o->name != rootName) return;
            Transform* t = slash == std::string::npos ? _o->transform() : _o->transform()->Find(path.substr(slash + 1));
            // Only the root has been filtered for activity so far, so the object at the end of the
            // path is checked here.
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        });
        return found;
    }
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject* _o) {
        if (!found && _o->name == _name) found = _o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& _tag) {
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject* _o) {
        if (!found && _o->tag == _tag) found = _o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& _tag) {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](GameObject* _o) {
        if (_o->tag == _tag) out.push_back(_o);
    });
    return out;
}

void GameObject::Destroy(GameObject* _obj, float _delay) {
    if (!_obj || !_obj->IsAlive() || _obj->mDestroying) return;
    World& w = World::Get();
    // A zero, negative, infinite or NaN delay falls through to the ordinary queue below. A timed
    // request does not mark the object, so an immediate Destroy can still overtake it.
    if (std::isfinite(_delay) && _delay > 0) {
        // The object lives on normally until its time comes.
        w.timedDestroys.push_back(World::TimedDestroy{Ref<GameObject>(_obj), _delay, Time::frameCount});
        return;
    }
    w.MarkDestroying(_obj);
    w.destroyQueue.emplace_back(_obj);
}

void GameObject::Destroy(Component* _comp) {
    if (!_comp || !_comp->IsAlive()) return;
    if (auto b = dynamic_cast<Behaviour*>(_comp)) {
        // Keeps a behaviour from being queued twice. Its routines and delayed calls end now,
        // though the component itself waits in the queue.
        if (b->mPendingRemoval) return;
        b->mPendingRemoval = true;
        RoutineScheduler::StopOwned(b);
        DelayedCalls::Cancel(b);
    }
    World::Get().componentDestroyQueue.emplace_back(_comp);
}

void GameObject::DontDestroyOnLoad(GameObject* _obj) {
    if (!_obj || !_obj->IsAlive()) return;
    if (_obj->parentObject()) {
        Log::Warning("DontDestroyOnLoad only keeps root objects: \"" + _obj->name + "\" has a parent");
        return;
    }
    World& w = World::Get();
    Scene* keep = w.Persistent();
    if (_obj->mScene == keep) return;
    // The old root list is found through mScene, so the object must leave it before
    // SetSceneRecursive changes the scene.
    if (_obj->mScene) {
        auto& roots = _obj->mScene->mRoots;
        roots.erase(std::remove(roots.begin(), roots.end(), _obj), roots.end());
    }
    keep->mRoots.push_back(_obj);
    w.SetSceneRecursive(_obj, keep);
}

GameObject* GameObject::Instantiate(const std::string& _template, Vector3 _position, GameObject* _parent) {
    World& w = World::Get();
    auto it = w.templates.find(_template);
    if (it == w.templates.end()) {
        Log::Error("[Error] no template named \"" + _template + "\"");
        return nullptr;
    }
    Templates::Factory factory = it->second; // the factory may register templates itself
    // Declared outside the hold's block: if the object is destroyed as the hold ends, the return
    // gives null instead of a dangling pointer.
    Ref<GameObject> made;
    {
        AwakeHold hold;
        GameObject* raw = nullptr;
        World::Guard("template factory", [&] { raw = factory ? factory() : nullptr; });
        made = raw;
        if (!made) {
            Log::Error("[Error] template \"" + _template + "\" built nothing");
            return nullptr;
        }
        if (_parent && _parent->IsAlive()) made->transform()->SetParent(_parent->transform(), false);
        // Set after the parent, so _position is a world position whatever the parent's placement.
        made->transform()->SetPosition(_position);
    }
    return made.get();
}

GameObject* GameObject::CopyTree(const GameObject* _src, GameObject* _parent) {
    auto* copy = new GameObject(_src->name, _parent);
    copy->tag = _src->tag;
    copy->layer = _src->layer;
    // Comes before the components are attached, so behaviours copied onto an inactive object are
    // not awakened by AttachComponent.
    copy->SetActive(_src->activeSelf());
    const Transform* st = _src->transform();
    Transform* ct = copy->transform();
    ct->SetLocalPosition(st->localPosition());
    ct->SetLocalEulerAngles(st->localEulerAngles());
    ct->SetLocalScale(st->localScale());
    for (auto& c : _src->components()) {
        std::unique_ptr<Component> clone;
        World::Guard("component copy", [&] { clone = c->Clone(); });
        if (clone) copy->AttachComponent(std::move(clone));
    }
    for (Transform* child : st->children())
        CopyTree(child->gameObject(), copy);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject* _original, GameObject* _parent, bool _worldPositionStays) {
    if (!_original || !_original->IsAlive()) {
        Log::Error("[Error] Instantiate of a destroyed or missing object");
        return nullptr;
    }
    if (_parent && !_parent->IsAlive()) _parent = nullptr;
    Vector3 worldPos = _original->transform()->position();
    Vector3 worldEuler = _original->transform()->eulerAngles();
    AwakeHold hold;
    // Copied as a root first and moved under _parent afterwards. If _parent lies inside the
    // original, copying straight into it would add to the child lists being walked, and the copy
    // would end up copying itself.
    GameObject* copy = CopyTree(_original, nullptr);
    Transform* t = copy->transform();
    if (_parent) {
        t->SetParent(_parent->transform(), false);
        // Take an original at local x 2 and world x 12, and a new parent at x 100 without rotation
        // or scale: the copy lands at 12 when the world position stays, else at 102. Only position
        // and rotation are restored; the scale remains the local one.
        if (_worldPositionStays) {
            t->SetPosition(worldPos);
            t->SetEulerAngles(worldEuler);
        }
    } else {
        // a new root takes the original's place in the world
        t->SetPosition(worldPos);
        t->SetEulerAngles(worldEuler);
    }
    return copy;
}

} // namespace engine
