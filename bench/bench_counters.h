// Counters the benchmarks report beside their times.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

// The bytes sent to the terminal, per iteration.
inline void BytesPerIteration(benchmark::State& state, size_t bytes) {
    state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
