#pragma once
#include <string>
#include <vector>
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "hub/flow/FlowFixture.h"
#include "shell/ShellUi.h"

// The real game booted on the main screen, the interface installed, and a canvas for the window under test.
// Opened web addresses are collected instead of reaching a browser.
class ShellWindowTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::ScriptedInput::Clear();
        engine::EventSystem::Reset();
        // The interface's input step replaces the plain one (each would step the script once a frame).
        engine::Input::Uninstall();
        engine::EventSystem::Install();
        engine::PlatformInfo::SetURLOpener(&ShellWindowTest::Collect);
        OpenedUrls().clear();
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
        canvas = shellui::MakeCanvas("TestCanvas", 10)->gameObject();
    }
    void TearDown() override {
        engine::PlatformInfo::SetURLOpener(nullptr);
        engine::ScriptedInput::Clear();
        engine::EventSystem::Reset();
        FlowTest::TearDown();
    }
    // Taps the centre of a widget as a player would and lets the release be seen. By object, not by name:
    // other windows of the scene may use the same names.
    static void Tap(engine::Component* _widget) {
        ASSERT_NE(_widget, nullptr);
        Tap(_widget->gameObject());
    }
    static void Tap(engine::GameObject* _widget) {
        ASSERT_NE(_widget, nullptr);
        engine::RectTransform::ForceUpdateAll();
        auto* rt = _widget->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        engine::ScriptedInput::Tap(rt->screenRect().center());
        for (int i = 0; i < 10 && !engine::ScriptedInput::IsFinished(); ++i) engine::Application::RunFrame();
        engine::Application::RunFrame();
    }
    static std::vector<std::string>& OpenedUrls() {
        static std::vector<std::string> urls;
        return urls;
    }
    static bool Collect(const std::string& _url) {
        OpenedUrls().push_back(_url);
        return true;
    }

    DataManager* hub = nullptr;
    engine::GameObject* canvas = nullptr;
};
