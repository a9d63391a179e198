// Reading the form and the photogrammetric flight parameters: flying height,
// base, strip spacing, counts, flight length, useful area, film, speeds and
// times, altitude, scale range, start point, azimuth and ellipsoid.
//
// Every quantity is stored at the width it is declared with (int, float,
// double) and the next step starts from the stored value; within a formula the
// arithmetic runs in long double, the 64-bit significand the results were
// first computed with. Truncating scale numbers and speeds depends on it:
// 2016 / (150 x 0.001) is 13439.99... in extended precision, 13440 in double.
#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "compute/flight_form.h"
#include "compute/refusal.h"

namespace fotovuelo {

static_assert(sizeof(int) == 4 && sizeof(float) == 4 && sizeof(double) == 8);

// Constants of the computation: double constants, exactly these values.
inline constexpr double PI = 3.141592653;         // this ten-digit value, not full pi
inline constexpr double sen_1sg = 4.8481368e-06;  // sine of one second of arc

// Arithmetic of the computation: 64-bit significand, as the results were first
// computed with.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the computation needs x87 extended precision for its intermediates");

// Degrees to radians as the computation has always done it: the reciprocal of
// 360 held with a 64-bit significand, not a division.
inline Extended DegreesToRadians(Extended degrees) {
  return (2 * static_cast<Extended>(PI) * degrees) * (1.0L / 360);
}

// The largest block computed, in exposure centres (strips times photographs
// per strip): about 500 x 500. The results dialog shows a report of this many
// lines (some 15 MB of text) within two seconds; a larger block is refused.
inline constexpr int kMaxCentres = 250000;

// The largest change of longitude, in degrees, that one forward step of the
// report may make. The step's longitude term divides the east-west component
// of the move by the radius of the parallel, N cos(latitude), and leaves out
// the convergence of the meridians, which grows with that same quotient: on
// an east-west step the distance to the exact geodesic is about
// 1.05e-4 x (change of longitude in degrees)^2 of the step's length, one part
// in 1000 at 3.1 degrees, and the next step starts from the wrong point. A
// block of up to 20 x 20 km at or below 85 degrees of latitude changes the
// longitude by at most about 2.2 degrees in one step.
inline constexpr int kMaxStepLongitudeChange = 3;

// The form's fields, converted.
struct FlightInputs {
  int Mf = 0;        // scale number (1 : Mf)
  float f = 0;       // focal length, mm
  float Ldimsr = 0;  // frame side along the line, mm
  float Adimsr = 0;  // frame side across the line, mm
  float P = 0;       // forward overlap, %
  float Q = 0;       // side overlap, %
  float L = 0;       // area length, km
  float A = 0;       // area width, km
  float vobtu = 0;   // shutter time, s
  int Vc = 0;        // cruise speed, km/h
  int Vmi = 0;       // minimum speed, km/h
  int Cotmin = 0;    // lowest terrain, m
  int Cotmax = 0;    // highest terrain, m
  int Cotmed = 0;    // mean terrain, m
  int Lat_g = 0, Lat_m = 0;
  float Lat_s = 0;  // start latitude as entered: degrees, minutes, seconds
  int Lon_g = 0, Lon_m = 0;
  float Lon_s = 0;  // start longitude as entered
  int Az_g = 0, Az_m = 0;
  float Az_s = 0;           // azimuth of the lines as entered
  char StringEmis[2] = {};  // hemisphere letter as entered
  char StringGree[2] = {};  // Greenwich side letter as entered
  bool Emis = false;        // the latitude text holds "S": south
  bool Greew = false;       // the longitude text holds "W": west
  bool analogico = false;   // "Analógico" checked: turn allowance and film
  bool wgs84 = false;       // "WGS 84" checked; otherwise Hayford
  bool digital = false;     // "Digital" checked: no film, no turns
  bool hayford = false;     // "Hayford" checked
  // The first field, in the order they are read, whose text is not one number
  // (see IsOneNumber): its value above is what the C library made of it.
  std::optional<FormField> not_a_number;
};

struct FlightParameters {
  float Ldimsr_m = 0;         // frame side along the line, m
  float Adimsr_m = 0;         // frame side across the line, m
  float Hm = 0;               // flying height above the mean terrain, m
  float bm = 0;               // photo base, m
  float am = 0;               // strip spacing, m
  float Cbm = 0, Cam = 0;     // single-precision quotients behind the counts
  int nFot_faj = 0;           // photographs per strip
  int nfajas = 0;             // strips
  int N = 0;                  // photographs in all
  float Lvf = 0;              // length of the photographic flight, km
  float Su = 0;               // useful area of one photograph, km2
  std::optional<float> Pel;   // film, m: analogue camera only
  int Vo = 0;                 // operating speed, km/h
  float t_obVc = 0;           // shutter time that suits the cruise speed, s
  float t = 0;                // interval between exposures at Vo, s
  int Hnm = 0;                // flying altitude above sea level, m
  int Escmin = 0;             // scale number over the lowest terrain
  int Escmax = 0;             // scale number over the highest terrain
  double lat = 0, lat_r = 0;  // start latitude, degrees and radians, unsigned
  double lon = 0;             // start longitude, degrees, unsigned
  double az = 0, az_r = 0;    // azimuth, degrees and radians, clockwise from south
  float a = 0;                // semi-major axis of the ellipsoid, m
  double e2 = 0;              // first eccentricity squared

  bool LowSpeed(const FlightInputs& in) const { return Vo < in.Vmi; }
};

// Reads the 25 texts and the two buttons and converts them, with atol, atof
// and the hemisphere letters, as typed.
FlightInputs ReadForm(const FlightForm& form);

// Everything the exposure centres and the report need. Nothing when the input
// lies outside the computation's domain (a text that is not a number, a zero
// divisor, a start point or azimuth out of range,
// no ellipsoid or camera chosen, terrain heights out of order, an operating
// speed below 1 km/h, more than kMaxCentres exposure centres, an integer
// result outside 32 bits): then the refusal says which field and why, and
// `out` is left as it was.
std::optional<Refusal> ComputeFlightParameters(const FlightInputs& in, FlightParameters& out);

}  // namespace fotovuelo
