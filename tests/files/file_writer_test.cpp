// The writer against everything a name can point at: each case makes its own
// files, links, FIFOs, sockets and device nodes in a private folder, writes
// through the name, and checks that the thing named is still what it was,
// holds the new bytes, and that no temporary file is left.
#include "files/file_writer.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "files/temporary_file.h"
#include "files_test_support.h"

namespace fotovuelo::files_test {
namespace {

using files::WriteFile;

// Enough to need several writes through a pipe, with every byte value.
std::string Bytes() {
  std::string bytes;
  for (int i = 0; i < 10000; ++i)
    bytes.push_back(static_cast<char>(i * 7 % 256));
  return bytes;
}
const std::string kBytes = Bytes();
const std::string kOld = "old contents\n";

// Runs `write` in a child process after `prepare` (both run there) and gives
// what it said: "" for success, else the writer's message.
std::string InChild(const std::function<void()>& prepare,
                    const std::function<std::optional<std::string>()>& write) {
  int channel[2];
  if (::pipe(channel) != 0)
    return "pipe: " + std::string(std::strerror(errno));
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    prepare();
    const std::string said = write().value_or("");
    (void)!::write(channel[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
  return said;
}

// Gives up root for the nobody user, for whom permissions are not waived.
void BecomeNobody() {
  if (::geteuid() != 0)
    return;
  if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
    ::_exit(3);
}

bool CanMakeMountNamespace() {
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(::unshare(CLONE_NEWNS) == 0 ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

enum class Way {
  kCreated,   // a new file holds the bytes
  kReplaced,  // a new file (inode) took the old one's name
  kInPlace,   // the same file (or node) received the bytes
  kRefused,   // nothing changed, and the message says why
};

struct Scene {
  std::string write = {};                                   // the name given to the writer
  std::string file = {};                                    // where the bytes end up, if a file
  std::string expected = kBytes;                            // what `file` must hold after
  std::function<std::string()> received = {};               // what a FIFO's or pipe's reader got
  std::function<std::optional<std::string>()> writer = {};  // how to write, if not directly
  std::shared_ptr<void> keep = {};  // what must live until the checks are done
  std::string skip = {};            // why the case cannot run here
};

struct Case {
  std::string name;
  std::function<Scene(const std::string& dir)> make;
  Way way;
  std::string said = {};                                  // part of the message
  std::function<void(const std::string& dir)> also = {};  // further checks
};

std::string Root(const char* what) {
  return ::geteuid() == 0 ? std::string() : std::string(what) + " needs root";
}

mode_t ModeOf(const std::string& path) {
  return LinkStat(path).st_mode & 07777;
}

struct Closer {
  int fd;
  ~Closer() { ::close(fd); }
};

Scene RegularFile(const std::string& dir, const std::string& name, mode_t mode) {
  WriteText(dir + "/" + name, kOld);
  ::chmod((dir + "/" + name).c_str(), mode);
  return {dir + "/" + name, dir + "/" + name};
}

// A reader that takes everything from a FIFO until its writer closes it.
Scene Fifo(const std::string& dir) {
  const std::string fifo = dir + "/fifo";
  if (::mkfifo(fifo.c_str(), 0600) != 0)
    return {.skip = "mkfifo: " + std::string(std::strerror(errno))};
  auto got = std::make_shared<std::string>();
  auto reader = std::make_shared<std::thread>([fifo, got] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      got->append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
  });
  Scene scene{fifo, ""};
  scene.received = [reader, got] {
    reader->join();
    return *got;
  };
  return scene;
}

// The write end of a pipe named through /proc or /dev/fd.
Scene PipeNamed(const std::string& prefix) {
  int ends[2];
  if (::pipe(ends) != 0)
    return {.skip = "pipe: " + std::string(std::strerror(errno))};
  auto read_end = std::make_shared<Closer>(ends[0]);
  auto write_end = std::make_shared<Closer>(ends[1]);
  Scene scene{prefix + std::to_string(ends[1]), ""};
  scene.received = [read_end, write_end] {
    ::close(write_end->fd);
    write_end->fd = -1;
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(read_end->fd, buffer, sizeof buffer)) > 0;)
      got.append(buffer, static_cast<std::size_t>(n));
    return got;
  };
  return scene;
}

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"NewName",
       [](const std::string& dir) {
         return Scene{dir + "/new.txt", dir + "/new.txt"};
       },
       Way::kCreated, "",
       [](const std::string& dir) { EXPECT_EQ(ModeOf(dir + "/new.txt"), 0644u); }},
      {"RegularFileKeeps0600",
       [](const std::string& dir) { return RegularFile(dir, "private.txt", 0600); }, Way::kReplaced,
       "", [](const std::string& dir) { EXPECT_EQ(ModeOf(dir + "/private.txt"), 0600u); }},
      {"RegularFileKeeps0755",
       [](const std::string& dir) { return RegularFile(dir, "script", 0755); }, Way::kReplaced, "",
       [](const std::string& dir) { EXPECT_EQ(ModeOf(dir + "/script"), 0755u); }},
      // Made read-only on purpose: refused even to root, and said so.
      {"ReadOnly0444IsRefused",
       [](const std::string& dir) { return RegularFile(dir, "kept.txt", 0444); }, Way::kRefused,
       "is read-only (mode 0444)",
       [](const std::string& dir) { EXPECT_EQ(ModeOf(dir + "/kept.txt"), 0444u); }},
      {"HardLinkWrittenInPlace",
       [](const std::string& dir) {
         WriteText(dir + "/a.txt", kOld);
         ::link((dir + "/a.txt").c_str(), (dir + "/b.txt").c_str());
         return Scene{dir + "/a.txt", dir + "/b.txt"};
       },
       Way::kInPlace, "",
       [](const std::string& dir) {
         EXPECT_EQ(LinkStat(dir + "/a.txt").st_nlink, 2u);
         EXPECT_EQ(ReadFile(dir + "/a.txt"), kBytes);
       }},
      // A longer file in place is cut to the new length.
      {"HardLinkShorterContents",
       [](const std::string& dir) {
         WriteText(dir + "/a.txt", std::string(50000, 'o'));
         ::link((dir + "/a.txt").c_str(), (dir + "/b.txt").c_str());
         return Scene{dir + "/a.txt", dir + "/b.txt"};
       },
       Way::kInPlace},
      {"SymbolicLinksFollowed",
       [](const std::string& dir) {
         std::filesystem::create_directory(dir + "/sub");
         RegularFile(dir + "/sub", "target.txt", 0640);
         ::symlink("sub/target.txt", (dir + "/link1").c_str());
         ::symlink((dir + "/link1").c_str(), (dir + "/link2").c_str());
         return Scene{dir + "/link2", dir + "/sub/target.txt"};
       },
       Way::kReplaced, "",
       [](const std::string& dir) {
         EXPECT_EQ(std::filesystem::read_symlink(dir + "/link1"), "sub/target.txt");
         EXPECT_EQ(std::filesystem::read_symlink(dir + "/link2"), dir + "/link1");
         EXPECT_EQ(ModeOf(dir + "/sub/target.txt"), 0640u);
       }},
      // As a shell's redirection does: the file the link names is created.
      {"DanglingLinkCreatesItsTarget",
       [](const std::string& dir) {
         ::symlink("made.txt", (dir + "/link").c_str());
         return Scene{dir + "/link", dir + "/made.txt"};
       },
       Way::kCreated, "",
       [](const std::string& dir) { EXPECT_TRUE(S_ISLNK(LinkStat(dir + "/link").st_mode)); }},
      {"LinkLoopIsRefused",
       [](const std::string& dir) {
         ::symlink("b", (dir + "/a").c_str());
         ::symlink("a", (dir + "/b").c_str());
         return Scene{dir + "/a", ""};
       },
       Way::kRefused, "Too many levels of symbolic links"},
      {"FifoWrittenToItsReader", Fifo, Way::kInPlace},
      {"ProcSelfFdOfPipe", [](const std::string&) { return PipeNamed("/proc/self/fd/"); },
       Way::kInPlace},
      {"DevFdOfPipe", [](const std::string&) { return PipeNamed("/dev/fd/"); }, Way::kInPlace},
      // The process's own descriptor is written where it stands: opened to
      // append, it appends.
      {"OwnDescriptorOpenedToAppend",
       [](const std::string& dir) {
         WriteText(dir + "/log", kOld);
         const int fd = ::open((dir + "/log").c_str(), O_WRONLY | O_APPEND);
         Scene scene{"/proc/self/fd/" + std::to_string(fd), dir + "/log", kOld + kBytes};
         scene.keep = std::make_shared<Closer>(fd);
         return scene;
       },
       Way::kInPlace},
      // Another process's descriptor, or one of ours not open for writing,
      // is a file the kernel opens: written in place, not replaced.
      {"ProcSelfFdOfAFileOpenToRead",
       [](const std::string& dir) {
         WriteText(dir + "/read.txt", kOld);
         const int fd = ::open((dir + "/read.txt").c_str(), O_RDONLY);
         Scene scene{"/proc/self/fd/" + std::to_string(fd), dir + "/read.txt"};
         scene.keep = std::make_shared<Closer>(fd);
         return scene;
       },
       Way::kInPlace},
      {"CharacterDeviceNeverReplaced",
       [](const std::string& dir) {
         Scene scene{dir + "/null", ""};
         scene.skip = Root("mknod");
         if (scene.skip.empty() &&
             ::mknod((dir + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
           scene.skip = "mknod: " + std::string(std::strerror(errno));
         }
         return scene;
       },
       Way::kInPlace, "",
       [](const std::string& dir) {
         const struct stat st = LinkStat(dir + "/null");
         EXPECT_TRUE(S_ISCHR(st.st_mode));
         EXPECT_EQ(st.st_rdev, makedev(1, 3));
         EXPECT_EQ(st.st_size, 0);
       }},
      {"SocketNeverReplaced",
       [](const std::string& dir) {
         Scene scene{dir + "/sock", ""};
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (scene.write.size() >= sizeof address.sun_path) {
           scene.skip = "the folder's name is too long for a socket";
           return scene;
         }
         std::strcpy(address.sun_path, scene.write.c_str());
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         scene.keep = std::make_shared<Closer>(fd);
         if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
           scene.skip = "bind: " + std::string(std::strerror(errno));
         return scene;
       },
       Way::kRefused, "No such device or address",
       [](const std::string& dir) { EXPECT_TRUE(S_ISSOCK(LinkStat(dir + "/sock").st_mode)); }},
      {"OwnerAndGroupKept",
       [](const std::string& dir) {
         Scene scene = RegularFile(dir, "theirs.txt", 0640);
         scene.skip = Root("chown");
         if (scene.skip.empty() && ::chown(scene.write.c_str(), 4321, 5432) != 0)
           scene.skip = "chown: " + std::string(std::strerror(errno));
         return scene;
       },
       Way::kReplaced, "",
       [](const std::string& dir) {
         const struct stat st = LinkStat(dir + "/theirs.txt");
         EXPECT_EQ(st.st_uid, 4321u);
         EXPECT_EQ(st.st_gid, 5432u);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
       }},
      // A folder that takes no new file (as root, the folder's permissions do
      // not stop the writer: it runs as nobody then).
      {"ReadOnlyFolderWritableFile",
       [](const std::string& dir) {
         std::filesystem::create_directory(dir + "/locked");
         Scene scene = RegularFile(dir + "/locked", "open.txt", 0666);
         ::chmod((dir + "/locked").c_str(), 0555);
         scene.writer = [path = scene.write] {
           const std::string said = InChild(BecomeNobody, [&] { return WriteFile(path, kBytes); });
           return said.empty() ? std::nullopt : std::optional<std::string>(said);
         };
         return scene;
       },
       Way::kInPlace},
      {"ReadOnlyFolderNewName",
       [](const std::string& dir) {
         std::filesystem::create_directory(dir + "/locked");
         ::chmod((dir + "/locked").c_str(), 0555);
         Scene scene{dir + "/locked/new.txt", ""};
         scene.writer = [path = scene.write] {
           const std::string said = InChild(BecomeNobody, [&] { return WriteFile(path, kBytes); });
           return said.empty() ? std::nullopt : std::optional<std::string>(said);
         };
         return scene;
       },
       Way::kRefused, "Permission denied"},
      // Somebody else's file the process may not write is not replaced, even
      // where the folder would allow it.
      // A file bound over another (as into a container) cannot be renamed
      // over: what it holds is written instead. The mount lives in a child's
      // own mount namespace, and ends with it.
      {"BindMountedFile",
       [](const std::string& dir) {
         Scene scene = RegularFile(dir, "source.txt", 0644);
         scene.write = dir + "/mounted.txt";
         WriteText(scene.write, "the mount point's own file\n");
         scene.skip = Root("a bind mount");
         if (scene.skip.empty() && !CanMakeMountNamespace())
           scene.skip = "no mount namespace can be made here";
         scene.writer = [source = scene.file, path = scene.write] {
           const auto bind = [&] {
             if (::unshare(CLONE_NEWNS) != 0 ||
                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 ::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
               ::_exit(4);
             }
           };
           const std::string said = InChild(bind, [&] { return WriteFile(path, kBytes); });
           return said.empty() ? std::nullopt : std::optional<std::string>(said);
         };
         return scene;
       },
       Way::kInPlace, "",
       [](const std::string& dir) {
         EXPECT_EQ(ReadFile(dir + "/mounted.txt"), "the mount point's own file\n");
       }},
      {"NotTheWritersFile",
       [](const std::string& dir) {
         Scene scene = RegularFile(dir, "root.txt", 0644);
         scene.skip = Root("a file that the writer, run as nobody, may not write");
         scene.writer = [path = scene.write] {
           const std::string said = InChild(BecomeNobody, [&] { return WriteFile(path, kBytes); });
           return said.empty() ? std::nullopt : std::optional<std::string>(said);
         };
         return scene;
       },
       Way::kRefused, "Permission denied"},
      {"Folder",
       [](const std::string& dir) {
         std::filesystem::create_directory(dir + "/sub");
         return Scene{dir + "/sub", ""};
       },
       Way::kRefused, "Is a directory"},
      {"TrailingSlash",
       [](const std::string& dir) {
         return Scene{dir + "/new/", ""};
       },
       Way::kRefused, "it names a directory"},
      {"MissingFolder",
       [](const std::string& dir) {
         return Scene{dir + "/none/x.csv", ""};
       },
       Way::kRefused, "/none/x.csv': No such file or directory"},
      {"EmptyName",
       [](const std::string&) {
         return Scene{"", ""};
       },
       Way::kRefused, "cannot write a file with an empty name"},
      {"NameOf256Bytes",
       [](const std::string& dir) {
         return Scene{dir + "/" + std::string(256, 'n'), ""};
       },
       Way::kRefused, "File name too long"},
      // The message quotes 80 characters of a long name, and counts the rest.
      {"LongPathIsCutInTheMessage",
       [](const std::string& dir) {
         return Scene{dir + "/none/" + std::string(300, 'x'), ""};
       },
       Way::kRefused, "xxxxxxxx'... ("},
  };
  // Names up to the file system's limit: the temporary name must fit too.
  for (int length = 250; length <= 255; ++length) {
    const std::string name(static_cast<std::size_t>(length), 'n');
    cases.push_back({"NewNameOf" + std::to_string(length) + "Bytes",
                     [name](const std::string& dir) {
                       return Scene{dir + "/" + name, dir + "/" + name};
                     },
                     Way::kCreated});
    cases.push_back({"FileNamedWith" + std::to_string(length) + "Bytes",
                     [name](const std::string& dir) { return RegularFile(dir, name, 0644); },
                     Way::kReplaced});
  }
  return cases;
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// No name in the folder or below it starts with '.': the temporary files do.
void ExpectNoTemporaryFile(const std::string& dir) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

class WriterCase : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { saved_mask_ = ::umask(022); }
  void TearDown() override { ::umask(saved_mask_); }
  mode_t saved_mask_ = 0;
};

TEST_P(WriterCase, NameKeepsWhatItNames) {
  const Case& c = GetParam();
  Folder folder;
  // The nobody user must be able to reach the cases' folders.
  ::chmod(folder.path().c_str(), 0755);
  Scene scene = c.make(folder.path());
  if (!scene.skip.empty()) {
    if (scene.received)
      scene.received();
    GTEST_SKIP() << scene.skip;
  }
  struct stat named_before {};
  const bool named_existed = ::lstat(scene.write.c_str(), &named_before) == 0;
  struct stat file_before {};
  const bool file_existed = !scene.file.empty() && ::stat(scene.file.c_str(), &file_before) == 0;
  const std::string old_contents = file_existed ? ReadFile(scene.file) : "";

  const std::optional<std::string> error =
      scene.writer ? scene.writer() : WriteFile(scene.write, kBytes);

  if (c.way == Way::kRefused) {
    ASSERT_TRUE(error.has_value()) << "the write was not refused";
    EXPECT_NE(error->find(c.said), std::string::npos) << *error;
    EXPECT_LT(error->size(), 400u) << *error;
    if (file_existed) {
      EXPECT_EQ(ReadFile(scene.file), old_contents);
    }
  } else {
    ASSERT_EQ(error, std::nullopt);
  }
  if (!scene.file.empty() && c.way != Way::kRefused) {
    EXPECT_EQ(ReadFile(scene.file), scene.expected);
    struct stat file_after {};
    ASSERT_EQ(::stat(scene.file.c_str(), &file_after), 0);
    EXPECT_EQ(file_existed, c.way != Way::kCreated);
    if (c.way == Way::kReplaced) {
      EXPECT_NE(file_after.st_ino, file_before.st_ino) << "written in place, not replaced";
    }
    if (c.way == Way::kInPlace) {
      EXPECT_EQ(file_after.st_ino, file_before.st_ino) << "replaced, not written in place";
    }
  }
  // A link stays a link, a FIFO a FIFO, a device a device.
  if (named_existed) {
    struct stat named_after {};
    ASSERT_EQ(::lstat(scene.write.c_str(), &named_after), 0);
    EXPECT_EQ(named_after.st_mode & S_IFMT, named_before.st_mode & S_IFMT);
  }
  if (scene.received) {
    EXPECT_EQ(scene.received(), kBytes);
  }
  ExpectNoTemporaryFile(folder.path());
  if (c.also)
    c.also(folder.path());
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return param.param.name;
                         });

// A write that fails midway leaves the old file and no temporary one; a file
// written in place is left unchanged when the room for its new bytes cannot
// be had. The failure is a file size limit, in a child so that the limit
// holds there only.
TEST(WriterFailure, OldFileSurvivesAWriteThatCannotFinish) {
  Folder folder;
  const std::string single = folder / "single.txt";
  const std::string linked = folder / "linked.txt";
  WriteText(single, kOld);
  WriteText(linked, kOld);
  ASSERT_EQ(::link(linked.c_str(), (folder / "other-name.txt").c_str()), 0);
  const auto limited = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  for (const std::string& path : {single, linked}) {
    const std::string said = InChild(limited, [&] { return WriteFile(path, kBytes); });
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_EQ(said.find("incomplete"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(path), kOld);
  }
  EXPECT_EQ(ReadFile(folder / "other-name.txt"), kOld);
  ExpectNoTemporaryFile(folder.path());
}

TEST(WriterSameFile, ThroughLinksAndOnlyForFiles) {
  Folder folder;
  const std::string form = folder / "flight.form";
  WriteText(form, kOld);
  ::symlink(form.c_str(), (folder / "link").c_str());
  ::link(form.c_str(), (folder / "hard").c_str());
  WriteText(folder / "other", kOld);
  EXPECT_TRUE(files::SameFile(form, form));
  EXPECT_TRUE(files::SameFile(folder / "link", form));
  EXPECT_TRUE(files::SameFile(folder / "hard", form));
  EXPECT_FALSE(files::SameFile(folder / "other", form));
  EXPECT_FALSE(files::SameFile(folder / "new", form));
  EXPECT_FALSE(files::SameFile("/dev/null", "/dev/null"));
}

// The temporary name never passes the file system's limit, and is never cut
// inside a UTF-8 character.
TEST(TemporaryName, FitsTheLimit) {
  const std::string accented = "a\xC3\xA9\xC3\xA9\xC3\xA9";  // a, then three é
  const struct {
    std::string base;
    long name_max;
    std::string expected;
  } cases[] = {
      {"plan.kml", 255, ".plan.kml.XXXXXX"},
      {std::string(255, 'n'), 255, "." + std::string(247, 'n') + ".XXXXXX"},
      {"long-name.csv", 14, ".long-n.XXXXXX"},
      {accented, 13, ".a\xC3\xA9\xC3\xA9.XXXXXX"},
      {accented, 12, ".a\xC3\xA9.XXXXXX"},
      {"x", 8, ""},
  };
  for (const auto& c : cases) {
    const std::string name = files::TemporaryName(c.base, c.name_max, "XXXXXX");
    EXPECT_EQ(name, c.expected) << c.name_max;
    EXPECT_LE(static_cast<long>(name.size()), c.name_max);
  }
}

}  // namespace
}  // namespace fotovuelo::files_test
