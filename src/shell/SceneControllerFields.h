#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DebugWindow;

// Reads the scene settings that every scene controller carries (developer panel, closable popups, back
// target). The controllers are written by several subsystems; a controller that does not carry a field
// yet simply reads as having none, so the hub and the scene changer work with every controller.
namespace scenefields {

template <class P> auto RawOf(const P& _p) {
    if constexpr (std::is_pointer_v<P>)
        return _p;
    else
        return _p.get();
}

template <class C> DebugWindow* DebugWindowOf(C* _c) {
    if constexpr (requires { RawOf(_c->debugWindow); }) {
        return _c ? static_cast<DebugWindow*>(RawOf(_c->debugWindow)) : nullptr;
    } else {
        return nullptr;
    }
}

template <class C> std::optional<std::vector<engine::Ref<engine::GameObject>>> PopupsOf(C* _c) {
    if constexpr (requires { _c->ExceptionPopupExit.begin(); }) {
        if (!_c) return std::nullopt;
        std::vector<engine::Ref<engine::GameObject>> out;
        for (const auto& e : _c->ExceptionPopupExit)
            out.emplace_back(RawOf(e));
        return out;
    } else {
        return std::nullopt;
    }
}

template <class C> std::string BackBtnStateOf(C* _c) {
    if constexpr (requires { std::string(_c->backBtnState); }) {
        return _c ? std::string(_c->backBtnState) : std::string();
    } else {
        return {};
    }
}

// Opens the controller's message window in its one-button form; false when it has none.
template <class C> bool OpenExceptionWindow(C* _c, const std::string& _title, const std::string& _okText) {
    if constexpr (requires { RawOf(_c->exceptionWindow)->OnExceptionWindow(_title, _okText); }) {
        auto* w = _c ? RawOf(_c->exceptionWindow) : nullptr;
        if (!w) return false;
        w->OnExceptionWindow(_title, _okText);
        return true;
    } else {
        return false;
    }
}

template <class C, class F>
bool OpenExceptionWindow(C* _c, F _func, const std::string& _title, const std::string& _okText,
                         const std::string& _cancelText) {
    if constexpr (requires { RawOf(_c->exceptionWindow)->OnExceptionWindow(_func, _title, _okText, _cancelText); }) {
        auto* w = _c ? RawOf(_c->exceptionWindow) : nullptr;
        if (!w) return false;
        w->OnExceptionWindow(_func, _title, _okText, _cancelText);
        return true;
    } else {
        return false;
    }
}

template <class C> bool OpenNoticeWindow(C* _c, const std::string& _title, const std::string& _okText) {
    if constexpr (requires { RawOf(_c->noticeWindow)->OnNoticeWindow(_title, _okText, nullptr); }) {
        auto* w = _c ? RawOf(_c->noticeWindow) : nullptr;
        if (!w) return false;
        w->OnNoticeWindow(_title, _okText, nullptr);
        return true;
    } else {
        return false;
    }
}

} // namespace scenefields
