/*
 * Builds the FlightExport that every format writes. MakeFlightExport walks the report's centres
 * strip by strip, turning each into an ExportedCentre with the report's label and DMS texts and
 * signed decimal degrees. It then hands the block to AddIdsAndGeodesy and AddFlightLines. The text
 * helpers here write angles and numbers so that the files agree with the report, and DegreesText
 * and MetresText use std::to_chars and drop a lone minus sign on zero. A refused block comes back
 * as an English message in the variant instead of a block, and a finished block points at the
 * FlightResult it was made from.
 */
#include "exports/flight_export.h"

#include <charconv>
#include <cmath>

#include "compute/c_numbers.h"
#include "exports/block_geodesy.h"
#include "exports/flight_lines.h"
#include "text/cp1252.h"

namespace fotovuelo::exports {

namespace {

std::string Utf8(std::string_view cp1252_text) {
  return cp1252::ToUtf8(cp1252_text);
}

std::string General(long double value, int digits) {
  char text[40];
  const std::size_t n = FormatGeneral(value, digits, text, sizeof text);
  return std::string(text, n);
}

// The report's header line for an angle as typed: 40° 0' 0" N.
std::string TypedAngle(int g, int m, float s, std::string_view letter) {
  // The seconds go through General with 4 significant digits; an empty letter, as for the azimuth,
  // adds neither a space nor a letter.
  std::string text =
      std::to_string(g) + "\u00b0 " + std::to_string(m) + "' " + General(s, 4) + "\"";
  if (!letter.empty()) {
    text += ' ';
    // The hemisphere letter is the inputs' CP1252 text, so it is converted like every other report
    // text.
    text += Utf8(letter);
  }
  return text;
}

// Longitudes past 180 degrees (a block that crosses the antimeridian, or a
// start point typed beyond it) are the same meridians as their remainder; a
// map reader accepts only [-180, 180).
double NormalisedLongitude(double degrees) {
  if (degrees >= -180.0 && degrees < 180.0)
    return degrees;  // as computed: a round trip through 180 + x would round it
  // Shifting by 180 before the remainder maps the range onto [0, 360): 190 gives fmod(370, 360) =
  // 10, then -170; -190 gives -10, raised to 350, then 170; 180 itself becomes -180.
  double d = std::fmod(degrees + 180.0, 360.0);
  if (d < 0)
    d += 360.0;
  return d - 180.0;
}

}  // namespace

const char* FlightExport::EllipsoidName() const {
  return Wgs84() ? "WGS 84" : "Hayford";
}

// The strip is 1-based and must lie in 1..strips: strip 2 of a block with 5 exposures per strip
// starts at index 5, as the report's order lays the centres.
const ExportedCentre* FlightExport::StripBegin(int strip) const {
  return centres.data() +
         static_cast<std::size_t>(strip - 1) * static_cast<std::size_t>(exposures_per_strip);
}

const ExportedCentre* FlightExport::StripEnd(int strip) const {
  return StripBegin(strip) + exposures_per_strip;
}

std::string DmsText(const ReportedCoordinate& c) {
  char thousandths[4];
  // Three digits with their leading zeros, which std::to_string would drop: 7 thousandths give
  // "007", 501 give "501"; thousandths must lie in 0..999.
  thousandths[0] = static_cast<char>('0' + c.thousandths / 100);
  thousandths[1] = static_cast<char>('0' + c.thousandths / 10 % 10);
  thousandths[2] = static_cast<char>('0' + c.thousandths % 10);
  thousandths[3] = '\0';
  return std::to_string(c.degrees) + "\u00b0 " + std::to_string(c.minutes) + "' " +
         std::to_string(c.seconds) + "." + thousandths + "\"" + Utf8(c.letter);
}

std::string ReportNumber(float value, int digits) {
  return General(static_cast<long double>(value), digits);
}

std::string DegreesText(double degrees) {
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 9);
  if (ec != std::errc())
    return "nan";
  std::string out(text, end);
  // Any value that rounds to zero at nine decimals, even a tiny negative one, loses its sign here.
  if (out == "-0.000000000")  // a centre on the equator or the meridian has no side
    out.erase(0, 1);
  return out;
}

std::string MetresText(double metres) {
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, metres, std::chars_format::fixed, 3);
  if (ec != std::errc())
    return "nan";
  std::string out(text, end);
  if (out == "-0.000")
    out.erase(0, 1);
  return out;
}

std::string AzimuthText(const FlightInputs& in) {
  return TypedAngle(in.Az_g, in.Az_m, in.Az_s, {});
}

std::string StartLatitudeText(const FlightInputs& in) {
  return TypedAngle(in.Lat_g, in.Lat_m, in.Lat_s, in.StringEmis);
}

std::string StartLongitudeText(const FlightInputs& in) {
  return TypedAngle(in.Lon_g, in.Lon_m, in.Lon_s, in.StringGree);
}

std::variant<FlightExport, std::string> MakeFlightExport(const FlightResult& flight,
                                                         const ExportOptions& options) {
  FlightExport out;
  out.flight = &flight;
  out.strips = flight.centres.nfajas;
  out.exposures_per_strip = flight.centres.nFot_faj;
  // The product is taken in long long so that two large int counts cannot overflow before the
  // comparison with kMaxCentres.
  if (out.strips < 0 || out.exposures_per_strip < 0 ||
      static_cast<long long>(out.strips) * out.exposures_per_strip > kMaxCentres) {
    return std::string("the block's counts are outside the tables of exposure centres");
  }
  // Zero counts get a message of their own, naming both counts, rather than an empty block.
  if (out.strips == 0 || out.exposures_per_strip == 0) {
    return "the block has " + std::to_string(out.strips) + " strips of " +
           std::to_string(out.exposures_per_strip) +
           " exposures: there are no exposure centres to export";
  }
  // The computed coordinates take their sign from the hemisphere flags, so a southern latitude or
  // western longitude becomes negative, as ExportedCentre expects.
  const double lat_sign = flight.inputs.Emis ? -1.0 : 1.0;
  const double lon_sign = flight.inputs.Greew ? -1.0 : 1.0;
  out.centres.reserve(static_cast<std::size_t>(out.strips) *
                      static_cast<std::size_t>(out.exposures_per_strip));
  // Strips outer and exposures inner give the report's order, which StripBegin and the flight
  // lines' first and last indices rely on.
  for (int j = 0; j < out.strips; ++j) {
    for (int i = 0; i < out.exposures_per_strip; ++i) {
      const ReportedCentre reported = ReportCentre(flight.inputs, flight.centres, i, j);
      ExportedCentre c;
      c.strip = reported.strip;
      c.exposure = reported.exposure;
      c.label = Utf8(CentreLabel(flight.centres, c.exposure, c.strip));
      c.latitude_dms = DmsText(reported.latitude);
      c.longitude_dms = DmsText(reported.longitude);
      c.latitude = lat_sign * flight.centres.Latitud(i, j);
      const double longitude = lon_sign * flight.centres.Longitud(i, j);
      c.longitude = NormalisedLongitude(longitude);
      // Beyond the antimeridian the report counts on past 180 degrees; the
      // text follows the number a map reader gets.
      if (c.longitude != longitude)
        c.longitude_dms = DmsFromDegrees(c.longitude, true);
      // The first centre that fails ends the whole export, and the centres gathered so far go with
      // the discarded block.
      if (!std::isfinite(c.latitude) || !std::isfinite(c.longitude) ||
          std::fabs(c.latitude) > 90.0) {
        return "exposure centre " + c.label + " (exposure " + std::to_string(c.exposure) +
               " of strip " + std::to_string(c.strip) + ") lies at latitude " + c.latitude_dms +
               ", beyond the pole: its coordinates cannot be exported";
      }
      out.centres.push_back(std::move(c));
    }
  }
  // Ids, grid and geodesy are added before the flight lines, which index into centres in the order
  // laid above.
  AddIdsAndGeodesy(out, options);
  AddFlightLines(out, options);
  return out;
}

const char* FlightExport::GeodesyName() const {
  return geodesy == Geodesy::kExact ? "exact" : "report";
}

std::string FlightExport::GeodesyDescription() const {
  return Say(
      geodesy == Geodesy::kExact ? Text::kGeodesyDescriptionExact : Text::kGeodesyDescriptionReport,
      {MetresText(geodesy_max_difference_m)});
}

std::string FlightExport::GridDescription() const {
  if (!grid)
    return {};
  // Without a grid the description is empty, and callers can test for that.
  return Say(Wgs84() ? Text::kGridDescriptionUtm : Text::kGridDescriptionHayford,
             {grid->ZoneText()});
}

std::string DmsFromDegrees(double degrees, bool longitude) {
  if (!std::isfinite(degrees))
    return "nan";
  // Whole thousandths of a second, truncated. A value read from a text of
  // thousandths (40.0, or 40 + 30.5/3600) may land a hair below its exact
  // product; a millionth of a thousandth absorbs that, and no more.
  const long double product = std::fabs(static_cast<long double>(degrees)) * 3600000.0L;
  // For example, 40 + 30.5/3600 gives a product near 144030500; the added millionth lifts a result
  // just under it before floor, giving 40° 0' 30.500".
  const long long total = static_cast<long long>(std::floor(product + 1e-6L));
  const long long g = total / 3600000;
  const long long m = total / 60000 % 60;
  const long long s = total / 1000 % 60;
  const long long t = total % 1000;
  char thousandths[4] = {static_cast<char>('0' + t / 100), static_cast<char>('0' + t / 10 % 10),
                         static_cast<char>('0' + t % 10), '\0'};
  // A magnitude that truncates to zero thousandths keeps N or E, so a tiny negative value never
  // reads as 0° 0' 0.000"S.
  const bool negative = degrees < 0 && total != 0;
  const char* letter = longitude ? (negative ? "W" : "E") : (negative ? "S" : "N");
  return std::to_string(g) + "\u00b0 " + std::to_string(m) + "' " + std::to_string(s) + "." +
         thousandths + "\"" + letter;
}

}  // namespace fotovuelo::exports
