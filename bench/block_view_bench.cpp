// The "&Bloque" window's redraw on a block of 100 strips of 100 exposures
// (10,000 centres: steps of 50 m both ways over 5 x 5 km from the worked
// flight's start point), drawn from the exports' Spanish SVG document in an
// 900 x 700 window, under the offscreen platform. Three redraws:
// - a repaint that changes nothing (the window uncovered): copied from the
//   rendering kept for the zoom;
// - a new zoom (a wheel step, Ctrl+= or Ctrl+-): the rendering shown scaled
//   at once, and the sharp rendering when the person pauses (timed apart,
//   from the step to the sharp picture on screen: it is made in the view's
//   rendering thread, and the time is the wall's);
// - a new report ("Calcular"): the document read, rendered and shown.
// A redraw must show within 100 ms. Run it with --benchmark_min_time=2 for
// steadier figures: the machine's two cores are shared.
//
//   QT_QPA_PLATFORM=offscreen build/default/bench/block_view_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "compute/calculo.h"
#include "exports/export_svg.h"
#include "exports/flight_export.h"
#include "framework/t_svg_view.h"
#include "framework/testing.h"

namespace {

using namespace fotovuelo;

std::string BlockSvg() {
  FormTexts form = FormTexts::WorkedFlight();
  form[FormField::Mf] = "1000";
  form[FormField::LDIMSR] = "100";
  form[FormField::ADIMSR] = "100";
  form[FormField::P] = "50";
  form[FormField::Q] = "50";
  form[FormField::L] = "5";
  form[FormField::A] = "5";
  auto flight = std::make_unique<FlightResult>();
  if (ComputeFlight(form, *flight))
    return {};
  exports::ExportOptions options;
  options.language = exports::Language::kSpanish;
  auto exported = exports::MakeFlightExport(*flight, options);
  const auto* block = std::get_if<exports::FlightExport>(&exported);
  if (block == nullptr || block->strips != 100 || block->exposures_per_strip != 100)
    return {};
  return exports::Svg(*block);
}

struct View {
  framework::TSvgView view{nullptr, "Bloque"};
  QWidget* widget = nullptr;
  std::string svg = BlockSvg();
  View() {
    if (svg.empty() || !view.Create())
      return;
    widget = framework::testing::WidgetOf(view);
    widget->resize(900, 700);
    if (!view.SetDocument(svg))
      widget = nullptr;
  }
};

View& TheView() {
  static View view;
  return view;
}

void BM_RepaintUnchanged(benchmark::State& state) {
  View& v = TheView();
  if (v.widget == nullptr) {
    state.SkipWithError("no 100 x 100 block on screen");
    return;
  }
  v.view.Fit();
  v.widget->grab();
  const int before = v.view.Renderings();
  for (auto _ : state) {
    QPixmap shown = v.widget->grab();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["renderings"] = v.view.Renderings() - before;
}
BENCHMARK(BM_RepaintUnchanged)->Unit(benchmark::kMillisecond);

void BM_RedrawNewZoom(benchmark::State& state) {
  View& v = TheView();
  if (v.widget == nullptr) {
    state.SkipWithError("no 100 x 100 block on screen");
    return;
  }
  v.view.Fit();
  bool in = true;
  for (auto _ : state) {
    if (in)
      v.view.ZoomIn();
    else
      v.view.ZoomOut();
    in = !in;
    QPixmap shown = v.widget->grab();
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_RedrawNewZoom)->Unit(benchmark::kMillisecond);

void BM_SharpRenderingAfterZoom(benchmark::State& state) {
  View& v = TheView();
  if (v.widget == nullptr) {
    state.SkipWithError("no 100 x 100 block on screen");
    return;
  }
  v.view.Fit();
  bool in = true;
  for (auto _ : state) {
    if (in)
      v.view.ZoomIn();
    else
      v.view.ZoomOut();
    in = !in;
    v.view.Settle();
    QPixmap shown = v.widget->grab();
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_SharpRenderingAfterZoom)->Unit(benchmark::kMillisecond);

void BM_RedrawNewReport(benchmark::State& state) {
  View& v = TheView();
  if (v.widget == nullptr) {
    state.SkipWithError("no 100 x 100 block on screen");
    return;
  }
  for (auto _ : state) {
    v.view.SetDocument(v.svg);
    v.view.Settle();
    QPixmap shown = v.widget->grab();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["svg_bytes"] = static_cast<double>(v.svg.size());
}
BENCHMARK(BM_RedrawNewReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
