/*
 * Installs the toolkit's Spanish translation for as long as the object lives.
 */
#include "framework/detail/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace framework::detail {

SpanishToolkitTexts::SpanishToolkitTexts() {
  // Installation is tried only after a successful load; installed_ makes the destructor remove
  // only a translator that was actually installed.
  if (translator_.load(QStringLiteral("qtbase_es"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installed_ = QCoreApplication::installTranslator(&translator_);
  }
}

SpanishToolkitTexts::~SpanishToolkitTexts() {
  if (installed_)
    QCoreApplication::removeTranslator(&translator_);
}

}  // namespace framework::detail
