/*
 * Reads a Markdown README into the fotovuelo-calc commands of its fenced code blocks, and gives
 * the tests the tools to run them and check what they print. ReadmeBlocks splits the text into
 * lines, finds each fence, and hands the block's lines to Commands, which joins continued lines,
 * separates prompts from shown output and folds "echo $?" into the status of the command before
 * it. A command is kept only when CallsFotovueloCalc finds the program among its ProgramWords,
 * which come from a small shell-like Tokens reader. WithProgram uses the token offsets to put
 * another path in place of the program, OutputFiles finds --output targets, and OutputMatches
 * compares shown output, with "..." lines, against real output.
 */
#include "tests/docs/readme_commands.h"

#include <cstddef>

namespace fotovuelo::docs {

namespace {

// A word of a shell command line, or one of the operators that start a new
// command (|, ||, &&, ;, &, parentheses).
struct Token {
  // Byte offsets into the line, end exclusive; WithProgram replaces exactly this span, quotes
  // included.
  std::size_t begin = 0, end = 0;  // where it stands in the line
  std::string word;                // without its quotes
  bool quoted = false;             // any part of it was quoted
  // Set for |, ||, &, &&, ;, ( and ); these tokens carry their text in word as written.
  bool separator = false;
};

// Enough of the shell's reading of words for the README's commands: blanks
// split words, single and double quotes and backslashes quote, and the
// operators above separate commands.
std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '#') {  // a comment runs to the end of the line
      while (i < line.size() && line[i] != '\n')
        ++i;
      continue;
    }
    Token token;
    token.begin = i;
    // Only | and & pair up, so "||" and "&&" are one token each, while ";;" reads as two ";"
    // tokens.
    if (c == '|' || c == '&' || c == ';' || c == '(' || c == ')') {
      ++i;
      if (i < line.size() && (line[i] == c) && (c == '|' || c == '&'))
        ++i;
      token.separator = true;
      token.word = std::string(line.substr(token.begin, i - token.begin));
    } else {
      // Quoted and unquoted pieces with no blank between them join into one word, so a'b'"c" gives
      // the word abc.
      while (i < line.size()) {
        const char d = line[i];
        if (d == ' ' || d == '\t' || d == '\n' || d == '|' || d == '&' || d == ';' || d == '(' ||
            d == ')')
          break;
        if (d == '\'') {
          token.quoted = true;
          // A single quote with no closing quote takes the rest of the line.
          const std::size_t close = line.find('\'', i + 1);
          const std::size_t stop = close == std::string_view::npos ? line.size() : close;
          token.word.append(line.substr(i + 1, stop - i - 1));
          i = stop == line.size() ? stop : stop + 1;
        } else if (d == '"') {
          token.quoted = true;
          ++i;
          while (i < line.size() && line[i] != '"') {
            // Inside double quotes a backslash keeps whichever character follows, not only the few
            // the shell treats so; "$" and other expansions are left as text.
            if (line[i] == '\\' && i + 1 < line.size())
              ++i;
            token.word += line[i++];
          }
          if (i < line.size())
            ++i;
        } else if (d == '\\' && i + 1 < line.size()) {
          token.quoted = true;
          token.word += line[i + 1];
          i += 2;
        } else {
          token.word += d;
          ++i;
        }
      }
    }
    token.end = i;
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Either the bare name or a path ending in "/fotovuelo-calc", such as "./build/fotovuelo-calc";
// "my-fotovuelo-calc" fails because the character before the name must be "/". A quoted word never
// counts, so a program already put in quotes by WithProgram is not found again.
bool NamesFotovueloCalc(const Token& token) {
  if (token.separator || token.quoted)
    return false;
  constexpr std::string_view kName = "fotovuelo-calc";
  const std::string_view word = token.word;
  return word == kName || (word.size() > kName.size() && word.ends_with(kName) &&
                           word[word.size() - kName.size() - 1] == '/');
}

// The tokens that stand where a command's program stands: first in the line
// or after an operator, past any NAME=value assignments.
std::vector<const Token*> ProgramWords(const std::vector<Token>& tokens) {
  std::vector<const Token*> out;
  bool at_start = true;
  for (const Token& token : tokens) {
    if (token.separator) {
      at_start = true;
      continue;
    }
    if (!at_start)
      continue;
    // An assignment has "=" past its first character and does not start with "-", so "LANG=C
    // fotovuelo-calc" skips LANG=C and takes the next word. Only words in program position are
    // looked at, so an option such as --scale=1 later in the command is never mistaken for one.
    const std::size_t equals = token.word.find('=');
    if (equals != std::string::npos && equals > 0 && token.word[0] != '-')
      continue;  // an assignment before the program
    out.push_back(&token);
    at_start = false;
  }
  return out;
}

// A final newline adds no empty line: "a\n" gives {"a"} and "" gives nothing, while empty lines in
// the middle are kept.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < text.size())
        lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool EndsInBackslash(std::string_view line) {
  return !line.empty() && line.back() == '\\';
}

// The commands of one block's lines (the fence's indent already removed).
std::vector<ReadmeCommand> Commands(const std::vector<std::string>& lines, int first_line) {
  // One "$ " line anywhere makes the whole block a transcript: only prompt lines are commands,
  // every other line is output of the command before it, and output before the first prompt is
  // dropped.
  bool prompts = false;
  for (const std::string& line : lines)
    prompts = prompts || line.starts_with("$ ");
  std::vector<ReadmeCommand> commands;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int number = first_line + static_cast<int>(i);
    if (prompts && !line.starts_with("$ ")) {
      if (!commands.empty())
        commands.back().output.push_back(line);
      continue;
    }
    std::string text = prompts ? line.substr(2) : line;
    const std::size_t blank = text.find_first_not_of(" \t");
    // Blank lines and shell comments give no command, and in a transcript they take no output
    // lines either.
    if (blank == std::string::npos || text[blank] == '#')
      continue;
    // A trailing backslash is removed and the next line appended as it stands, without dropping a
    // "$ " from it; the command keeps the number of its first line.
    while (EndsInBackslash(text) && i + 1 < lines.size()) {
      text.pop_back();
      text += lines[++i];
    }
    ReadmeCommand command;
    command.line = number;
    command.text = text;
    command.shows_output = prompts;
    commands.push_back(std::move(command));
  }
  // "$ echo $?" is the status of the command before it.
  std::vector<ReadmeCommand> out;
  // Only an "echo $?" with exactly one output line gives a status; std::stoi throws if that line
  // does not start with a number.
  for (ReadmeCommand& command : commands) {
    if (command.text == "echo $?" && !out.empty() && command.output.size() == 1) {
      out.back().status = std::stoi(command.output.front());
      continue;
    }
    out.push_back(std::move(command));
  }
  return out;
}

}  // namespace

bool CallsFotovueloCalc(std::string_view command) {
  const std::vector<Token> tokens = Tokens(command);
  for (const Token* word : ProgramWords(tokens)) {
    if (NamesFotovueloCalc(*word))
      return true;
  }
  return false;
}

// Each program word that names fotovuelo-calc is replaced by the program in single quotes, e.g. "x
// | fotovuelo-calc --example" with /b/calc gives "x | '/b/calc' --example". Other words keep their
// original spelling and quoting.
std::string WithProgram(std::string_view command, std::string_view program) {
  const std::vector<Token> tokens = Tokens(command);
  std::string out(command);
  const std::vector<const Token*> words = ProgramWords(tokens);
  // From the end, so that earlier positions stay right.
  for (auto it = words.rbegin(); it != words.rend(); ++it) {
    if (NamesFotovueloCalc(**it))
      out.replace((*it)->begin, (*it)->end - (*it)->begin, "'" + std::string(program) + "'");
  }
  return out;
}

// Both "--output FILE" and "--output=FILE" count, in any command of the line and not only
// fotovuelo-calc; the name comes with its quotes removed.
std::vector<std::string> OutputFiles(std::string_view command) {
  const std::vector<Token> tokens = Tokens(command);
  std::vector<std::string> files;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].separator)
      continue;
    if (tokens[i].word == "--output" && i + 1 < tokens.size() && !tokens[i + 1].separator)
      files.push_back(tokens[i + 1].word);
    else if (tokens[i].word.starts_with("--output="))
      files.push_back(tokens[i].word.substr(9));
  }
  return files;
}

std::vector<ReadmeBlock> ReadmeBlocks(std::string_view markdown) {
  const std::vector<std::string> lines = Lines(markdown);
  std::vector<ReadmeBlock> blocks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos)
      continue;
    // An opening fence is three or more backticks or tildes after any spaces; whatever follows the
    // fence on that line is ignored.
    const char fence_char = line[indent];
    if (fence_char != '`' && fence_char != '~')
      continue;
    const std::size_t fence_end = line.find_first_not_of(fence_char, indent);
    const std::size_t fence_length =
        (fence_end == std::string::npos ? line.size() : fence_end) - indent;
    if (fence_length < 3)
      continue;
    const std::string fence(fence_length, fence_char);
    std::vector<std::string> body;
    const std::size_t open = i;
    for (++i; i < lines.size(); ++i) {
      const std::string& inner = lines[i];
      const std::size_t inner_indent = inner.find_first_not_of(' ');
      // A closing fence uses the same character, is at least as long as the opening one, and has
      // only fence characters or spaces after it. Without one the block runs to the end of the
      // text.
      if (inner_indent != std::string::npos &&
          inner.compare(inner_indent, fence.size(), fence) == 0 &&
          inner.find_first_not_of(std::string(1, fence_char) + " ", inner_indent) ==
              std::string::npos)
        break;
      // The fence's own indent is taken off its lines.
      std::size_t cut = 0;
      // Takes off at most as many spaces as the opening fence had, so deeper indentation inside
      // the block survives.
      while (cut < indent && cut < inner.size() && inner[cut] == ' ')
        ++cut;
      body.push_back(inner.substr(cut));
    }
    ReadmeBlock block;
    // Line numbers count from 1; the body's first line is the line after the opening fence.
    block.line = static_cast<int>(open) + 1;
    for (ReadmeCommand& command : Commands(body, block.line + 1)) {
      if (CallsFotovueloCalc(command.text))
        block.commands.push_back(std::move(command));
    }
    // Blocks with no fotovuelo-calc command are left out altogether.
    if (!block.commands.empty())
      blocks.push_back(std::move(block));
  }
  return blocks;
}

// A line of only "...", after any spaces, stands for any number of output lines, none included.
bool IsElision(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line.substr(first) == "...";
}

// Lines must match in full and in order; only elisions may skip actual output.
bool OutputMatches(const std::vector<std::string>& shown, std::string_view actual) {
  std::vector<std::string> lines = Lines(actual);
  // A terminal shows a CR LF line end as it shows LF.
  for (std::string& line : lines) {
    if (line.ends_with('\r'))
      line.pop_back();
  }
  // matches[i][j]: shown[i..] matches lines[j..].
  const std::size_t n = shown.size(), m = lines.size();
  std::vector<std::vector<char>> matches(n + 1, std::vector<char>(m + 1, 0));
  // Both lists used up is a match; every other cell of the last row stays 0, so actual lines left
  // over make a mismatch.
  matches[n][m] = 1;
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m + 1; j-- > 0;) {
      // An elision either ends here and matches nothing, or takes one more actual line and stays.
      // For shown {"a", "...", "d"} and actual {"a", "b", "c", "d"}, the elision takes "b" and
      // "c", then "d" matches "d".
      if (IsElision(shown[i]))
        matches[i][j] = matches[i + 1][j] || (j < m && matches[i][j + 1]);
      else
        matches[i][j] = j < m && shown[i] == lines[j] && matches[i + 1][j + 1];
    }
  }
  // Empty shown output matches only empty actual output.
  return matches[0][0] != 0;
}

}  // namespace fotovuelo::docs
