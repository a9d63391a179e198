/*
 * Checks that Quoted wraps a value in single quotes and keeps at most eighty characters, naming
 * how many more were cut, and that Abridged gives the same text without the quotes around the kept
 * part.
 */
#include "text/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace fotovuelo::text {
namespace {

TEST(Quoted, ShowsAtMostEightyCharacters) {
  const std::string e_acute = "\xC3\xA9";
  std::string eighty_one_accented;
  for (int i = 0; i < 81; ++i)
    eighty_one_accented += e_acute;
  std::string eighty_accented;
  for (int i = 0; i < 80; ++i)
    eighty_accented += e_acute;
  // The 128 KiB case: 131072 characters less the 80 kept leave 130992.
  const struct {
    std::string value;
    std::string quoted;
  } cases[] = {
      {"", "''"},
      {"15a00", "'15a00'"},
      {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
      {std::string(81, 'x'), "'" + std::string(80, 'x') + "'... (1 more)"},
      {std::string(128 * 1024, 'x'), "'" + std::string(80, 'x') + "'... (130992 more)"},
      // Characters, not bytes: a cut never splits one.
      {eighty_one_accented, "'" + eighty_accented + "'... (1 more)"},
      // A byte that is not UTF-8 is one character.
      {std::string(79, 'x') + "\xFF\xFE", "'" + std::string(79, 'x') + "\xFF'... (1 more)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quoted(c.value), c.quoted) << c.value.size();
    // Removing the last quote from the expected text, and adding an opening quote to Abridged,
    // makes the two comparable: "'15a00'" becomes "'15a00".
    EXPECT_EQ("'" + Abridged(c.value),
              c.quoted.substr(0, c.quoted.rfind('\'')) + c.quoted.substr(c.quoted.rfind('\'') + 1))
        << c.value.size();
  }
}

}  // namespace
}  // namespace fotovuelo::text
