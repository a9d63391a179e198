/*
 * Converts text between Windows-1252 bytes and the toolkit's strings, one byte to one UTF-16 unit
 * and back, with line-end and mnemonic helpers built on those two conversions.
 */
#include "framework/detail/text.h"

#include <algorithm>

#include "text/cp1252.h"

namespace framework::detail {

QString ToQt(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (const char c : cp1252) {
    // A byte with no Unicode mapping becomes U+FFFD rather than being dropped, so the output keeps
    // one unit per input byte.
    const char32_t cp =
        fotovuelo::cp1252::ToUnicode(static_cast<unsigned char>(c)).value_or(0xFFFD);
    out.append(QChar(static_cast<char16_t>(cp)));
  }
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    const auto byte = fotovuelo::cp1252::FromUnicode(ch.unicode());
    // Whatever Windows-1252 cannot hold becomes '?', so the result has one byte per UTF-16 unit.
    out.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return out;
}

bool Representable(const QString& text) {
  // An empty string counts as representable.
  return std::all_of(text.begin(), text.end(), [](QChar ch) { return Representable(ch); });
}

bool Representable(QChar ch) {
  return fotovuelo::cp1252::FromUnicode(ch.unicode()).has_value();
}

QString ToQtLines(std::string_view cp1252) {
  // "\r\n" must be joined before lone '\r' is turned into '\n'; in the other order "\r\n" would
  // give two line ends.
  return ToQt(cp1252).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

std::string FromQtLines(const QString& text) {
  return FromQt(QString(text).replace(u'\n', QStringLiteral("\r\n")));
}

// Drops the '&' that marks a mnemonic: "&Abrir" gives "Abrir", "&&" gives a single "&", and a
// trailing '&' is kept because nothing follows it.
QString StripMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size())
      ++i;
    out.append(text[i]);
  }
  return out;
}

}  // namespace framework::detail
