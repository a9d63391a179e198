/*
 * Writes JSON text straight into the caller's string as values arrive. A stack of levels holds
 * each open container's indent and whether it has a member yet. Separate, called first by every
 * key and value, adds the comma and line break that level needs. Key sets a flag so the value
 * after it adds no separator of its own. Begin and End calls must pair.
 */
#include "exports/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fotovuelo::exports {

void AppendJsonString(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plain = 0;  // start of the run not yet copied
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const auto c = static_cast<unsigned char>(utf8[k]);
    if (c >= 0x20 && c != '"' && c != '\\')
      continue;
    out.append(utf8.substr(plain, k - plain));
    plain = k + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(utf8.substr(plain));
  out += '"';
}

void AppendShortest(std::string& out, double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  out.append(text, ec == std::errc() ? end : text);
}

void JsonWriter::Separate() {
  // A value right after its key stays on the key's line, so the flag is used up and no comma goes
  // in.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // A value at the top level has no container and needs no separator.
  if (levels_.empty())
    return;
  Level& level = levels_.back();
  if (!level.empty)
    out_ += ',';
  level.empty = false;
  // With indent 2, two members give {\n  "a": 1,\n  "b": 2\n}, and the closing brace goes two
  // blanks less in.
  if (level.indent >= 0) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(level.indent), ' ');
  }
}

void JsonWriter::BeginObject(int indent) {
  Separate();
  out_ += '{';
  levels_.push_back({indent});
}

void JsonWriter::EndObject() {
  const Level level = levels_.back();
  levels_.pop_back();
  // A container with no members closes on its own line: {} or [].
  if (level.indent >= 0 && !level.empty) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(std::max(level.indent - 2, 0)), ' ');
  }
  out_ += '}';
}

void JsonWriter::BeginArray(int indent) {
  Separate();
  out_ += '[';
  levels_.push_back({indent});
}

void JsonWriter::EndArray() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (level.indent >= 0 && !level.empty) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(std::max(level.indent - 2, 0)), ' ');
  }
  out_ += ']';
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  Separate();
  AppendJsonString(out_, name);
  out_ += levels_.empty() || levels_.back().indent < 0 ? ":" : ": ";
  after_key_ = true;
  return *this;
}

void JsonWriter::String(std::string_view utf8) {
  Separate();
  AppendJsonString(out_, utf8);
}

void JsonWriter::Int(long long value) {
  Separate();
  char text[24];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  out_.append(text, end);
}

void JsonWriter::Number(double value) {
  Separate();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  AppendShortest(out_, value);
}

void JsonWriter::Fixed(double value, int decimals) {
  Separate();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) {
    out_ += "null";
    return;
  }
  out_.append(text, end);
}

void JsonWriter::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  Separate();
  out_ += "null";
}

}  // namespace fotovuelo::exports
