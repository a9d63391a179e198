// The toolkit's Spanish texts, when the system has them, for the parts of
// its own dialogs (files, printing) the program's labels do not reach:
// column titles, tooltips, the question before replacing a file. Installed
// only while an object of this class lives, so the rest of the program keeps
// the texts it chose.
#pragma once

#include <QTranslator>

namespace framework::detail {

class SpanishToolkitTexts {
 public:
  SpanishToolkitTexts();
  ~SpanishToolkitTexts();
  SpanishToolkitTexts(const SpanishToolkitTexts&) = delete;
  SpanishToolkitTexts& operator=(const SpanishToolkitTexts&) = delete;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace framework::detail
