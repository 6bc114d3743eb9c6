// The settings file at sizes a hostile or careless user can give it: 16 MB of
// long keys and values, and one million section headers. Reading indexes the
// file once; every lookup after that must cost the same whatever the size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "settings/profile.h"

namespace {

using mzrw::settings::Profile;

// About 16 MB: 200,000 word-group keys of 80 bytes, then the search options
// at the very end, where a walk of the file finds them last.
const std::string& bigFile() {
  static const std::string bytes = [] {
    std::string out = "[WordGroup]\r\n";
    char line[128];
    for (int i = 0; i < 200'000; ++i) {
      std::snprintf(line, sizeof line, "group%06d=%s\r\n", i,
                    "alpha|beta|gamma|delta|epsilon|zeta|eta|theta|iota|kappa|lambda|mu");
      out += line;
    }
    out += "[Options]\r\nMaxLine16=-1\r\nXsize=80\r\nOffset=0\r\n";
    return out;
  }();
  return bytes;
}

// One million headers, each with one key: [S0000000] to [S0999999].
const std::string& manySections() {
  static const std::string bytes = [] {
    std::string out;
    char line[64];
    for (int i = 0; i < 1'000'000; ++i) {
      std::snprintf(line, sizeof line, "[S%07d]\r\nK=%d\r\n", i, i);
      out += line;
    }
    return out;
  }();
  return bytes;
}

void reportSize(benchmark::State& state, const std::string& bytes) {
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_Index16MB(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Profile::fromBytes(bigFile()));
  reportSize(state, bigFile());
}
BENCHMARK(BM_Index16MB)->Unit(benchmark::kMillisecond);

void BM_Index1MSections(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Profile::fromBytes(manySections()));
  reportSize(state, manySections());
}
BENCHMARK(BM_Index1MSections)->Unit(benchmark::kMillisecond);

// A search start reads about a hundred keys; absent ones cost a miss each.
void BM_HundredLookups16MB(benchmark::State& state) {
  const Profile profile = Profile::fromBytes(bigFile());
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      benchmark::DoNotOptimize(profile.GetProfileString("options", "xsize"));
      benchmark::DoNotOptimize(profile.GetProfileInt("Options", "NoSuchKey", 0));
    }
  }
}
BENCHMARK(BM_HundredLookups16MB)->Unit(benchmark::kMicrosecond);

void BM_HundredLookups1MSections(benchmark::State& state) {
  const Profile profile = Profile::fromBytes(manySections());
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      benchmark::DoNotOptimize(profile.GetProfileString("s0999999", "k"));
      benchmark::DoNotOptimize(profile.GetProfileInt("Options", "MaxLine16", 0));
    }
  }
}
BENCHMARK(BM_HundredLookups1MSections)->Unit(benchmark::kMicrosecond);

// Writing a new key into the first section and one into a new section.
void BM_TwoNewKeys1MSections(benchmark::State& state) {
  Profile profile = Profile::fromBytes(manySections());
  int n = 0;
  for (auto _ : state) {
    const std::string key = "New" + std::to_string(n++);
    profile.WriteProfileString("S0000000", key, "v");
    profile.WriteProfileString("Fresh", key, "v");
  }
}
BENCHMARK(BM_TwoNewKeys1MSections)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
