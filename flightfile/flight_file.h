// The flight file (.vuelo), read and written: UTF-8 text, one `key = value`
// per line, the same format for the desktop program and for
// `fotovuelo-calc --form`.
//
// - A leading byte-order mark is skipped. Lines end in LF, CR LF or a lone
//   CR (the old Macintosh way, read as a line end too).
// - `#` starts a comment at the start of a line or after a blank (space or
//   tab) outside quotes: `scale = 20000 # comment` gives "20000".
// - A value in double quotes keeps its blanks and its `#`; inside quotes `\"`
//   is a quote and `\\` a backslash, and no other backslash is allowed. After
//   the closing quote come only blanks and a comment. A value without quotes
//   loses its leading and trailing blanks and may not hold a quote.
// - Every value must pass its key's check (flight_keys.h) once turned into
//   Windows-1252; a character Windows-1252 cannot hold is refused.
// - A key may be given once, except `info`. A key a file leaves out reads as
//   an empty text, `none`, `no` or no line; files the program writes hold
//   every key.
// - A line is at most kMaxLineBytes bytes and a file at most kMaxFileBytes.
//
// Reading either gives the whole file or changes nothing and says the file,
// the line and the reason. Writing gives bytes; the caller writes them whole
// or not at all.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "flightfile/flight.h"
#include "flightfile/flight_keys.h"

namespace fotovuelo::flightfile {

inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr std::size_t kMaxFileBytes = 16 << 20;

// A file that cannot be read as a flight, or a flight that cannot be written.
struct FileProblem {
  std::string file;  // the name the reader was given; empty when writing
  int line = 0;      // from 1; 0 when the problem is not on one line
  std::string key;   // the key whose value is refused, or empty
  Reason reason;

  // "vuelo.vuelo:7: focal: 'x' is not accepted (...)", UTF-8 as the file
  // name is.
  std::string EnglishMessage() const;
  // "vuelo.vuelo, línea 7, focal: ...", in Windows-1252.
  std::string SpanishMessage() const;
};

// One `key = value` line: the value as the key takes it, in Windows-1252.
struct Entry {
  int line;
  const FlightKey* key;
  std::string value;
};

// The lines of a flight file, every value checked, in file order.
using Entries = std::vector<Entry>;

// Reads a file's bytes; `name` is what messages call it. On success `out`
// holds the entries; on failure it is unchanged.
std::optional<FileProblem> ReadEntries(std::string_view bytes, std::string_view name, Entries& out);
// The same from an open stream (standard input, for one), up to its end.
std::optional<FileProblem> ReadEntries(std::FILE* stream, std::string_view name, Entries& out);
// The same from the file at `path`.
std::optional<FileProblem> ReadEntriesFromPath(const std::string& path, Entries& out);

// The flight the entries describe; what they leave out is empty, none or no.
Flight FlightOf(const Entries& entries);

// Reads a whole flight. On failure `flight` is unchanged.
std::optional<FileProblem> ReadFlight(std::string_view bytes, std::string_view name,
                                      Flight& flight);
std::optional<FileProblem> ReadFlightFromPath(const std::string& path, Flight& flight);

// The bytes of a flight file holding `flight`: a "# Fotovuelo flight" line,
// "file-version = 1", then every key in the order of AllKeys(), with LF line
// ends. A problem instead when a text of the flight would be refused on
// reading (a character outside its filter, a text too long, a line break).
std::variant<std::string, FileProblem> WriteFlight(const Flight& flight);

// The lines of a flight file that hold `area`: `area-datum`, `area-margin`, then each
// ring's vertices as `area-point` lines, the rings after the first begun by an
// `area-ring` line (`outer` for another polygon, `hole` for one of its holes).
// Every ring must have at least 3 vertices.
std::string AreaLines(const area::AreaOfInterest& area);

}  // namespace fotovuelo::flightfile
