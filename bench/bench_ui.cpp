/*
 * Measures the cost of laying out a canvas full of widgets and then finding the top widget under
 * ten points. BuildCanvas makes the object tree once, before timing starts. Each pass then lays
 * out the whole canvas and casts its rays against that layout. The application state is global, so
 * it is reset before building and again after the loop.
 */
#include <benchmark/benchmark.h>
#include <string>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// A store-like canvas: 4 panels with a grid of 25 buttons each, every button with an icon (200 widgets).
void BuildCanvas() {
    Application::Reset();
    auto* root = new GameObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    for (int p = 0; p < 4; ++p) {
        auto* panel = new GameObject("Panel" + std::to_string(p), root);
        auto* prt = panel->AddComponent<RectTransform>();
        // The panels stand at x -480, -160, 160 and 480; being 300 wide, they leave gaps of 20.
        prt->anchoredPosition = {-480.0f + p * 320, 0};
        prt->sizeDelta = {300, 600};
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->cellSize = {56, 56};
        grid->spacing = {4, 4};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Five columns of 56 with four gaps of 4 take 296, which fits the panel's width of 300.
        grid->constraintCount = 5;
        for (int i = 0; i < 25; ++i) {
            auto* b = new GameObject("Btn" + std::to_string(p * 25 + i), panel);
            b->AddComponent<RectTransform>();
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            auto* icon = new GameObject("Icon", b);
            auto* irt = icon->AddComponent<RectTransform>();
            irt->sizeDelta = {40, 40};
            // The icon is a child of the button and must not take the hit in its place.
            icon->AddComponent<Image>()->raycastTarget = false;
        }
    }
}

void BM_LayoutAndHitTest200Widgets(benchmark::State& _state) {
    Screen::width = 1280;
    Screen::height = 720;
    BuildCanvas();
    int hits = 0;
    for (auto _ : _state) {
        Canvas::LayoutAll();
        // The points run along y 400 from x 200 to 1010 in steps of 90, so they fall on several
        // panels.
        for (int i = 0; i < 10; ++i)
            if (EventSystem::RaycastTop({200.0f + i * 90, 400})) ++hits;
        // Keeps the compiler from dropping the hit tests as unused work.
        benchmark::DoNotOptimize(hits);
    }
    Application::Reset();
}
BENCHMARK(BM_LayoutAndHitTest200Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
