// The words the exports write for people (names, descriptions, the
// picture's legend, the crew's line table), one table per language: English
// for fotovuelo-calc by default, Spanish for the desktop program and for
// `fotovuelo-calc --lang es`. Every writer takes its texts from here, so one
// writer serves both languages.
//
// What programs read stays the same in either language: member and field
// names, kinds ("exposure centre", "strip start", "strip end", "strip"),
// identifiers (S01E01), numbers and the report's coordinate texts.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace fotovuelo::exports {

enum class Language { kEnglish, kSpanish };

// "en" or "es"; nothing for any other name.
std::optional<Language> LanguageNamed(std::string_view name);

// Each text of the tables. "{1}", "{2}", ... in a text stand for the
// arguments of Fill, in the order given here for both languages.
enum class Text {
  kBlockName,
  // The summary: SummaryLines (export_summary.h).
  kCoordinatesWgs84,
  kCoordinatesHayford,
  kScale,            // {1} scale number
  kFlyingHeight,     // {1} flying height, {2} altitude above sea level
  kBaseAndSpacing,   // {1} base, {2} strip spacing
  kStripsExposures,  // {1} {2} of {3} {4}: {5} {6}, counts and words below
  kStripWord,
  kStripsWord,
  kExposureWord,
  kExposuresWord,
  kPhotographWord,
  kPhotographsWord,
  kOverlap,       // {1} forward, {2} side
  kStart,         // {1} latitude, {2} longitude
  kAzimuth,       // {1} azimuth as typed
  kGeodesyLine,   // report geodesy: {1} metres
  kGeodesyExact,  // exact geodesy: {1} metres
  kGridUtm,       // {1} zone: 30N
  kGridHayford,   // {1} zone
  kFlightOrder,   // {1} the strips in flight order: 1, 3, 2
  kTurns,         // {1} radius, m, {2} bank angle, degrees
  // Sentences and names of the files.
  kGeodesyDescriptionReport,  // {1} metres
  kGeodesyDescriptionExact,   // {1} metres
  kGridDescriptionUtm,        // {1} zone
  kGridDescriptionHayford,    // {1} zone
  kStripName,                 // {1} strip
  kCentreDescription,         // {1} id, {2} strip, {3} exposure, {4} latitude, {5} longitude, {6}
                              // ellipsoid
  kWaypointDescription,       // {1} id, {2} strip, {3} exposure, {4} ellipsoid
  kFlightLines,               // the layer of the lines
  kStripStartsAndEnds,        // the layer of the start and end points
  kLineName,                  // {1} line, {2} strip
  // {1} line, {2} strip, {3} direction, {4} heading, {5} length, {6} first
  // id, {7} last id, {8} count, {9} photograph word
  kLineDescription,
  kAlongAzimuth,
  kAgainstAzimuth,
  kLineStart,             // {1} line
  kLineEnd,               // {1} line
  kLineStartDescription,  // {1} line, {2} id, {3} strip, {4} heading
  kLineEndDescription,    // {1} line, {2} id, {3} strip, {4} heading
  // The picture.
  kDrawnInPlane,
  kPlaneNote,
  kFootprintLegend,  // {1} x {2} m
  kStripLegend,
  kCentreLegend,
  kStartLegend,
  kLineNumberLegend,
  kThinnedLegend,
  kAreaLegend,     // the survey area's outline
  kOutsideLegend,  // a grey footprint: the photograph misses the area
  // The crew's line table.
  kColumnLine,
  kColumnStrip,
  kColumnDirection,
  kColumnStartLatitude,
  kColumnStartLongitude,
  kColumnStartLatitudeDms,
  kColumnStartLongitudeDms,
  kColumnEndLatitude,
  kColumnEndLongitude,
  kColumnEndLatitudeDms,
  kColumnEndLongitudeDms,
  kColumnHeading,
  kColumnLength,
  kColumnPhotographs,
  kColumnFirstExposure,
  kColumnLastExposure,
  kColumnAltitude,
  kColumnEllipsoid,
  kCount
};

// The text in that language, UTF-8, placeholders unfilled.
std::string_view TextOf(Language language, Text text);

// The text with "{1}", "{2}", ... replaced by the arguments (a placeholder
// beyond them stays as it is).
std::string Fill(Language language, Text text, std::initializer_list<std::string_view> args = {});

}  // namespace fotovuelo::exports
