/*
 * Passes Windows-1252 text to and from the system clipboard, converting line ends through the
 * detail text helpers both ways.
 */
#include "framework/clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "framework/detail/text.h"

namespace framework {

void SetClipboardText(std::string_view cp1252) {
  QApplication::clipboard()->setText(detail::ToQtLines(cp1252));
}

std::string GetClipboardText() {
  return detail::FromQtLines(QApplication::clipboard()->text());
}

}  // namespace framework
