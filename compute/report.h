// The Spanish computation report: the flight parameters, the start point and
// azimuth, and one line per exposure centre, in Windows-1252 with CR LF.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "compute/exposure_centres.h"
#include "compute/flight_parameters.h"

namespace fotovuelo {

// The report buffer's size at start-up: room for the report of any block of
// up to 20 x 20 (about 25100 characters) several times over.
inline constexpr std::size_t kReportBufferSize = 100000;

// A report buffer: kReportBufferSize characters, all NUL, until a report
// needs more; then it grows to hold that report whole, and never shrinks.
class ReportBuffer {
 public:
  ReportBuffer() : bytes_(kReportBufferSize, '\0') {}

  char* data() { return bytes_.data(); }
  const char* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  // At least n characters; those added are NUL.
  void Reserve(std::size_t n) {
    if (n > bytes_.size())
      bytes_.resize(n, '\0');
  }
  // The text up to its NUL.
  std::string_view Text() const;

 private:
  std::vector<char> bytes_;
};

// The last computation report, NUL-terminated; all NUL until the first run.
extern ReportBuffer buffer_Tesmara;

// One coordinate of an exposure line as the report prints it: the magnitude
// in degrees, minutes, whole seconds and thousandths (truncated, never
// rounded; a second that reached 60.0 carried into the minutes, and a
// minute that reached 60 into the degrees), and the letter of its side.
struct ReportedCoordinate {
  int degrees;
  int minutes;
  int seconds;
  int thousandths;          // 0 to 999
  std::string_view letter;  // the start point's letter as typed, or the other side's
  bool across;              // beyond the equator or the Greenwich meridian from the start
};

struct ReportedCentre {
  int exposure;  // 1-based position along the strip
  int strip;     // 1-based strip
  ReportedCoordinate latitude;
  ReportedCoordinate longitude;
};

// Exposure `exposure` (0-based) of strip `strip` (0-based), as its report line shows it.
ReportedCentre ReportCentre(const FlightInputs& in, const ExposureCentres& centres, int exposure,
                            int strip);

// The longest text WriteCoordinate writes, less the letter: degrees and
// minutes of up to 11 characters, whole seconds of up to 11, and 9 more.
inline constexpr std::size_t kMaxCoordinateNumbers = 11 + 2 + 11 + 2 + 11 + 5;

// One coordinate of an exposure line as the report writes it, at `out`, from
// the degrees, minutes and seconds of `value` (as ComputeExposureCentres
// leaves them): the ReportedCoordinate's degrees, "° ", minutes, "' ", whole
// seconds, ".", thousandths in three digits, a double quote and the letter
// (`typed`, or `other_side` across the equator or the meridian). Writes at
// most kMaxCoordinateNumbers characters and the letter; returns the end.
char* WriteCoordinate(char* out, double value, int g, int m, float s, std::string_view typed,
                      std::string_view other_side);

// Writes the report into buffer (capacity bytes). The first 30000 bytes are
// cleared first; the text never runs past capacity and is always terminated.
// Returns the length of the text.
std::size_t WriteReport(const FlightInputs& in, const FlightParameters& p,
                        const ExposureCentres& centres, char* buffer, std::size_t capacity);

// Writes the whole report into `buffer`, which grows to hold it.
std::size_t WriteReport(const FlightInputs& in, const FlightParameters& p,
                        const ExposureCentres& centres, ReportBuffer& buffer);

}  // namespace fotovuelo
