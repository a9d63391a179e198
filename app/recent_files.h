// The four files most recently opened or saved, most recent first, kept in
// the user's state folder between runs ("recent-files", one path a line).
#pragma once

#include <string>
#include <vector>

namespace fotovuelo::app {

class RecentFiles {
 public:
  static constexpr std::size_t kCount = 4;

  // Reads the list kept in `file`; a missing or unreadable one is an empty list.
  explicit RecentFiles(std::string file);

  const std::vector<std::string>& Paths() const { return paths_; }
  // Puts the path first (once) and keeps the list; paths are absolute.
  void Add(const std::string& path);
  void Remove(const std::string& path);

 private:
  void Keep();
  std::string file_;
  std::vector<std::string> paths_;
};

}  // namespace fotovuelo::app
