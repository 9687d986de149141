#include <benchmark/benchmark.h>
#include <string>
#include "hub/CurrencyConverter.h"

namespace {

// The short text of a 150-digit amount, the longest the counters show before "MAX". Goal: under 2 µs.
void BM_GetCurrencyIntoString150(benchmark::State& _state) {
    std::string amount;
    for (int i = 0; i < 150; ++i)
        amount.push_back(static_cast<char>('1' + i % 9));
    for (auto _ : _state) {
        std::string text = CurrencyConverter::GetCurrencyIntoString(amount);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GetCurrencyIntoString150);

// The full form of the same amount, for comparison.
void BM_AddingCommaToNumberText150(benchmark::State& _state) {
    std::string amount;
    for (int i = 0; i < 150; ++i)
        amount.push_back(static_cast<char>('1' + i % 9));
    for (auto _ : _state) {
        std::string text = AddingCommaToNumberText(amount);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_AddingCommaToNumberText150);

} // namespace
