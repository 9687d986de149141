#pragma once
#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"

// The readable name of a type ("DataManager"), without namespaces.
inline std::string SingletonTypeName(const std::type_info& _type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : _type.name();
    std::free(demangled);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

// Base of every manager that outlives a scene: one instance per type, on a scene object of its own
// named after the type and kept across scene loads.
template <class T> class SingletonBase : public engine::Behaviour {
public:
    // Creates the instance on first use, or again after it was destroyed. It never adopts a T already
    // present in the scene: this accessor is the only writer of the instance.
    static T* Instance() {
        // Asked for many times a frame: the live instance is answered in line, the rare creation out of it.
        if (IsAble()) [[likely]]
            return instance.get();
        return Create();
    }

    // Whether the instance exists now; one being destroyed counts as absent. Never creates one.
    static bool IsAble() {
        T* p = instance.get();
        return p != nullptr && p->gameObject() != nullptr && !p->gameObject()->IsDestroying();
    }

    // The name is read through Instance, so an absent instance is created and then destroyed.
    static void IsDone() {
        T* p = Instance();
        engine::Log::Info("매니저급 클래스 삭제: " + p->gameObject()->name);
        engine::GameObject::Destroy(p->gameObject());
    }

private:
    [[gnu::noinline]] static T* Create() {
        auto* holder = new engine::GameObject(SingletonTypeName(typeid(T)));
        instance = holder->AddComponent<T>();
        engine::GameObject::DontDestroyOnLoad(holder);
        return instance.get();
    }

    static inline engine::Ref<T> instance;
};
