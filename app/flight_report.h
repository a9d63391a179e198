// The computation report as the main window keeps it: the one report buffer
// the results show, put back, emptied or written for the stored data.
#pragma once

#include <optional>
#include <vector>

#include "compute/flight_form.h"
#include "compute/refusal.h"

namespace fotovuelo::app {

// The report buffer's whole contents at one moment.
class ReportSnapshot {
 public:
  static ReportSnapshot Take();
  void Restore() const;

 private:
  std::vector<char> bytes_;
};

// The buffer all NUL, as before the first computation.
void ClearReport();
bool ReportIsEmpty();

// Computes the flight and writes its report; a refusal leaves the buffer as
// it was.
std::optional<Refusal> ComputeReport(const FlightForm& form);

// Whether two forms give the computation the same input: every text and the
// two buttons it asks.
bool SameInput(const FormTexts& a, const FormTexts& b);

}  // namespace fotovuelo::app
