/*
 * Measures the software renderer on a synthetic frame: one benchmark draws it to a 1280 by 720
 * canvas, the other only sorts its items into draw order. Both get the frame from the same seeded
 * builder, which paints a dozen small sprites, scatters copies of them and then adds short texts
 * in several scripts. The frame is built once before the timed loop and reused unchanged, so the
 * figures leave out building it. The choice of blend steps is shared state, which the drawing
 * benchmark sets before its first draw and puts back to the widest at its end.
 */
#include <benchmark/benchmark.h>
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Painter.h"
#include "engine/render/sdl/SoftwareCanvas.h"
#include "engine/render/sdl/SurfaceBlend.h"
#include "engine/util/Random.h"

using namespace engine;

namespace {

// A busy battle frame: 300 sprites (some turned or mirrored) and 100 texts over them.
DrawList BuildFrame(int _sprites = 300, int _texts = 100, bool _turned = true, bool _mirrored = true) {
    std::vector<SpritePtr> looks;
    for (int i = 0; i < 12; ++i) {
        Painter p(64, 64);
        Color c = Color::Lerp(Color::red(), Color::blue(), i / 11.0f);
        p.FillRoundedRect(4, 8, 56, 52, 10, c);
        p.FillCircle(32, 20, 14, Color::white());
        p.OutlineRect(4, 8, 56, 52, 10, 2, Color::black());
        looks.push_back(p.ToSprite("unit" + std::to_string(i)));
    }
    const char* texts[][2] = {{"eng", "Stage 12-7"}, {"kr", "공격력 1.25A"}, {"jp", "合成しよう"}, {"chi", "升级"},
                              {"rus", "Атака"},      {"tai", "โจมตี"},        {"ger", "Größe"},     {"eng", "123.4B"}};
    // The fixed seed makes calls with the same counts produce the same positions. The two flags
    // use up no random numbers, so switching them off moves nothing, while another sprite count
    // shifts the texts, which draw later from the same sequence.
    Random::InitState(7);
    DrawList list;
    for (int i = 0; i < _sprites; ++i) {
        DrawItem d;
        float x = Random::Range(0.0f, 1216.0f), y = Random::Range(0.0f, 656.0f), s = Random::Range(48.0f, 96.0f);
        d.corners[0] = {x, y};
        d.corners[1] = {x + s, y};
        d.corners[2] = {x + s, y + s};
        d.corners[3] = {x, y + s};
        if (_turned && i % 10 == 0) {
            // a turned sprite takes the general triangle path
            Vector2 c{x + s / 2, y + s / 2};
            // Turns the corner about the centre c with cosine 0.8 and sine 0.6; as 0.64 + 0.36 =
            // 1, the size is kept. An offset of (-10, -10) becomes (-2, -14).
            for (auto& p : d.corners)
                p = c + Vector2{-(p.y - c.y) * 0.6f + (p.x - c.x) * 0.8f, (p.x - c.x) * 0.6f + (p.y - c.y) * 0.8f};
        }
        if (_mirrored && i % 3 == 0) {
            // Corners 0 and 1 share one horizontal edge, 2 and 3 the other, so swapping within
            // each pair flips the picture left to right and leaves the shape in place.
            std::swap(d.uv[0], d.uv[1]);
            std::swap(d.uv[2], d.uv[3]);
        }
        d.sprite = looks[i % looks.size()];
        d.sortingOrder = Random::Range(-500, 500);
        list.Add(d);
    }
    for (int i = 0; i < _texts; ++i) {
        DrawItem t;
        t.layer = 1;
        DrawItem::TextPart& text = t.MakeText();
        text.fontKey = texts[i % 8][0];
        text.utf8 = texts[i % 8][1];
        text.fontSize = 22;
        text.rect[0] = Random::Range(0.0f, 1100.0f);
        text.rect[1] = Random::Range(0.0f, 680.0f);
        text.rect[2] = 180;
        text.rect[3] = 40;
        text.alignH = 1;
        text.alignV = 1;
        t.color = Color::yellow();
        list.Add(t);
    }
    return list;
}

void BM_SoftwareFrame(benchmark::State& _state) {
    SoftwareCanvas canvas(1280, 720);
    DrawList frame = BuildFrame(static_cast<int>(_state.range(0)), static_cast<int>(_state.range(1)),
                                _state.range(2) != 0, _state.range(3) != 0);
    UseBlendSteps(_state.range(4) != 0 ? BlendSteps::Plain : BlendSteps::Widest);
    canvas.Draw(frame); // the first frame fills the texture caches
    for (auto _ : _state) {
        canvas.Draw(frame);
        // Makes the compiler treat the drawn pixels as read, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    // The setting outlives this canvas; without this line a row run with plain steps would leave
    // them on for later benchmarks.
    UseBlendSteps(BlendSteps::Widest);
}
// args: sprites, texts, some turned, some mirrored, plain blend steps (as a processor without AVX2 takes). The
// first row is the goal frame (< 3 ms).
BENCHMARK(BM_SoftwareFrame)
    ->ArgNames({"sprites", "texts", "turned", "mirrored", "plain"})
    ->Args({300, 100, 1, 1, 0})
    ->Args({300, 0, 1, 1, 0})
    ->Args({300, 0, 0, 0, 0})
    ->Args({0, 100, 0, 0, 0})
    ->Args({300, 100, 1, 1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SortFrame(benchmark::State& _state) {
    DrawList frame = BuildFrame();
    for (auto _ : _state)
        benchmark::DoNotOptimize(SortedDrawItems(frame.items()));
}
BENCHMARK(BM_SortFrame)->Unit(benchmark::kMicrosecond);

} // namespace
