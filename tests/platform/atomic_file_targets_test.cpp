// What the writer does with targets that are not plain files it owns: FIFOs
// and devices are written in place, a write-protected file stays, modes and
// owners are kept, long names still get a temporary file, and signals and
// file-size limits leave no temporary file behind.
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/fifo_reader.h"
#include "platform/scratch_folder.h"
#include "platform/temporary_files.h"

namespace mzrw::platform {
namespace {

namespace fs = std::filesystem;

// Adds a look at an entry's own mode to the scratch folder fixture, whose dir_, put, slurp and
// entries the tests below share.
class WriterTargets : public mzrw::testing::ScratchFolderTest {
 protected:
  // Uses lstat rather than stat, so a symbolic link is reported as a link and not as the file it
  // leads to. When lstat fails, the test is marked failed but runs on with mode 0, for which
  // S_ISFIFO, S_ISCHR and S_ISLNK are all false.
  static mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
  }
};

// Runs `body` in a child process and returns its wait status.
int inChild(const std::function<int()>& body) {
  // The body gets a process of its own because it may give up root, lower a resource limit or
  // raise a deadly signal, none of which could be undone in the test program.
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and stdio buffers copied from the parent, and keeps the child
  // from running on into the remaining tests. Only the low eight bits of the body's result reach
  // the parent, so bodies return small numbers.
  if (pid == 0) ::_exit(body());
  int status = 0;
  // A signal caught by the parent can interrupt the wait. It is then repeated, as otherwise the
  // child would stay unreaped and status would still be 0, which reads as a clean exit.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST_F(WriterTargets, AFifoStaysAFifoAndItsReaderGetsTheBytes) {
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  bool written = false;
  // Opening a FIFO for writing normally blocks until some reader has it open, so the write runs as
  // a callback while the helper is reading.
  const std::string read = mzrw::testing::readFifoDuring(fifo, [&] {
    written = writeFileAtomically(fifo, "through the pipe\r\n", &error);
  });
  EXPECT_TRUE(written) << error;
  EXPECT_EQ(read, "through the pipe\r\n");
  // A rename over the pipe would leave a regular file here, and the reader would have got nothing.
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
  EXPECT_EQ(entries(), std::vector<std::string>{"pipe"});
}

TEST_F(WriterTargets, ACharacterDeviceStaysADeviceAndTakesTheBytes) {
  const std::string device = dir_ + "/null";
  if (::geteuid() != 0) GTEST_SKIP() << "making a device needs root";
  // Even root may be refused here, for example in a container, so a refusal skips the test instead
  // of failing it.
  if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
    GTEST_SKIP() << "mknod refused here: " << std::strerror(errno);
  }
  // mknod applies the umask to its mode: with 022 the device would start as 0644, and the check
  // for 0666 below would fail.
  ASSERT_EQ(::chmod(device.c_str(), 0666), 0);
  AtomicFileWriter writer;
  std::string error;
  ASSERT_TRUE(writer.open(device, &error)) << error;
  // The writer must report that it works on the target directly, since a rename would put a
  // regular file in the device's place.
  EXPECT_TRUE(writer.inPlace());
  ASSERT_TRUE(writer.write(std::string(100000, 'x'), &error)) << error;
  ASSERT_TRUE(writer.commit(&error)) << error;
  EXPECT_TRUE(S_ISCHR(modeOf(device)));
  EXPECT_EQ(modeOf(device) & 0777, 0666u);
  EXPECT_EQ(entries(), std::vector<std::string>{"null"});
}

TEST_F(WriterTargets, AFolderIsRefusedAsATarget) {
  std::string error;
  EXPECT_FALSE(writeFileAtomically(dir_, "x", &error));
  // The text is compared as a whole, so the reason is the bare system message without a path or
  // prefix.
  EXPECT_EQ(error, std::strerror(EISDIR));
}

// As root the file is replaced (root may write to it) and keeps its mode;
// as anyone else it is refused and stays as it was.
TEST_F(WriterTargets, AWriteProtectedFileIsReplacedOnlyByWhoMayWriteIt) {
  const std::string path = dir_ + "/kept.txt";
  put(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error;
    EXPECT_EQ(slurp(path), "new");
    // The mask 07777 drops the file type bits and keeps the permissions together with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(modeOf(path) & 07777, 0444u);
  }
  // The same write by an ordinary user: a child that gives up root.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  // Holds "new" when the tests run as root and "old" otherwise, so the comparison at the end is
  // right for both.
  const std::string before = slurp(path);
  const int status = inChild([&] {
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      // The group has to change first: once the user is no longer root, setgid would be refused.
      if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 ||
          ::setuid(nobody->pw_uid) != 0)
        return 3;
    }
    std::string error;
    if (writeFileAtomically(path, "replaced", &error)) return 1;
    // The folder was opened to everyone with 0777, so a new file and a rename would be allowed
    // there. EACCES must therefore come from the mode 0444 of the target itself.
    return error == std::strerror(EACCES) ? 0 : 2;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: other reason, 3: no nobody";
  EXPECT_EQ(slurp(path), before);
  EXPECT_EQ(entries(), std::vector<std::string>{"kept.txt"});
}

TEST_F(WriterTargets, TheReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  // The result points into static storage that a later getpw call may overwrite.
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  const std::string path = dir_ + "/theirs.txt";
  put(path, "old");
  ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  // 0604 is an unusual mode, with nothing for the group but reading for others, so a default such
  // as 0600 or 0644 on the new file would be noticed.
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(writeFileAtomically(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, nobody->pw_uid);
  EXPECT_EQ(st.st_gid, nobody->pw_gid);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(WriterTargets, ANewFileGetsTheModeOfTheUmask) {
  // The umask belongs to the whole process. It is put back before the first assertion, because a
  // failing ASSERT returns at once and would leave 027 in force for later tests.
  const mode_t old = ::umask(027);
  const bool written = writeFileAtomically(dir_ + "/new.txt", "x");
  ::umask(old);
  ASSERT_TRUE(written);
  // A new file starts from 0666, and 0666 without the bits of 027 is 0640.
  EXPECT_EQ(modeOf(dir_ + "/new.txt") & 07777, 0640u);
}

TEST_F(WriterTargets, ALinkToAFileNotYetMadeCreatesThatFile) {
  const std::string link = dir_ + "/link.txt";
  // The link text is relative, so it is resolved from the folder of the link and not from the
  // current directory.
  ASSERT_EQ(::symlink("made.txt", link.c_str()), 0);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(link, "new", &error)) << error;
  // modeOf does not follow links, so this sees the link itself, while the next check finds the
  // bytes in the file it names.
  EXPECT_TRUE(S_ISLNK(modeOf(link)));
  EXPECT_EQ(slurp(dir_ + "/made.txt"), "new");
}

TEST_F(WriterTargets, ALoopOfLinksFailsWithItsReason) {
  const std::string a = dir_ + "/a";
  // a leads to b and b back to a, so following the links never reaches a file.
  ASSERT_EQ(::symlink("b", a.c_str()), 0);
  ASSERT_EQ(::symlink("a", (dir_ + "/b").c_str()), 0);
  std::string error;
  EXPECT_FALSE(writeFileAtomically(a, "x", &error));
  EXPECT_EQ(error, std::strerror(ELOOP));
  EXPECT_EQ(entries(), (std::vector<std::string>{"a", "b"}));
}

// One long file name; name becomes the end of the test's name, where GoogleTest takes no blanks or
// punctuation.
struct LongName {
  const char* name;
  std::string fileName;
};

class LongNames : public WriterTargets,
                  public ::testing::WithParamInterface<LongName> {};

// A temporary name adds a dot, a marker and six more characters. For 249 bytes that gives 256 plus
// the marker, already above the usual NAME_MAX of 255, so part of the original name has to be cut
// off.
TEST_P(LongNames, StillGetAReplacementAndAFittingTemporaryName) {
  const std::string path = dir_ + "/" + GetParam().fileName;
  put(path, "old");
  const std::string pattern = temporaryPattern(path);
  const std::string temporaryName = fs::path(pattern).filename().string();
  EXPECT_LE(temporaryName.size(), static_cast<std::size_t>(NAME_MAX));
  EXPECT_TRUE(temporaryName.starts_with("."));
  EXPECT_NE(temporaryName.find(kTemporaryMarker), std::string::npos);
  // What is kept of the name is whole UTF-8 characters.
  const std::string kept = temporaryName.substr(
      1, temporaryName.size() - 1 - kTemporaryMarker.size() - 6);
  EXPECT_TRUE(GetParam().fileName.starts_with(kept));
  // Each kana takes three bytes in UTF-8, so a length that is no multiple of 3 would mean a
  // character cut in the middle. For the names of "a" the divisor 1 lets any length pass.
  EXPECT_EQ(kept.size() % (GetParam().fileName[0] == 'a' ? 1 : 3), 0u);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, "new", &error)) << error;
  EXPECT_EQ(slurp(path), "new");
  EXPECT_EQ(entries(), std::vector<std::string>{GetParam().fileName});
}

// Repeats a piece of several bytes, which the count-and-character constructor of std::string
// cannot do: 85 kana of 3 bytes make 255.
std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    WriterTargets, LongNames,
    ::testing::Values(LongName{"Ascii249", std::string(249, 'a')},
                      LongName{"Ascii255", std::string(255, 'a')},
                      LongName{"Kana255", repeated("あ", 85)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriterTargets, AnOpenWriterLeavesARecognisableHiddenTemporary) {
  const std::string path = dir_ + "/out.txt";
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.open(path));
  // Between open and commit the folder holds the temporary file alone; out.txt does not exist yet.
  const std::vector<std::string> names = entries();
  ASSERT_EQ(names.size(), 1u);
  // Only the start is compared, because the characters after the marker differ from run to run.
  EXPECT_TRUE(names[0].starts_with(".out.txt.mzrw-tmp-")) << names[0];
  writer.discard();
  EXPECT_TRUE(entries().empty());
}

struct EndingSignal {
  const char* name;
  int signal;
};

class EndingSignals : public WriterTargets,
                      public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(EndingSignals, RemoveTheTemporaryFile) {
  const std::string path = dir_ + "/out.txt";
  put(path, "old");
  const int signal = GetParam().signal;
  // Results 1 and 2 are ordinary exits: 1 when the writer could not start, 2 when the signal did
  // not end the process. Both fail the WIFSIGNALED check below.
  const int status = inChild([&] {
    // Installed in the child only, so the signal handling of the test program stays as it was.
    installTemporaryFileCleanup();
    AtomicFileWriter writer;
    if (!writer.open(path) || !writer.write("half")) return 1;
    ::raise(signal);
    return 2;
  });
  // The child must die of the signal itself, so that its parent sees the true cause. Its
  // destructors do not run then, which leaves the removal of the temporary file to the installed
  // cleanup.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    WriterTargets, EndingSignals,
    ::testing::Values(EndingSignal{"Term", SIGTERM}, EndingSignal{"Int", SIGINT},
                      EndingSignal{"Hup", SIGHUP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriterTargets, AFileSizeLimitIsAWriteErrorNotAKill) {
  const std::string path = dir_ + "/out.txt";
  put(path, "old");
  const int status = inChild([&] {
    installTemporaryFileCleanup();
    // The child may write files of 16 bytes at most, so 1000 bytes cannot fit. By default the
    // kernel answers with SIGXFSZ, which kills the process; only when that signal does not end it
    // does write return EFBIG.
    const rlimit limit{16, 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    std::string error;
    if (writeFileAtomically(path, std::string(1000, 'x'), &error)) return 1;
    return error == std::strerror(EFBIG) ? 0 : 2;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace mzrw::platform
