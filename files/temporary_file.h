// The temporary file a replacement is written to, beside the file it will
// replace. It never outlives the write: it is removed when the object goes,
// unless it has taken the target's name, and it is removed when SIGTERM,
// SIGINT or SIGHUP arrives while it exists (after which the signal does what
// it would have done: by default, end the process).
//
// One temporary file exists at a time in a process: a second one waits for
// the first to go. The signal handlers are installed while one exists and the
// previous ones put back after; a signal the process ignores (nohup) stays
// ignored. The names are only ever touched with the three signals blocked in
// the calling thread, so in a program whose other threads block them too no
// signal can leave a file behind; any thread that takes one still removes it.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>

namespace fotovuelo::files {

class TemporaryFile {
 public:
  // Creates a new, empty file in `folder` (which ends with '/' or is empty
  // for the working folder) with a hidden name made from `base` that is never
  // longer than the folder's file system allows, and `mode` (less the umask).
  // On failure, error() is the reason (an errno value) and there is no file.
  TemporaryFile(const std::string& folder, const std::string& base, mode_t mode);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int error() const { return error_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Closes the file and gives it the name `target`, replacing whatever had
  // it. Returns 0, or the errno value of the step that failed (EINTR when one
  // of the three signals arrived and was caught by a handler of the
  // program's own, which had the temporary file removed).
  int Commit(const std::string& target);

 private:
  std::unique_lock<std::mutex> lock_;
  int error_ = 0;
  int fd_ = -1;
  std::string path_;
};

// The name a temporary file for `base` gets in a folder whose file system
// takes names of at most `name_max` bytes: '.', `base` cut short where it
// must be (never inside a UTF-8 character), '.', six random letters. Empty
// when `name_max` is too small for even ". .XXXXXX".
std::string TemporaryName(const std::string& base, long name_max, const std::string& random6);

}  // namespace fotovuelo::files
