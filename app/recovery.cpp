#include "app/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/file_writer.h"

namespace fotovuelo::app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLock = ".lock";
constexpr std::string_view kCopy = ".vuelo";
constexpr std::string_view kOrigin = ".origin";

std::string PathOf(const std::string& directory, const std::string& name, std::string_view end) {
  return (fs::path(directory) / (name + std::string(end))).string();
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Whether `fd` is still the file at `path`: a program that discards a copy
// removes its lock file while holding it, and one that opened the file just
// before would otherwise lock a file that no longer has a name.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

OrphanCopy::OrphanCopy(std::string directory, std::string name, int lockFd)
    : directory_(std::move(directory)), name_(std::move(name)), lockFd_(lockFd) {}

OrphanCopy::~OrphanCopy() {
  if (lockFd_ >= 0)
    close(lockFd_);
}

std::string OrphanCopy::CopyPath() const {
  return PathOf(directory_, name_, kCopy);
}

std::string OrphanCopy::Origin() const {
  std::ifstream in(PathOf(directory_, name_, kOrigin), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long long OrphanCopy::WrittenAt() const {
  struct stat st {};
  return stat(CopyPath().c_str(), &st) == 0 ? static_cast<long long>(st.st_mtime) : 0;
}

void OrphanCopy::Discard() {
  RemoveFile(CopyPath());
  RemoveFile(PathOf(directory_, name_, kOrigin));
  RemoveFile(PathOf(directory_, name_, kLock));
  if (lockFd_ >= 0)
    close(lockFd_);
  lockFd_ = -1;
}

Recovery::Recovery(std::string directory) : directory_(std::move(directory)) {
  std::error_code error;
  fs::create_directories(directory_, error);
  if (!error)  // the flights of a user are the user's alone
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::replace, error);
  const auto started = std::chrono::system_clock::now().time_since_epoch();
  const std::string name =
      std::to_string(getpid()) + "-" +
      std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(started).count());
  // Locked under a name nobody looks at, then renamed: no other program can
  // find the lock file before it is locked and take it for a dead one's.
  const std::string claiming = PathOf(directory_, "." + name, ".claim");
  const int fd = open(claiming.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      rename(claiming.c_str(), PathOf(directory_, name, kLock).c_str()) != 0) {
    std::fprintf(stderr, "fotovuelo: no recovery copies in '%s': %s\n", directory_.c_str(),
                 std::strerror(errno));
    warned_ = true;
    if (fd >= 0) {
      close(fd);
      RemoveFile(claiming);
    }
    return;
  }
  name_ = name;
  lockFd_ = fd;
}

Recovery::~Recovery() {
  if (name_.empty())
    return;
  Remove();
  RemoveFile(PathOf(directory_, name_, kLock));
  close(lockFd_);
}

std::vector<std::unique_ptr<OrphanCopy>> Recovery::Orphans() const {
  std::vector<std::unique_ptr<OrphanCopy>> orphans;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory_, error)) {
    const std::string file = entry.path().filename().string();
    if (file.size() <= kLock.size() || !file.ends_with(kLock) || file.front() == '.')
      continue;
    const std::string name = file.substr(0, file.size() - kLock.size());
    if (name == name_)
      continue;
    const std::string lockPath = entry.path().string();
    const int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
      continue;
    // Held: its program runs, or another program is deciding about it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, lockPath)) {
      close(fd);
      continue;
    }
    auto orphan = std::make_unique<OrphanCopy>(directory_, name, fd);
    if (fs::exists(orphan->CopyPath(), error)) {
      orphans.push_back(std::move(orphan));
    } else {
      // A program that ended before it had anything to keep.
      orphan->Discard();
    }
  }
  std::stable_sort(orphans.begin(), orphans.end(),
                   [](const auto& a, const auto& b) { return a->WrittenAt() > b->WrittenAt(); });
  return orphans;
}

bool Recovery::Write(std::string_view flightBytes, const std::string& origin) {
  if (name_.empty())
    return false;
  auto problem = files::WriteFile(PathOf(directory_, name_, kOrigin), origin);
  if (!problem)
    problem = files::WriteFile(PathOf(directory_, name_, kCopy), flightBytes);
  if (problem) {
    if (!warned_)
      std::fprintf(stderr, "fotovuelo: recovery copy: %s\n", problem->c_str());
    warned_ = true;
    return false;
  }
  return true;
}

void Recovery::Remove() {
  if (name_.empty())
    return;
  RemoveFile(PathOf(directory_, name_, kCopy));
  RemoveFile(PathOf(directory_, name_, kOrigin));
}

std::string Recovery::CopyPath() const {
  return name_.empty() ? std::string() : PathOf(directory_, name_, kCopy);
}

}  // namespace fotovuelo::app
