// Recovery copies: what the program would lose if it ended now without a
// word (a crash, a kill, the power) is kept in the user's state folder, and
// the next start offers it back.
//
// Each running program claims a name of its own in the folder (its process
// id and its start time) and holds a lock on NAME.lock for as long as it
// runs; its copy is NAME.vuelo, a flight file, beside NAME.origin, the path
// of the file the flight belonged to (empty for a new flight). The system
// drops the lock when the process ends, however it ends, so a lock that can
// be taken is the mark of a copy whose program is gone: only such copies
// are offered, and the program that takes one holds its lock while it
// decides, so two programs starting at once never take the same copy and a
// running program's copy is never taken by another.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fotovuelo::app {

// A copy left by a program that is gone, its lock held while the object
// lives. Discard removes it; letting it go leaves it for a later start.
class OrphanCopy {
 public:
  OrphanCopy(std::string directory, std::string name, int lockFd);
  ~OrphanCopy();
  OrphanCopy(const OrphanCopy&) = delete;
  OrphanCopy& operator=(const OrphanCopy&) = delete;

  // The flight file's path, and the path of the file it belonged to (empty
  // for a new flight).
  std::string CopyPath() const;
  std::string Origin() const;
  // When the copy was written, as seconds since the epoch.
  long long WrittenAt() const;
  // Removes the copy, its origin and its lock file.
  void Discard();

 private:
  std::string directory_;
  std::string name_;
  int lockFd_;
};

class Recovery {
 public:
  // Claims a name in `directory` (made if missing). A folder that cannot be
  // used leaves the object without a name: every write then does nothing and
  // says why once on the error stream, and the program goes on.
  explicit Recovery(std::string directory);
  // A clean end: the copy and the lock go.
  ~Recovery();
  Recovery(const Recovery&) = delete;
  Recovery& operator=(const Recovery&) = delete;

  // The copies of programs that are gone, newest first, each locked.
  std::vector<std::unique_ptr<OrphanCopy>> Orphans() const;

  // Replaces this program's copy: the flight file's bytes and the path of
  // the file the flight belongs to. False when it could not be written.
  bool Write(std::string_view flightBytes, const std::string& origin);
  // Removes this program's copy (the flight is saved, or new and untouched).
  void Remove();

  // This program's copy, for tests: empty when it has no name.
  std::string CopyPath() const;

 private:
  std::string directory_;
  std::string name_;  // empty without a claimed name
  int lockFd_ = -1;
  bool warned_ = false;
};

}  // namespace fotovuelo::app
