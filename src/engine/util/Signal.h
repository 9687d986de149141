#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners called in the order they connected. A listener stays connected while its
// Connection lives; one disconnected during an emit is not called afterwards, and one connected
// during an emit is first called by the next.
template <class... Args> class Signal {
    struct Slot {
        int id;
        std::function<void(Args...)> fn;
    };
    struct State {
        std::vector<Slot> slots;
        int nextId = 1;
    };

public:
    class Connection {
    public:
        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        Connection(Connection&& _o) noexcept : mState(std::move(_o.mState)), mId(std::exchange(_o.mId, 0)) {}
        Connection& operator=(Connection&& _o) noexcept {
            if (this != &_o) {
                Disconnect();
                mState = std::move(_o.mState);
                mId = std::exchange(_o.mId, 0);
            }
            return *this;
        }
        ~Connection() { Disconnect(); }
        void Disconnect() {
            if (auto s = mState.lock()) {
                auto& v = s->slots;
                v.erase(std::remove_if(v.begin(), v.end(), [this](const Slot& _s) { return _s.id == mId; }), v.end());
            }
            mState.reset();
            mId = 0;
        }
        [[nodiscard]] bool connected() const { return mId != 0 && !mState.expired(); }

    private:
        friend class Signal;
        Connection(std::weak_ptr<State> _state, int _id) : mState(std::move(_state)), mId(_id) {}
        std::weak_ptr<State> mState;
        int mId = 0;
    };

    [[nodiscard]] Connection Connect(std::function<void(Args...)> _fn) {
        const int id = mState->nextId++;
        mState->slots.push_back(Slot{id, std::move(_fn)});
        return Connection(mState, id);
    }

    void Emit(Args... _args) const {
        // Keeps the state alive through the calls; a listener may destroy the signal's owner.
        std::shared_ptr<State> s = mState;
        std::vector<int> ids;
        ids.reserve(s->slots.size());
        for (const Slot& slot : s->slots)
            ids.push_back(slot.id);
        for (int id : ids) {
            auto it = std::find_if(s->slots.begin(), s->slots.end(), [id](const Slot& _s) { return _s.id == id; });
            if (it == s->slots.end()) continue;
            auto fn = it->fn; // the call may disconnect (and erase) this very slot
            fn(_args...);
        }
    }

    [[nodiscard]] size_t listenerCount() const { return mState->slots.size(); }

private:
    std::shared_ptr<State> mState = std::make_shared<State>();
};

} // namespace engine
