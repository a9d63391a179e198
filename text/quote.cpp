#include "text/quote.h"

#include "text/cp1252.h"

namespace fotovuelo::text {

namespace {

struct Cut {
  std::string_view shown;
  std::size_t more = 0;  // characters left out
};

Cut CutValue(std::string_view value) {
  std::size_t end = 0;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < value.size(); ++characters) {
    if (characters == kQuotedCharacters)
      end = i;
    // A byte that is not UTF-8 is one character, so a cut never splits a
    // character that is.
    if (!cp1252::detail::DecodeUtf8(value, i))
      ++i;
  }
  if (characters <= kQuotedCharacters)
    return {value, 0};
  return {value.substr(0, end), characters - kQuotedCharacters};
}

std::string More(std::size_t more) {
  return "... (" + std::to_string(more) + " more)";
}

}  // namespace

std::string Abridged(std::string_view value) {
  const Cut cut = CutValue(value);
  std::string out(cut.shown);
  if (cut.more > 0)
    out += More(cut.more);
  return out;
}

std::string Quoted(std::string_view value) {
  const Cut cut = CutValue(value);
  std::string out = "'" + std::string(cut.shown) + "'";
  if (cut.more > 0)
    out += More(cut.more);
  return out;
}

}  // namespace fotovuelo::text
