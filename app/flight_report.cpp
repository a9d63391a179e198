#include "app/flight_report.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "compute/calculo.h"
#include "compute/report.h"

namespace fotovuelo::app {

ReportSnapshot ReportSnapshot::Take() {
  ReportSnapshot snapshot;
  snapshot.bytes_.assign(std::begin(buffer_Tesmara), std::end(buffer_Tesmara));
  return snapshot;
}

void ReportSnapshot::Restore() const {
  std::copy(bytes_.begin(), bytes_.end(), std::begin(buffer_Tesmara));
}

void ClearReport() {
  std::memset(buffer_Tesmara, 0, sizeof buffer_Tesmara);
}

bool ReportIsEmpty() {
  return buffer_Tesmara[0] == '\0';
}

std::optional<Refusal> ComputeReport(const FlightForm& form) {
  return Calculo(form);
}

bool SameInput(const FormTexts& a, const FormTexts& b) {
  const auto state = [](unsigned s) { return s == 1; };
  return a.texts == b.texts && state(a.wgs84) == state(b.wgs84) &&
         state(a.analogico) == state(b.analogico);
}

}  // namespace fotovuelo::app
