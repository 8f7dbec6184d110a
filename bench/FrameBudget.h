// What every frame benchmark reports beside its time: the microseconds a frame takes and that
// time as a share of the 16.7 ms a frame has at 60 Hz.
#pragma once

#include <benchmark/benchmark.h>

inline void ReportFrameBudget(benchmark::State& state) {
    constexpr double kBudgetMs = 1000.0 / 60.0;
    double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = benchmark::Counter(n * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_pct"] =
        benchmark::Counter(n * kBudgetMs * 1e-5, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
