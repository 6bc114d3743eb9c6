// A temporary corpus mapped to drive D:, a settings profile and a sink that
// collects the lines a run writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "search/kwic_run.h"
#include "search/run_control.h"
#include "search/search_sink.h"
#include "settings/profile.h"

namespace mzrw::search::testing {

class CollectingSink : public SearchSink {
 public:
  void setLineCap(std::uint32_t cap) override { cap_ = cap; }
  bool AddSearchLine(std::string& line) override {
    if (lines.size() >= cap_) return false;
    line += "\r\n";
    lines.push_back(line);
    return true;
  }
  std::vector<std::string> lines;

 private:
  std::uint32_t cap_ = 65535;
};

class RunFixture {
 public:
  RunFixture();
  ~RunFixture();
  RunFixture(const RunFixture&) = delete;
  RunFixture& operator=(const RunFixture&) = delete;

  // Writes `bytes` to the corpus file `name` (native, relative to the root).
  void write(const std::string& name, const std::string& bytes);
  void set(const std::string& section, const std::string& key,
           const std::string& value) {
    profile.WriteProfileString(section, key, value);
  }
  // Options as a search command loads and normalises them.
  SearchOptions options() const;
  RunEnvironment env() const { return {profile, drives}; }

  std::filesystem::path root;
  platform::DriveTable drives;
  settings::Profile profile;
  RunControl control;
};

}  // namespace mzrw::search::testing
