#include "platform/path_spec.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_tree.h"

namespace mzrw::platform {
namespace {

using SplitPathSpecOnTree = fixtures::TempTree;

struct SplitCase {
  const char* cwd;  // relative to the tree, which is D:\ .
  std::string spec;
  int result;
  std::string dir;   // "keep": left as it was
  std::string name;
};

TEST_F(SplitPathSpecOnTree, SplitsEveryFormOfSpecification) {
  const SplitCase cases[] = {
      // Empty, drive only, drive and name.
      {"", "", 0, "D:\\", "*.*"},
      {"text", "", 0, "D:\\text\\", "*.*"},
      {"", "D:", 0, "D:\\", "*.*"},
      {"text", "C:", 0, "C:\\", "*.*"},
      {"", "D:NAME", 0, "D:\\", "NAME"},
      {"text", "D:NAME", 0, "D:\\text\\", "NAME"},
      {"", "D:A", 0, "D:\\", "A"},
      // No colon, no backslash: a name of the current directory.
      {"text", "A.TXT", 0, "D:\\text\\", "A.TXT"},
      {"", "\x95\x5C.TXT", 0, "D:\\", "\x95\x5C.TXT"},
      // Wildcards after the last backslash.
      {"", "D:\\TEXT\\*.TXT", 0, "D:\\TEXT\\", "*.TXT"},
      {"", "D:\\TEXT\\\x95\x5C*", 0, "D:\\TEXT\\", "\x95\x5C*"},
      {"", "TEXT\\?.TXT", 0, "TEXT\\", "?.TXT"},
      {"text", "D:SUB\\*.TXT", 0, "D:SUB\\", "*.TXT"},
      // Probed: a directory, a file, nothing.
      {"", "D:\\TEXT", 0, "D:\\TEXT\\", "*.*"},
      {"", "D:\\TEXT\\SUB", 0, "D:\\TEXT\\SUB\\", "*.*"},
      {"", "D:\\TEXT\\A.TXT", 0, "D:\\TEXT\\", "A.TXT"},
      {"", "D:\\TEXT\\\x95\x5C.TXT", 0, "D:\\TEXT\\", "\x95\x5C.TXT"},
      {"", "D:\\TEXT\\MISSING.TXT", 0, "keep", "keep"},
      {"", "D:\\TEXT\\..", 0, "keep", "keep"},
      // Full-width lower case is raised before the probe.
      {"", "D:\\\x82\x81\x82\x82", 0, "D:\\\x82\x60\x82\x61\\", "*.*"},
      // A leading backslash and NAME: probed in the current directory.
      {"", "\\TEXT", 0, "D:\\TEXT\\", "*.*"},
      {"text", "\\SUB", 0, "D:\\text\\SUB\\", "*.*"},
      {"text", "\\A.TXT", 0, "D:\\text\\", "A.TXT"},
      {"text", "\\NOPE", 1, "D:\\text\\", "keep"},
      {"", "\\*.TXT", 0, "D:\\", "*.TXT"},
      // Trailing backslash.
      {"", "D:\\", 0, "D:\\", "*.*"},
      {"", "D:\\TEXT\\", 0, "D:\\TEXT\\", "*.*"},
      {"text", "D:SUB\\", 0, "D:SUB\\", "*.*"},
      {"text", "\\SUB\\", 0, "D:\\text\\SUB\\", "*.*"},
      {"text", "SUB\\", 0, "D:\\text\\SUB\\", "*.*"},
      {"text", "\\", 0, "D:\\text\\", "*.*"},
  };
  for (const SplitCase& c : cases) {
    enter(c.cwd);
    std::string dir = "keep";
    std::string name = "keep";
    EXPECT_EQ(SplitPathSpec(drives_, dir, name, c.spec), c.result)
        << "[" << c.cwd << "] " << c.spec;
    EXPECT_EQ(dir, c.dir) << "[" << c.cwd << "] " << c.spec;
    EXPECT_EQ(name, c.name) << "[" << c.cwd << "] " << c.spec;
  }
}

}  // namespace
}  // namespace mzrw::platform
