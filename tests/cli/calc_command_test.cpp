/*
 * Runs RunCalc in-process through Calc, which keeps the exit status and both streams, and compares
 * reports byte for byte with golden files under FOTOVUELO_TEST_DATA. Options and form files
 * written to the gtest temporary folder must give the same report. Refused values or form lines
 * must give kExitUsage, and flights the computation rejects must give kExitRefused; in both cases
 * standard output stays empty. Error text must be one line of printable ASCII, and long values are
 * cut to 80 characters plus a count of the rest. The last test runs the built FOTOVUELO_CALC
 * program through the shell so the statuses are the ones a shell sees.
 */
#include "cli/calc_command.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fotovuelo::cli {
namespace {

// Everything one call of RunCalc leaves behind, so each test can check the status and both streams
// together.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Takes the arguments without the program name and captures what RunCalc writes to each stream, so
// no real terminal or file is touched.
Outcome Calc(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCalc(args, out, err);
  return {status, out.str(), err.str()};
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads in binary mode so CR bytes and UTF-8 reach the comparison unchanged; a missing file
  // gives an empty string rather than an error.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Golden(const char* name) {
  return ReadBytes(std::string(FOTOVUELO_TEST_DATA) + "/" + name);
}

// A form file in the test's temporary folder.
std::string WriteForm(const std::string& name, const std::string& text) {
  // Writing again to the same name replaces the earlier text, so the looping tests can reuse one
  // file name for each case.
  const auto path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// Thirteen option-value pairs; the form test below turns each pair into a "key = value" line, so
// keys and values must stay in alternating order.
const std::vector<std::string> kSouthernWestern = {
    "--lat-deg", "33",     "--lat-min", "30", "--lat-sec", "12.75", "--lat-hemisphere", "S",
    "--lon-deg", "70",     "--lon-min", "15", "--lon-sec", "7.125", "--lon-side",       "W",
    "--az-deg",  "135",    "--az-min",  "0",  "--az-sec",  "30",    "--ellipsoid",      "hayford",
    "--camera",  "digital"};

TEST(FotovueloCalc, RawReportIsTheReportBuffer) {
  Outcome r = Calc({"--example", "--raw"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  // With --raw the output must match the golden report byte for byte, with no conversion of any
  // kind.
  EXPECT_EQ(r.out, Golden("worked_flight_wgs84_analog.txt"));

  std::vector<std::string> args = {"--example", "--raw"};
  // The options come after --example, so they replace its values; the golden file depends on that
  // override.
  args.insert(args.end(), kSouthernWestern.begin(), kSouthernWestern.end());
  r = Calc(args);
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, Golden("southern_western_hayford_digital.txt"));
}

TEST(FotovueloCalc, ReadableReportIsUtf8WithLineFeeds) {
  const Outcome r = Calc({"--example"});
  ASSERT_EQ(r.status, kExitOk);
  // The readable report uses bare LF line ends, so a CR anywhere fails the test.
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  EXPECT_NE(r.out.find("\nBase fotogramétrica m = 1380\n\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nØ83 = 39° 54' 46.773\"N      Long83 = 3° 3' 23.621\"W\n"),
            std::string::npos);
}

TEST(FotovueloCalc, FormFileWithCommentsQuotesAndOverrides) {
  std::string text = "# the southern-western block\n\n";
  for (std::size_t k = 0; k < kSouthernWestern.size(); k += 2) {
    // substr(2) strips the leading "--" to get the form key, and each line ends in CR LF, so the
    // form reader must accept CR LF line ends.
    text += kSouthernWestern[k].substr(2) + " = " + kSouthernWestern[k + 1] + "\r\n";
  }
  const std::string form = WriteForm("southern_western.form", text);
  Outcome r = Calc({"--example", "--raw", "--form", form});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, Golden("southern_western_hayford_digital.txt"));

  // Options override the file; a quoted blank is a blank hemisphere letter.
  const std::string blank = WriteForm("blank.form", "lat-hemisphere = \" \"\nscale = 1\n");
  // The form sets scale to 1 and --scale sets 15000; the run succeeds only if the option wins.
  r = Calc({"--example", "--form", blank, "--scale", "15000"});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // The two spaces before the line feed show that the quoted blank reached the report as the
  // hemisphere letter.
  EXPECT_NE(r.out.find("Latitud = 40° 0' 0\"  \n"), std::string::npos);
  EXPECT_NE(r.out.find("Ø11 = 40° 0' 0.000\"       Long11"), std::string::npos);
}

TEST(FotovueloCalc, EmptyValuesAreAccepted) {
  // Two ways of giving an empty value: a separate empty argument, and "key=" with nothing after
  // the equals sign.
  const Outcome r = Calc({"--example", "--lon-side", "", "--lat-sec="});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  // With an empty side letter, the longitude line ends in a single space where W or E would stand.
  EXPECT_NE(r.out.find("Longitud = 3° 0' 0\" \n"), std::string::npos);
}

TEST(FotovueloCalc, ValuesTheFormWouldRefuseAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> said;
  } cases[] = {
      {{"--scale", "15a00"}, {"--scale", "'a'", "0-9"}},
      {{"--scale", "1234567"}, {"--scale", "at most 6"}},
      {{"--forward-overlap", "100"}, {"--forward-overlap", "at most 2"}},
      {{"--focal", "-152"}, {"--focal", "'-'"}},
      {{"--shutter", "0,002"}, {"--shutter", "','"}},
      {{"--lat-hemisphere", "s"}, {"--lat-hemisphere", "'s'", "S N"}},
      {{"--lon-side", "EW"}, {"--lon-side", "at most 1"}},
      {{"--area-length", "1\xC3\xA9"}, {"--area-length", "non-ASCII"}},
      {{"--ellipsoid", "grs80"}, {"--ellipsoid", "wgs84, hayford, none"}},
      {{"--camera", "Analog"}, {"--camera", "analog, digital, none"}},
      {{"--altitude", "3"}, {"altitude"}},
      {{"--scale"}, {"--scale"}},
      {{"--form", "/nonexistent/form.txt"}, {"--form", "cannot read"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--example"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = Calc(args);
    // Printing the first argument names the failing case, since the cases array has no labels.
    EXPECT_EQ(r.status, kExitUsage) << c.args[0];
    EXPECT_EQ(r.out, "") << c.args[0];
    for (const std::string& word : c.said) {
      EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
    }
  }
}

TEST(FotovueloCalc, BadFormFilesNameTheLine) {
  const struct {
    const char* text;
    const char* said;
  } cases[] = {
      {"scale = 15000\nfocal 152.4\n", ":2: expected 'key = value'"},
      {"# ok\nbearing = 3\n", ":2: unknown key 'bearing'"},
      {"scale = 1\nscale = 2\n", ":2: key 'scale' was already given on line 1"},
      {"scale = 15x\n", ":1: scale: 'x' is not accepted"},
  };
  for (const auto& c : cases) {
    const Outcome r = Calc({"--example", "--form", WriteForm("bad.form", c.text)});
    EXPECT_EQ(r.status, kExitUsage) << c.text;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

// Whatever a form file or an argument holds, the answer is one line of
// clean text and status 2: bytes that are not text are shown as \xNN, and a
// "file" that never ends a line is not read whole.
TEST(FotovueloCalc, HostileInputIsOneCleanLineAndStatusTwo) {
  const std::string dir = ::testing::TempDir();
  // The explicit length of 11 keeps the embedded NUL byte and the rest of the text; without it the
  // string would end at the NUL.
  const std::string nul_key = WriteForm("nul_key.form", std::string("sc\0ale = 1\n", 11));
  // The octal escape \000 followed by '2' gives 12 bytes, with the NUL inside the value rather
  // than the key.
  const std::string nul_value = WriteForm("nul_value.form", std::string("scale = 1\0002\n", 12));
  const std::string latin1 = WriteForm("latin1.form", "# ok\n\xE1rea = 5\n");
  // The line has 5002 characters before its line feed, over the 4096 limit; the 4002-character
  // line below stays under it.
  const std::string long_line = WriteForm("long.form", "# " + std::string(5000, 'x') + "\n");
  const std::string long_ok = WriteForm("long_ok.form", "# " + std::string(4000, 'x') + "\n");
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--form", nul_key}, ":1: unknown key 'sc\\x00ale'"},
      {{"--form", nul_value}, ":1: scale: byte 0x00 is not accepted"},
      {{"--form", latin1}, ":2: the text is not UTF-8 (byte 0xE1 in column 1)"},
      {{"--form", long_line}, ":1: the line is longer than 4096 characters"},
      {{"--form", "/dev/zero"}, "/dev/zero:1: the line is longer than 4096 characters"},
      {{"--form", dir}, "Is a directory"},
      {{"--form", dir + "/no-such.form"}, "No such file or directory"},
      {{"--sc\x01"
        "ale",
        "1"},
       "--sc\\x01ale"},
      {{"--scale\xFF", "1"}, "--scale\\xFF"},
      {{"--scale", "15\xC3\xA1"}, "--scale: a non-ASCII character is not accepted"},
      {{"--form"}, "--form"},
  };
  for (const auto& c : cases) {
    const Outcome r = Calc(c.args);
    EXPECT_EQ(r.status, kExitUsage) << c.said;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // The first line feed must be the last character, so the message holds exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    for (const char ch : r.err) {
      // Control bytes and bytes above 0x7E must have been turned into escapes before they reach
      // the message.
      EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << r.err;
    }
  }
  // A long comment line up to the limit is still a form file.
  EXPECT_EQ(Calc({"--example", "--form", long_ok}).status, kExitOk);
}

// A value of any length comes back as its first 80 characters and a count of
// the rest, on one line.
TEST(FotovueloCalc, LongValuesAreCutInMessages) {
  // 128 * 1024 = 131072 characters; after the first 80, the message counts 131072 - 80 = 130992
  // more.
  const std::string digits(128 * 1024, '1');
  const std::string letters(128 * 1024, 'x');
  // A 4000-character key cut to 80 leaves 3920, the count expected in the last case.
  const std::string key_form = WriteForm("long_key.form", std::string(4000, 'k') + " = 1\n");
  const struct {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--scale", digits}, "--scale: '" + digits.substr(0, 80) + "'... (130992 more) is 131072"},
      {{"--ellipsoid", letters}, "--ellipsoid: '" + letters.substr(0, 80) + "'... (130992 more)"},
      {{"--format", letters}, "--format: '" + letters.substr(0, 80) + "'... (130992 more)"},
      {{"--form", "/nonexistent/" + letters}, "--form: cannot read '/nonexistent/xxx"},
      {{"--output", "/nonexistent/" + letters}, "--output: cannot write '/nonexistent/xxx"},
      {{"--raw=" + letters}, "--raw = " + letters.substr(0, 80) + "... (130992 more)"},
      {{letters}, "not expected: " + letters.substr(0, 80) + "... (130992 more)"},
      {{"--form", key_form}, ":1: unknown key '" + std::string(80, 'k') + "'... (3920 more)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--example"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = Calc(args);
    EXPECT_EQ(r.status, kExitUsage) << c.said;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err.substr(0, 300);
    // The message stays under 300 bytes whatever the input size, so the cut applies to paths,
    // option names and stray arguments too.
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
  }
}

TEST(FotovueloCalc, UnexpectedArgumentsInTheOrderGiven) {
  Outcome r = Calc({"--example", "a", "b", "c"});
  EXPECT_EQ(r.status, kExitUsage);
  // Several stray words give the plural form of the message, listed in the order they appeared.
  EXPECT_EQ(r.err, "fotovuelo-calc: The following arguments were not expected: a b c\n");
  // Stray words mixed in among options are still collected in their original order.
  r = Calc({"one", "--example", "two", "--raw", "three"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.err, "fotovuelo-calc: The following arguments were not expected: one two three\n");
  r = Calc({"--example", "--nope"});
  // A single unknown option gives the singular form.
  EXPECT_EQ(r.err, "fotovuelo-calc: The following argument was not expected: --nope\n");
}

// The report never overwrites the form it was computed from, by whatever
// name: refused before anything is read or written.
TEST(FotovueloCalc, OutputThatIsTheFormFileIsRefused) {
  const std::string form = WriteForm("same.form", "scale = 15000\n");
  const std::string dir = std::filesystem::path(form).parent_path().string();
  const std::string symbolic = dir + "/same-link.form";
  const std::string hard = dir + "/same-hard.form";
  // create_symlink and create_hard_link fail if the name already exists, so leftovers from an
  // earlier run in the same folder are removed first.
  std::filesystem::remove(symbolic);
  std::filesystem::remove(hard);
  std::filesystem::create_symlink(form, symbolic);
  std::filesystem::create_hard_link(form, hard);
  // The form is given under three names for the same file: itself, a symbolic link to it and a
  // hard link to it. Each name must be refused for both output formats.
  for (const std::string& output : {form, symbolic, hard}) {
    for (const char* format : {"report", "csv"}) {
      const Outcome r = Calc({"--example", "--form", form, "--format", format, "--output", output});
      EXPECT_EQ(r.status, kExitUsage) << output;
      EXPECT_NE(r.err.find("--output: '" + output + "' is the --form file"), std::string::npos)
          << r.err;
      // The form bytes must be unchanged, so the refusal happens before anything is written.
      EXPECT_EQ(ReadBytes(form), "scale = 15000\n");
      // Writing through the link would leave it in place, but replacing the file would not; this
      // check catches an output file that was renamed over the link.
      EXPECT_TRUE(std::filesystem::is_symlink(symbolic));
    }
  }
  const std::string other = dir + "/other.txt";
  // A different output path is accepted, and the report goes to that file.
  EXPECT_EQ(Calc({"--example", "--form", form, "--output", other}).status, kExitOk);
  EXPECT_NE(ReadBytes(other).find("Base fotogramétrica"), std::string::npos);
}

// Every rule of the computation, from the worked flight: exit status 3,
// nothing on standard output, and one line naming the key the user typed.
TEST(FotovueloCalc, RefusedComputationsExitThree) {
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--focal", "0"}, "--focal: focal length (f) must be greater than 0"},
      {{"--scale", ""}, "--scale: scale (Mf) must not be 0"},
      {{"--shutter", "9"}, "--shutter: shutter time (T. Obturación) is too long"},
      {{"--scale", "100", "--area-width", "999"},
       "--area-width: area width (A) gives a block of 62050 strips of 1087 photographs, more than "
       "250000 exposure centres"},
      // The count depends on the scale, the overlap and the area: the key
      // named is one the user gave, not the area length of --example.
      {{"--scale", "500", "--forward-overlap", "99"}, "--forward-overlap: area width (A) gives"},
      {{"--focal", "152.4.1"}, "--focal: focal length (f) is not one number"},
      {{"--lat-sec", "1.2."}, "--lat-sec: start latitude seconds (Lat0 (segundos)) is not one"},
      {{"--az-sec", "."}, "--az-sec: azimuth seconds (Acimut (segundos)) is not one number"},
      {{"--lat-deg", "95"},
       "--lat-deg: start latitude degrees (Lat0 (grados)) gives a latitude "
       "above 90 degrees"},
      {{"--lat-deg", "90", "--lat-sec", "0.5"},
       "--lat-deg: start latitude degrees (Lat0 "
       "(grados)) gives a latitude above 90 degrees"},
      {{"--lon-deg", "999"},
       "--lon-deg: start longitude degrees (Lon0 (grados)) gives a "
       "longitude above 180 degrees"},
      {{"--lat-min", "75"},
       "--lat-min: start latitude minutes (Lat0 (minutos)) must be less "
       "than 60"},
      {{"--lon-sec", "60"},
       "--lon-sec: start longitude seconds (Lon0 (segundos)) must be less "
       "than 60"},
      {{"--az-deg", "400"},
       "--az-deg: azimuth degrees (Acimut (grados)) gives an azimuth of "
       "360 degrees or more"},
      {{"--az-deg", "359", "--az-min", "60"},
       "--az-min: azimuth minutes (Acimut (minutos)) "
       "must be less than 60"},
      {{"--az-min", "99"}, "--az-min: azimuth minutes (Acimut (minutos)) must be less than 60"},
      {{"--lat-deg", "89", "--lat-min", "59", "--lat-sec", "30", "--az-deg", "180", "--area-width",
        "1"},
       "--lat-deg: start latitude degrees (Lat0 (grados)) takes the exposure centres past the "
       "pole"},
      {{"--lat-deg", "89", "--lat-min", "59", "--lat-sec", "59.99", "--format", "csv"},
       "--lat-deg: start latitude degrees (Lat0 (grados)) puts the block too near a pole for "
       "the forward step of the coordinates: one step would change the longitude by more than 3 "
       "degrees"},
      {{"--ellipsoid", "none"}, "--ellipsoid: ellipsoid (WGS 84 / Hayford) must be chosen"},
      {{"--camera", "none"}, "--camera: camera (Analógico / Digital) must be chosen"},
      {{"--terrain-min", "900"},
       "--terrain-min: lowest terrain (Cota min.) must not be above "
       "the highest terrain"},
      {{"--terrain-mean", "50"}, "--terrain-mean: mean terrain (Cota med.) must lie between"},
      // 99 % alone is a block of 3 x 290: computed.
      {{"--forward-overlap", "99"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--example"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = Calc(args);
    // An empty expected message marks a case that must compute, not be refused.
    if (*c.said == '\0') {
      EXPECT_EQ(r.status, kExitOk) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, kExitRefused) << c.said;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // Refusal messages are also exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Without arguments there is nothing to compute: the options, and status 2.
TEST(FotovueloCalc, NoArgumentsPrintTheUsage) {
  const Outcome r = Calc({});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Usage: fotovuelo-calc"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--example"), std::string::npos) << r.err;
  // A form with no values at all is still a computation to refuse.
  const Outcome empty = Calc({"--scale", ""});
  // An empty scale after no other values still reaches the computation and is refused there, so
  // its status is 3, not the usage status.
  EXPECT_EQ(empty.status, kExitRefused);
}

TEST(FotovueloCalc, HelpListsEveryKey) {
  const Outcome r = Calc({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  for (const char* key : {"--scale", "--focal", "--lat-hemisphere", "--lon-side", "--ellipsoid",
                          "--camera", "--terrain-mean", "--az-sec", "--form", "--raw"}) {
    // Only a sample of keys is checked, but it covers coordinates, the hemisphere and side
    // letters, both choices, the form and raw output.
    EXPECT_NE(r.out.find(key), std::string::npos) << key;
  }
}

// The installed program: exit statuses and streams as a shell sees them.
TEST(FotovueloCalc, ProgramExitStatuses) {
  const std::string program = FOTOVUELO_CALC;
  const auto status = [&](const std::string& args, const std::string& out_file) {
    // The path is in single quotes to keep spaces intact; stderr is discarded because only the
    // status and stdout matter here.
    const std::string command = "'" + program + "' " + args + " > '" + out_file + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    // A program killed by a signal gives -1, which matches none of the expected statuses.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  const std::string out = (std::filesystem::path(::testing::TempDir()) / "calc.out").string();
  EXPECT_EQ(status("--example --raw", out), 0);
  EXPECT_EQ(ReadBytes(out), Golden("worked_flight_wgs84_analog.txt"));
  // A usage error must leave the redirected file empty, though the shell has already created it.
  EXPECT_EQ(status("--example --scale 15a00", out), 2);
  EXPECT_EQ(ReadBytes(out), "");
  EXPECT_EQ(status("--example --focal 0", out), 3);
  EXPECT_EQ(ReadBytes(out), "");
  // The shell's own file is written through /dev/stdout, not replaced.
  EXPECT_EQ(status("--example --raw --output /dev/stdout", out), 0);
  EXPECT_EQ(ReadBytes(out), Golden("worked_flight_wgs84_analog.txt"));
  const std::string form = WriteForm("program.form", "scale = 15000\n");
  // The built program also refuses to write over its own form.
  EXPECT_EQ(status("--form '" + form + "' --output '" + form + "'", out), 2);
  EXPECT_EQ(ReadBytes(form), "scale = 15000\n");
}

}  // namespace
}  // namespace fotovuelo::cli
