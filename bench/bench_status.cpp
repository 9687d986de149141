// 200 units, each with an HP gauge (set every frame, as hits land) and two buff icons with their effects
// running: the cost they add to one frame's game logic, headless. Compare the two figures.
#include <benchmark/benchmark.h>
#include <vector>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"

namespace {

constexpr int kUnits = 200;

// Builds the same grid of units for both benchmarks. _withStatus adds just the gauge and the
// buffs, so the difference between the two figures is their cost. The vector owns nothing: its
// pointers are components of the game objects.
std::vector<ObjectControllor*> Build(bool _withStatus) {
    engine::Application::Reset();
    engine::Log::SetEcho(false);
    engine::Random::InitState(3);
    DataManager* hub = DataManager::Instance();
    hub->gamePlaying = true;
    hub->stageCurrent = StageCurrent::PlayBattleTest;
    hub->offsetMap = 1;
    hub->widthMap = 10;
    hub->screenselectScale = 1;
    auto* wd = new engine::GameObject("WD");
    wd->tag = "WD";
    auto* factory = wd->AddComponent<BillBoardManager>();
    // The template names registered here are repeated in etcList below, so the spelling must match
    // in both places.
    engine::Templates::Register("Bench/Status/Attach", [] { return new engine::GameObject("attach"); });
    engine::Templates::Register("Bench/Status/HpGuage", [] {
        auto* o = new engine::GameObject("hp");
        auto* part = new engine::GameObject("part", o);
        auto* g = o->AddComponent<Guage>();
        g->chieldObject = part;
        g->guageImg = part->AddComponent<engine::Image>();
        g->guageImg->type = engine::Image::Type::Filled;
        return o;
    });
    factory->etcList.assign(static_cast<int>(AttachObjectName::Count), {"Bench/Status/Attach", {}});
    // This has to follow the assign, which rewrites the whole list; in the other order the gauge
    // entry would end up as the plain attach template.
    factory->etcList[static_cast<int>(AttachObjectName::AllyHpGuage)] = {"Bench/Status/HpGuage", {}};
    hub->billBoardManager = factory;
    std::vector<ObjectControllor*> units;
    for (int i = 0; i < kUnits; ++i) {
        auto* o = new engine::GameObject("unit");
        // Nine columns run from x 0.5 to 8.5, with rows 0.1 apart starting at y 1. i / 9 is an
        // integer division: unit 199 falls in column 1, row 22, and stands at (1.5, 3.2).
        o->transform()->SetPosition(engine::Vector3(0.5f + (i % 9), 1 + (i / 9) * 0.1f, 0));
        auto* u = o->AddComponent<ObjectControllor>();
        u->SetHP(1e6);
        units.push_back(u);
        if (!_withStatus) continue;
        factory->AttachObject(AttachObjectName::AllyHpGuage, o->transform(), AI_Type::NULL_, 0, nullptr);
        auto* m = o->AddComponent<Magic>();
        u->magic = m;
        m->Init(u, AI_Type::Ally, ObjectDir::Right);
        // The list object is attached before the two MagicUse calls, so BufListTransform is
        // already set when the buffs start.
        m->BufListTransform =
            factory->AttachObject(AttachObjectName::BufList, o->transform(), AI_Type::Ally, 0, nullptr);
        m->MagicUse(UseItemKind::Sheild, 1e6f, false, -1);
        m->MagicUse(UseItemKind::PowerUp, 1e6f, false, -1);
    }
    // Two frames run before timing begins, which keeps the first-frame work of the new objects out
    // of the figures.
    engine::Application::RunFrames(2);
    return units;
}

void Frame(benchmark::State& _state, bool _withStatus) {
    std::vector<ObjectControllor*> units = Build(_withStatus);
    double hp = 1e6;
    for (auto _ : _state) {
        // hp falls by 1 per iteration, so each frame passes a value different from the last:
        // 999999 first, then 999998. The bare run makes the same calls, so their own cost cancels
        // out in the comparison.
        hp -= 1;
        for (ObjectControllor* u : units)
            u->SetCurrentHp(hp);
        engine::Application::RunFrame();
    }
    engine::Application::Reset();
}

void BM_Frame200UnitsBare(benchmark::State& _state) { Frame(_state, false); }
void BM_Frame200UnitsWithGaugeAndTwoBuffs(benchmark::State& _state) { Frame(_state, true); }

BENCHMARK(BM_Frame200UnitsBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200UnitsWithGaugeAndTwoBuffs)->Unit(benchmark::kMicrosecond);

} // namespace
