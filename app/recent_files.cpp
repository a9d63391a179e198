/*
 * Loads the list once in the constructor. After that, each Add or Remove rewrites the whole file
 * through Keep, one path a line.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "files/file_writer.h"

namespace fotovuelo::app {

RecentFiles::RecentFiles(std::string file) : file_(std::move(file)) {
  std::ifstream in(file_, std::ios::binary);
  // Reading stops at kCount paths; only lines starting with '/' are kept, and a repeated line is
  // skipped.
  for (std::string line; paths_.size() < kCount && std::getline(in, line);) {
    if (!line.empty() && line.front() == '/' &&
        std::find(paths_.begin(), paths_.end(), line) == paths_.end())
      paths_.push_back(line);
  }
}

void RecentFiles::Add(const std::string& path) {
  std::error_code error;
  // When the absolute path cannot be formed, the path is kept as given.
  std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  if (error)
    absolute = path;
  // Erasing first keeps each path once. Example: [a, b, c, d] after Add(c) becomes [c, a, b, d].
  std::erase(paths_, absolute);
  paths_.insert(paths_.begin(), absolute);
  if (paths_.size() > kCount)
    paths_.resize(kCount);
  Keep();
}

void RecentFiles::Remove(const std::string& path) {
  std::erase(paths_, path);
  Keep();
}

void RecentFiles::Keep() {
  std::string text;
  for (const std::string& path : paths_) {
    // A path with a line break in it would come back as two: not kept.
    if (path.find('\n') == std::string::npos)
      text += path + "\n";
  }
  std::error_code error;
  // A folder that cannot be created is not reported here; the write then fails, and its reason
  // goes to stderr while the list in memory stays as it is.
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), error);
  if (const auto problem = files::WriteFile(file_, text))
    std::fprintf(stderr, "fotovuelo: recent files: %s\n", problem->c_str());
}

}  // namespace fotovuelo::app
