// The file dialogs: choose a file to open or a name to save under. They are
// the toolkit's own dialogs (the same on every desktop, so tests and people
// meet the same window), in Spanish. Paths go in and out as the system
// spells them (bytes, as open() takes them), never as Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TWindow;

struct TFileDialogOptions {
  std::string_view caption;  // Windows-1252
  // Windows-1252, one filter as "Vuelos (*.vuelo)".
  std::string_view filter;
  // The folder the dialog opens in, or a file in it that it proposes; empty
  // means the user's home folder.
  std::string start;
  // Added to a name typed without one, as "vuelo".
  std::string_view defaultSuffix;
};

// The file the user chose, or nothing when the dialog was cancelled. owner
// may be null.
std::optional<std::string> GetOpenFileName(TWindow* owner, const TFileDialogOptions& options);
// Asks before a chosen file that exists is replaced.
std::optional<std::string> GetSaveFileName(TWindow* owner, const TFileDialogOptions& options);

// A save dialog that offers several types of file, each a filter
// (Windows-1252, "KML (*.kml)") with the suffix added to a name typed
// without one ("kml"). The type offered first is types[initial].
struct TFileType {
  std::string filter;
  std::string suffix;
};
struct TSaveChoice {
  std::string path;
  std::size_t type = 0;  // the index of the type chosen
};
std::optional<TSaveChoice> GetSaveFileNameOfType(TWindow* owner, std::string_view caption,
                                                 const std::vector<TFileType>& types,
                                                 std::size_t initial, const std::string& start);

// A path's last part as a caption or a menu shows it, in Windows-1252 ('?'
// for what it cannot hold).
std::string DisplayFileName(const std::string& path);
// A whole path the same way, with the home folder shown as "~".
std::string DisplayPath(const std::string& path);

// The folder where the program keeps its state between runs (recent files,
// recovery copies): the desktop's state folder for users ($XDG_STATE_HOME,
// else ~/.local/state), then `program`. Not created here.
std::string UserStateDirectory(std::string_view program);

}  // namespace framework
