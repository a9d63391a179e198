// A JSON document written as it goes, without a tree in memory: the GeoJSON
// and JSON exports of blocks of a quarter of a million centres. Numbers go
// through std::to_chars (shortest round trip, independent of the locale);
// strings are escaped as RFC 8259 asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fotovuelo::exports {

class JsonWriter {
 public:
  // Appends to `out`.
  explicit JsonWriter(std::string& out) : out_(out) {}

  // A container's members go one to a line, `indent` blanks in, when
  // `indent` >= 0; on one line, without blanks, when it is negative.
  void BeginObject(int indent = -1);
  void EndObject();
  void BeginArray(int indent = -1);
  void EndArray();

  // The member name of the value that follows.
  JsonWriter& Key(std::string_view name);

  void String(std::string_view utf8);
  void Int(long long value);
  // Shortest text that reads back as `value`; null when it is not finite.
  void Number(double value);
  // Fixed notation with `decimals` decimals; null when not finite.
  void Fixed(double value, int decimals);
  void Bool(bool value);
  void Null();

 private:
  struct Level {
    int indent;
    bool empty = true;
  };
  // The comma and line break before a value or a member.
  void Separate();

  std::string& out_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

// `utf8` between double quotes, with '"', '\' and control characters escaped.
void AppendJsonString(std::string& out, std::string_view utf8);

// The shortest text that reads back as `value` (finite).
void AppendShortest(std::string& out, double value);

}  // namespace fotovuelo::exports
