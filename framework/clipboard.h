// The system clipboard, for the windows that offer "Copiar".
#pragma once

#include <string>
#include <string_view>

namespace framework {

// Puts a Windows-1252 text on the clipboard as plain text; CR LF line ends
// become the desktop's own.
void SetClipboardText(std::string_view cp1252);
// The clipboard's plain text in Windows-1252 (characters it cannot hold as
// '?'), with CR LF line ends.
std::string GetClipboardText();

}  // namespace framework
