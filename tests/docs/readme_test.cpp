// The README's commands run as written: every command of a fenced block that
// calls fotovuelo-calc runs with the build tree's fotovuelo-calc (never one on
// the PATH) in a scratch folder, and its output and exit status must be
// those the README shows. A file a command writes with --output that the
// repository holds (docs/*.svg) must come out byte for byte as committed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/docs/readme_commands.h"

namespace fotovuelo::docs {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path Source(const std::string& relative) {
  return fs::path(FOTOVUELO_SOURCE_DIR) / relative;
}

// A fresh folder for one block, with docs/ in it for the commands that write
// the pictures there, and a folder to put first on the PATH, whose
// fotovuelo-calc fails: a command the test missed cannot find another.
struct Scratch {
  fs::path dir, trap;
  explicit Scratch(int line) {
    dir = fs::path(::testing::TempDir()) / ("readme-" + std::to_string(line));
    fs::remove_all(dir);
    fs::create_directories(dir / "docs");
    trap = fs::path(::testing::TempDir()) / "readme-trap";
    fs::create_directories(trap);
    const fs::path fake = trap / "fotovuelo-calc";
    WriteBytes(
        fake, "#!/bin/sh\necho 'README test: fotovuelo-calc from the PATH was run' >&2\nexit 99\n");
    fs::permissions(fake, fs::perms::owner_all);
  }
};

struct Ran {
  int status = -1;
  std::string output;  // standard output and standard error, as a terminal shows them
};

// Runs one command line with bash in `scratch`, as typed at a prompt there.
Ran RunCommand(const Scratch& scratch, const std::string& command) {
  const fs::path script = scratch.dir / ".command.sh";
  WriteBytes(script, command + "\n");
  const std::string shell = "cd '" + scratch.dir.string() + "' && PATH='" + scratch.trap.string() +
                            "':\"$PATH\" bash .command.sh 2>&1";
  Ran run;
  FILE* pipe = ::popen(shell.c_str(), "r");
  if (pipe == nullptr)
    return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  fs::remove(script);
  return run;
}

std::string Shown(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines)
    out += line + "\n";
  return out;
}

TEST(Readme, CommandsCallingFotovueloCalcRunAsWritten) {
  const std::string readme = ReadBytes(Source("README.md"));
  ASSERT_FALSE(readme.empty()) << "cannot read " << Source("README.md");
  const std::vector<ReadmeBlock> blocks = ReadmeBlocks(readme);
  int commands = 0, compared = 0;
  for (const ReadmeBlock& block : blocks) {
    const Scratch scratch(block.line);
    for (const ReadmeCommand& command : block.commands) {
      ++commands;
      SCOPED_TRACE("README.md:" + std::to_string(command.line) + ": " + command.text);
      const Ran run = RunCommand(scratch, WithProgram(command.text, FOTOVUELO_CALC));
      EXPECT_EQ(run.status, command.status.value_or(0))
          << (command.status ? "the README shows this status with \"echo $?\""
                             : "the README shows no \"echo $?\", so the command must succeed")
          << "\noutput:\n"
          << run.output;
      if (command.shows_output) {
        ++compared;
        EXPECT_TRUE(OutputMatches(command.output, run.output))
            << "the README shows (\"...\" stands for any lines):\n"
            << Shown(command.output) << "the command wrote:\n"
            << run.output;
      }
      for (const std::string& file : OutputFiles(command.text)) {
        if (file == "-" || fs::path(file).is_absolute() || !fs::exists(Source(file)))
          continue;
        EXPECT_TRUE(ReadBytes(scratch.dir / file) == ReadBytes(Source(file)))
            << file << " is not what the command writes now: run the command in the "
            << "source tree to bring it up to date";
      }
    }
  }
  // Not a parser that found nothing: the README shows a dozen commands.
  EXPECT_GE(commands, 10);
  EXPECT_GE(compared, 8);
}

// docs/conventions.svg is docs/conventions-block.svg, as the program drew it
// (and the README's command writes it), with the hand-made annotations put
// in between two comments before the end.
TEST(Readme, ConventionsDrawingIsTheProgramsAnnotated) {
  const std::string drawn = ReadBytes(Source("docs/conventions-block.svg"));
  const std::string annotated = ReadBytes(Source("docs/conventions.svg"));
  ASSERT_FALSE(drawn.empty());
  const std::string begin = "  <!-- Annotations added by hand",
                    end = "<!-- end of the annotations -->\n";
  const std::size_t from = annotated.find(begin);
  const std::size_t to = annotated.find(end);
  ASSERT_NE(from, std::string::npos) << "docs/conventions.svg has no annotations";
  ASSERT_NE(to, std::string::npos);
  ASSERT_LT(from, to);
  EXPECT_TRUE(annotated.substr(0, from) + annotated.substr(to + end.size()) == drawn)
      << "docs/conventions.svg without its annotations is not docs/conventions-block.svg: "
         "after the program's drawing changes, put the annotations, comments included, into "
         "a copy of the new docs/conventions-block.svg before </svg>";
  EXPECT_NE(ReadBytes(Source("README.md")).find("](docs/conventions.svg)"), std::string::npos);
}

// The parser itself, on a small README.
TEST(ReadmeCommands, PromptsOutputStatusesAndPlainCommands) {
  const std::string markdown =
      "text\n"
      "```console\n"
      "$ build/default/cli/fotovuelo-calc --example --scale 1a\n"
      "fotovuelo-calc: --scale: 'a' is not accepted\n"
      "$ echo $?\n"
      "2\n"
      "$ cmake --build --preset default --target fotovuelo-calc\n"
      "$ printf 'scale = 1\\n' | fotovuelo-calc --form - \\\n"
      "    --raw\n"
      "...\n"
      "```\n"
      "\n"
      "  ```sh\n"
      "  # a comment\n"
      "  sudo apt-get install ./fotovuelo.deb\n"
      "  FOO=1 fotovuelo-calc --example --format svg --output docs/x.svg\n"
      "  ```\n"
      "```\n"
      "echo fotovuelo-calc\n"
      "```\n";
  const std::vector<ReadmeBlock> blocks = ReadmeBlocks(markdown);
  ASSERT_EQ(blocks.size(), 2u);
  ASSERT_EQ(blocks[0].commands.size(), 2u);
  const ReadmeCommand& bad = blocks[0].commands[0];
  EXPECT_EQ(bad.line, 3);
  EXPECT_TRUE(bad.shows_output);
  EXPECT_EQ(bad.output, std::vector<std::string>{"fotovuelo-calc: --scale: 'a' is not accepted"});
  EXPECT_EQ(bad.status, 2);
  const ReadmeCommand& piped = blocks[0].commands[1];
  EXPECT_EQ(piped.line, 8);
  EXPECT_EQ(piped.text, "printf 'scale = 1\\n' | fotovuelo-calc --form -     --raw");
  EXPECT_EQ(piped.output, std::vector<std::string>{"..."});
  EXPECT_FALSE(piped.status.has_value());
  ASSERT_EQ(blocks[1].commands.size(), 1u);
  EXPECT_FALSE(blocks[1].commands[0].shows_output);
  EXPECT_EQ(OutputFiles(blocks[1].commands[0].text), std::vector<std::string>{"docs/x.svg"});

  EXPECT_EQ(WithProgram("printf 'x' | build/default/cli/fotovuelo-calc --form - && "
                        "fotovuelo-calc --example",
                        "/b/fotovuelo-calc"),
            "printf 'x' | '/b/fotovuelo-calc' --form - && '/b/fotovuelo-calc' --example");
  EXPECT_FALSE(CallsFotovueloCalc("ls build/default/cli/fotovuelo-calc"));
  EXPECT_FALSE(CallsFotovueloCalc("echo 'fotovuelo-calc'"));
  EXPECT_TRUE(CallsFotovueloCalc("(cd x; ./fotovuelo-calc)"));
  EXPECT_EQ(OutputFiles("fotovuelo-calc --output=a.csv --output 'b c.kml'"),
            (std::vector<std::string>{"a.csv", "b c.kml"}));

  EXPECT_TRUE(OutputMatches({"", "a", "...", "z"}, "\na\nb\nc\nz\n"));
  EXPECT_TRUE(OutputMatches({"a", "...", "b"}, "a\nb\n"));
  EXPECT_FALSE(OutputMatches({"a", "b"}, "a\nb\nc\n"));
  EXPECT_FALSE(OutputMatches({"a"}, "a \n"));
  EXPECT_TRUE(OutputMatches({}, ""));
  EXPECT_FALSE(OutputMatches({}, "x\n"));
  EXPECT_TRUE(OutputMatches({"{", "    ...", "}"}, "{\n  a\n  b\n}\n"));
  EXPECT_TRUE(OutputMatches({"a", "b"}, "a\r\nb\r\n"));
}

}  // namespace
}  // namespace fotovuelo::docs
