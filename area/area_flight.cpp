/*
 * Carries a survey area from the form to its cover and later to its marks. CoverFormArea checks
 * the ellipsoid and margin, takes the flight's steps before opening the file, imports the area on
 * the form's datum and covers it. It writes the form and records what the flight keeps only after
 * every check has passed. MarkBlock rebuilds the steps from a computed flight, projects the kept
 * polygons again and hands them to MarkOutside with the margins. Each refusal carries English text
 * and Windows-1252 Spanish text.
 */
#include "area/area_flight.h"

#include <cstdio>

#include "area/area_import.h"
#include "area/area_marking.h"
#include "text/cp1252.h"

namespace fotovuelo::area {

using cp1252::operator""_cp1252;

namespace {

// A reason in English, carried into a Spanish message as it is: GDAL's
// words are English, and a file name may hold any character.
std::string ForSpanish(const std::string& english) {
  // When the conversion gives nothing, the English bytes go into the Spanish message unchanged.
  return cp1252::FromUtf8(english).value_or(english);
}

}  // namespace

std::string AccuracyText(const ImportedArea& imported) {
  // Exactly 0 reads "exact" and a negative value reads "unknown"; any other value prints with %g,
  // so 1.5 reads "1.5 m".
  if (imported.accuracy_m == 0)
    return "exact";
  if (imported.accuracy_m < 0)
    return "unknown";
  char metres[32];
  std::snprintf(metres, sizeof metres, "%g m", imported.accuracy_m);
  return metres;
}

std::variant<CoveredArea, AreaRefusal> CoverFormArea(const AreaRequest& request, FormTexts& form) {
  const FlightInputs inputs = ReadForm(form);
  // When both flags are set, WGS 84 wins, both for the datum and for the projection below.
  if (!inputs.wgs84 && !inputs.hayford) {
    return AreaRefusal{
        false, "choose the ellipsoid (wgs84 or hayford) to read the area on",
        std::string("Elija el elipsoide (WGS 84 o Hayford) sobre el que leer la zona."_cp1252)};
  }
  // `!(x >= 0)` refuses NaN as well as negative margins.
  if (request.margin_m && !(*request.margin_m >= 0)) {
    return AreaRefusal{false, "the margin must be 0 or more metres",
                       std::string("El margen debe ser de 0 metros o más."_cp1252)};
  }
  // The flight's steps first: a form that cannot be computed need not wait
  // for GDAL to open the file.
  auto steps = StepsOrReasons(form);
  if (auto* refused = std::get_if<StepsRefused>(&steps))
    return AreaRefusal{true, std::move(refused->english), std::move(refused->spanish)};
  const auto datum = inputs.wgs84 ? Datum::kWgs84 : Datum::kEd50;
  auto imported = ImportArea(request.path, request.layer, datum);
  if (const auto* error = std::get_if<std::string>(&imported)) {
    return AreaRefusal{
        false, *error,
        std::string("No se puede leer la zona.\r\n\r\n"_cp1252) + ForSpanish(*error)};
  }
  CoveredArea out;
  out.imported = std::move(std::get<ImportedArea>(imported));
  // The projection's ellipsoid follows the same flag as the datum the area was imported on.
  const LocalArea local(out.imported, inputs.wgs84);
  CoverOptions options;
  options.azimuth_deg = request.azimuth_deg;
  options.margin_m = request.margin_m;
  options.bank_angle_deg = request.bank_angle_deg;
  auto cover = CoverArea(local, std::get<BlockSteps>(steps), options);
  if (const auto* error = std::get_if<std::string>(&cover)) {
    const std::string english = request.path + ": " + *error;
    return AreaRefusal{
        false, english,
        std::string("No se puede cubrir la zona.\r\n\r\n"_cp1252) + ForSpanish(english)};
  }
  out.cover = std::get<Cover>(cover);
  out.kept.parts = out.imported.parts;
  // The requested margin is kept as it is, possibly none, so MarkBlock again falls back to half a
  // footprint.
  out.kept.margin_m = request.margin_m;
  out.kept.datum = datum;
  FillForm(out.cover, form);
  return out;
}

std::variant<AreaMarks, AreaRefusal> MarkBlock(const AreaOfInterest& area,
                                               const FlightResult& flight) {
  // Checked only when the datum is recorded; without one, the polygons are taken to be on the
  // flight's datum.
  if (area.datum && (*area.datum == Datum::kWgs84) != flight.inputs.wgs84) {
    const bool read_on_wgs84 = *area.datum == Datum::kWgs84;
    return AreaRefusal{
        true,
        std::string("the survey area was read on ") +
            (read_on_wgs84 ? "WGS 84" : "ED50 (Hayford)") + " and the flight is on " +
            (read_on_wgs84 ? "Hayford" : "WGS 84") +
            ": import the area again on the flight's ellipsoid",
        std::string("La zona de interés se leyó sobre "_cp1252) +
            (read_on_wgs84 ? "WGS 84" : "ED50 (Hayford)") +
            std::string(" y el vuelo está sobre "_cp1252) + (read_on_wgs84 ? "Hayford" : "WGS 84") +
            std::string(": vuelva a importarla con «Importar zona...» sobre el elipsoide del "
                        "vuelo."_cp1252)};
  }
  const ExposureCentres& c = flight.centres;
  // No area, or a block without strips or exposures, gives empty marks rather than a refusal.
  if (area.Empty() || c.nfajas <= 0 || c.nFot_faj <= 0)
    return AreaMarks{};
  // The steps come from the flight already computed, not from the form, so the marks match the
  // block as it was laid.
  BlockSteps steps;
  steps.base_m = flight.parameters.bm;
  steps.spacing_m = flight.parameters.am;
  steps.footprint_l = static_cast<double>(flight.parameters.Ldimsr_m) * flight.inputs.Mf;
  steps.footprint_a = static_cast<double>(flight.parameters.Adimsr_m) * flight.inputs.Mf;
  steps.wgs84 = flight.inputs.wgs84;
  ImportedArea polygons;
  polygons.parts = area.parts;
  const LocalArea local(polygons, flight.inputs.wgs84);
  const double along = area.margin_m.value_or(steps.footprint_l / 2);
  const double across = area.margin_m.value_or(steps.footprint_a / 2);
  return MarkOutside(local, flight, steps, along, across);
}

}  // namespace fotovuelo::area
