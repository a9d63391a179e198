// What every export format carries: the exposure centres in the report's
// order (strips outer, exposures inner), each with the report's label and
// degrees-minutes-seconds text and with signed decimal degrees, plus the
// flight parameters worth repeating beside them.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/analysis.h"
#include "area/area_data.h"
#include "compute/calculo.h"
#include "exports/export_texts.h"
#include "geodesy/map_grid.h"

namespace fotovuelo::exports {

// Where the exported coordinates come from: the report's own forward steps
// (so that every file agrees with the report), or the same block laid with
// exact geodesics (geodesy/exact_block.h).
enum class Geodesy { kReport, kExact };

struct ExportOptions {
  Geodesy geodesy = Geodesy::kReport;
  // The map grid's zone, and its hemisphere if named; nothing: the start point's.
  std::optional<geodesy::GridZoneRequest> grid_zone;
  // The texts written for people: names, descriptions, the picture's legend.
  Language language = Language::kEnglish;
  // The block's name, UTF-8; empty: the language's "Fotovuelo flight block".
  std::string name;
  // The flight's information lines and its "Dato:" text, UTF-8, in order: the
  // description of the block in every format that has one.
  std::vector<std::string> information;
  // The bank angle of the turns between lines, degrees: with the cruise speed
  // and the strip spacing it sets the flight order (analysis/block_flight.h).
  double bank_angle_deg = 20;
};

struct ExportedCentre {
  int strip = 0;      // 1-based
  int exposure = 0;   // 1-based position along the strip
  std::string id;     // ASCII and unambiguous: "S02E03" is exposure 3 of strip 2
  std::string label;  // the report's label, UTF-8: "Ø32" is exposure 3 of strip 2 ("Ø[3,2]"
                      // in a block of more than 20 strips or exposures)
  // Degrees, minutes, seconds and thousandths of the two numbers below, UTF-8:
  // the report line's own text (39° 58' 30.501"N) where the numbers are the
  // report's, else written from the numbers, truncated as the report does.
  std::string latitude_dms;
  std::string longitude_dms;  // 3° 1' 41.810"W
  double latitude = 0;        // degrees, north positive
  double longitude = 0;       // degrees, east positive, in [-180, 180)
  // In the block's grid zone; nothing where the centre lies beyond the
  // zone's range.
  std::optional<geodesy::GridPoint> grid;
  // Over a survey area: whether the footprint touches the area plus margin;
  // nothing when the block covers no area.
  std::optional<bool> in_area;
  // Outside its strip's stretch trimmed to the area, and asked to be left out.
  bool trimmed = false;
};

// One strip as it is flown: the strips in flight order (analysis/block_flight.h),
// each flown along the line azimuth or against it.
struct FlightLine {
  int line = 0;                // 1-based position in the flight order
  int strip = 0;               // 1-based, the report's numbering
  bool along_azimuth = false;  // flown in the direction of the line azimuth
  std::size_t first = 0;       // index in FlightExport::centres of the first exposure flown
  std::size_t last = 0;        // and of the last: the line's start and end
  // The course flown, degrees clockwise from true north in [0, 360): the line
  // azimuth turned from the report's south to north, reversed for a line
  // flown against it. The report's steps keep it all along the line; the
  // wind is left out (the planning analysis gives the crab angle).
  double heading_deg = 0;
  double length_m = 0;  // from the first exposure to the last: (exposures - 1) x base

  // The photographs taken along it: the strip's, or its stretch trimmed to
  // an area.
  int Photographs() const {
    return static_cast<int>(first < last ? last - first : first - last) + 1;
  }
};

// The flight as the exports see it. `flight` must outlive it.
struct FlightExport {
  const FlightResult* flight = nullptr;
  int strips = 0;
  int exposures_per_strip = 0;
  std::vector<ExportedCentre> centres;  // strips * exposures_per_strip, the report's order
  Geodesy geodesy = Geodesy::kReport;   // where the centres' coordinates come from
  // The largest distance, over the block, between a centre of the report and
  // the same centre laid with exact geodesics: geodesic distance, m.
  double geodesy_max_difference_m = 0;
  std::optional<geodesy::MapGrid> grid;  // the grid of `ExportedCentre::grid`
  Language language = Language::kEnglish;
  std::string name;                      // never empty, UTF-8
  std::vector<std::string> information;  // UTF-8, maybe none
  // The strips in flight order, and the turns between them.
  std::vector<FlightLine> lines;
  double bank_angle_deg = 20;
  double turn_radius_m = 0;
  int skip = 1;  // the skip order: 1 when the lines are at least two radii apart
  // Whether every turn within a pass of the skip order keeps two radii
  // (false: the block is narrower than one turn).
  bool skip_fits = true;
  // The planning analysis, for the formats that show it (JSON); nothing:
  // the format leaves it out.
  std::optional<analysis::Analysis> analysis;
  // The survey area the block was laid over and which of its photographs lie
  // over it (MarkArea); nothing for a block typed by hand.
  std::optional<area::AreaOfInterest> area;
  std::optional<area::AreaMarks> area_marks;
  // The photographs outside the trimmed strips are left out, and the lines
  // start and end at the trimmed stretches.
  bool trimmed_to_area = false;

  const FlightInputs& inputs() const { return flight->inputs; }
  const FlightParameters& parameters() const { return flight->parameters; }
  bool Wgs84() const { return flight->inputs.wgs84; }
  // "WGS 84" or "Hayford": the ellipsoid the coordinates are on.
  const char* EllipsoidName() const;
  // "report" or "exact", as --geodesy names them.
  const char* GeodesyName() const;
  // One sentence on where the coordinates come from and how far the two
  // geodesies differ.
  std::string GeodesyDescription() const;
  // The map grid in words ("UTM zone 30N, WGS 84"); empty without a grid.
  std::string GridDescription() const;
  // The centres of strip `strip` (1-based), in order along it.
  const ExportedCentre* StripBegin(int strip) const;
  const ExportedCentre* StripEnd(int strip) const;
  // A line's start and end: its first and last exposure flown.
  const ExportedCentre& Start(const FlightLine& line) const { return centres[line.first]; }
  const ExportedCentre& End(const FlightLine& line) const { return centres[line.last]; }
  // The altitude of the exposures above sea level, m: the report's `Hnm`.
  int AltitudeM() const { return flight->parameters.Hnm; }
  // A text of this flight's language.
  std::string Say(Text text, std::initializer_list<std::string_view> args = {}) const {
    return Fill(language, text, args);
  }
};

// The centres of a computed flight. Refuses, with an English message, a block
// that a map cannot show: one without centres, or a centre beyond a pole
// (which the computation itself refuses first).
// The centres carry their ids and grid coordinates, and the block its
// geodesy difference, whichever geodesy `options` asks for.
std::variant<FlightExport, std::string> MakeFlightExport(const FlightResult& flight,
                                                         const ExportOptions& options = {});

// Marks the block over its survey area: each centre's `in_area` from
// `marks` (area/area_flight.h's MarkBlock, one mark per centre in the report's
// order). With `trim` the centres outside their strip's trimmed stretch are
// left out, and the kept strips are flown as a block of their own: numbered
// and ordered again, each line from the first to the last photograph kept.
void MarkArea(FlightExport& block, const area::AreaOfInterest& area, const area::AreaMarks& marks,
              bool trim);

// One coordinate in the report's notation: 40° 0' 0.000"N (UTF-8).
std::string DmsText(const ReportedCoordinate& c);

// Signed decimal degrees in the report's notation, the magnitude truncated to
// the thousandth of a second as the report truncates it; the letter from the
// sign (N or S, E or W; zero is N or E).
std::string DmsFromDegrees(double degrees, bool longitude);

// A quantity as the report writes it (printf "%.*g" with `digits`
// significant digits), so that exports and report agree on every figure.
std::string ReportNumber(float value, int digits = 7);

// Decimal degrees with nine decimals (a ten-thousandth of a thousandth of a
// second), fixed notation, independent of the locale.
std::string DegreesText(double degrees);

// Metres to the millimetre (three decimals), fixed notation: grid
// coordinates and distances.
std::string MetresText(double metres);

// Azimuth and start point as the report's header writes them.
std::string AzimuthText(const FlightInputs& in);
std::string StartLatitudeText(const FlightInputs& in);
std::string StartLongitudeText(const FlightInputs& in);

}  // namespace fotovuelo::exports
