// SIGTERM, SIGINT and SIGHUP while the writer replaces a file with 200 MB:
// the old file is left whole and no temporary file is left, whether the
// signal comes while the bytes are written or at the last moment before the
// rename. A program that handles the signal itself gets it too (and the
// write fails), and one that ignores it (nohup) keeps writing.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "files/file_writer.h"
#include "files_test_support.h"

namespace fotovuelo::files_test {
namespace {

// When the parent sends the signal: once the hidden temporary file has bytes, or once the child's
// before_rename hook has written to the ready pipe.
enum class Moment { kWhileWriting, kBeforeRename };
// What the child does with the signal before writing; this also picks the size written and which
// outcome the final switch checks.
enum class Disposition { kDefault, kOwnHandler, kIgnored };

struct Row {
  int signal_number;
  Moment moment;
  Disposition disposition;
};

// 200 MiB (209,715,200 bytes), so the write is still running when the parent sees its first bytes;
// 1 MiB is enough when the child outlives the signal.
constexpr std::size_t kLarge = 200u << 20;
constexpr std::size_t kSmall = 1u << 20;
constexpr int kExitCaught = 10;

// Set by Catch in the child and read once WriteFile returns, to pick the exit code.
volatile sig_atomic_t caught = 0;
extern "C" void Catch(int) {
  caught = 1;
}

// Returns at EOF, which comes only once every write end is closed; the parent closes its own copy
// of said[1] before calling this.
std::string ReadAll(int fd) {
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<std::size_t>(n));
  return got;
}

// The size of the first hidden file in `folder`, or -1.
long long TemporarySize(const std::string& folder) {
  // Entries is sorted, so "first" is the first in that order; the target's name starts with a
  // letter, so only the writer's hidden temporary file can match. A name whose stat fails is
  // skipped.
  for (const std::string& name : Entries(folder)) {
    struct stat st {};
    if (name.front() == '.' && ::stat((folder + "/" + name).c_str(), &st) == 0)
      return st.st_size;
  }
  return -1;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info);

// gtest prints a Row with this, reusing the row's test name; the index is 0 because RowName never
// reads it.
void PrintTo(const Row& row, std::ostream* out) {
  *out << RowName(::testing::TestParamInfo<Row>(row, 0));
}

class SignalDuringWrite : public ::testing::TestWithParam<Row> {};

TEST_P(SignalDuringWrite, OldFileWholeAndNoTemporaryFile) {
  const Row row = GetParam();
  Folder folder;
  const std::string target = folder / "flight.kml";
  std::string old;
  for (int i = 0; i < 20000; ++i)
    old += "old flight " + std::to_string(i) + "\n";
  WriteText(target, old);
  // Only a child killed by its signal needs a write long enough to catch halfway; the others must
  // finish.
  const std::size_t size = row.disposition == Disposition::kDefault ? kLarge : kSmall;

  // ready carries "reached the rename" from child to parent, go releases the child after the
  // signal, and said returns WriteFile's message.
  int ready[2], go[2], said[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(said), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    ::close(said[0]);
    // The disposition is set only in the forked child, so the test process keeps its own.
    if (row.disposition == Disposition::kIgnored)
      std::signal(row.signal_number, SIG_IGN);
    if (row.disposition == Disposition::kOwnHandler)
      std::signal(row.signal_number, Catch);
    const std::string bytes(size, 'n');
    files::WriteOptions options;
    // In kDefault rows the hook pauses forever, so only the signal can end the child before the
    // rename; in the others it waits on go, so the signal is already sent when the rename goes on.
    options.before_rename = [&] {
      (void)!::write(ready[1], "R", 1);
      if (row.disposition == Disposition::kDefault) {
        for (;;)
          ::pause();
      }
      char byte;
      (void)!::read(go[0], &byte, 1);
    };
    // The message is empty when WriteFile returns no value.
    const std::string message = files::WriteFile(target, bytes, options).value_or("");
    (void)!::write(said[1], message.data(), message.size());
    ::_exit(caught ? kExitCaught : 0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  ::close(said[1]);

  long long size_at_kill = -1;
  if (row.moment == Moment::kWhileWriting) {
    // As soon as the temporary file has its first bytes.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 200 µs for up to 60 s until the temporary file exists with at least one byte.
    while ((size_at_kill = TemporarySize(folder.path())) <= 0 &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_GT(size_at_kill, 0) << "no temporary file appeared";
  } else {
    char byte = 0;
    // A read of 0 means the child closed ready without reaching the hook, which fails here.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer never reached the rename";
  }
  // The signal goes out before the go byte, so a child waiting in its hook is released only after
  // the signal was sent.
  ASSERT_EQ(::kill(child, row.signal_number), 0);
  (void)!::write(go[1], "G", 1);
  // This is read before waitpid; EOF comes when the child exits or is killed.
  const std::string message = ReadAll(said[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  ::close(go[1]);
  ::close(said[0]);

  switch (row.disposition) {
    case Disposition::kDefault:
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << ": " << message;
      EXPECT_EQ(WTERMSIG(status), row.signal_number);
      if (row.moment == Moment::kWhileWriting) {
        // The temporary file was still short of the full size when killed, so the signal truly
        // came mid-write.
        EXPECT_LT(size_at_kill, static_cast<long long>(kLarge));
      }
      EXPECT_EQ(ReadFile(target), old);
      break;
    case Disposition::kOwnHandler:
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), kExitCaught) << "the program's own handler did not run";
      EXPECT_NE(message.find("Interrupted"), std::string::npos) << message;
      EXPECT_EQ(ReadFile(target), old);
      break;
    case Disposition::kIgnored:
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(message, "");
      EXPECT_EQ(ReadFile(target), std::string(kSmall, 'n'));
      break;
  }
  // Whatever the outcome, only the target remains and no temporary file is left.
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"flight.kml"});
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  // sigabbrev_np gives the name without "SIG": SIGTERM before the rename with its own handler
  // becomes "TERMBeforeRenameWithTheProgramsHandler".
  std::string name = sigabbrev_np(info.param.signal_number);
  name += info.param.moment == Moment::kWhileWriting ? "WhileWriting" : "BeforeRename";
  if (info.param.disposition == Disposition::kOwnHandler)
    name += "WithTheProgramsHandler";
  if (info.param.disposition == Disposition::kIgnored)
    name += "Ignored";
  return name;
}

// All three signals at both moments with the default action, plus one row with the program's own
// handler and one ignored row, both before the rename.
INSTANTIATE_TEST_SUITE_P(
    Writer, SignalDuringWrite,
    ::testing::Values(Row{SIGTERM, Moment::kWhileWriting, Disposition::kDefault},
                      Row{SIGINT, Moment::kWhileWriting, Disposition::kDefault},
                      Row{SIGHUP, Moment::kWhileWriting, Disposition::kDefault},
                      Row{SIGTERM, Moment::kBeforeRename, Disposition::kDefault},
                      Row{SIGINT, Moment::kBeforeRename, Disposition::kDefault},
                      Row{SIGHUP, Moment::kBeforeRename, Disposition::kDefault},
                      Row{SIGTERM, Moment::kBeforeRename, Disposition::kOwnHandler},
                      Row{SIGHUP, Moment::kBeforeRename, Disposition::kIgnored}),
    RowName);

}  // namespace
}  // namespace fotovuelo::files_test
