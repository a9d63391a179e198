// libFuzzer target for "&Calcular": the fuzzer's bytes become a form as the
// data form can hold it, and the run must end in a refusal or in a finite,
// terminated report with one line per exposure, labelled as the block's size
// asks. A form that breaks one of the input rules (checked here on their own:
// a text that is not one number, no ellipsoid or camera, minutes or seconds
// of 60, an angle out of range, terrain out of order) is always refused; a
// computed block has at most kMaxCentres centres, none past a pole, and no
// step that turns the longitude by more than kMaxStepLongitudeChange.
//
// A computed flight then goes to the planning analysis with the eight
// planning texts: they are refused with a rule naming their field, or give an
// analysis whose every figure is finite and whose text holds no infinity or
// NaN. An empty planning text is an empty field, so old inputs of the corpus
// (without planning texts) still reach the analysis, with its defaults.
//
// Input: a byte for the ellipsoid and one for the camera (odd: the first
// button, "WGS 84" or "Analógico"; else bit 1 set: neither; else the second),
// then the 25 texts in the computation's order and the 8 planning texts in
// the analysis's, separated by '|'. Each text keeps only the characters its
// field's filter lets through and at most as many as its edit accepts, as
// typing into the form or the planning dialog would.
//
//   bash scripts/fuzz.sh calculo [seconds]
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/analysis.h"
#include "analysis/analysis_text.h"
#include "analysis/planning_inputs.h"
#include "compute/calculo.h"
#include "text/char_set.h"
#include "text/cp1252.h"

namespace {

using namespace fotovuelo;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "calculo_fuzz: %s\n", what);
  std::abort();
}

// Whether the report spells "inf" or "nan" in any case. Both hold an "n":
// the scan jumps from one "n" or "N" to the next with memchr, so a report of
// the largest block (17 MB) is read in milliseconds, not the seconds a
// byte-by-byte comparison takes under the fuzzer's instrumentation.
bool HoldsInfinityOrNan(std::string_view text) {
  const auto lower = [&](std::size_t at) { return static_cast<char>(text[at] | 0x20); };
  const auto spells = [&](std::size_t from, std::string_view word) {
    if (from + word.size() > text.size())
      return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
      if (lower(from + k) != word[k])
        return false;
    }
    return true;
  };
  for (const char n : {'n', 'N'}) {
    for (const char* at = static_cast<const char*>(std::memchr(text.data(), n, text.size()));
         at != nullptr;) {
      const auto i = static_cast<std::size_t>(at - text.data());
      if ((i >= 1 && spells(i - 1, "inf")) || spells(i, "nan") || (i >= 2 && spells(i - 2, "nan")))
        return true;
      at = static_cast<const char*>(std::memchr(at + 1, n, text.size() - i - 1));
    }
  }
  return false;
}

std::size_t CountExposureLines(std::string_view report) {
  const std::string_view mark = "\r\n\xD8";  // "Ø" in Windows-1252 opens each exposure line
  std::size_t count = 0;
  for (std::size_t at = report.find(mark); at != std::string_view::npos;
       at = report.find(mark, at + 1)) {
    ++count;
  }
  return count;
}

// The input rules, read from the texts on their own terms: whether the form
// breaks one of them.
bool BreaksARule(const FormTexts& form) {
  const auto text = [&](FormField f) -> const std::string& { return form[f]; };
  for (const FormFieldInfo& info : AllFields()) {
    if (info.field == FormField::Emis || info.field == FormField::Gree)
      continue;
    const std::string& t = text(info.field);
    // The filter admits digits and, where the field takes one, a point: one
    // number is the empty text or digits with at most one point and at
    // least one digit.
    const auto points = std::count(t.begin(), t.end(), '.');
    if (!t.empty() && (points > 1 || t.size() == static_cast<std::size_t>(points)))
      return true;
  }
  if (form.wgs84 != 1 && form.hayford != 1)
    return true;
  if (form.analogico != 1 && form.digital != 1)
    return true;
  const auto number = [&](FormField f) { return std::strtod(text(f).c_str(), nullptr); };
  const auto angle = [&](FormField g, FormField m, FormField sec, double most, bool below) {
    const float s = static_cast<float>(number(sec));  // the seconds are held in a float
    if (number(m) >= 60 || s >= 60)
      return true;
    const double a = number(g) + number(m) / 60 + s / 3600.0;
    // A hair of rounding is left to the computation, which sums in extended
    // precision.
    return below ? number(g) >= most || a >= most + 1e-9 : a > most + 1e-9;
  };
  if (angle(FormField::Lat_g, FormField::Lat_m, FormField::Lat_s, 90, false) ||
      angle(FormField::Lon_g, FormField::Lon_m, FormField::Lon_s, 180, false) ||
      angle(FormField::Az_g, FormField::Az_m, FormField::Az_s, 360, true)) {
    return true;
  }
  const double lowest = number(FormField::Cotmin), highest = number(FormField::Cotmax),
               mean = number(FormField::Cotmed);
  return lowest > highest || mean < lowest || mean > highest;
}

// What a computed block promises: its size, no centre past a pole, no step
// that turns the longitude by more than the bound.
void CheckBlock(const ExposureCentres& c) {
  if (static_cast<long long>(c.nfajas) * c.nFot_faj > kMaxCentres)
    Fail("a block of more than kMaxCentres centres was computed");
  for (int j = 0; j < c.nfajas; ++j) {
    if (j > 0 &&
        std::fabs(c.V_Longitud[static_cast<std::size_t>(j)] -
                  c.V_Longitud[static_cast<std::size_t>(j - 1)]) > kMaxStepLongitudeChange) {
      Fail("a strip start turned the longitude by more than the bound");
    }
    for (int i = 0; i < c.nFot_faj; ++i) {
      if (std::fabs(c.Latitud(i, j)) > 90)
        Fail("a centre lies past a pole");
      if (i > 0 && std::fabs(c.Longitud(i, j) - c.Longitud(i - 1, j)) > kMaxStepLongitudeChange)
        Fail("a step turned the longitude by more than the bound");
    }
  }
}

bool Finite(double value) {
  return std::isfinite(value);
}
bool Finite(const std::optional<double>& value) {
  return !value || std::isfinite(*value);
}

// Every figure of the analysis is a finite number.
void CheckAnalysis(const analysis::Analysis& a) {
  if (a.camera) {
    const analysis::CameraFigures& c = *a.camera;
    if (!Finite(c.gsd_mean_cm) || !Finite(c.gsd_lowest_cm) || !Finite(c.gsd_highest_cm) ||
        !Finite(c.image_along_px) || !Finite(c.image_across_px) || !Finite(c.motion_cruise_px) ||
        !Finite(c.half_pixel_shutter_s)) {
      Fail("a camera figure is not finite");
    }
  }
  const analysis::TerrainFigures& t = a.terrain;
  if (!Finite(t.forward_highest_pct) || !Finite(t.side_highest_pct) ||
      !Finite(t.forward_lowest_pct) || !Finite(t.side_lowest_pct) || !Finite(t.scale_highest) ||
      !Finite(t.scale_lowest)) {
    Fail("a terrain figure is not finite");
  }
  if (!Finite(a.stereo.stereo_m) || !Finite(a.stereo.shortfall_m) || a.stereo.shortfall_m < 0 ||
      a.stereo.photos_to_cover < 0 || a.stereo.photos_with_spares < a.stereo.photos_to_cover) {
    Fail("a stereo figure is out of its range");
  }
  for (const analysis::DirectionFigures& d : a.wind.directions) {
    if (!d.wind.holds_line)
      continue;
    if (!Finite(d.wind.crab_deg) || !Finite(d.wind.heading_deg) ||
        !Finite(d.wind.ground_speed_kmh) || d.wind.ground_speed_kmh <= 0 || !Finite(d.interval_s) ||
        !Finite(d.motion_px)) {
      Fail("a wind figure is not finite");
    }
  }
  if (!Finite(a.time.flight.radius_m) || !Finite(a.time.flight.turn_seconds) ||
      a.time.flight.turn_seconds < 0 || a.time.flight.skip < 1 ||
      (a.time.wind_allows && (!Finite(a.time.total_seconds) || a.time.total_seconds < 0))) {
    Fail("a time figure is out of its range");
  }
  if (a.sun) {
    const analysis::SunDay& d = a.sun->day;
    if (!Finite(d.noon_min) || !Finite(d.max_elevation_deg) || d.max_elevation_deg > 90 ||
        d.max_elevation_deg < -90 || !Finite(d.horizon.rises_min) || !Finite(d.horizon.sets_min) ||
        !Finite(d.window.rises_min) || !Finite(d.window.sets_min)) {
      Fail("a sun figure is out of its range");
    }
  }
}

// Whether `word` stands in the text as a word of its own, in any case.
bool HasWord(std::string_view text, std::string_view word) {
  const auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < word.size() && (text[i + k] | 0x20) == word[k])
      ++k;
    if (k == word.size() && (i == 0 || !letter(text[i - 1])) &&
        (i + k == text.size() || !letter(text[i + k]))) {
      return true;
    }
  }
  return false;
}

void Analyse(const FlightResult& result, const analysis::PlanningTexts& planning) {
  const auto inputs = analysis::ReadPlanning(planning);
  if (const auto* refusal = std::get_if<analysis::PlanningRefusal>(&inputs)) {
    if (refusal->rule_es.empty() || refusal->rule_en.empty() ||
        static_cast<std::size_t>(refusal->field) >= analysis::kPlanningFieldCount) {
      Fail("a planning refusal without its field or its rule");
    }
    return;
  }
  const analysis::Analysis a = analysis::ComputeAnalysis(
      analysis::FlightOf(result), std::get<analysis::PlanningInputs>(inputs));
  CheckAnalysis(a);
  const std::string text = analysis::AnalysisText(a);
  if (HasWord(text, "inf") || HasWord(text, "nan") || text.find(" = --") != std::string::npos)
    Fail("the analysis text holds a figure that is not a number");
}

// One of a pair of radio buttons from a byte: the first, neither or the second.
void Choose(std::uint8_t byte, unsigned& first, unsigned& second) {
  first = byte & 1u;
  second = (byte & 1u) == 0 && (byte & 2u) == 0 ? 1u : 0u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  FormTexts form;
  Choose(data[0], form.wgs84, form.hayford);
  Choose(data[1], form.analogico, form.digital);
  analysis::PlanningTexts planning;
  std::size_t field = 0;
  for (std::size_t i = 2; i < size && field < kFormFieldCount + analysis::kPlanningFieldCount;
       ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '|') {
      ++field;
      continue;
    }
    if (field < kFormFieldCount) {
      const FormFieldInfo& info = AllFields()[field];
      std::string& text = form.texts[field];
      if (CharSet(info.filter).Has(c) && text.size() + 1 < info.width)
        text.push_back(c);
    } else {
      const analysis::PlanningFieldInfo& info =
          analysis::AllPlanningFields()[field - kFormFieldCount];
      std::string& text = planning[info.field];
      if (CharSet(info.filter).Has(c) && text.size() + 1 < info.width)
        text.push_back(c);
    }
  }

  // The buffer is filled with a mark first so that a report that forgot its
  // terminator, or one that ran past its end, is seen. It grows with the
  // block, so each run has its own.
  ReportBuffer buffer;
  std::memset(buffer.data(), 'x', buffer.size());
  FlightResult result;
  const bool computed = !ComputeFlight(form, result).has_value();
  if (const auto refusal = Calculo(form, buffer)) {
    if (computed)
      Fail("Calculo refused a form ComputeFlight accepted");
    if (refusal->rule_es.empty() || refusal->rule_en.empty())
      Fail("a refusal without its rule");
    for (std::size_t k = 0; k < buffer.size(); ++k) {
      if (buffer.data()[k] != 'x')
        Fail("a refused run wrote into the buffer");
    }
    return 0;
  }
  if (!computed)
    Fail("Calculo reported a form ComputeFlight refused");
  if (BreaksARule(form))
    Fail("a form that breaks an input rule was computed");
  CheckBlock(result.centres);
  const std::size_t length = strnlen(buffer.data(), buffer.size());
  if (length == buffer.size())
    Fail("the report is not terminated inside the buffer");
  const std::string_view report(buffer.data(), length);
  if (HoldsInfinityOrNan(report))
    Fail("the report holds an infinity or a NaN");
  const auto expected = static_cast<std::size_t>(result.parameters.nfajas) *
                        static_cast<std::size_t>(result.parameters.nFot_faj);
  if (CountExposureLines(report) != expected)
    Fail("the report's exposure lines are not strips x exposures");
  if (expected > 0) {
    const bool bracketed = result.parameters.nfajas > 20 || result.parameters.nFot_faj > 20;
    const std::string_view first = bracketed ? "\r\n\xD8[1,1] = "
                                             : "\r\n\xD8"
                                               "11 = ";
    if (report.find(first) == std::string_view::npos)
      Fail("the first exposure line is not labelled as the block's size asks");
  }
  Analyse(result, planning);
  return 0;
}
