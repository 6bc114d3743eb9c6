// What the launch tests read back from the recording program they start
// instead of an editor or an external program (see record_args.cpp).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QtTest/QTest>

namespace mzrw::testing {

inline std::string recorderPath() { return std::string(MZRW_BIN_DIR) + "/mzrw-record-args"; }

// The recorded lines: the working directory, then the arguments one by
// one. Waits for the program to write them; empty when it never does.
inline std::vector<std::string> recordedLines(const std::filesystem::path& record) {
  for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i) QTest::qWait(10);
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace mzrw::testing
