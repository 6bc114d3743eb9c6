/*
 * Writes files in a scratch folder, in one call through writeFileAtomically and piecewise through
 * an AtomicFileWriter, and checks what is left afterwards. A writer goes through open, write and
 * commit in that order; the target keeps its old bytes until commit, and a writer destroyed
 * earlier drops what it was given. Several tests end by comparing entries() with the expected
 * names, which shows that no temporary file stayed behind.
 */
#include "platform/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scratch_folder.h"

namespace mzrw::platform {
namespace {

using AtomicFileTest = mzrw::testing::ScratchFolderTest;

TEST_F(AtomicFileTest, WritesNewFileAndLeavesNoTemporary) {
  const std::string path = dir_ + "/out.txt";
  // The length is given because the literal holds a zero byte; without it the string would end
  // after four bytes.
  const std::string bytes("a\r\nb\0\x81\x40", 7);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, bytes, &error)) << error;
  EXPECT_EQ(slurp(path), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(AtomicFileTest, ReplacesOldContentAndKeepsItsMode) {
  const std::string path = dir_ + "/out.txt";
  // Longer than the new text, so a write over the old bytes without truncation would leave a
  // visible tail.
  put(path, "old content that is longer");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(writeFileAtomically(path, "new"));
  EXPECT_EQ(slurp(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicFileTest, FailureInReadOnlyFolderKeepsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  const std::string path = dir_ + "/out.txt";
  put(path, "old");
  // Without write permission on the folder no temporary file can be made in it. The mode is set
  // back below so that the folder can be cleared again.
  ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  std::string error;
  EXPECT_FALSE(writeFileAtomically(path, "new", &error));
  EXPECT_FALSE(error.empty());
  ::chmod(dir_.c_str(), 0700);
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(AtomicFileTest, FailedRenameRemovesTemporary) {
  const std::string path = dir_ + "/sub";
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  // With a file inside, the folder cannot simply be removed to make room for the new file.
  put(path + "/inside", "x");
  std::string error;
  EXPECT_FALSE(writeFileAtomically(path, "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
  ::unlink((path + "/inside").c_str());
  ::rmdir(path.c_str());
}

TEST_F(AtomicFileTest, MissingFolderFailsWithReason) {
  std::string error;
  // Missing parent folders are an error; the writer does not create them.
  EXPECT_FALSE(writeFileAtomically(dir_ + "/no/such/out.txt", "x", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(AtomicFileTest, StreamingWriterReplacesOnlyOnCommit) {
  const std::string path = dir_ + "/big.txt";
  put(path, "old");
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.open(path));
  ASSERT_TRUE(writer.write("part one, "));
  ASSERT_TRUE(writer.write("part two"));
  EXPECT_EQ(slurp(path), "old");
  std::string error;
  ASSERT_TRUE(writer.commit(&error)) << error;
  EXPECT_EQ(slurp(path), "part one, part two");
  EXPECT_EQ(entries(), std::vector<std::string>{"big.txt"});
}

TEST_F(AtomicFileTest, StreamingWriterDestroyedWithoutCommitDiscards) {
  const std::string path = dir_ + "/big.txt";
  put(path, "old");
  {
    // The inner block ends the writer's life before the checks, so its destructor has already run
    // when the folder is read.
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.open(path));
    ASSERT_TRUE(writer.write("never committed"));
  }
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"big.txt"});
}

}  // namespace
}  // namespace mzrw::platform

namespace mzrw::platform {
namespace {

TEST_F(AtomicFileTest, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  const std::string target = dir_ + "/real.ini";
  const std::string link = dir_ + "/link.ini";
  put(target, "old");
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(link, "new", &error)) << error;
  // lstat looks at the link itself; stat would follow it and report a regular file.
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(slurp(target), "new");
}

}  // namespace
}  // namespace mzrw::platform
