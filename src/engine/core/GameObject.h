#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/util/Prefetch.h"

namespace engine {

class Scene;

// What the interface layout compares to find the canvases it must lay out again. A mark made now carries
// epoch(); the layout moves the epoch on as it starts a pass, so a canvas whose object carries a stamp newer
// than its last pass has changed since. structure() moves whenever objects are made, removed, moved in the
// hierarchy, shown or hidden, or gain or lose components or enable or disable them.
struct LayoutMarks {
    static uint32_t epoch();
    // Starts a pass: returns the epoch whose marks it sees; marks made from now on belong to the next.
    static uint32_t BeginPass();
    static uint64_t structure();
    static void StructureChanged();
    // While held (the layout's own writes), no marks are made.
    static void Hold(bool _held);
    // The watched objects (GameObject::WatchLayoutMarks) a mark has reached since the last call, each once; they
    // are no longer watched. An object may have been deleted since: compare the pointers, never follow them.
    static void TakeWoken(std::vector<GameObject*>& _out);
};

class GameObject : public Object {
public:
    // New objects go into the active scene (or under _parent, in the parent's scene).
    explicit GameObject(std::string _name = "GameObject", GameObject* _parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &mTransform; }
    const Transform* transform() const { return &mTransform; }
    Scene* scene() const { return mScene; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    // For passes over many objects: asks early for what a draw or an update reads of this one.
    void PrefetchHot() const {
        const char* p = reinterpret_cast<const char*>(&mActiveInHierarchy);
        Prefetch(p);
        Prefetch(p + 64);
        Prefetch(p + 128);
    }
    void SetActive(bool _active);
    // Raised where what the interface layout reads changes: this object and its parents carry the mark.
    void MarkLayoutChanged();
    uint32_t layoutStamp() const { return mLayoutStamp; }
    // Until the next mark reaches this object, which then lists it for LayoutMarks::TakeWoken: lets the layout
    // leave a canvas alone without looking at it every pass.
    void WatchLayoutMarks(bool _watch);
    bool layoutWatched() const { return mLayoutWatched; }
    // Objects of this subtree (this one included) with a layout root (Component::kLayoutRootRole) that are not
    // watched: a search for the layouts to run skips a subtree without any.
    uint32_t layoutRootsBelow() const { return mLayoutRootsBelow; }
    // Bit 1 << Component::layoutRole() of every component on this object.
    uint32_t layoutRoles() const { return mLayoutRoles; }
    bool CompareTag(const std::string& _tag) const { return tag == _tag; }
    // True from Destroy until the end-of-frame removal.
    bool IsDestroying() const { return mDestroying; }

    template <class T, class... Args> T* AddComponent(Args&&... _args) {
        auto c = std::make_unique<T>(std::forward<Args>(_args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : mComponents)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // Depth first, this object first; inactive children only when asked.
    template <class T> T* GetComponentInChildren(bool _includeInactive = false) const {
        T* found = nullptr;
        VisitSelfAndChildren(_includeInactive, [&](const GameObject* _o) {
            if (!found) found = _o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const {
        std::vector<T*> out;
        VisitSelfAndChildren(_includeInactive, [&](const GameObject* _o) {
            for (auto p : _o->GetComponents<T>())
                out.push_back(p);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }
    GameObject* parentObject() const;

    // --- finding (active objects of the loaded scenes, including the kept-across-loads scene) ---
    static GameObject* Find(const std::string& _name);
    static GameObject* FindWithTag(const std::string& _tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& _tag);
    // Every component of a type, inactive objects included when asked.
    template <class T> static std::vector<T*> FindObjectsOfType(bool _includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(_includeInactive, [&](GameObject* _o) {
            for (auto p : _o->GetComponents<T>())
                out.push_back(p);
        });
        return out;
    }
    template <class T> static T* FindObjectOfType(bool _includeInactive = false) {
        auto all = FindObjectsOfType<T>(_includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // --- life ---
    // Removed at the end of the frame; routines and delayed calls stop at once. With a _delay the
    // object lives on normally for that many game seconds first. Calling it again is harmless.
    static void Destroy(GameObject* _obj, float _delay = 0.0f);
    static void Destroy(Component* _comp);
    static void DontDestroyOnLoad(GameObject* _obj);

    // A fresh object from a registered template (see Templates), placed at the world _position.
    // Awake runs after the factory and the placement, so it sees the template's values.
    static GameObject* Instantiate(const std::string& _template, Vector3 _position = {}, GameObject* _parent = nullptr);
    // A copy of an existing object and its children; with _worldPositionStays the copy keeps the
    // original's world placement under the new parent, else its local values are kept.
    static GameObject* Instantiate(const GameObject* _original, GameObject* _parent = nullptr,
                                   bool _worldPositionStays = false);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Application;
    friend struct World;
    void AttachComponent(std::unique_ptr<Component> _c);
    static GameObject* CopyTree(const GameObject* _src, GameObject* _parent);
    void VisitSelfAndChildren(bool _includeInactive, const std::function<bool(const GameObject*)>& _f) const;
    static void ForEachObject(bool _includeInactive, const std::function<void(GameObject*)>& _f);
    // Recomputes the kept hierarchy flag of this object and its subtree from the parent's.
    void RefreshActiveInHierarchy();

    // the flags every pass reads sit right before the transform's own hot fields
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true; // every ancestor and this object active, kept up to date
    bool mDestroying = false;
    bool mLayoutWatched = false;
    uint32_t mLayoutStamp = 0;
    Transform mTransform{this};
    std::vector<std::unique_ptr<Component>> mComponents;
    Scene* mScene = nullptr;
    uint32_t mLayoutRoles = 0;
    uint32_t mLayoutRootsBelow = 0;
    void RefreshLayoutRoles();
    bool CountsAsLayoutRoot() const { return (mLayoutRoles & (1u << Component::kLayoutRootRole)) && !mLayoutWatched; }
    // Adds _delta to the count of this object and every parent.
    void AddLayoutRootsBelow(int _delta);
    // Room for the implementation's bookkeeping (hierarchy activation, pending destroy time).
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
