// Time to put a layer of growing size into painting order (BackToFront: the sweep, the links and
// the ordering) for a consolidated pallet's picture, from a typical layer to the largest a plan
// lists; and to draw a typical consolidated pallet of two orders into a page's picture, against
// the single load of the first order alone.
#include "canvas/imagecanvas.h"
#include "loaddraw/drawconsolidated.h"
#include "loaddraw/drawload.h"
#include "loaddraw/paintingorder.h"
#include "planning/layerplan/layerplan.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<LayerBox> PlacedLayer(std::int64_t bundleLength, std::int64_t bundleWidth) {
    PlanFrame frame;
    frame.PalletLength = 1200, frame.PalletWidth = 1000;
    frame.BundleLength = bundleLength, frame.BundleWidth = bundleWidth;
    std::vector<LayerBox> layer;
    for (const PlanBundle& b : TwoBlockLayerPlan(frame, 1200, 1000, 2).Bundles)
        layer.push_back({static_cast<std::int32_t>(b.Rect.X), static_cast<std::int32_t>(b.Rect.Y),
                         static_cast<std::int32_t>(b.Rect.X + b.Rect.Length),
                         static_cast<std::int32_t>(b.Rect.Y + b.Rect.Width)});
    return layer;
}

// Arguments: the bundle's length and width in mm; the boxes come shuffled, the worst the sweep
// meets.
void PaintingOrder(benchmark::State& state) {
    std::vector<LayerBox> layer = PlacedLayer(state.range(0), state.range(1));
    std::shuffle(layer.begin(), layer.end(), std::mt19937(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(BackToFront(layer));
    state.counters["boxes"] = static_cast<double>(layer.size());
}
BENCHMARK(PaintingOrder)
    ->Args({400, 300})
    ->Args({40, 30})
    ->Args({5, 4})
    ->Unit(benchmark::kMicrosecond);

constexpr int Width = 1086, Height = 751; // the page's picture at 300 dpi

void ConsolidatedPallet(benchmark::State& state) {
    const std::vector<StackedSegment> segments = {
        {PlacedLayer(400, 300), 4, 0, 150, MakeColour(214, 170, 110)},
        {PlacedLayer(380, 250), 2, 5, 150, MakeColour(140, 186, 222)}};
    for (auto _ : state) {
        ImageCanvas canvas(Width, Height);
        SceneState scene;
        scene.PalletHeight = 150;
        canvas.SetPenColour(clSilver);
        DrawStackedSegments(scene, canvas, 1200, 1000, 1850, segments, Width, Height);
        benchmark::DoNotOptimize(canvas.Image());
    }
}
BENCHMARK(ConsolidatedPallet)->Unit(benchmark::kMillisecond);

void SingleLoad(benchmark::State& state) {
    for (auto _ : state) {
        ImageCanvas canvas(Width, Height);
        SceneState scene;
        scene.PalletHeight = 150;
        canvas.SetPenColour(clSilver);
        DrawLoad(scene, canvas, 1200, 1000, 2, 1850, 400, 300, 150, Width, Height);
        benchmark::DoNotOptimize(canvas.Image());
    }
}
BENCHMARK(SingleLoad)->Unit(benchmark::kMillisecond);

} // namespace
