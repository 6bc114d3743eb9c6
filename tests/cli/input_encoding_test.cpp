// Targets in UTF-8, UTF-16 and EUC-JP are read as the CP932 text they hold:
// the same lines, byte for byte, as their CP932 original, in both engines;
// what CP932 cannot hold and what is no text is replaced, counted and named.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// A sample that cannot be opened comes back as an empty string, not as an error, so the caller has
// to check for that. Binary mode keeps the CP932 bytes as they are stored.
std::string sampleText(const char* name) {
  std::ifstream in(std::string(MZRW_TEST_SOURCE_DIR) + "/../samples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Converts in a single call into a buffer of four bytes for each byte of input and 8 spare, then
// cuts it to what was written: 10 bytes of input get 48, and with 30 of them left over 18 are
// kept.
std::string fromCp932(const std::string& bytes, const char* to) {
  iconv_t cd = iconv_open(to, "CP932");
  std::string out(bytes.size() * 4 + 8, '\0');
  // iconv takes a pointer to a non-const pointer, hence the cast. It moves both pointers on and
  // counts both lengths down, so the originals must not be reused afterwards.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* dest = out.data();
  std::size_t destLeft = out.size();
  // The result is -1 for input that cannot be converted and for a full buffer. An ASSERT would not
  // compile here, since it returns without a value.
  EXPECT_NE(iconv(cd, &in, &inLeft, &dest, &destLeft), static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - destLeft);
  return out;
}

struct Encoded {
  const char* name;  // file name in the corpus
  // Written as they are, without the conversion to CP932 that writeCorpusFile makes.
  std::string bytes;
  const char* said;  // on standard error; empty: nothing
};

// The same text six times, with CP932 first so that its output becomes the measure for the others.
// The "UTF-16" of glibc starts with a byte order mark in the machine's own order, so the UTF16LE
// row needs a little-endian machine; "UTF-16BE" writes no mark, so that row puts FE FF in front
// itself.
std::vector<Encoded> mixedCorpus(const std::string& cp932) {
  const std::string utf8 = fromCp932(cp932, "UTF-8");
  return {
      {"CP932.TXT", cp932, ""},
      {"UTF8.TXT", utf8, "read as UTF-8"},
      {"UTF8BOM.TXT", "\xEF\xBB\xBF" + utf8, "read as UTF-8 (byte order mark)"},
      {"UTF16LE.TXT", fromCp932(cp932, "UTF-16"), "read as UTF-16LE (byte order mark)"},
      {"UTF16BE.TXT", "\xFE\xFF" + fromCp932(cp932, "UTF-16BE"),
       "read as UTF-16BE (byte order mark)"},
      {"EUCJP.TXT", fromCp932(cp932, "EUC-JP-MS"), "read as EUC-JP"},
  };
}

TEST(InputEncodings, EveryEncodingGivesTheLinesOfTheCp932OriginalInBothEngines) {
  struct Sample {
    const char* file;
    const char* keyword;
  };
  for (const Sample& sample : {Sample{"HARU.TXT", "春"}, Sample{"HARU.TXT", "の"},
                               Sample{"TAIYAKU.TXT", "word"}, Sample{"TAIYAKU.TXT", "ｶﾀｶﾅ"},
                               Sample{"TAIYAKU.TXT", "言葉"}}) {
    const std::string cp932 = sampleText(sample.file);
    ASSERT_FALSE(cp932.empty());
    CliSandbox box;
    // A separator line would carry the file's name and make the outputs of the six files differ.
    box.writeIni("[Options]\nNoSeparator=1\n");
    for (const Encoded& e : mixedCorpus(cp932)) box.writeBytes(std::string("corpus/") + e.name, e.bytes);
    // Set by the first run, CP932.TXT on one thread; the 17 runs after it, six files by three
    // engines in all, must give the same bytes.
    std::string original;
    for (const Encoded& e : mixedCorpus(cp932)) {
      for (const char* engine : {"--threads=1", "--reference-engine", "--threads=4"}) {
        const CliRun run = box.run({"kwic", "--kw1", sample.keyword, "--dir", "D:\\", "--file",
                                    e.name, "--encoding", "cp932", engine});
        EXPECT_EQ(run.status, 0) << e.name << " " << sample.keyword << run.err;
        if (original.empty()) original = run.out;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both whole outputs.
        EXPECT_TRUE(run.out == original) << e.name << " " << engine << " " << sample.keyword;
        // For EUCJP.TXT this is "mzrw-cli: D:\EUCJP.TXT: read as EUC-JP" and a line end; for
        // CP932.TXT, whose text is empty, standard error must stay empty.
        const std::string said =
            *e.said ? "mzrw-cli: D:\\" + std::string(e.name) + ": " + e.said + "\n" : "";
        EXPECT_EQ(run.err, said) << e.name;
      }
    }
  }
}

TEST(InputEncodings, ReplacementsAndInvalidBytesAreCountedAndNamed) {
  CliSandbox box;
  box.writeIni("[Options]\nNoSeparator=1\n");
  // é is narrow, 这 (simplified Chinese) and 😀 are wide.
  box.writeBytes("corpus/OUT.TXT", "caf\xC3\xA9 \xE8\xBF\x99 \xF0\x9F\x98\x80 \xE3\x81\x82\n");
  const CliRun run = box.run({"kwic", "--kw1", "あ", "--dir", "D:\\", "--file", "OUT.TXT"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The narrow character becomes one ? and each wide one a 〓, while あ has a CP932 form and stays.
  // These three replacements are the 3 in the message, and they leave the status at 0.
  EXPECT_NE(run.out.find("caf? 〓 〓 あ"), std::string::npos) << run.out;
  EXPECT_EQ(run.err,
            "mzrw-cli: D:\\OUT.TXT: read as UTF-8; 3 characters without a CP932 form "
            "replaced by 〓 or ?\n");

  // Invalid sequences: read with replacements, the first located, status 2.
  std::string bad;
  for (int i = 0; i < 200; ++i) bad += "\xE3\x81\x82 line\n";
  bad += "x\xFF\xFEy \xE3\x81\x82\n";
  box.writeBytes("corpus/BAD.TXT", bad);
  const CliRun badRun = box.run({"kwic", "--kw1", "xy", "--dir", "D:\\", "--file", "BAD.TXT"});
  EXPECT_EQ(badRun.status, 2) << badRun.err;  // no hit, and not read as written
  // Both bad bytes are read as a ? of their own, so this keyword finds the line. The status is 2
  // even with a hit, because the file was not read as written.
  const CliRun found = box.run({"kwic", "--kw1", "x??y", "--dir", "D:\\", "--file", "BAD.TXT"});
  EXPECT_EQ(found.status, 2) << found.err;
  EXPECT_EQ(found.err,
            "mzrw-cli: D:\\BAD.TXT: read as UTF-8; 2 invalid byte sequences, the first at "
            "line 201 (byte 1,801), read as ?\n");
}

TEST(InputEncodings, EdgeFilesAreNamedWithoutHarm) {
  CliSandbox box;
  box.writeIni("[Options]\nNoSeparator=1\n");
  box.writeBytes("corpus/EMPTY.TXT", "");
  box.writeBytes("corpus/BOMONLY.TXT", "\xEF\xBB\xBF");
  box.writeBytes("corpus/U16ONLY.TXT", "\xFF\xFE");
  std::string binary;
  // 7919 is odd, so every run of 256 steps goes through all byte values once, in a scattered order
  // that is the same on each run: 0, 239, 222 and so on, 16 times over.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  box.writeBytes("corpus/BINARY.TXT", binary);
  box.writeBytes("corpus/TEXT.TXT", "\xE3\x81\x82\n");
  const CliRun run = box.run({"kwic", "--kw1", "あ", "--dir", "D:\\", "--file", "*.TXT"});
  // TEXT.TXT supplies the hit; the odd files beside it must not turn the status into an error.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("D:\\BOMONLY.TXT: read as UTF-8 (byte order mark)\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("D:\\U16ONLY.TXT: read as UTF-16LE (byte order mark)\n"),
            std::string::npos);
  EXPECT_EQ(run.err.find("EMPTY.TXT"), std::string::npos) << run.err;
}

TEST(InputEncodings, TheChoiceIsTheUsersAndUtf8ReadAsCp932IsWarnedAbout) {
  CliSandbox box;
  box.writeIni("[Options]\nNoSeparator=1\n");
  box.writeBytes("corpus/U.TXT", "\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\n");
  const CliRun cp932 = box.run({"kwic", "--kw1", "ファイル", "--dir", "D:\\", "--file", "U.TXT",
                                "--input-encoding", "cp932"});
  // Status 1 means no hit: read as CP932, the UTF-8 bytes do not spell the keyword. The same file
  // is found below once the setting says utf-8.
  EXPECT_EQ(cp932.status, 1);
  EXPECT_NE(cp932.err.find("D:\\U.TXT: read as CP932, but looks like UTF-8; set the input "
                           "encoding to auto"),
            std::string::npos)
      << cp932.err;
  const CliRun viaSet = box.run({"kwic", "--kw1", "ファイル", "--dir", "D:\\", "--file", "U.TXT",
                                 "--set", "Options/InputEncoding=utf-8"});
  EXPECT_EQ(viaSet.status, 0) << viaSet.err;
  // An unknown name is refused both as an option and, below, as a setting.
  EXPECT_EQ(box.run({"kwic", "--kw1", "a", "--input-encoding", "latin1"}).status, 2);
  const CliRun unknown = box.run({"kwic", "--kw1", "a", "--dir", "D:\\", "--file", "U.TXT",
                                  "--set", "Options/InputEncoding=latin1"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "mzrw-cli: Options/InputEncoding=latin1: names no input encoding (auto, cp932, "
            "utf-8, euc-jp)\n");
}

// In a file such a character is replaced and the search goes on; in a keyword it ends the run,
// since a replaced keyword would look for something else.
TEST(InputEncodings, AKeywordCharacterCp932CannotHoldIsRefusedByName) {
  CliSandbox box;
  box.writeIni();
  const CliRun run = box.run({"kwic", "--kw1", "caf\xC3\xA9", "--dir", "D:\\", "--file", "*.TXT"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("\xC3\xA9 (U+00E9) has no Shift-JIS (CP932) form"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace mzrw::cli::testing
