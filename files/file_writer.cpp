#include "files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

#include "files/temporary_file.h"
#include "text/quote.h"

namespace fotovuelo::files {

namespace {

// As many links as the kernel follows before it answers ELOOP.
constexpr int kMaxLinks = 40;

std::string Failure(const std::string& path, int error) {
  return "cannot write " + text::Quoted(path) + ": " + std::strerror(error);
}

// The folder part of `path` with its final '/', or "" for the working folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/')
    return path;
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE)
      return path;
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data()) + "/" + path;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it, giving close's error (a delayed write error shows here).
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes every byte; 0 or the errno value of the failing write.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

// The descriptor of this process that a name stands for: /dev/stdout,
// /dev/fd/1 and /proc/self/fd/1 are all descriptor 1 as it stands, opened to
// append or not, a socket or not.
std::optional<int> OwnDescriptor(const std::string& absolute) {
  if (absolute == "/dev/stdin")
    return 0;
  if (absolute == "/dev/stdout")
    return 1;
  if (absolute == "/dev/stderr")
    return 2;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                    std::string("/proc/thread-self/fd/"), own}) {
    if (!absolute.starts_with(prefix))
      continue;
    const std::string digits = absolute.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    return std::stoi(digits);
  }
  return std::nullopt;
}

bool OpenForWriting(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// The links of /proc (a process's descriptors, its folders) name things the
// kernel finds by itself: "pipe:[1234]", a deleted file. They are opened as
// they stand, never read as names.
bool IsProcessLink(const std::string& absolute) {
  return absolute.starts_with("/proc/") || absolute.starts_with("/dev/fd/");
}

struct Target {
  enum Kind {
    kNew,         // nothing has the name yet: create it
    kRegular,     // a regular file: replace it, or write it in place
    kOther,       // open it and write in place
    kDescriptor,  // one of this process's own open descriptors
  } kind;
  std::string name;  // the name to create, replace or open
  struct stat st {};
  int descriptor = -1;
};

// What `path` names once its links are followed; an errno value if nothing.
std::variant<Target, int> Resolve(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    const std::string absolute = Absolute(current);
    if (const auto fd = OwnDescriptor(absolute); fd && OpenForWriting(*fd))
      return Target{Target::kDescriptor, current, {}, *fd};
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT)
        return errno;
      // The kernel finds something where reading the links found nothing:
      // a link of /proc's own kind. Open it as the kernel sees it.
      struct stat seen {};
      if (hop > 0 && ::stat(path.c_str(), &seen) == 0)
        return Target{Target::kOther, path, seen};
      return Target{Target::kNew, current};
    }
    if (!S_ISLNK(st.st_mode)) {
      if (hop > 0) {
        // The links changed under us, or one of them is /proc's: trust the
        // kernel's own walk, and replace nothing.
        struct stat seen {};
        if (::stat(path.c_str(), &seen) != 0)
          return errno;
        if (seen.st_dev != st.st_dev || seen.st_ino != st.st_ino)
          return Target{Target::kOther, path, seen};
      }
      return Target{S_ISREG(st.st_mode) ? Target::kRegular : Target::kOther, current, st};
    }
    if (IsProcessLink(absolute)) {
      struct stat seen {};
      if (::stat(path.c_str(), &seen) != 0)
        return errno;
      return Target{Target::kOther, path, seen};
    }
    std::vector<char> link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    for (;;) {
      const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
      if (n < 0)
        return errno;
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);
    }
    const std::string points_at(link.begin(), link.end());
    current =
        !points_at.empty() && points_at.front() == '/' ? points_at : FolderOf(current) + points_at;
  }
  return ELOOP;
}

// Writes a file in place. A regular file first gets room for every new byte,
// so that a full disk leaves it as it was; after that it is cut to the new
// length and flushed.
std::optional<std::string> WriteInPlace(const std::string& path, int fd, std::string_view bytes) {
  Descriptor file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return Failure(path, errno);
  if (!S_ISREG(st.st_mode)) {
    if (const int error = WriteAll(fd, bytes))
      return Failure(path, error);
    if (const int error = file.Close())
      return Failure(path, error);
    return std::nullopt;
  }
  const auto size = static_cast<off_t>(bytes.size());
  if (size > st.st_size) {
    const int error = ::posix_fallocate(fd, 0, size);
    if (error != 0 && error != EINVAL && error != EOPNOTSUPP)
      return Failure(path, error) + " (the file is unchanged)";
  }
  const auto incomplete = [&](int error) {
    return Failure(path, error) +
           "; the file was written in place, not atomically, and may now be incomplete";
  };
  if (const int error = WriteAll(fd, bytes))
    return incomplete(error);
  if (::ftruncate(fd, size) != 0)
    return incomplete(errno);
  if (::fsync(fd) != 0 && errno != EINVAL)
    return incomplete(errno);
  if (const int error = file.Close())
    return incomplete(error);
  return std::nullopt;
}

std::optional<std::string> WriteInPlace(const std::string& path, const std::string& name,
                                        std::string_view bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return Failure(path, errno);
  return WriteInPlace(path, fd, bytes);
}

// The new file takes the old one's owner and group where the process may
// give them, then its permission bits; set-user-id and set-group-id are kept
// only with the owner and group they were given for.
int KeepOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno != EPERM)
      return errno;
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM)
      return errno;
  }
  struct stat now {};
  if (::fstat(fd, &now) != 0)
    return errno;
  mode_t mode = old.st_mode & 07777;
  if (now.st_uid != old.st_uid)
    mode &= ~static_cast<mode_t>(S_ISUID);
  if (now.st_gid != old.st_gid)
    mode &= ~static_cast<mode_t>(S_ISGID);
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// The rename is on disk only once the folder is: failing that changes no
// byte of the file, so it is not an error.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::optional<std::string> Replace(const std::string& path, const Target& target,
                                   std::string_view bytes, const WriteOptions& options) {
  const std::string folder = FolderOf(target.name);
  const bool exists = target.kind == Target::kRegular;
  // A new file gets what a plain creation would give it (umask, the folder's
  // default ACL); a replacement starts private and then takes the old mode.
  std::optional<TemporaryFile> temporary;
  temporary.emplace(folder, BaseOf(target.name), exists ? 0600 : 0666);
  if (const int error = temporary->error()) {
    if (exists && (error == EACCES || error == EPERM || error == EROFS))
      return WriteInPlace(path, target.name, bytes);
    return Failure(path, error);
  }
  if (exists) {
    if (const int error = KeepOwnerAndMode(temporary->fd(), target.st))
      return Failure(path, error);
  }
  if (const int error = WriteAll(temporary->fd(), bytes))
    return Failure(path, error);
  if (::fsync(temporary->fd()) != 0)
    return Failure(path, errno);
  if (options.before_rename)
    options.before_rename();
  if (const int error = temporary->Commit(target.name)) {
    // The name is a mount point (a file bound into a container): only what
    // it holds can change.
    if (exists && error == EBUSY) {
      temporary.reset();
      return WriteInPlace(path, target.name, bytes);
    }
    return Failure(path, error);
  }
  SyncFolder(folder);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteFile(const std::string& path, std::string_view bytes,
                                     const WriteOptions& options) {
  if (path.empty())
    return std::string("cannot write a file with an empty name");
  if (path.back() == '/')
    return "cannot write " + text::Quoted(path) + ": it names a directory";
  const auto resolved = Resolve(path);
  if (const int* error = std::get_if<int>(&resolved))
    return Failure(path, *error);
  const Target& target = std::get<Target>(resolved);
  switch (target.kind) {
    case Target::kDescriptor:
      if (const int error = WriteAll(target.descriptor, bytes))
        return Failure(path, error);
      return std::nullopt;
    case Target::kOther:
      if (S_ISDIR(target.st.st_mode))
        return Failure(path, EISDIR);
      return WriteInPlace(path, target.name, bytes);
    case Target::kRegular:
      if ((target.st.st_mode & 0222) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(target.st.st_mode & 07777));
        return "cannot write " + text::Quoted(path) + ": the file is read-only (mode " + mode +
               "); make it writable (chmod u+w) or choose another name";
      }
      // As a shell's redirection would: a file the process may not write is
      // not replaced behind its owner's back, even where the folder allows.
      if (::faccessat(AT_FDCWD, target.name.c_str(), W_OK, AT_EACCESS) != 0)
        return Failure(path, errno);
      // Every name of the file keeps showing it.
      if (target.st.st_nlink > 1)
        return WriteInPlace(path, target.name, bytes);
      return Replace(path, target, bytes, options);
    case Target::kNew:
      return Replace(path, target, bytes, options);
  }
  return Failure(path, EINVAL);
}

bool SameFile(const std::string& output, const std::string& input) {
  struct stat out {};
  struct stat in {};
  if (::stat(output.c_str(), &out) != 0 || ::stat(input.c_str(), &in) != 0)
    return false;
  return S_ISREG(in.st_mode) && out.st_dev == in.st_dev && out.st_ino == in.st_ino;
}

}  // namespace fotovuelo::files
