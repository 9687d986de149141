/*
 * Keeps named scene builders and object templates in World's registries, and starts scene loads
 * and template builds from them. An immediate load replaces the scene within the call, while an
 * asynchronous one only queues a request and hands back its operation. Loading or building under
 * an unknown name logs an error and gives null or false.
 */
#include "engine/core/Scene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

Scene::~Scene() { World::ClearScene(this); }

void SceneManager::RegisterScene(const std::string& _name, Builder _builder) {
    // Registering a name again replaces its earlier builder.
    World::Get().sceneBuilders[_name] = std::move(_builder);
}

bool SceneManager::HasScene(const std::string& _name) { return World::Get().sceneBuilders.count(_name) > 0; }

void SceneManager::ClearRegistry() { World::Get().sceneBuilders.clear(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& _name) {
    World& w = World::Get();
    if (!w.sceneBuilders.count(_name)) {
        Log::Error("[Error] no scene named \"" + _name + "\"");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The queue shares ownership of the operation, so it lives on if the caller drops its pointer.
    w.pendingLoads.push_back(World::PendingLoad{_name, op, Time::frameCount});
    return op;
}

bool SceneManager::LoadScene(const std::string& _name) {
    World& w = World::Get();
    auto it = w.sceneBuilders.find(_name);
    if (it == w.sceneBuilders.end()) {
        Log::Error("[Error] no scene named \"" + _name + "\"");
        return false;
    }
    Builder builder = it->second; // the builder may re-register scenes
    w.ReplaceScene(_name, builder);
    return true;
}

Scene* SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }
Scene* SceneManager::PersistentScene() { return World::Get().Persistent(); }

void Templates::Register(const std::string& _name, Factory _factory) {
    World::Get().templates[_name] = std::move(_factory);
}

bool Templates::Has(const std::string& _name) { return World::Get().templates.count(_name) > 0; }

GameObject* Templates::Build(const std::string& _name) {
    World& w = World::Get();
    auto it = w.templates.find(_name);
    if (it == w.templates.end()) {
        Log::Error("[Error] no template named \"" + _name + "\"");
        return nullptr;
    }
    Factory factory = it->second;
    // Outlives the hold, so an object destroyed by the time the hold ends reads as null and is
    // reported as not built.
    Ref<GameObject> made;
    {
        AwakeHold hold;
        GameObject* raw = nullptr;
        World::Guard("template factory", [&] { raw = factory ? factory() : nullptr; });
        made = raw;
    }
    if (!made) Log::Error("[Error] template \"" + _name + "\" built nothing");
    return made.get();
}

void Templates::Clear() { World::Get().templates.clear(); }

} // namespace engine
