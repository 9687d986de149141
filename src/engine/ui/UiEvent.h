#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners run in registration order. Invoke runs a snapshot, so a listener may add or remove
// listeners (or destroy the widget's object, which is deferred) while it runs.
template <class... Args>
class UiEventOf {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener _f) {
        if (!_f) return -1;
        mListeners.push_back({mNextId, std::move(_f)});
        return mNextId++;
    }
    void RemoveListener(int _id) {
        std::erase_if(mListeners, [_id](const Entry& _e) { return _e.id == _id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    int listenerCount() const { return static_cast<int>(mListeners.size()); }
    void Invoke(Args... _args) const {
        auto snapshot = mListeners;
        for (auto& e : snapshot) e.call(_args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> mListeners;
    int mNextId = 1;
};

// The click event of a button: plain listeners, or listeners taking an int bound when they are added
// (a row of buttons sharing one handler, each with its own index).
class UiEvent : public UiEventOf<> {
public:
    using UiEventOf<>::AddListener;
    int AddListener(std::function<void(int)> _f, int _arg) {
        if (!_f) return -1;
        return AddListener([f = std::move(_f), _arg] { f(_arg); });
    }
};

} // namespace engine
