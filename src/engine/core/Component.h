#pragma once
#include <cstdint>
#include <memory>
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a GameObject. Copying an object (Instantiate of an object) copies
// each component through Clone; components that cannot be copied return nullptr and are skipped.
class Component : public Object {
public:
    virtual ~Component() = default;
    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // What the interface layout does with this component (0: nothing), asked of its class once when it is
    // attached, so a pass over the widgets reads a number instead of trying casts.
    uint8_t layoutRole() const { return mLayoutRole; }
    // The role of a component that starts a layout of its own (a canvas): objects count those below them.
    static constexpr uint8_t kLayoutRootRole = 8;

protected:
    virtual uint8_t ClassifyForLayout() const { return 0; }

private:
    friend class GameObject;
    GameObject* mGameObject = nullptr;
    uint8_t mLayoutRole = 0;
};

// Gives a component a Clone through its copy constructor:
// class Foo : public Cloneable<Foo, Behaviour> { ... };
template <class Derived, class Base>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace engine
