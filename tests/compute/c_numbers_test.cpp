/*
 * Checks the number helpers against fixed cases: ParseLong and ParseDouble against the readings
 * atol and atof give, TruncateToInt against the edges of the int range, FormatGeneral against
 * worked examples and against snprintf's %Lg, and IsOneNumber against how whole and decimal fields
 * read. Format wraps FormatGeneral so that formatting cases compare std::string values. The locale
 * test changes LC_NUMERIC and sets the saved locale back at its end.
 */
#include "compute/c_numbers.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace fotovuelo {
namespace {

// FormatGeneral fills out and returns a count, and that count alone sets the string's length, so
// out needs no terminator.
std::string Format(long double v, int precision) {
  char out[64];
  return std::string(out, FormatGeneral(v, precision, out, sizeof out));
}

// Reading stops at the first character that does not fit: "1.9" gives 1 and "  42x" gives 42. Text
// with no digits gives 0, and a value beyond the range of long saturates at its maximum.
TEST(ParseLong, ReadsAsAtolDoes) {
  const struct {
    const char* text;
    long value;
  } cases[] = {
      {"", 0},    {"15000", 15000}, {"  42x", 42},
      {"+7", 7},  {"-12", -12},     {"1.9", 1},
      {"abc", 0}, {"00012", 12},    {"99999999999999999999", std::numeric_limits<long>::max()}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseLong(c.text), c.value) << '"' << c.text << '"';
}

// A trailing point, a lone point and a dangling exponent are read up to what still makes a number:
// "2e" gives 2 and "." gives 0.
TEST(ParseDouble, ReadsAsAtofDoes) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0.0},     {"152.4", 152.4},  {"1.2.3", 1.2},  {".5", 0.5},
               {"5.", 5.0},   {" 0.002", 0.002}, {"-3", -3.0},    {".", 0.0},
               {"1e3", 1000}, {"2e", 2.0},       {"7e-2x", 0.07}, {"abc", 0.0}};
  for (const auto& c : cases)
    EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
  // Overflow gives infinity and underflow gives zero, not an error.
  EXPECT_TRUE(std::isinf(ParseDouble("9e999")));
  EXPECT_EQ(ParseDouble("1e-999"), 0.0);
}

TEST(ParseDouble, IgnoresTheProcessLocale) {
  // A desktop session in Spanish uses a decimal comma; the fields never do.
  const char* previous = setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  // The test needs one of two decimal-comma locales. When neither can be set, the locale is
  // unchanged and the test is skipped.
  if (setlocale(LC_NUMERIC, "es_ES.UTF-8") == nullptr &&
      setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(ParseDouble("152.4"), 152.4);
  // Formatting must keep the decimal point under the comma locale as well.
  EXPECT_EQ(Format(11.48f, 7), "11.48");
  // EXPECT failures do not return, so this restore still runs after a mismatch.
  setlocale(LC_NUMERIC, saved.c_str());
}

// Values whose truncation lies inside int are kept: -2147483648.9 becomes INT_MIN. One step past
// either end, or a non-finite value, gives an empty result.
TEST(TruncateToInt, TruncatesTowardZeroAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(TruncateToInt(1349.9999L), 1349);
  EXPECT_EQ(TruncateToInt(-4685.04L), -4685);
  EXPECT_EQ(TruncateToInt(2147483647.9L), 2147483647);
  EXPECT_EQ(TruncateToInt(-2147483648.9L), std::numeric_limits<int>::min());
  EXPECT_FALSE(TruncateToInt(2147483648.0L));
  EXPECT_FALSE(TruncateToInt(-2147483649.0L));
  EXPECT_FALSE(TruncateToInt(std::numeric_limits<long double>::infinity()));
  EXPECT_FALSE(TruncateToInt(std::numeric_limits<long double>::quiet_NaN()));
}

// Precision counts significant digits, and trailing zeros are dropped. The exponent form is chosen
// when the exponent is below -4 or at least the precision: 12345.6 at 4 digits has exponent 4, so
// it prints as 1.235e+04, and 9999 stays plain.
TEST(FormatGeneral, WorkedExamples) {
  const struct {
    long double value;
    int precision;
    const char* text;
  } cases[] = {
      {1523.456f, 7, "1523.456"},
      {52.8f, 7, "52.8"},
      {123.456f, 4, "123.5"},
      {12345.6f, 4, "1.235e+04"},
      {0.0000125f, 7, "1.25e-05"},
      {3000.0f, 7, "3000"},
      {11.48f, 7, "11.48"},
      {0.0108f, 7, "0.0108"},
      {3.6827279f, 7, "3.682728"},
      {3.3327f, 4, "3.333"},
      {0.0f, 4, "0"},
      {-0.0f, 4, "-0"},
      {59.0f, 4, "59"},
      {9999.0f, 4, "9999"},
      {10000.0f, 4, "1e+04"},
      {-4685.0f, 7, "-4685"},
      {12.3f, 4, "12.3"},
      {7.125f, 4, "7.125"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.value, c.precision), c.text) << static_cast<double>(c.value);
  }
  // Infinities and NaNs always print a sign and uppercase letters.
  EXPECT_EQ(Format(std::numeric_limits<long double>::infinity(), 7), "+INF");
  EXPECT_EQ(Format(-std::numeric_limits<long double>::infinity(), 7), "-INF");
  EXPECT_EQ(Format(std::numeric_limits<long double>::quiet_NaN(), 7), "+NAN");
  EXPECT_EQ(Format(-std::numeric_limits<long double>::quiet_NaN(), 7), "-NAN");
}

// The fixed seed makes the 200000 bit patterns repeat from run to run. ASSERT stops at the first
// mismatch and reports the raw bits.
TEST(FormatGeneral, AgreesWithTheCLibraryOnWidenedFloats) {
  std::mt19937 random(20261211);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int k = 0; k < 200000; ++k) {
    std::uint32_t raw = bits(random);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    if (!std::isfinite(f))
      continue;
    for (const int precision : {4, 7}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*Lg", precision, static_cast<long double>(f));
      ASSERT_EQ(Format(f, precision), expected) << "bits " << raw;
    }
  }
  // Whole numbers in steps of 7 up to 100000 cross the switch to the exponent form at 4 digits.
  for (int whole = 0; whole <= 100000; whole += 7) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*Lg", 4, static_cast<long double>(whole));
    ASSERT_EQ(Format(static_cast<float>(whole), 4), expected);
  }
}

}  // namespace
}  // namespace fotovuelo

namespace fotovuelo {
namespace {

// The second argument says whether the field takes a point. The exponent is accepted only with it.
// Empty text counts as a number, a leading space is allowed but a trailing one is not, and an
// exponent needs digits after the letter and its sign.
TEST(IsOneNumber, TheWholeTextIsOneNumberAsTheReaderTakesIt) {
  const struct {
    const char* text;
    bool whole;    // as a field without a point takes it
    bool decimal;  // as a field with a point takes it
  } cases[] = {
      {"", true, true},          {"0", true, true},      {"15000", true, true},
      {"152.4", false, true},    {"152.", false, true},  {".5", false, true},
      {"152.4.1", false, false}, {"1.2.", false, false}, {".", false, false},
      {" ", false, false},       {"12 ", false, false},  {" 12", true, true},
      {"-5", true, true},        {"+", false, false},    {"9e99", false, true},
      {"230E21", false, true},   {"1e", false, false},   {"1e+", false, false},
      {"S", false, false},       {"12a", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsOneNumber(c.text, false), c.whole) << '"' << c.text << '"';
    EXPECT_EQ(IsOneNumber(c.text, true), c.decimal) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace fotovuelo
