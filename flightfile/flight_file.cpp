/*
 * Reads flight files into checked entries and writes flights back as text. Bytes from a string, a
 * stream or a path go through ReadLines, which splits them into lines, enforces the size limits
 * and hands each line to a Parser. The Parser checks the line's UTF-8, splits `key = value`,
 * refuses unknown or repeated keys, unquotes the value, turns it into Windows-1252, checks it with
 * CheckValue and follows the area's rings, and Finish checks the last ring. FlightOf then stores
 * the entries into a Flight. WriteFlight walks AllKeys and runs each value through the same
 * CheckValue, so a written file reads back.
 */
#include "flightfile/flight_file.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "flightfile/spanish.h"
#include "text/cp1252.h"
#include "text/quote.h"

namespace fotovuelo::flightfile {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The first line WriteFlight writes; on reading it is an ordinary comment line because it starts
// with '#'.
constexpr std::string_view kHeader = "# Fotovuelo flight\n";

// Only space and tab are blanks; any other whitespace stays part of a key or value.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Writes the low `digits` hex digits of `value`, most significant first and zero-padded; higher
// digits are dropped. Example: Hex(0x1F600, 6) gives "01F600".
std::string Hex(unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<std::size_t>(i)] = kHex[value & 0xF];
  return out;
}

// UTF-8 text (from the file or a file name) for a Spanish message, which is
// one line of Windows-1252: what it cannot hold, and control characters,
// become '?'.
std::string ForSpanish(std::string_view utf8) {
  // A character that fails to decode also gives one '?', and the index is stepped by one so the
  // loop cannot stall on the bad byte.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto cp = cp1252::detail::DecodeUtf8(utf8, i);
    // Control characters are turned away before conversion so a message stays on one line;
    // FromUnicode gives nothing for a code point Windows-1252 lacks.
    const auto byte = cp && *cp >= 0x20 && *cp != 0x7F ? cp1252::FromUnicode(*cp) : std::nullopt;
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    if (!cp)
      ++i;
  }
  return out;
}

// Reads errno when called, so it must come straight after the call that failed. The strerror text
// is treated as UTF-8 for the Spanish message.
Reason CannotRead(std::string_view name) {
  const std::string why = std::strerror(errno);
  return {"cannot read " + text::Quoted(name) + ": " + why,
          "no se puede leer «"_es + ForSpanish(text::Abridged(name)) + "»: "_es + ForSpanish(why)};
}

// Reads `key = value` lines one at a time into checked entries.
class Parser {
 public:
  explicit Parser(std::string_view name) : name_(name) {}

  // The next line, without its line end.
  std::optional<FileProblem> Line(std::string_view text);

  // A problem on the line Line() has counted last, naming `key` when its value was refused.
  FileProblem Problem(std::string_view key, Reason reason) const {
    return {name_, line_, std::string(key), std::move(reason)};
  }
  // The line being read, before Line() has counted it.
  FileProblem NextLineProblem(Reason reason) const {
    return {name_, line_ + 1, {}, std::move(reason)};
  }

  // After the last line: what only the whole file can show.
  std::optional<FileProblem> Finish() const;

  // ReadLines moves the entries out of here only after Finish has passed.
  Entries& entries() { return entries_; }

 private:
  // The area's rings: each needs three vertices, and a hole an outer ring
  // before it. Called for an area key whose value passed its check.
  std::optional<FileProblem> AreaLine(const FlightKey& key, std::string_view value);
  FileProblem ShortRing(int line) const;

  std::string name_;
  // Lines handed to Line() so far; once Line() has counted the current one, it is that line's
  // number, from 1.
  int line_ = 0;
  Entries entries_;
  // The line each key was first given on, for the duplicate message; keys are compared by address,
  // as each is one element of the key table.
  std::map<const FlightKey*, int> seen_;
  bool ring_begun_ = false;  // some ring of the area has begun
  int ring_points_ = 0;      // the vertices of the ring begun last
  int last_area_line_ = 0;   // the line of the last area-ring or area-point
};

// `line` is where the short ring is found to end: the next area-ring line, or the last area line
// when the file ends.
FileProblem Parser::ShortRing(int line) const {
  const std::string n = std::to_string(ring_points_);
  return {
      name_,
      line,
      "area-ring",
      {"the area's ring ends with " + n + " vertices; a ring needs at least 3",
       "el anillo de la zona termina con "_es + n + " vértices; un anillo necesita al menos 3"_es}};
}

// The first ring needs no area-ring line: points before any start it. Example: two area-point
// lines and then "area-ring = outer" give ShortRing on that line with "2 vertices"; "area-ring =
// hole" before any point or ring is refused.
std::optional<FileProblem> Parser::AreaLine(const FlightKey& key, std::string_view value) {
  if (key.kind == KeyKind::kAreaPoint) {
    ring_begun_ = true;
    ++ring_points_;
  } else if (key.kind == KeyKind::kAreaRing) {
    if (ring_begun_ && ring_points_ < 3)
      return ShortRing(line_);
    if (!ring_begun_ && value == "hole") {
      return Problem(key.name, {"a hole must follow the outer ring it lies in",
                                "un hueco debe ir tras el anillo exterior en que está"_es});
    }
    ring_begun_ = true;
    ring_points_ = 0;
  } else {
    return std::nullopt;
  }
  // Updated only by ring and point lines, so Finish points at the last area line rather than at
  // the file's last line.
  last_area_line_ = line_;
  return std::nullopt;
}

// Only the last ring has no later area-ring line to check it, so it is checked here.
std::optional<FileProblem> Parser::Finish() const {
  if (ring_begun_ && ring_points_ < 3)
    return ShortRing(last_area_line_);
  return std::nullopt;
}

// The value after '=': quoted or bare, its comment left out. The text stays
// UTF-8.
std::optional<Reason> ParseValue(std::string_view text, std::string& value) {
  // The quoted branch appends to `value`, so the caller passes it empty; the bare branch assigns
  // it.
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  // A value is quoted only when its first non-blank character is a quote; a quote later on is
  // refused below as a bare value holding a quote.
  if (i < text.size() && text[i] == '"') {
    ++i;
    for (;;) {
      if (i == text.size()) {
        return Reason{"the closing quote is missing", "falta la comilla de cierre"};
      }
      const char c = text[i++];
      if (c == '"')
        break;
      if (c == '\\') {
        if (i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          value.push_back(text[i++]);
          continue;
        }
        return Reason{
            "inside quotes a backslash must be followed by \" (a quote) or \\ (a backslash)",
            "entre comillas, tras una barra inversa solo puede ir \" (comilla) o \\ (barra "
            "inversa)"};
      }
      value.push_back(c);
    }
    // After the closing quote a '#' starts a comment only behind at least one blank: `"a" # x`
    // gives "a", while `"a"#x` is refused.
    std::size_t after = i;
    while (after < text.size() && IsBlank(text[after]))
      ++after;
    if (after == text.size() || (after > i && text[after] == '#'))
      return std::nullopt;
    return Reason{"after the closing quote only a comment may follow",
                  "tras la comilla de cierre solo puede ir un comentario"};
  }
  // A comment starts only at a '#' after a blank. `scale = #x` gives an empty value, since the '#'
  // follows the blank after '='; `a#b` stays whole; `scale =#x` gives "#x", because a '#' straight
  // after '=' starts nothing.
  std::size_t end = text.size();
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] == '#' && k > 0 && IsBlank(text[k - 1])) {
      end = k;
      break;
    }
  }
  const std::string_view bare = Trim(text.substr(i, end - i));
  if (bare.find('"') != std::string_view::npos) {
    return Reason{"a value holding a quote must be in double quotes, the quote written \\\"",
                  "un valor con comillas debe ir entre comillas dobles, y cada comilla escrita "
                  "\\\""};
  }
  value = bare;
  return std::nullopt;
}

// The value in Windows-1252, or why it cannot be.
std::optional<Reason> ToCp1252(std::string_view utf8, std::string& out) {
  // Line() checks the whole line as UTF-8 before the value is parsed, and unquoting only removes
  // ASCII bytes, so every sequence here decodes and dereferencing is sound.
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = *cp1252::detail::DecodeUtf8(utf8, i);  // the line is UTF-8
    const auto byte = cp1252::FromUnicode(cp);
    if (!byte) {
      // Four hex digits inside the Basic Multilingual Plane and six beyond it. The character
      // itself is shown only from U+00A0 up, so no control character enters a message; the Spanish
      // message gives the code alone, since Windows-1252 cannot write that character.
      const std::string code = "U+" + Hex(cp, cp > 0xFFFF ? 6 : 4);
      const std::string shown =
          cp >= 0xA0 ? " '" + std::string(utf8.substr(start, i - start)) + "'" : "";
      return Reason{"the character " + code + shown + " is not in Windows-1252",
                    "el carácter "_es + code + " no existe en Windows-1252"};
    }
    out.push_back(static_cast<char>(*byte));
  }
  return std::nullopt;
}

// Checks run in a fixed order (UTF-8 of the whole line, comment or blank, key, repeat, quoting,
// Windows-1252, the key's rule, the area's rings), and an entry is kept only when all pass.
std::optional<FileProblem> Parser::Line(std::string_view text) {
  ++line_;
  std::string_view rest = text;
  if (line_ == 1 && rest.starts_with(kByteOrderMark))
    rest.remove_prefix(kByteOrderMark.size());
  for (std::size_t i = 0; i < rest.size();) {
    const std::size_t at = i;
    if (!cp1252::detail::DecodeUtf8(rest, i)) {
      const std::string byte = "0x" + Hex(static_cast<unsigned char>(rest[at]), 2);
      // Columns count bytes from the start of the raw line, byte-order mark included: a bad byte
      // right after the mark is in column 4.
      const std::string column = std::to_string(text.size() - rest.size() + at + 1);
      return Problem(
          {}, {"the text is not UTF-8 (byte " + byte + " in column " + column + ")",
               "el texto no está en UTF-8 (byte "_es + byte + " en la columna " + column + ")"});
    }
  }
  rest = Trim(rest);
  if (rest.empty() || rest.front() == '#')
    return std::nullopt;

  // The key ends at '='; a comment before it leaves the line without one.
  std::size_t equals = std::string_view::npos;
  // The search for '=' stops at a comment: `abc #x = 1` has no key and gets "expected 'key =
  // value'".
  for (std::size_t k = 0; k < rest.size(); ++k) {
    if (rest[k] == '=') {
      equals = k;
      break;
    }
    if (rest[k] == '#' && k > 0 && IsBlank(rest[k - 1]))
      break;
  }
  if (equals == std::string_view::npos)
    return Problem({}, {"expected 'key = value'", "se esperaba «clave = valor»"_es});
  // FindKey compares bytes exactly, so key names are case-sensitive.
  const std::string_view name = Trim(rest.substr(0, equals));
  const FlightKey* key = FindKey(name);
  if (key == nullptr) {
    return Problem({}, {"unknown key " + text::Quoted(name),
                        "clave desconocida «"_es + ForSpanish(text::Abridged(name)) + "»"_es});
  }
  // The repeat is refused before the value is read, so it is reported even when that value would
  // also be refused.
  if (const auto it = seen_.find(key); it != seen_.end() && !key->Repeats()) {
    const std::string first = std::to_string(it->second);
    return Problem(
        {}, {"key '" + std::string(key->name) + "' was already given on line " + first,
             "la clave «"_es + std::string(key->name) + "» ya figura en la línea "_es + first});
  }

  std::string utf8;
  if (auto reason = ParseValue(rest.substr(equals + 1), utf8))
    return Problem(key->name, std::move(*reason));
  std::string value;
  if (auto reason = ToCp1252(utf8, value))
    return Problem(key->name, std::move(*reason));
  // The key's rule sees the Windows-1252 text, the same form WriteFlight checks.
  if (auto reason = CheckValue(*key, value))
    return Problem(key->name, std::move(*reason));
  // Only values that passed their check reach AreaLine, so a refused point is never counted in a
  // ring.
  if (auto problem = AreaLine(*key, value))
    return problem;
  // emplace leaves an existing entry alone, so a repeating key keeps the line it was first given
  // on.
  seen_.emplace(key, line_);
  entries_.push_back({line_, key, std::move(value)});
  return std::nullopt;
}

// Splits what `get` yields into lines and hands them to a parser. `get`
// returns the next byte, kEnd at the end, or kFailed (errno set).
constexpr int kEnd = -1;
constexpr int kFailed = -2;

// `total` counts every byte read, line ends and skipped LFs included, against kMaxFileBytes (16
// MiB); `line` counts only the line's own bytes, so a line of exactly kMaxLineBytes passes and one
// byte more is refused.
template <class Get>
std::optional<FileProblem> ReadLines(Get get, std::string_view name, Entries& out) {
  Parser parser(name);
  std::string line;
  std::size_t total = 0;
  bool after_cr = false;  // an LF right after a CR ends no other line
  for (;;) {
    line.clear();
    int c;
    bool ended = false;
    while ((c = get()) >= 0) {
      if (++total > kMaxFileBytes) {
        // The line has not reached Line() yet, so the problem is put on the line after the last
        // one counted.
        return parser.NextLineProblem(
            {"the file is larger than " + std::to_string(kMaxFileBytes >> 20) +
                 " MiB; this is not a flight file",
             "el archivo ocupa más de "_es + std::to_string(kMaxFileBytes >> 20) +
                 " MiB; no es un archivo de vuelo"});
      }
      // The skipped LF still clears after_cr, so "a\r\n\nb" gives "a", an empty line and "b".
      const bool skip = after_cr && c == '\n';
      after_cr = c == '\r';
      if (skip)
        continue;
      if (c == '\n' || c == '\r') {
        ended = true;
        break;
      }
      if (line.size() == kMaxLineBytes) {
        const std::string limit = std::to_string(kMaxLineBytes);
        return parser.NextLineProblem(
            {"the line is longer than " + limit + " characters; this is not a flight file",
             "la línea tiene más de "_es + limit + " caracteres; no es un archivo de vuelo"});
      }
      line.push_back(static_cast<char>(c));
    }
    if (c == kFailed)
      return FileProblem{std::string(name), 0, {}, CannotRead(name)};
    // Nothing left after the last line end ends the reading, so a final line end makes no extra
    // empty line, and an empty file gives no entries and no problem.
    if (!ended && line.empty())
      break;
    if (auto problem = parser.Line(line))
      return problem;
    // A last line without a line end is still read, then reading stops.
    if (!ended)
      break;
  }
  if (auto problem = parser.Finish())
    return problem;
  // `out` is replaced only here, after every check has passed, so a failure leaves it unchanged.
  out = std::move(parser.entries());
  return std::nullopt;
}

// Deleter for std::unique_ptr, so the file is closed on every return path.
struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A value as the file writes it: bare when it reads back the same, else in
// quotes.
std::string Written(const FlightKey& key, std::string_view value) {
  // A value is bare only when the reader would give it back unchanged: not a free-text key, not
  // empty, no blank at either end, and no quote, '#' or backslash. Anything else is quoted with
  // `"` and `\` escaped, so `say "hi"` is written as `"say \"hi\""`, and an empty value as `""`.
  const std::string utf8 = cp1252::ToUtf8(value);
  const bool bare = !key.FreeText() && !utf8.empty() && !IsBlank(utf8.front()) &&
                    !IsBlank(utf8.back()) && utf8.find_first_of("\"#\\") == std::string::npos;
  if (bare)
    return utf8;
  std::string quoted = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\')
      quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

// The rings' lines; every value the writer makes passes its key's check.
std::string RingLines(const area::AreaOfInterest& area) {
  // The very first ring gets no area-ring line, as the reader starts it from its points. Example:
  // a first part with an outer ring and one hole, then a second part, gives points, "area-ring =
  // hole", points, "area-ring = outer", points.
  std::string out;
  for (std::size_t p = 0; p < area.parts.size(); ++p) {
    const auto& rings = area.parts[p].rings;
    for (std::size_t r = 0; r < rings.size(); ++r) {
      if (p > 0 || r > 0)
        out += r == 0 ? "area-ring = outer\n" : "area-ring = hole\n";
      for (const area::LonLat& vertex : rings[r])
        out += "area-point = " + AreaPointText(vertex) + "\n";
    }
  }
  return out;
}

}  // namespace

// A Flight made only for this lets ValueOf and Written give the datum and margin the same text
// WriteFlight gives them; the rings are written without the size check WriteFlight makes.
std::string AreaLines(const area::AreaOfInterest& area) {
  Flight holder;
  holder.area.margin_m = area.margin_m;
  holder.area.datum = area.datum;
  std::string out;
  for (const char* name : {"area-datum", "area-margin"})
    out +=
        std::string(name) + " = " + Written(*FindKey(name), ValueOf(*FindKey(name), holder)) + "\n";
  return out + RingLines(area);
}

std::string FileProblem::EnglishMessage() const {
  std::string message;
  if (line > 0)
    message = text::Abridged(file) + ":" + std::to_string(line) + ": ";
  if (!key.empty())
    message += key + ": ";
  return message + reason.english;
}

// The file name is UTF-8, so it goes through ForSpanish to fit the Windows-1252 message.
std::string FileProblem::SpanishMessage() const {
  std::string message;
  if (line > 0)
    message = ForSpanish(text::Abridged(file)) + ", línea "_es + std::to_string(line) + ": ";
  if (!key.empty())
    message += key + ": ";
  return message + reason.spanish;
}

std::optional<FileProblem> ReadEntries(std::string_view bytes, std::string_view name,
                                       Entries& out) {
  // Bytes come out as unsigned char, 0 to 255, so none is mistaken for the negative kEnd or
  // kFailed.
  std::size_t next = 0;
  return ReadLines(
      [&] { return next < bytes.size() ? static_cast<unsigned char>(bytes[next++]) : kEnd; }, name,
      out);
}

std::optional<FileProblem> ReadEntries(std::FILE* stream, std::string_view name, Entries& out) {
  return ReadLines(
      [stream] {
        // getc returns EOF both at the end and on an error; ferror tells the two apart.
        const int c = std::getc(stream);
        if (c != EOF)
          return c;
        return std::ferror(stream) ? kFailed : kEnd;
      },
      name, out);
}

std::optional<FileProblem> ReadEntriesFromPath(const std::string& path, Entries& out) {
  // Opened in binary mode so line ends reach ReadLines unchanged on systems that translate them in
  // text mode.
  const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file)
    return FileProblem{path, 0, {}, CannotRead(path)};
  return ReadEntries(file.get(), path, out);
}

// Entries are applied in file order onto a default flight: info lines append, area lines build the
// rings in sequence, and keys that are left out keep their defaults.
Flight FlightOf(const Entries& entries) {
  Flight flight;
  for (const Entry& entry : entries)
    StoreValue(*entry.key, entry.value, flight);
  return flight;
}

// The entries are read into a local list so `flight` is assigned only on success.
std::optional<FileProblem> ReadFlight(std::string_view bytes, std::string_view name,
                                      Flight& flight) {
  Entries entries;
  if (auto problem = ReadEntries(bytes, name, entries))
    return problem;
  flight = FlightOf(entries);
  return std::nullopt;
}

std::optional<FileProblem> ReadFlightFromPath(const std::string& path, Flight& flight) {
  Entries entries;
  if (auto problem = ReadEntriesFromPath(path, entries))
    return problem;
  flight = FlightOf(entries);
  return std::nullopt;
}

std::variant<std::string, FileProblem> WriteFlight(const Flight& flight) {
  std::string out(kHeader);
  const auto line = [&](const FlightKey& key, std::string_view value) -> std::optional<Reason> {
    if (auto reason = CheckValue(key, value))
      return reason;
    out += key.name;
    out += " = ";
    out += Written(key, value);
    out += '\n';
    return std::nullopt;
  };
  for (const FlightKey& key : AllKeys()) {
    std::optional<Reason> refused;
    // The info key's ValueOf is empty, so its lines are written here, one for each text and none
    // for an empty list.
    if (key.kind == KeyKind::kInfo) {
      for (const std::string& text : flight.info) {
        if ((refused = line(key, text)))
          break;
      }
    } else if (key.kind == KeyKind::kAreaRing) {
      // The rings with their vertices, under the ring key. A ring too short
      // to read back is refused as a file's would be.
      for (const auto& part : flight.area.parts) {
        for (const auto& ring : part.rings) {
          if (ring.size() < 3) {
            refused = Reason{"a ring of the area has fewer than 3 vertices",
                             "un anillo de la zona tiene menos de 3 vértices"_es};
          }
        }
      }
      // The rings are written where the area-ring key stands in AllKeys, after area-datum and
      // area-margin; the area-point key is skipped so they are not written twice.
      if (!refused)
        out += RingLines(flight.area);
    } else if (key.kind == KeyKind::kAreaPoint) {
      continue;  // written with the rings
    } else {
      refused = line(key, ValueOf(key, flight));
    }
    if (refused)
      return FileProblem{{}, 0, std::string(key.name), std::move(*refused)};
  }
  return out;
}

}  // namespace fotovuelo::flightfile
