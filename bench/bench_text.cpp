/*
 * Times three text parsers: FluteThickness on a short listed profile, FluteThickness on long
 * pasted digit runs of growing length, and SizesFromText on one size text.
 */
#include "numbers/sizetext.h"
#include "planning/bundlecalc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_FluteThicknessListed(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FluteThickness("B+C - 7", ','));
}
BENCHMARK(BM_FluteThicknessListed);

// A pasted wall of digits: every tail is a candidate.
void BM_FluteThicknessLong(benchmark::State& state) {
    // The argument is the number of leading '1's, so 1000 gives a 1005-character profile ending in
    // ".5.25".
    const std::string profile =
        std::string(static_cast<std::size_t>(state.range(0)), '1') + ".5.25";
    for (auto _ : state)
        benchmark::DoNotOptimize(FluteThickness(profile, '.'));
    // Counting the profile's bytes lets the report show throughput, so the 1000 and 100000 runs
    // show how the time grows with length.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(profile.size()));
}
BENCHMARK(BM_FluteThicknessLong)->Arg(1000)->Arg(100000);

void BM_SizesFromText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SizesFromText("1200х800х150"));
}
BENCHMARK(BM_SizesFromText);

} // namespace
