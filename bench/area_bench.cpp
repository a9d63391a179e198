// A survey area of 100,000 vertices imported through the plugin from a
// GeoJSON file and covered with the automatic azimuth: under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <variant>

#include "area/area_cover.h"
#include "area/area_import.h"

namespace {

using namespace fotovuelo;

// A wavy star round 40 N, 3 W, some 20 km across: every vertex a different
// distance from the centre, so the hull keeps many of them.
std::string WriteArea(int vertices) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("fotovuelo-area-bench-" + std::to_string(::getpid()) + ".geojson"))
                               .string();
  std::ofstream out(path);
  out << R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},)"
      << R"("geometry":{"type":"Polygon","coordinates":[[)";
  char point[64];
  for (int i = 0; i <= vertices; ++i) {
    const double t = 2 * std::numbers::pi * (i % vertices) / vertices;
    const double r = 0.08 + 0.01 * std::sin(7 * t) + 0.002 * std::sin(331 * t);
    std::snprintf(point, sizeof point, "%s[%.9f,%.9f]", i ? "," : "", -3 + 1.3 * r * std::cos(t),
                  40 + r * std::sin(t));
    out << point;
  }
  out << "]]}}]}";
  return path;
}

void BM_ImportAndCoverAuto(benchmark::State& state) {
  const std::string path = WriteArea(static_cast<int>(state.range(0)));
  const auto steps = std::get<area::BlockSteps>(area::StepsOf(FormTexts::WorkedFlight()));
  for (auto _ : state) {
    auto imported = area::ImportArea(path, "", area::Datum::kWgs84);
    if (const auto* error = std::get_if<std::string>(&imported)) {
      state.SkipWithError(error->c_str());
      break;
    }
    const area::LocalArea local(std::get<area::ImportedArea>(imported), true);
    auto cover = area::CoverArea(local, steps, {});
    benchmark::DoNotOptimize(cover);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ImportAndCoverAuto)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
