#pragma once
#include <memory>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of GameObject and Component: carries the life token that Refs watch.
class Object {
public:
    Object() : mToken(std::make_shared<LifeToken>()) {}
    Object(const Object&) : mToken(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { mToken->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return mToken; }
    bool IsAlive() const { return mToken->alive; }

protected:
    void MarkDead() { mToken->alive = false; }

private:
    std::shared_ptr<LifeToken> mToken;
};

// The only way to keep a pointer to an object or component across calls:
// reads as absent once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* _p) : mPtr(_p) {
        if (_p) mToken = static_cast<const Object*>(_p)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& _o) : Ref(static_cast<T*>(_o.get())) {}

    T* get() const { return (mToken && mToken->alive) ? mPtr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& _o) const { return get() == _o.get(); }
    bool operator==(const T* _p) const { return get() == _p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { mPtr = nullptr; mToken.reset(); }

private:
    T* mPtr = nullptr;
    std::shared_ptr<LifeToken> mToken;
};

} // namespace engine
