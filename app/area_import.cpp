/*
 * Imports a survey area and lays the block over it, step by step. First the form is checked for an
 * ellipsoid and for what the cover needs. Then the file is chosen, its polygon layer when it has
 * several, and the azimuth choice and margin. The cover is computed on a copy of the form. Every
 * refusal shows a box and returns false before the flight is touched. Only a cover that succeeds
 * copies the filled texts and the kept polygon into the flight, followed by a summary.
 */
#include "app/area_import.h"

#include <cstdio>
#include <filesystem>
#include <variant>

#include "analysis/planning_inputs.h"
#include "area/area_flight.h"
#include "area/area_import.h"
#include "compute/flight_parameters.h"
#include "entry/t_area_import_dialog.h"
#include "entry/t_area_layer_dialog.h"
#include "flightfile/spanish.h"
#include "framework/file_dialog.h"
#include "resources/ids.h"
#include "text/cp1252.h"

namespace fotovuelo::app {

using flightfile::operator""_es;

namespace {

constexpr const char* kCaption = "Importar zona";

// The formats GDAL reads a survey area from, all of them first.
constexpr std::string_view kFilter =
    "Zonas (*.kml *.geojson *.json *.shp *.gpkg *.gpx);;KML (*.kml);;GeoJSON (*.geojson "
    "*.json);;Shapefile (*.shp);;GeoPackage (*.gpkg);;GPX (*.gpx);;Todos los archivos (*)";

std::string Cp1252(const std::string& utf8) {
  // Text that cannot be put into Windows-1252 is shown as its UTF-8 bytes rather than dropped.
  return cp1252::FromUtf8(utf8).value_or(utf8);
}

void Refuse(framework::TWindow& owner, const std::string& message) {
  owner.MessageBox(message, kCaption, framework::MB_OK | framework::MB_ICONEXCLAMATION);
}

// The form's azimuth, in degrees from south: what "actual" keeps; or the
// Spanish reason the form's azimuth cannot be read (the other fields are
// known to compute).
std::variant<double, std::string> FormAzimuth(const FormTexts& form) {
  FlightParameters p;
  // A refusal from the computation means the form's azimuth cannot be used; its own Spanish
  // message follows the fixed lead.
  if (const auto refusal = ComputeFlightParameters(ReadForm(form), p))
    return "El acimut del formulario no sirve para colocar el bloque.\r\n\r\n"_es +
           refusal->SpanishMessage();
  return static_cast<double>(p.az);
}

std::string Dms(const std::string& deg, const std::string& min, const std::string& sec) {
  return deg + "° "_es + min + "' " + sec + "\"";
}

std::string Metres(double metres) {
  char text[32];
  // "%.0f" rounds to whole metres, so 12.6 is shown as "13 m".
  std::snprintf(text, sizeof text, "%.0f m", metres);
  return text;
}

}  // namespace

bool AreaImport::Import(framework::TWindow& owner, flightfile::Flight& flight) {
  // A copy: the cover fills fields in it, and they reach the flight only after every refusal has
  // been passed.
  FormTexts form = flight.Form();
  // What the cover needs of the form, before any file is chosen.
  const FlightInputs inputs = ReadForm(form);
  // With neither ellipsoid chosen the import stops here, before the file dialog.
  if (!inputs.wgs84 && !inputs.hayford) {
    Refuse(owner,
           "Para importar una zona, elija antes en «Datos» el elipsoide (WGS 84 o Hayford) "
           "sobre el que leerla."_es);
    return false;
  }
  const auto steps = area::StepsOrReasons(form);
  if (const auto* refused = std::get_if<area::StepsRefused>(&steps)) {
    Refuse(owner, refused->spanish);
    return false;
  }

  const auto path =
      framework::GetOpenFileName(&owner, {"Importar la zona de un archivo", kFilter, folder_, {}});
  if (!path)
    return false;
  // The folder is remembered even if the file then proves unreadable, so the next dialog opens
  // there.
  folder_ = std::filesystem::path(*path).parent_path().string();

  std::string layer;
  auto layers = area::PolygonLayers(*path);
  if (const auto* error = std::get_if<std::string>(&layers)) {
    Refuse(owner, "No se puede leer la zona.\r\n\r\n"_es + Cp1252(*error));
    return false;
  }
  const auto& names = std::get<std::vector<std::string>>(layers);
  // With a single layer, `layer` stays empty and no dialog appears. With several, the name as the
  // file gives it, not the converted one shown, goes into the request.
  if (names.size() > 1) {
    std::vector<std::string> shown;
    for (const std::string& name : names)
      shown.push_back(Cp1252(name));
    std::size_t chosen = 0;
    TAreaLayerDialog dialog(&owner, res::kAreaLayerDialog, shown, chosen);
    if (dialog.Execute() != framework::IDOK)
      return false;
    layer = names[chosen];
  }

  // The dialog starts from the choices accepted last time.
  TAreaImportDialog::Choice choice{optimum_, marginText_, std::nullopt};
  {
    TAreaImportDialog dialog(&owner, res::kAreaImportDialog, choice);
    if (dialog.Execute() != framework::IDOK)
      return false;
  }
  // Kept only after OK; a cancelled dialog leaves the previous choices.
  optimum_ = choice.optimum;
  marginText_ = choice.marginText;

  area::AreaRequest request;
  request.path = *path;
  request.layer = layer;
  // The form's azimuth is read only when the best azimuth is not asked for; otherwise
  // `azimuth_deg` keeps the request's default.
  if (!choice.optimum) {
    const auto azimuth = FormAzimuth(form);
    if (const auto* why = std::get_if<std::string>(&azimuth)) {
      Refuse(owner, *why);
      return false;
    }
    request.azimuth_deg = std::get<double>(azimuth);
  }
  request.margin_m = choice.margin;
  // When BankAngleOf gives no number, the request keeps its default bank angle.
  const auto bank = analysis::BankAngleOf(flight.planning);
  if (const auto* degrees = std::get_if<double>(&bank))
    request.bank_angle_deg = *degrees;
  auto covered = area::CoverFormArea(request, form);
  if (const auto* refused = std::get_if<area::AreaRefusal>(&covered)) {
    Refuse(owner, refused->spanish);
    return false;
  }
  const auto& done = std::get<area::CoveredArea>(covered);
  // The first change to the flight, reached only once the cover succeeded.
  for (std::size_t k = 0; k < kFormFieldCount; ++k)
    flight.texts[k] = form.texts[k];
  flight.area = done.kept;

  const area::Cover& c = done.cover;
  const area::ImportedArea& a = done.imported;
  const std::string accuracy = area::AccuracyText(a);
  // The accuracy words "exact" and "unknown" are put into Spanish, and any other text is shown as
  // given. The along and across margins are both named only when they differ.
  std::string said =
      "Zona importada de «"_es + framework::DisplayFileName(*path) + "», capa «"_es +
      Cp1252(a.layer) + "»: "_es + std::to_string(a.VertexCount()) + " vértices"_es +
      (a.parts.size() > 1 ? " en " + std::to_string(a.parts.size()) + " polígonos"_es : "") +
      ".\r\n\r\nDe " + Cp1252(a.source_crs) + " por " + Cp1252(a.operation) + " (precisión "_es +
      (accuracy == "exact"     ? "exacta"
       : accuracy == "unknown" ? "desconocida"
                               : accuracy) +
      ").\r\n\r\nAcimut de las líneas: "_es + Dms(c.az_deg, c.az_min, c.az_sec) +
      (choice.optimum ? ", el de menor tiempo de vuelo." : ", el del formulario."_es) +
      "\r\nBloque: " + c.L + " x " + c.A + " km, desde " + Dms(c.lat_deg, c.lat_min, c.lat_sec) +
      c.lat_hemisphere + " " + Dms(c.lon_deg, c.lon_min, c.lon_sec) + c.lon_side + "; margen de " +
      Metres(c.margin_along_m) +
      (c.margin_along_m != c.margin_across_m
           ? " a lo largo y " + Metres(c.margin_across_m) + " a lo ancho"
           : std::string()) +
      ".\r\n\r\nEl informe es ya el del bloque sobre la zona; «Bloque» lo dibuja con ella."_es;
  owner.MessageBox(said, kCaption, framework::MB_OK | framework::MB_ICONINFORMATION);
  return true;
}

}  // namespace fotovuelo::app
