// What `fotovuelo-calc --help` and `--version` say: every key with its
// field's label, meaning, unit, characters and length, made from the key
// table (flightfile/flight_keys.h) and the fields' own filters and widths
// (compute/flight_form.h); then the conventions a newcomer cannot guess (the
// azimuth's origin and sense, which frame side is which, the hemisphere
// letters, the units, which speed each figure uses), examples and the exit
// statuses. The manual page fotovuelo-calc.1 is made from this text by
// help2man (packaging/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/calc_keys.h"

namespace CLI {
class App;
}  // namespace CLI

namespace fotovuelo::cli {

// The CMake project's version, "1.0.0".
std::string_view Version();

// What --version prints (without the line end): "fotovuelo-calc 1.0.0".
std::string VersionLine();

// The help of one key's option: the form's label for the field, what it
// holds and in which unit, the characters it takes and how many.
std::string KeyHelp(const CalcKey& key);

// The text after the options: conventions, examples, exit statuses.
std::string HelpFooter();

// The help's last touches, once every option is added: the --version flag
// (CLI::CallForVersion carries VersionLine()), the keys under their own
// heading, the footer, and every option's help wrapped to 80 columns.
void DescribeCommand(CLI::App& app);

// `text` broken at blanks into lines of at most `width` characters (UTF-8
// characters, indents included): the first starts with `first_indent`, the
// others with `indent`. An explicit line break is kept; a word longer than
// the width stands alone on its line.
std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent = "",
                    std::string_view first_indent = "");

}  // namespace fotovuelo::cli
