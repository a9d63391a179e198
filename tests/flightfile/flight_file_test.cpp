/*
 * Tests the flight file's reader and writer: WriteFlight turns a Flight into text or a
 * FileProblem, and ReadFlight parses text into a Flight, returning nothing on success or a problem
 * that carries its line and an English or Spanish message. The tests compare the writer's output
 * with text written by hand, send 600 random flights through write, read and write again, and
 * check that each bad file is refused at the right line while the flight read into stays
 * unchanged. ReadEntries and FlightOf split reading into a list of keyed entries and then a
 * Flight, and ReadFlightFromPath reads from disk. Written and WorkedFlight give the tests their
 * bytes and their starting flight.
 */
#include "flightfile/flight_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "flightfile/spanish.h"
#include "text/char_set.h"
#include "text/cp1252.h"

namespace fotovuelo::flightfile {
namespace {

// On a FileProblem this records a nonfatal failure with the English message and returns an empty
// string, so the calling test goes on and fails at its own comparison.
std::string Written(const Flight& flight) {
  auto bytes = WriteFlight(flight);
  if (const auto* problem = std::get_if<FileProblem>(&bytes)) {
    ADD_FAILURE() << problem->EnglishMessage();
    return {};
  }
  return std::get<std::string>(bytes);
}

// The starting flight that other tests change; the file-reading test compares against a fresh copy
// to show a failed read left it alone.
Flight WorkedFlight() {
  Flight flight;
  flight.texts = FormTexts::WorkedFlight().texts;
  flight.ellipsoid = Ellipsoid::kWgs84;
  flight.camera = Camera::kAnalog;
  return flight;
}

// Written by hand from the format's definition, not by the writer.
TEST(FlightFile, WritesTheFormatAsDefined) {
  Flight flight = WorkedFlight();
  // A lone blank and an empty value are written in quotes (lat-hemisphere = " ", lon-side = ""),
  // so the blank survives being read back.
  flight[FormField::Emis] = " ";
  flight[FormField::Gree] = "";
  flight.camera = Camera::kDigital;
  flight.purpose_photogrammetry = true;
  flight.zone_urban = true;
  // These lines hold a quote, a '#', a backslash, a tab and a euro sign; in the expected text they
  // are quoted, with only the quotes and backslashes escaped.
  flight.info = {"Formato=SR", "Ampliación \"5\" # veces"_es, "C:\\vuelos\t€"_es, ""};
  flight.note = " a medias ";
  flight.planning[analysis::PlanningField::PixelSize] = "4.6";
  flight.planning[analysis::PlanningField::Date] = "2026-06-21";
  // Planning texts that were set are written bare; the ones left unset come out as "".
  flight.planning[analysis::PlanningField::UtcOffset] = "-3.5";
  flight.planning[analysis::PlanningField::WindFrom] = "270";
  EXPECT_EQ(Written(flight),
            "# Fotovuelo flight\n"
            "file-version = 1\n"
            "scale = 15000\nfocal = 152.4\nsensor-length = 230\nsensor-width = 230\n"
            "forward-overlap = 60\nside-overlap = 30\narea-length = 10\narea-width = 5\n"
            "shutter = 0.002\ncruise-speed = 250\nmin-speed = 150\n"
            "terrain-min = 100\nterrain-max = 500\nterrain-mean = 300\n"
            "lat-deg = 40\nlat-min = 0\nlat-sec = 0\nlon-deg = 3\nlon-min = 0\nlon-sec = 0\n"
            "az-deg = 0\naz-min = 0\naz-sec = 0\n"
            "lat-hemisphere = \" \"\nlon-side = \"\"\n"
            "ellipsoid = wgs84\ncamera = digital\n"
            "purpose-photogrammetry = yes\npurpose-photointerpretation = no\n"
            "zone-rural = no\nzone-urban = yes\nzone-mountain = no\n"
            "info = \"Formato=SR\"\n"
            "info = \"Ampliación \\\"5\\\" # veces\"\n"
            "info = \"C:\\\\vuelos\t€\"\n"
            "info = \"\"\n"
            "note = \" a medias \"\n"
            "pixel-size = 4.6\ncamera-cycle = \"\"\ndate = 2026-06-21\nutc-offset = -3.5\n"
            "sun-min-elevation = \"\"\nwind-from = 270\nwind-speed = \"\"\nbank-angle = \"\"\n"
            "area-datum = \"\"\narea-margin = \"\"\n");
}

// The area: its margin, then the first ring's vertices with no ring line,
// a hole of the same polygon, then another polygon.
TEST(FlightFile, WritesTheAreaAsDefined) {
  Flight flight;
  flight.area.margin_m = 12.5;
  flight.area.datum = area::Datum::kEd50;
  // Parts hold rings, and rings hold (lon, lat) points: the first part is a four-point outer ring
  // with a three-point hole, and the second part's ring crosses the 180° meridian and has a
  // latitude with ten decimals, which must read back exactly.
  flight.area.parts = {{{{{-3.5, 40.25}, {-3.4, 40.25}, {-3.4, 40.3}, {-3.5, 40.3}},
                         {{-3.46, 40.26}, {-3.44, 40.28}, {-3.44, 40.26}}}},
                       {{{{179.999, -17.1}, {-179.999, -17.1}, {-179.999, -17.0000000001}}}}};
  const std::string bytes = Written(flight);
  const std::string tail =
      "area-datum = ed50\n"
      "area-margin = 12.5\n"
      "area-point = -3.5 40.25\narea-point = -3.4 40.25\narea-point = -3.4 40.3\n"
      "area-point = -3.5 40.3\n"
      "area-ring = hole\n"
      "area-point = -3.46 40.26\narea-point = -3.44 40.28\narea-point = -3.44 40.26\n"
      "area-ring = outer\n"
      "area-point = 179.999 -17.1\narea-point = -179.999 -17.1\n"
      "area-point = -179.999 -17.0000000001\n";
  // Only the area's tail is compared here; the keys before it are checked by the format test
  // above.
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  Flight read;
  // A falsy problem means success, and the read flight must equal the written one, area included.
  ASSERT_FALSE(ReadFlight(bytes, "area.vuelo", read));
  EXPECT_EQ(read, flight);
  // What people write: the first ring may begin with its own line, blanks
  // between the numbers are free, and numbers may have exponents.
  ASSERT_FALSE(
      ReadFlight("area-ring = outer\narea-point = 1e-3   2\narea-point = 3 4\n"
                 "area-point = 5\t6\n",
                 "people.vuelo", read));
  ASSERT_EQ(read.area.parts.size(), 1u);
  EXPECT_EQ(read.area.parts[0].rings,
            (std::vector<std::vector<area::LonLat>>{{{0.001, 2}, {3, 4}, {5, 6}}}));
  // A file with no area-margin line leaves margin_m empty.
  EXPECT_FALSE(read.area.margin_m);
}

// A file written before the planning keys existed reads as it did, the
// analysis's texts empty; the keys' names are the command line's.
TEST(FlightFile, PlanningKeys) {
  const std::string old_file =
      "# Fotovuelo flight\nfile-version = 1\nscale = 15000\nfocal = 152.4\n"
      "info = \"Formato=SR\"\nnote = \"\"\n";
  Flight flight;
  ASSERT_FALSE(ReadFlight(old_file, "old.vuelo", flight));
  EXPECT_EQ(flight[FormField::Mf], "15000");
  EXPECT_EQ(flight.planning, analysis::PlanningTexts{});

  Flight planned;
  // An unquoted value ends before its comment ("40 # gusts" reads as "40"), and "" reads as empty,
  // which is what an unset field holds.
  ASSERT_FALSE(ReadFlight("bank-angle = 25\nwind-speed = 40 # gusts\nsun-min-elevation = \"\"\n",
                          "new.vuelo", planned));
  analysis::PlanningTexts expected;
  expected[analysis::PlanningField::BankAngle] = "25";
  expected[analysis::PlanningField::WindSpeed] = "40";
  EXPECT_EQ(planned.planning, expected);

  // Each planning field can be found by FindKey under its own key, and that key leads back to the
  // same field.
  for (const analysis::PlanningFieldInfo& info : analysis::AllPlanningFields()) {
    const FlightKey* key = FindKey(info.key);
    ASSERT_NE(key, nullptr) << info.key;
    EXPECT_EQ(key->kind, KeyKind::kPlanning);
    EXPECT_EQ(key->planning, info.field);
  }
}

// What each field accepts, as a list of characters.
std::string Alphabet(std::string_view filter) {
  // Bytes 1 to 255 that the filter's CharSet accepts; NUL is never tried. RandomFlight draws from
  // this, so its texts only use bytes the field takes.
  const CharSet set(filter);
  std::string out;
  for (int c = 1; c < 256; ++c) {
    if (set.Has(static_cast<unsigned char>(c)))
      out.push_back(static_cast<char>(c));
  }
  return out;
}

// Every byte a free text may hold: Windows-1252 characters without NUL and
// line breaks, accents, quotes, backslashes, '#' and tabs among them.
std::string FreeTextAlphabet() {
  std::string out;
  for (int c = 1; c < 256; ++c) {
    // CR and LF are left out because a text is a single line, and so is any byte ToUnicode gives
    // no character for.
    if (c != '\r' && c != '\n' && cp1252::ToUnicode(static_cast<unsigned char>(c)))
      out.push_back(static_cast<char>(c));
  }
  return out;
}

// A length from 0 to the limit, the limit itself a third of the time.
std::size_t RandomLength(std::mt19937& random, std::size_t limit) {
  // The limit comes back a third of the time plus its share of the uniform draw: for a limit of 79
  // that is 1/3 + 2/3 · 1/80, about 0.34.
  if (random() % 3 == 0)
    return limit;
  return std::uniform_int_distribution<std::size_t>(0, limit)(random);
}

// The alphabet must not be empty, because the draw's upper bound is alphabet.size() - 1.
std::string RandomText(std::mt19937& random, const std::string& alphabet, std::size_t limit) {
  std::string text(RandomLength(random, limit), ' ');
  for (char& c : text)
    c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
  return text;
}

Flight RandomFlight(std::mt19937& random) {
  static const std::string kFree = FreeTextAlphabet();
  Flight flight;
  for (const FormFieldInfo& info : AllFields())
    flight[info.field] = RandomText(random, Alphabet(info.filter), info.width - 1);
  // % 3 covers values 0 to 2, matching the three names the reader's messages list for each of
  // these two fields.
  flight.ellipsoid = static_cast<Ellipsoid>(random() % 3);
  flight.camera = static_cast<Camera>(random() % 3);
  flight.purpose_photogrammetry = random() % 2;
  flight.purpose_photointerpretation = random() % 2;
  flight.zone_rural = random() % 2;
  flight.zone_urban = random() % 2;
  flight.zone_mountain = random() % 2;
  // A quarter of the time there are no info lines; otherwise there are 0 to 300, with 300 about a
  // third of the time.
  const std::size_t lines = random() % 4 == 0 ? 0 : RandomLength(random, 300);
  for (std::size_t i = 0; i < lines; ++i)
    flight.info.push_back(RandomText(random, kFree, kFreeTextWidth - 1));
  flight.note = RandomText(random, kFree, kFreeTextWidth - 1);
  for (const analysis::PlanningFieldInfo& info : analysis::AllPlanningFields())
    flight.planning[info.field] = RandomText(random, Alphabet(info.filter), info.width - 1);
  // An area a third of the time: doubles of every size, each of which must
  // come back to the bit.
  if (random() % 3 == 0) {
    std::uniform_real_distribution<double> lon(-180, 180), lat(-90, 90);
    if (random() % 2)
      flight.area.margin_m =
          std::ldexp(static_cast<double>(random() % 1000), -static_cast<int>(random() % 20));
    // From 1 to 3 parts, each with 1 to 3 rings of 3 to 8 points.
    for (std::size_t p = 1 + random() % 3; p > 0; --p) {
      auto& part = flight.area.parts.emplace_back();
      for (std::size_t r = 1 + random() % 3; r > 0; --r) {
        auto& ring = part.rings.emplace_back();
        for (std::size_t k = 3 + random() % 6; k > 0; --k)
          ring.push_back({lon(random), lat(random)});
      }
    }
  }
  return flight;
}

TEST(FlightFile, RandomFlightsComeBackAsTheyWere) {
  // A fixed seed gives the same 600 flights on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  int empty_lists = 0;
  int full_fields = 0;
  for (int run = 0; run < 600; ++run) {
    const Flight flight = RandomFlight(random);
    empty_lists += flight.info.empty();
    // This counts flights where f is at its most, 7 characters, and the note at 79, both at once.
    full_fields += flight[FormField::f].size() == 7 && flight.note.size() == 79;
    const std::string bytes = Written(flight);
    Flight read;
    const auto problem = ReadFlight(bytes, "random.vuelo", read);
    ASSERT_FALSE(problem) << problem->EnglishMessage() << "\n" << bytes;
    ASSERT_EQ(read, flight) << bytes;
    // Writing the read flight again must give the same bytes, so the written form is stable.
    EXPECT_EQ(Written(read), bytes);
  }
  // The generator reached the cases that matter.
  EXPECT_GT(empty_lists, 50);
  EXPECT_GT(full_fields, 10);
}

TEST(FlightFile, ReadsWhatPeopleWrite) {
  const std::string crlf = "scale = 15000\r\nfocal = 152.4\r\n";
  const std::string cr_only = "scale = 15000\rfocal = 152.4\r";
  // A UTF-8 byte-order mark is skipped, and the last line may lack its line break.
  const std::string bom = "\xEF\xBB\xBFscale = 15000\nfocal = 152.4";
  const std::string comments =
      "  # a comment line\n\nscale = 15000 # after a blank\nfocal=152.4\t# after a tab\n";
  // Each form reads as the same two fields, with everything else at its default.
  for (const std::string& text : {crlf, cr_only, bom, comments}) {
    Flight flight;
    const auto problem = ReadFlight(text, "a.vuelo", flight);
    ASSERT_FALSE(problem) << problem->EnglishMessage();
    Flight expected;
    expected[FormField::Mf] = "15000";
    expected[FormField::f] = "152.4";
    EXPECT_EQ(flight, expected) << text;
  }

  Flight flight;
  const auto problem = ReadFlight(
      "note = \"# not a comment \\\\ \\\"quoted\\\" \"  # a comment\n"
      "info = Ampliación hasta 5 veces\n"
      "info = \"\"\n"
      "info = dl=0.05mm # the first '=' ends the key\n"
      "lat-hemisphere = \" \"\n"
      "lon-side =\n"
      "ellipsoid = hayford\ncamera = none\nzone-mountain = yes\n",
      "b.vuelo", flight);
  ASSERT_FALSE(problem) << problem->EnglishMessage();
  EXPECT_EQ(flight.note, "# not a comment \\ \"quoted\" ");
  EXPECT_EQ(flight.info,
            (std::vector<std::string>{"Ampliación hasta 5 veces"_es, "", "dl=0.05mm"}));
  EXPECT_EQ(flight[FormField::Emis], " ");
  EXPECT_EQ(flight[FormField::Gree], "");
  EXPECT_EQ(flight.ellipsoid, Ellipsoid::kHayford);
  EXPECT_EQ(flight.camera, Camera::kNone);
  EXPECT_TRUE(flight.zone_mountain);
  EXPECT_FALSE(flight.zone_rural);
}

// Each bad file is refused at its line with its reason, and the flight read
// into stays as it was.
TEST(FlightFile, BadFilesAreRefusedWithTheirLineAndChangeNothing) {
  const struct {
    std::string text;
    int line;
    std::string message;  // the English message after "bad.vuelo:LINE: "
  } cases[] = {
      {"scale = 15000\nfocal 152.4\n", 2, "expected 'key = value'"},
      {"scale # = 15000\n", 1, "expected 'key = value'"},
      {"# ok\nbearing = 3\n", 2, "unknown key 'bearing'"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFscale = 1\n", 1, "unknown key '\xEF\xBB\xBFscale'"},
      {"scale = 1\nfocal = 2\n\nscale = 2\n", 4, "key 'scale' was already given on line 1"},
      {"note = a\nnote = b\n", 2, "key 'note' was already given on line 1"},
      {"scale = 20000# glued\n", 1, "scale: '#' is not accepted (the field takes \"0-9\")"},
      {"scale = 1\rfocal = 15x\n", 2, "focal: 'x' is not accepted (the field takes \"0-9.\")"},
      {"scale = 1234567\n", 1, "scale: '1234567' is 7 characters long; the field takes at most 6"},
      {"lat-hemisphere = s\n", 1, "lat-hemisphere: 's' is not accepted (the field takes \"S N\")"},
      {"lat-hemisphere = \"SN\"\n", 1,
       "lat-hemisphere: 'SN' is 2 characters long; the field takes at most 1"},
      {"ellipsoid = grs80\n", 1, "ellipsoid: 'grs80' is not one of wgs84, hayford, none"},
      {"camera = analógico\n", 1, "camera: the value is not one of analog, digital, none"},
      {"zone-rural = true\n", 1, "zone-rural: 'true' is not one of yes, no"},
      {"file-version = 2\n", 1,
       "file-version: '2' is not one of the versions this program reads: 1"},
      {"note = \"abc\n", 1, "note: the closing quote is missing"},
      {"note = \"abc\\\"\n", 1, "note: the closing quote is missing"},
      {"note = \"a\\nb\"\n", 1,
       "note: inside quotes a backslash must be followed by \" (a quote) or \\ (a backslash)"},
      {"note = \"a\"b\n", 1, "note: after the closing quote only a comment may follow"},
      {"note = \"a\"#b\n", 1, "note: after the closing quote only a comment may follow"},
      {"note = 5\" lens\n", 1,
       "note: a value holding a quote must be in double quotes, the quote written \\\""},
      {"note = \"ok\"\ninfo = \"Ω\"\n", 2, "info: the character U+03A9 'Ω' is not in Windows-1252"},
      {"note = \"\xF0\x9F\x9B\xA9\"\n", 1,
       "note: the character U+01F6E9 '\xF0\x9F\x9B\xA9' is not in Windows-1252"},
      {"note = \"\xC2\x85\"\n", 1, "note: the character U+0085 is not in Windows-1252"},
      {std::string("note = \"a\0b\"\n", 13), 1, "note: byte 0x00 is not accepted in a text"},
      {"info = \"" + std::string(80, 'x') + "\"\n", 1,
       "info: the text is 80 characters long; the field takes at most 79"},
      {"note = " + std::string(40, '\xE9') + "\n", 1,
       "the text is not UTF-8 (byte 0xE9 in column 8)"},
      {"# ok\n# caf\xC3\n", 2, "the text is not UTF-8 (byte 0xC3 in column 6)"},
      {"# \xC0\xAF overlong\n", 1, "the text is not UTF-8 (byte 0xC0 in column 3)"},
      {"pixel-size = 4,6\n", 1, "pixel-size: does not take the character ',' (it takes \"0-9.\")"},
      {"date = 2026-06-21T10\n", 1, "date: does not take the character 'T' (it takes \"0-9-\")"},
      {"wind-from = 270\nwind-from = 90\n", 2, "key 'wind-from' was already given on line 1"},
      {"utc-offset = +10.5000\n", 1, "utc-offset: takes at most 6 characters"},
      {"scale = 1\n# " + std::string(4095, 'x') + "\n", 2,
       "the line is longer than 4096 characters; this is not a flight file"},
  };
  // This flight is not the default, so an unchanged result shows nothing was half-read into it.
  Flight before = WorkedFlight();
  before.info = {"Formato=SR"};
  before.note = "sin tocar";
  for (const auto& c : cases) {
    Flight flight = before;
    const auto problem = ReadFlight(c.text, "bad.vuelo", flight);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_EQ(problem->line, c.line) << c.text;
    EXPECT_EQ(problem->EnglishMessage(), "bad.vuelo:" + std::to_string(c.line) + ": " + c.message)
        << c.text;
    EXPECT_EQ(flight, before) << c.text;
  }
  // The longest line that is still read.
  Flight flight;
  // "# " plus 4094 x's is 4096 characters, exactly the limit; the CRLF after it does not count
  // toward the length.
  EXPECT_FALSE(ReadFlight("# " + std::string(4094, 'x') + "\r\nscale = 1", "ok.vuelo", flight));
}

TEST(FlightFile, MessagesInSpanishNameTheFileAndTheLine) {
  Flight flight;
  // A Spanish message starts with the file name, then "línea" and the line number.
  auto problem = ReadFlight("scale = 1\nfocal = 15x\n", "vuelo ñ.vuelo", flight);
  ASSERT_TRUE(problem);
  EXPECT_EQ(
      problem->SpanishMessage(),
      "vuelo ñ.vuelo, línea 2: focal: el carácter «x» no se admite (el campo admite «0-9.»)"_es);
  // What Windows-1252 cannot hold, and control characters, show as '?'.
  problem = ReadFlight(std::string("sc\0ale ∑ = 1\n", 15), "v∑.vuelo", flight);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->SpanishMessage(), "v?.vuelo, línea 1: clave desconocida «sc?ale ?»"_es);
  // € is in Windows-1252, so only ∑ is reported.
  problem = ReadFlight("info = \"€ ∑\"\n", "v.vuelo", flight);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->SpanishMessage(),
            "v.vuelo, línea 1: info: el carácter U+2211 no existe en Windows-1252"_es);
}

TEST(FlightFile, FilesAndStreams) {
  // A missing file is refused without a line.
  Flight flight = WorkedFlight();
  const auto problem = ReadFlightFromPath("/nonexistent/a.vuelo", flight);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->line, 0);
  EXPECT_EQ(problem->EnglishMessage(),
            "cannot read '/nonexistent/a.vuelo': No such file or directory");
  EXPECT_EQ(flight, WorkedFlight());

  // A file that never ends a line is not read whole, nor is a huge one.
  Entries entries;
  std::FILE* zero = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zero, nullptr);
  auto endless = ReadEntries(zero, "/dev/zero", entries);
  std::fclose(zero);
  ASSERT_TRUE(endless);
  EXPECT_EQ(endless->EnglishMessage(),
            "/dev/zero:1: the line is longer than 4096 characters; this is not a flight file");
  const std::string comment = "# a comment line of a file much too large to be a flight\n";
  std::string huge;
  // The comment line is repeated until the text passes kMaxFileBytes; the problem falls on the
  // line where the byte count first goes over, and no entries are kept.
  while (huge.size() <= kMaxFileBytes)
    huge += comment;
  const auto too_large = ReadEntries(huge, "huge.vuelo", entries);
  ASSERT_TRUE(too_large);
  EXPECT_EQ(too_large->line, static_cast<int>(kMaxFileBytes / comment.size()) + 1);
  EXPECT_NE(too_large->EnglishMessage().find("larger than 16 MiB"), std::string::npos);
  EXPECT_TRUE(entries.empty());

  // A written flight read back from a stream gives its entries in file order.
  const std::string bytes = Written(WorkedFlight());
  // fmemopen gives a FILE* over the string's bytes; it takes a char*, hence the const_cast, and
  // the "rb" mode only reads.
  std::FILE* stream = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(ReadEntries(stream, "memory", entries));
  std::fclose(stream);
  // Every key but info and the area's rings and vertices: the flight has no area.
  ASSERT_EQ(entries.size(), AllKeys().size() - 3);
  EXPECT_EQ(entries[0].line, 2);
  EXPECT_EQ(entries[0].key->name, "file-version");
  EXPECT_EQ(entries[1].key->name, "scale");
  EXPECT_EQ(entries[1].value, "15000");
  // FlightOf rebuilds the flight from the entries alone.
  EXPECT_EQ(FlightOf(entries), WorkedFlight());
}

TEST(FlightFile, TheWriterRefusesWhatCouldNotBeReadBack) {
  const struct {
    void (*change)(Flight&);
    const char* message;
  } cases[] = {
      {[](Flight& f) { f[FormField::Mf] = "1234567"; },
       "scale: '1234567' is 7 characters long; the field takes at most 6"},
      {[](Flight& f) { f[FormField::P] = "6,"; },
       "forward-overlap: ',' is not accepted (the field takes \"0-9\")"},
      {[](Flight& f) {
         // A line break inside an info line is refused at its first byte, the CR (0x0D).
         f.info = {"ok", "two\r\nlines"};
       },
       "info: byte 0x0D is not accepted in a text"},
      {[](Flight& f) { f.note = "\x81"; }, "note: byte 0x81 is not accepted in a text"},
      {[](Flight& f) { f.note = std::string(80, 'n'); },
       "note: the text is 80 characters long; the field takes at most 79"},
  };
  // Each case changes one value that the reader would refuse, and the writer must refuse it with
  // the reader's own message rather than write it.
  for (const auto& c : cases) {
    Flight flight = WorkedFlight();
    c.change(flight);
    const auto written = WriteFlight(flight);
    ASSERT_TRUE(std::holds_alternative<FileProblem>(written)) << c.message;
    EXPECT_EQ(std::get<FileProblem>(written).EnglishMessage(), c.message);
  }
}

}  // namespace
}  // namespace fotovuelo::flightfile
