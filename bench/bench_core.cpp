// Frame costs of the object model: many waiting routines, and mass creation and destruction.
#include <benchmark/benchmark.h>
#include <vector>
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
public:
    // The loop never ends: each resume goes straight back to waiting for the next frame, so what
    // is measured is the cost of resuming and not of any work.
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

// Three empty but distinct types, so every object carries three different components whose own
// behaviour adds nothing to the figure.
class PartA : public Behaviour {};
class PartB : public Behaviour {};
class PartC : public Behaviour {};

// 10,000 routines each resumed once per frame.
void BM_ResumeTenThousandRoutines(benchmark::State& _state) {
    Log::SetEcho(false);
    Application::Reset();
    std::vector<Waiter*> waiters;
    for (int i = 0; i < 100; ++i) {
        auto* o = new GameObject("holder");
        auto* w = o->AddComponent<Waiter>();
        // 100 holders with 100 routines each give the 10,000; every call to Loop makes a separate
        // routine on the same component.
        for (int k = 0; k < 100; ++k) w->StartRoutine(w->Loop());
    }
    // One frame runs untimed, so first-frame work of the new objects does not weigh on the first
    // measured one.
    Application::RunFrame();
    for (auto _ : _state) Application::RunFrame();
    _state.SetLabel("goal: under 1 ms per frame");
    Application::Reset();
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Unit(benchmark::kMicrosecond);

// 1,000 objects with three components created, started and destroyed within one frame.
void BM_CreateDestroyThousandObjects(benchmark::State& _state) {
    Log::SetEcho(false);
    Application::Reset();
    std::vector<GameObject*> made;
    // Room for one batch is taken up front, and clear() keeps that capacity, so the vector does
    // not reallocate inside the timed loop.
    made.reserve(1000);
    for (auto _ : _state) {
        for (int i = 0; i < 1000; ++i) {
            auto* o = new GameObject("unit");
            o->AddComponent<PartA>();
            o->AddComponent<PartB>();
            o->AddComponent<PartC>();
            made.push_back(o);
        }
        for (auto* o : made) GameObject::Destroy(o);
        made.clear();
        // This frame is part of the timed work, so the figure covers what the engine does with a
        // thousand destroyed objects; the pointers were dropped just before it.
        Application::RunFrame();
    }
    _state.SetLabel("goal: under 2 ms per frame");
    Application::Reset();
}
BENCHMARK(BM_CreateDestroyThousandObjects)->Unit(benchmark::kMicrosecond);

} // namespace
