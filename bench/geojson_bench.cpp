// The GeoJSON and JSON writers on a block of 500 strips of 500 exposures
// (250,000 centres), the largest block the exports are meant to take. The
// command line computes at most 20 x 20 today, so the block is made here:
// the worked flight's parameters, with centres laid on a 1380 m x 2415 m
// grid of degrees, texts, ids and UTM coordinates as MakeFlightExport fills
// them. Only the writing is timed.
//
//   build/default/bench/geojson_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "compute/calculo.h"
#include "exports/block_geodesy.h"
#include "exports/export_geojson.h"
#include "exports/export_json.h"
#include "geodesy/map_grid.h"

namespace {

using namespace fotovuelo;

constexpr int kStrips = 500;
constexpr int kExposures = 500;

struct LargeBlock {
  std::unique_ptr<FlightResult> flight = std::make_unique<FlightResult>();
  exports::FlightExport block;

  LargeBlock() {
    if (ComputeFlight(FormTexts::WorkedFlight(), *flight))
      return;
    block.flight = flight.get();
    block.strips = kStrips;
    block.exposures_per_strip = kExposures;
    block.geodesy_max_difference_m = 61.234;
    block.grid.emplace(geodesy::Ellipsoid::kWgs84, geodesy::GridZone{30, true});
    const int digits = exports::CentreIdDigits(kStrips, kExposures);
    // 1380 m along a meridian and 2415 m along a parallel, at 40 N, in degrees.
    const double along = 1380.0 / 111034.0;
    const double across = 2415.0 / 85394.0;
    block.centres.reserve(static_cast<std::size_t>(kStrips) * kExposures);
    for (int j = 1; j <= kStrips; ++j) {
      for (int i = 1; i <= kExposures; ++i) {
        exports::ExportedCentre c;
        c.strip = j;
        c.exposure = i;
        c.id = exports::CentreId(j, i, digits);
        c.label = "\u00d8" + std::to_string(i) + std::to_string(j);
        c.latitude = 40.0 - (i - 1) * along;
        c.longitude = -3.0 - (j - 1) * across;
        c.latitude_dms = exports::DmsFromDegrees(c.latitude, false);
        c.longitude_dms = exports::DmsFromDegrees(c.longitude, true);
        c.grid = block.grid->Forward(c.latitude, c.longitude);
        block.centres.push_back(std::move(c));
      }
    }
  }
};

const LargeBlock& Block() {
  static const LargeBlock block;
  return block;
}

void BM_GeoJson250000Centres(benchmark::State& state) {
  const exports::FlightExport& block = Block().block;
  if (block.centres.size() != static_cast<std::size_t>(kStrips) * kExposures) {
    state.SkipWithError("the worked flight did not compute");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = exports::GeoJson(block);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_GeoJson250000Centres)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_Json250000Centres(benchmark::State& state) {
  const exports::FlightExport& block = Block().block;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = exports::Json(block);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Json250000Centres)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
