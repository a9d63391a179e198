// Any text in any field: the computation either refuses with a field and a
// reason or writes a finite, terminated report, whole however large the
// block, byte for byte the report of the plain reference writer. Under the sanitizer build
// this also shows that no conversion overflows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "compute/calculo.h"
#include "reference_report.h"

namespace fotovuelo {
namespace {

std::string RandomText(std::mt19937& random, const FormFieldInfo& info, bool any_bytes) {
  // Mostly what the field accepts, within its limit; sometimes anything at all.
  static const std::string kFiltered[] = {"0123456789", "0123456789.", "S N", "E W"};
  const std::string& alphabet = info.filter == "0-9"    ? kFiltered[0]
                                : info.filter == "0-9." ? kFiltered[1]
                                : info.filter == "S N"  ? kFiltered[2]
                                                        : kFiltered[3];
  std::uniform_int_distribution<std::size_t> length(0, any_bytes ? 12 : info.width - 1);
  std::string text(length(random), ' ');
  for (char& c : text) {
    if (any_bytes) {
      c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
    } else {
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    }
  }
  return text;
}

TEST(RandomForms, EveryRunRefusesOrWritesAFiniteReport) {
  std::mt19937 random(424242);
  ReportBuffer buffer;  // grows with the block
  const auto flight = std::make_unique<FlightResult>();
  int computed = 0;
  int refused = 0;
  int large = 0;  // blocks of more than 20 strips or exposures
  for (int run = 0; run < 20000; ++run) {
    FormTexts form = FormTexts::WorkedFlight();
    const bool any_bytes = run % 10 == 0;
    // Change a few fields of the worked flight, so that many runs still compute.
    const int changes = std::uniform_int_distribution<int>(1, 6)(random);
    for (int k = 0; k < changes; ++k) {
      const auto& info = AllFields()[std::uniform_int_distribution<std::size_t>(0, 24)(random)];
      form[info.field] = RandomText(random, info, any_bytes);
    }
    // Mostly one of each pair chosen; now and then neither (refused), or a
    // state other than 1, which does not count as checked.
    form.wgs84 = static_cast<unsigned>(random() % 3);
    form.hayford = form.wgs84 == 1 || random() % 8 == 0 ? 0U : 1U;
    form.analogico = static_cast<unsigned>(random() % 3);
    form.digital = form.analogico == 1 || random() % 8 == 0 ? 0U : 1U;
    // The start is enough to tell a refused run that wrote (clearing the whole
    // of a buffer grown to a large block, run after run, would be the test's
    // whole cost).
    std::memset(buffer.data(), 'x', 64);
    const auto refusal = Calculo(form, buffer);
    if (refusal) {
      ++refused;
      EXPECT_FALSE(refusal->rule_en.empty());
      EXPECT_EQ(buffer.data()[0], 'x') << "a refused run wrote the buffer";
      continue;
    }
    ++computed;
    const std::string report(buffer.Text());
    ASSERT_LT(report.size(), buffer.size());
    ASSERT_EQ(report.find("INF"), std::string::npos) << report;
    ASSERT_EQ(report.find("NAN"), std::string::npos) << report;
    ASSERT_FALSE(ComputeFlight(form, *flight));
    large += flight->centres.nfajas > 20 || flight->centres.nFot_faj > 20;
    // The plain reference writer takes its time over a block of many
    // thousands of lines; those few are compared in the report tests.
    if (flight->parameters.N > 5000)
      continue;
    ASSERT_EQ(report, testing::ReferenceReport(flight->inputs, flight->parameters, flight->centres))
        << "run " << run;
  }
  EXPECT_GT(computed, 5000);
  EXPECT_GT(refused, 1000);
  EXPECT_GT(large, 100);
}

}  // namespace
}  // namespace fotovuelo
