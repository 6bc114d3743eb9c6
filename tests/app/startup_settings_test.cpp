/*
 * Checks three parts of a start on their own: the lock on a settings folder, the switches for the
 * frame, and the recent files with the preview page count. The settings tests work on profiles in
 * memory, built from bytes or empty, and compare the resulting values or bytes.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/frame_settings.h"
#include "app/recent_file_list.h"
#include "app/single_instance.h"
#include "settings/profile.h"

namespace mzrw::app {
namespace {

TEST(SingleInstance, ASecondLockInTheSameFolderIsRefusedUntilTheFirstEnds) {
  const std::string folder =
      (std::filesystem::path(std::getenv("MZRW_HOME")) / "instance-test").string();
  InstanceLock first;
  ASSERT_TRUE(first.acquire(folder));
  EXPECT_TRUE(first.held());
  {
    InstanceLock second;
    EXPECT_FALSE(second.acquire(folder));
    EXPECT_FALSE(second.held());
  }
  // Assigning an empty lock releases the one held, though the variable lives on.
  first = InstanceLock();
  InstanceLock third;
  EXPECT_TRUE(third.acquire(folder));
}

TEST(FrameSettings, NoDisplayKeysGiveToolBar1AndTheStatusBar) {
  const FrameSettings frame = readFrameSettings(settings::Profile());
  EXPECT_TRUE(frame.toolBar1);
  EXPECT_FALSE(frame.toolBar2);
  EXPECT_TRUE(frame.statusBar);
  EXPECT_FALSE(frame.savePlacement);
}

TEST(FrameSettings, OnlyOneSwitchesABarOn) {
  // ToolBar1=5 counts as off since it is not 1. The status bar is on by default, so its false
  // shows that the key was found in capitals too.
  const FrameSettings frame = readFrameSettings(settings::Profile::fromBytes(
      "[Display]\r\nToolBar1=5\r\nToolbar2=1\r\nSTATUSBAR=0\r\n[WindowSize]\r\nSave=1\r\n"));
  EXPECT_FALSE(frame.toolBar1);
  EXPECT_TRUE(frame.toolBar2);
  EXPECT_FALSE(frame.statusBar);
  EXPECT_TRUE(frame.savePlacement);
}

TEST(StandardSettings, RecentFilesSkipEmptyEntriesAndWriteBackInOrder) {
  const settings::Profile stored = settings::Profile::fromBytes(
      "[Recent File List]\r\nFile1=/a/one.out\r\nFile2=\r\nFile3=/b/three.out\r\n"
      "[Settings]\r\nPreviewPages=2\r\n");
  const StandardSettings standard = loadStandardSettings(stored);
  EXPECT_EQ(standard.recentFiles, (std::vector<std::string>{"/a/one.out", "/b/three.out"}));
  EXPECT_EQ(standard.previewPages, 2);
  settings::Profile written;
  saveStandardSettings(written, standard);
  // File2 was empty, so the path stored as File3 moves up to File2.
  EXPECT_EQ(written.bytes(),
            "[Recent File List]\r\nFile1=/a/one.out\r\nFile2=/b/three.out\r\n"
            "[Settings]\r\nPreviewPages=2\r\n");
}

TEST(StandardSettings, NothingToKeepWritesNothing) {
  settings::Profile written;
  saveStandardSettings(written, StandardSettings{});
  EXPECT_EQ(written.bytes(), "");
}

}  // namespace
}  // namespace mzrw::app
