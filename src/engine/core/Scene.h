#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/time/Routine.h"

namespace engine {

class GameObject;

// A loaded scene owns its root objects.
class Scene {
public:
    explicit Scene(std::string _name) : mName(std::move(_name)) {}
    ~Scene();
    const std::string& name() const { return mName; }
    const std::vector<GameObject*>& rootObjects() const { return mRoots; }
    bool isLoaded() const { return mLoaded; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Application;
    friend struct World;
    std::string mName;
    std::vector<GameObject*> mRoots; // owned
    bool mLoaded = false;
};

// Scenes are built by registered builders (content). One scene is active at a time; a second,
// persistent scene holds the objects kept across loads.
class SceneManager {
public:
    using Builder = std::function<void()>; // creates the scene's objects; they land in the new scene
    static void RegisterScene(const std::string& _name, Builder _builder);
    static bool HasScene(const std::string& _name);
    static void ClearRegistry();

    // Single-scene load. The builder runs and the scene activates at the start of a later frame;
    // progress rises to 0.9 while waiting, then 1 with isDone. An unknown name yields nullptr and
    // an "[Error] " engine log line. The load completes even if the requester is destroyed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& _name);
    // Immediate load (tests, start-up): replaces the scene now.
    static bool LoadScene(const std::string& _name);

    static Scene* GetActiveScene();
    static Scene* PersistentScene();
};

// Named object factories registered by content; GameObject::Instantiate builds from them.
class Templates {
public:
    using Factory = std::function<GameObject*()>; // builds a fresh object (root, active scene)
    static void Register(const std::string& _name, Factory _factory);
    static bool Has(const std::string& _name);
    static GameObject* Build(const std::string& _name); // nullptr and an error line if unknown
    static void Clear();
};

} // namespace engine
