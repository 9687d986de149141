/*
 * Gives the interface tests a shared fixture: it resets the engine's global state, builds small
 * widget trees and steps frames at a fixed rate. The Make helpers build on one another, from a
 * bare rect to an image to a button, so a test can start at the level it needs. Tests then either
 * run frames or scripts to feed input, or ask for the draw items directly. Log lines gathered
 * along the way can be counted by the text they contain.
 */
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/util/Log.h"

// A clean frame loop with the interface installed on a 1280 x 720 screen; error lines collected.
class UiTest : public ::testing::Test {
protected:
    // The resets come before Install, so the event system is installed into a fresh application.
    // The sink ignores the level and keeps whatever line it is passed, so tests pick out errors by
    // searching for "[Error]".
    void SetUp() override {
        engine::Application::Reset();
        engine::Input::Reset();
        engine::ScriptedInput::Clear();
        engine::EventSystem::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::EventSystem::Install();
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed. The
    // screen size is put back because some tests change it.
    void TearDown() override {
        engine::ScriptedInput::Clear();
        engine::EventSystem::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
    static void Frames(int _n) { engine::Application::RunFrames(_n, 1.0f / 60.0f); }
    // Plays the queued script to its end (and one frame more, so the last release is seen).
    static void RunScript(int _limit = 600) {
        // The limit, 10 seconds of play at 60 frames a second, keeps a script that never finishes
        // from hanging the run. Reaching it is not reported, so callers must check the outcome
        // themselves.
        for (int i = 0; i < _limit && !engine::ScriptedInput::IsFinished(); ++i) Frames(1);
        Frames(1);
    }

    static engine::Canvas* MakeCanvas(const std::string& _name, int _order = 0) {
        auto* o = new engine::GameObject(_name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = _order;
        o->AddComponent<engine::RectTransform>();
        return c;
    }
    static engine::GameObject* MakeRect(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                                        engine::Vector2 _size) {
        auto* o = new engine::GameObject(_name, _parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = _pos;
        rt->sizeDelta = _size;
        return o;
    }
    static engine::Image* MakeImage(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                                    engine::Vector2 _size) {
        return MakeRect(_parent, _name, _pos, _size)->AddComponent<engine::Image>();
    }
    // The image and the button share one object, and the image is what catches the touch. A null
    // _clicks adds no listener; otherwise the counter must outlive every click on the button.
    static engine::Button* MakeButton(engine::GameObject* _parent, const std::string& _name, engine::Vector2 _pos,
                                      engine::Vector2 _size, int* _clicks) {
        auto* img = MakeImage(_parent, _name, _pos, _size);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        if (_clicks) b->onClick.AddListener([_clicks] { ++*_clicks; });
        return b;
    }
    // The frame's draw items from the interface only.
    static std::vector<engine::DrawItem> UiItems() {
        // Clears the list on both sides, so items drawn earlier do not mix in and these do not
        // leak into a later frame. The items are copied out before the second clear.
        engine::DrawList::Current().Clear();
        engine::Canvas::RenderAll();
        auto items = engine::DrawList::Current().items();
        engine::DrawList::Current().Clear();
        return items;
    }
    // Counts lines, not occurrences: a line holding the text twice counts once.
    int CountContaining(const std::string& _part) const {
        int n = 0;
        for (auto& l : lines)
            if (l.find(_part) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> lines;

private:
    // The handle from AddSink, kept so that TearDown removes this very sink.
    int mSink = 0;
};
