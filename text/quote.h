// A value the user gave, as a message quotes it: whole when it is short,
// else its first 80 characters and how many more there were. An argument of
// 128 kB must not come back as a 128 kB message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fotovuelo::text {

// At most this many characters of a value are shown.
inline constexpr std::size_t kQuotedCharacters = 80;

// `value` itself, or its first 80 characters followed by "... (N more)".
// Characters are UTF-8 characters; a byte that is not UTF-8 counts as one.
std::string Abridged(std::string_view value);

// Abridged(value) in single quotes: 'value', or 'first 80'... (N more).
std::string Quoted(std::string_view value);

}  // namespace fotovuelo::text
