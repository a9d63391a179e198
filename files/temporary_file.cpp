#include "files/temporary_file.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace fotovuelo::files {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the signal handler reads: plain static storage, since it may touch
// nothing that allocates or locks.
char temporary_path[PATH_MAX + 1];
volatile sig_atomic_t armed = 0;        // temporary_path names a file of ours
volatile sig_atomic_t interrupted = 0;  // a signal came while the file existed
struct sigaction previous[kSignalCount];
volatile sig_atomic_t installed[kSignalCount];

std::mutex one_at_a_time;

extern "C" void RemoveTemporaryFile(int signal_number) {
  const int saved_errno = errno;
  if (armed) {
    ::unlink(temporary_path);
    armed = 0;
  }
  interrupted = 1;
  // The signal goes on to whatever the program had: raised again now, it is
  // delivered as this handler returns, which ends the process by default.
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == signal_number && installed[i]) {
      ::sigaction(signal_number, &previous[i], nullptr);
      installed[i] = 0;
    }
  }
  ::raise(signal_number);
  errno = saved_errno;
}

void InstallHandlers() {
  interrupted = 0;
  for (int i = 0; i < kSignalCount; ++i) {
    installed[i] = 0;
    if (::sigaction(kSignals[i], nullptr, &previous[i]) != 0)
      continue;
    // A program started with the signal ignored (nohup) keeps ignoring it.
    if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN)
      continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFile;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals)
      sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART;
    installed[i] = 1;
    ::sigaction(kSignals[i], &action, nullptr);
  }
}

void RestoreHandlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (installed[i]) {
      ::sigaction(kSignals[i], &previous[i], nullptr);
      installed[i] = 0;
    }
  }
}

// Blocks the three signals in this thread for as long as it lives, so that a
// file and the name the handler knows it by change together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal_number : kSignals)
      sigaddset(&set, signal_number);
    ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

std::string RandomLetters() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 generator{std::random_device{}() ^
                                   (static_cast<std::uint64_t>(::getpid()) << 32)};
  std::string letters(6, ' ');
  for (char& c : letters)
    c = kLetters[generator() % (sizeof kLetters - 1)];
  return letters;
}

long NameMax(const std::string& folder) {
  errno = 0;
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  // -1 without an error means no limit; with one, assume the common limit.
  if (limit < 0)
    return errno == 0 ? 1024 : 255;
  return limit;
}

}  // namespace

std::string TemporaryName(const std::string& base, long name_max, const std::string& random6) {
  const long room = name_max - 2 - static_cast<long>(random6.size());
  if (room < 1)
    return {};
  std::size_t keep = std::min(base.size(), static_cast<std::size_t>(room));
  // Never end inside a UTF-8 character: back up over continuation bytes.
  if (keep < base.size()) {
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
      --keep;
  }
  return "." + base.substr(0, keep) + "." + random6;
}

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& base, mode_t mode)
    : lock_(one_at_a_time) {
  const long name_max = NameMax(folder);
  InstallHandlers();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryName(base, name_max, RandomLetters());
    // A folder name near PATH_MAX leaves less room for the file's own name.
    const long room =
        static_cast<long>(sizeof temporary_path) - 1 - static_cast<long>(folder.size());
    if (static_cast<long>(name.size()) > room)
      name = TemporaryName(base, std::min(name_max, room), RandomLetters());
    if (name.empty()) {
      error_ = ENAMETOOLONG;
      break;
    }
    const std::string path = folder + name;
    SignalsHeld held;
    std::memcpy(temporary_path, path.c_str(), path.size() + 1);
    armed = 1;
    fd_ = ::open(temporary_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd_ >= 0) {
      path_ = path;
      error_ = 0;
      return;
    }
    error_ = errno;
    armed = 0;
    if (error_ != EEXIST)
      break;
  }
  {
    SignalsHeld held;
    RestoreHandlers();
  }
  lock_.unlock();
}

int TemporaryFile::Commit(const std::string& target) {
  if (fd_ < 0)
    return error_ != 0 ? error_ : EBADF;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0)
    return errno;
  SignalsHeld held;
  if (interrupted)
    return EINTR;
  if (::rename(temporary_path, target.c_str()) != 0)
    return errno;
  armed = 0;
  return 0;
}

TemporaryFile::~TemporaryFile() {
  if (!lock_.owns_lock())
    return;
  if (fd_ >= 0)
    ::close(fd_);
  SignalsHeld held;
  if (armed) {
    ::unlink(temporary_path);
    armed = 0;
  }
  RestoreHandlers();
}

}  // namespace fotovuelo::files
