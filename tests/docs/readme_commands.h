// The README's commands, as a reader would type them: every fenced code
// block is read, and the commands in it that call fotovuelo-calc are taken
// with the output the README shows for them.
//
// In a block with "$ " prompts each prompt starts a command and the lines up
// to the next prompt are its output, as a terminal shows it (standard output
// and standard error together); a line "..." (indented or not) stands for
// any number of lines.
// A "$ echo $?" gives the exit status of the command before it. In a block
// without prompts every line (but comments and blank ones) is a command, and
// nothing is compared but its exit status, which must be 0. A line ending in
// a backslash goes on on the next line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fotovuelo::docs {

struct ReadmeCommand {
  int line = 0;                     // the README's line the command starts on
  std::string text;                 // as written, continuations joined
  bool shows_output = false;        // a "$ " command: its output is compared
  std::vector<std::string> output;  // the lines shown, "..." for any lines
  std::optional<int> status;        // from a "$ echo $?" after it
};

struct ReadmeBlock {
  int line = 0;                         // the line of the opening fence
  std::vector<ReadmeCommand> commands;  // only those that call fotovuelo-calc
};

// Every fenced block of `markdown` that has a command calling
// fotovuelo-calc, with those commands.
std::vector<ReadmeBlock> ReadmeBlocks(std::string_view markdown);

// Whether a shell command line runs a program called fotovuelo-calc (by
// that name or by a path ending in /fotovuelo-calc) in any of its commands.
bool CallsFotovueloCalc(std::string_view command);

// `command` with every program word that names fotovuelo-calc replaced by
// `program`, quoted for the shell.
std::string WithProgram(std::string_view command, std::string_view program);

// The argument of every --output in `command` (--output FILE or
// --output=FILE), unquoted.
std::vector<std::string> OutputFiles(std::string_view command);

// Whether `actual` (a program's output) reads as the lines `shown`, where a
// line "..." (blanks before it allowed) stands for any number of lines. A
// final line end is ignored, and a CR LF line end reads as LF.
bool OutputMatches(const std::vector<std::string>& shown, std::string_view actual);

}  // namespace fotovuelo::docs
