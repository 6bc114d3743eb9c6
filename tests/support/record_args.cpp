// Stands in for an editor or external program in the launch tests: writes
// its working directory and then each argument it got, one per line, to the
// file named by MZRW_RECORD_FILE. The file appears whole (renamed into
// place), so a test that waits for it never reads half of it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("MZRW_RECORD_FILE");
  if (target == nullptr) return 2;
  const std::string temporary = std::string(target) + ".part";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) return 1;
  char cwd[4096];
  std::fprintf(out, "%s\n", getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?");
  for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fclose(out);
  return std::rename(temporary.c_str(), target) == 0 ? 0 : 1;
}
