// The GeoJSON and JSON writers on a block of 500 strips of 500 exposures
// (250,000 centres), the largest block computed: steps of 50 m both ways
// over 25 x 25 km from the worked flight's start point, computed and made
// into an export as the command line does. Only the writing is timed.
//
//   build/default/bench/geojson_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "compute/calculo.h"
#include "exports/export_geojson.h"
#include "exports/export_json.h"
#include "exports/flight_export.h"

namespace {

using namespace fotovuelo;

constexpr int kStrips = 500;
constexpr int kExposures = 500;

struct LargeBlock {
  std::unique_ptr<FlightResult> flight = std::make_unique<FlightResult>();
  exports::FlightExport block;

  LargeBlock() {
    FormTexts form = FormTexts::WorkedFlight();
    form[FormField::Mf] = "1000";
    form[FormField::LDIMSR] = "100";
    form[FormField::ADIMSR] = "100";
    form[FormField::P] = "50";
    form[FormField::Q] = "50";
    form[FormField::L] = "25";
    form[FormField::A] = "25";
    if (ComputeFlight(form, *flight))
      return;
    auto exported = exports::MakeFlightExport(*flight);
    if (auto* made = std::get_if<exports::FlightExport>(&exported))
      block = std::move(*made);
  }
};

const LargeBlock& Block() {
  static const LargeBlock block;
  return block;
}

void BM_GeoJson250000Centres(benchmark::State& state) {
  const exports::FlightExport& block = Block().block;
  if (block.centres.size() != static_cast<std::size_t>(kStrips) * kExposures) {
    state.SkipWithError("the block is not 500 x 500");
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
