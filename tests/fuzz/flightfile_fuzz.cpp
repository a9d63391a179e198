// libFuzzer target for the flight file's reader: whatever a file holds, the
// reader either refuses it at a line, with a message in clean text, or gives
// a flight that the writer writes and the reader reads back unchanged, to
// the byte on a second writing. Reading the same bytes from a stream gives
// the same answer as reading them from memory.
//
//   bash scripts/fuzz.sh flightfile [seconds]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "flightfile/flight_file.h"
#include "text/cp1252.h"

namespace {

using namespace fotovuelo::flightfile;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "flightfile_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (!fotovuelo::cp1252::detail::DecodeUtf8(s, i))
      return false;
  }
  return true;
}

// Windows-1252 characters on one line.
bool IsSpanishLine(std::string_view s) {
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte == '\r' || byte == '\n' || !fotovuelo::cp1252::ToUnicode(byte))
      return false;
  }
  return true;
}

bool SameEntries(const Entries& a, const Entries& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].line != b[i].line || a[i].key != b[i].key || a[i].value != b[i].value)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  Entries entries;
  const auto problem = ReadEntries(input, "fuzz.vuelo", entries);

  // From a stream, the same.
  if (size > 0) {
    std::string copy(input);
    std::FILE* stream = fmemopen(copy.data(), copy.size(), "rb");
    if (stream == nullptr)
      Fail("fmemopen failed", "");
    Entries streamed;
    const auto streamed_problem = ReadEntries(stream, "fuzz.vuelo", streamed);
    std::fclose(stream);
    if (problem.has_value() != streamed_problem.has_value() ||
        (problem && problem->EnglishMessage() != streamed_problem->EnglishMessage()) ||
        !SameEntries(entries, streamed)) {
      Fail("the stream and the bytes read differently",
           problem ? problem->EnglishMessage() : streamed_problem->EnglishMessage());
    }
  }

  if (problem) {
    if (!entries.empty())
      Fail("a refused file left entries", problem->EnglishMessage());
    if (problem->line < 1 || problem->file != "fuzz.vuelo")
      Fail("a refusal without its line", problem->EnglishMessage());
    if (!IsUtf8(problem->EnglishMessage()))
      Fail("an English message that is not UTF-8", problem->EnglishMessage());
    if (!IsSpanishLine(problem->SpanishMessage()))
      Fail("a Spanish message that is not one Windows-1252 line", problem->SpanishMessage());
    return 0;
  }

  const Flight flight = FlightOf(entries);
  const auto written = WriteFlight(flight);
  if (const auto* refused = std::get_if<FileProblem>(&written))
    Fail("an accepted flight cannot be written", refused->EnglishMessage());
  const std::string& bytes = std::get<std::string>(written);
  Flight again;
  if (const auto reread = ReadFlight(bytes, "written.vuelo", again))
    Fail("a written flight cannot be read", reread->EnglishMessage() + "\n" + bytes);
  if (!(again == flight))
    Fail("a written flight reads back different", bytes);
  const auto rewritten = WriteFlight(again);
  if (!std::holds_alternative<std::string>(rewritten) || std::get<std::string>(rewritten) != bytes)
    Fail("a flight read back writes different bytes", bytes);
  return 0;
}
