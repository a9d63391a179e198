// Character sets and filter validators, without windows.
#include <gtest/gtest.h>

#include <string>

#include "framework/t_validator.h"
#include "text/cp1252.h"

namespace {

using fotovuelo::cp1252::operator""_cp1252;

// One table row: a filter's character set, a text typed against it, and whether the validator is
// expected to admit that text.
struct FilterCase {
  std::string set;
  std::string text;
  bool valid;
};

class FilterSyntax : public testing::TestWithParam<FilterCase> {};

// Each row checks both IsValid and IsValidInput, and expects them to give the same answer for the
// same text.
TEST_P(FilterSyntax, AdmitsExactlyTheSet) {
  const FilterCase& c = GetParam();
  const framework::TFilterValidator validator(c.set);
  EXPECT_EQ(validator.IsValid(c.text), c.valid)
      << "set \"" << c.set << "\" text \"" << c.text << "\"";
  EXPECT_EQ(validator.IsValidInput(c.text), c.valid);
}

// Cases to note: the empty text passes the "0-9" set, and the space inside "S N" is itself a
// member of that set.
INSTANTIATE_TEST_SUITE_P(
    Sets, FilterSyntax,
    testing::Values(
        // The data form's sets.
        FilterCase{"0-9.", "12.5", true}, FilterCase{"0-9.", "-", false},
        FilterCase{"0-9.", "a", false}, FilterCase{"0-9.", ",", false},
        FilterCase{"0-9.", "0123456789", true}, FilterCase{"0-9", ".", false},
        FilterCase{"0-9", "", true}, FilterCase{"S N", "S", true}, FilterCase{"S N", " ", true},
        FilterCase{"S N", "N", true}, FilterCase{"S N", "s", false}, FilterCase{"S N", "SN", true},
        FilterCase{"S N", "-", false}, FilterCase{"E W", "W", true}, FilterCase{"E W", "e", false},
        FilterCase{"E W", "N", false},
        // Hyphens: between two characters a range, at either end itself.
        FilterCase{"-a", "-", true}, FilterCase{"a-", "-", true}, FilterCase{"a-c", "-", false},
        FilterCase{"a-c", "b", true}, FilterCase{"a-c", "d", false},
        // A reversed range admits nothing.
        FilterCase{"9-0", "5", false},
        // Windows-1252 letters beyond ASCII.
        FilterCase{std::string("a-zñ"_cp1252), std::string("año"_cp1252), true},
        FilterCase{"a-z", std::string("año"_cp1252), false}));

TEST(FilterValidator, FindsTheFirstCharacterOutsideTheSet) {
  const framework::TFilterValidator validator("0-9.");
  // In "12-5," the '-' at index 2 is reported, not the ',' at index 4, because only the earliest
  // character outside the set counts.
  EXPECT_EQ(validator.FirstInvalid("12-5,"), std::optional<std::size_t>(2));
  // nullopt means every character is in the set.
  EXPECT_EQ(validator.FirstInvalid("12.5"), std::nullopt);
}

}  // namespace
