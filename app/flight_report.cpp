/*
 * Wraps the one global report buffer. Snapshots copy it whole and put it back. Clearing and the
 * empty test both rest on its first byte being NUL. ComputeReport leaves the writing to Calculo.
 */
#include "app/flight_report.h"

#include <algorithm>
#include <cstring>

#include "compute/calculo.h"
#include "compute/report.h"

namespace fotovuelo::app {

ReportSnapshot ReportSnapshot::Take() {
  ReportSnapshot snapshot;
  snapshot.bytes_.assign(buffer_Tesmara.data(), buffer_Tesmara.data() + buffer_Tesmara.size());
  return snapshot;
}

void ReportSnapshot::Restore() const {
  // The buffer never shrinks: what lies past the snapshot is cleared.
  buffer_Tesmara.Reserve(bytes_.size());
  std::memset(buffer_Tesmara.data(), 0, buffer_Tesmara.size());
  std::copy(bytes_.begin(), bytes_.end(), buffer_Tesmara.data());
}

void ClearReport() {
  std::memset(buffer_Tesmara.data(), 0, buffer_Tesmara.size());
}

bool ReportIsEmpty() {
  return buffer_Tesmara.data()[0] == '\0';
}

std::optional<Refusal> ComputeReport(const FlightForm& form) {
  return Calculo(form);
}

bool SameInput(const FormTexts& a, const FormTexts& b) {
  // A button counts as pressed only when its state is exactly 1, so 0 and any other value compare
  // equal.
  const auto state = [](unsigned s) { return s == 1; };
  return a.texts == b.texts && state(a.wgs84) == state(b.wgs84) &&
         state(a.analogico) == state(b.analogico);
}

}  // namespace fotovuelo::app
