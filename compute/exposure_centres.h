// The geographic coordinates of every exposure centre of the block.
//
// From the start point, one forward geodetic step of the Puissant type per
// move: across the lines by the strip spacing to the start of each strip,
// then along each strip by the photo base. Azimuths are reckoned clockwise
// from south (0 south, 90 west, 180 north, 270 east, in either hemisphere).
// Coordinates are magnitudes in the start point's hemispheres: latitudes are
// degrees south when the latitude letter is "S", longitudes degrees west when
// the longitude letter is "W"; a value below zero lies across the equator or
// the Greenwich meridian.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compute/flight_parameters.h"
#include "compute/refusal.h"

namespace fotovuelo {

// A point as the steps carry it.
struct GeoPoint {
  double lat = 0;    // degrees, magnitude in the start point's hemisphere
  double lat_r = 0;  // the same in radians
  double lon = 0;    // degrees, magnitude on the start point's side of Greenwich
};

// The coefficients of one step, kept for inspection; nothing else reads them.
struct StepCoefficients {
  double MA, NA, B, C, D, E, K1, K2, K3, K4, DLat, N2, Z, A1B, DLon;
};

// A direction of travel, with its sine and cosine taken once for every step
// that uses it (a step's direction is never carried from point to point).
struct StepDirection {
  double alpha;    // radians
  Extended sin_a;  // sine and cosine of alpha, at extended width
  Extended cos_a;
  int neg;  // east-west sense: +1 or -1

  // The direction `degrees` (clockwise from south) given in radians; the
  // east-west sense follows from the degrees and the start point's side.
  static StepDirection Make(double radians, Extended degrees, bool Greew);
};

// How a step takes W^1.5 (W = 1 - e2 sin^2 of the latitude, rounded to double).
// The general power function and W times its square root, both at extended
// width, differ by at most an ulp of the 64-bit significand; once MA and D are
// stored in doubles they differ in about 1 step in 10000, by one ulp, which
// moves a centre by some 1e-15 seconds of arc: no report changes. The square
// root is one instruction, the power function a long series that took two
// thirds of a whole run, so the square root is the default.
enum class PowerOfW { kSquareRoot, kGeneral };

// The reference ellipsoid and the latitude sign of the block.
struct StepFrame {
  float a;    // semi-major axis, m
  double e2;  // first eccentricity squared
  int nega;   // -1 for a southern start point, +1 otherwise
  PowerOfW power = PowerOfW::kSquareRoot;
};

// One forward step of length s metres.
GeoPoint ForwardStep(const GeoPoint& from, float s, const StepDirection& direction,
                     const StepFrame& frame, StepCoefficients* coefficients = nullptr);

// One value per exposure centre, indexed (exposure, strip) from 0 as the
// block's tables always were; each strip's exposures lie together, in the
// order they are computed and reported.
template <typename T>
class CentreTable {
 public:
  CentreTable() = default;
  CentreTable(const CentreTable& other) { *this = other; }
  CentreTable& operator=(const CentreTable& other) {
    if (this != &other) {
      Allocate(other.exposures_, other.size_);
      std::copy(other.values_.get(), other.values_.get() + size_, values_.get());
    }
    return *this;
  }
  CentreTable(CentreTable&&) noexcept = default;
  CentreTable& operator=(CentreTable&&) noexcept = default;

  // Room for exposures x strips values, each written before it is read: the
  // computation fills every one, so none is cleared first.
  void Resize(int exposures, int strips) {
    Allocate(static_cast<std::size_t>(exposures),
             static_cast<std::size_t>(exposures) * static_cast<std::size_t>(strips));
  }
  T& operator()(int exposure, int strip) { return values_[Index(exposure, strip)]; }
  const T& operator()(int exposure, int strip) const { return values_[Index(exposure, strip)]; }
  // The values of one strip, exposure 0 first: for loops along a strip.
  T* Strip(int strip) { return values_.get() + Index(0, strip); }
  const T* Strip(int strip) const { return values_.get() + Index(0, strip); }

 private:
  void Allocate(std::size_t exposures, std::size_t size) {
    if (size != size_)
      values_ = size == 0 ? nullptr : std::make_unique_for_overwrite<T[]>(size);
    size_ = size;
    exposures_ = exposures;
  }
  std::size_t Index(int exposure, int strip) const {
    return static_cast<std::size_t>(strip) * exposures_ + static_cast<std::size_t>(exposure);
  }
  std::unique_ptr<T[]> values_;
  std::size_t size_ = 0;
  std::size_t exposures_ = 0;
};

// The whole block, nfajas strips of nFot_faj exposures: the tables hold
// exactly that many.
struct ExposureCentres {
  int nfajas = 0;
  int nFot_faj = 0;
  std::vector<double> V_Latitud;  // strip starts; element 0 is the start point
  std::vector<double> V_Latit_r;
  std::vector<double> V_Longitud;
  CentreTable<double> Latitud;
  CentreTable<double> Latit_r;
  CentreTable<double> Longitud;
  // Whole degrees and minutes truncated toward zero, seconds in single
  // precision; nothing is carried, so seconds may read 60.0.
  CentreTable<int> Latitud_g;
  CentreTable<int> Latitud_m;
  CentreTable<float> Latitud_s;
  CentreTable<int> Longitud_g;
  CentreTable<int> Longitud_m;
  CentreTable<float> Longitud_s;

  // Sizes every table for nfajas strips of nFot_faj exposures.
  void Resize(int strips, int exposures);
};

// The label of a centre in the report: "Ø" followed by the exposure's and the
// strip's numbers from 1 ("Ø111" is exposure 11 of strip 1, or exposure 1 of
// strip 11: the lines' order tells). When either count of the block exceeds
// 20, every label of the report is written "Ø[11,1]" instead, which no other
// centre shares. Windows-1252.
bool BracketedLabels(const ExposureCentres& centres);
std::string CentreLabel(const ExposureCentres& centres, int exposure, int strip);

// Fills the coordinates of every exposure centre, nfajas x nFot_faj of them.
// Refuses a block with a step that changes the longitude by more than
// kMaxStepLongitudeChange (too near a pole for the forward step), a block
// whose centres would pass a pole (a latitude above 90 degrees), and one
// whose coordinates cannot be told in whole degrees of 32 bits.
std::optional<Refusal> ComputeExposureCentres(const FlightInputs& in, const FlightParameters& p,
                                              ExposureCentres& out,
                                              PowerOfW power = PowerOfW::kSquareRoot);

// Degrees, minutes and seconds of v, truncated toward zero; all three carry
// the sign of v. Nothing when v is not finite or its degrees exceed 32 bits.
struct DegreesMinutesSeconds {
  int g;
  int m;
  float s;
};
std::optional<DegreesMinutesSeconds> ToDegreesMinutesSeconds(double v);

}  // namespace fotovuelo
