// The word list and the collocation measures through mzrw-cli, held against
// a reference written independently in Python.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// Keyword 1 is "abc" (case counts for the search); words are runs of ASCII
// letters and digits, case folded. The same counts and measures from the plain text, with no code of
// the program: the reference the output is checked against.
constexpr const char* kReference = R"PY(
import math, re, sys
text = open(sys.argv[1], encoding="ascii").read()
window = int(sys.argv[2])
raw = re.findall(r"[A-Za-z0-9]+", text)
tokens = [t.lower() for t in raw]
N = len(tokens)
freq = {}
for t in tokens:
    freq[t] = freq.get(t, 0) + 1
hits = [i for i, t in enumerate(raw) if t == "abc"]
places = [1] if window == 0 else [k for k in range(-window, window + 1) if k != 0]
obs = {}
for i in hits:
    for k in places:
        if 0 <= i + k < N:
            obs[tokens[i + k]] = obs.get(tokens[i + k], 0) + 1
S = len(hits) * len(places)
def cell(o, e):
    return o * math.log(o / e) if o > 0 else 0.0
for w, o in obs.items():
    f = freq[w]
    e = f * S / N
    g = (cell(o, e) + cell(S - o, S * (N - f) / N) + cell(f - o, (N - S) * f / N)
         + cell(N - S - f + o, (N - S) * (N - f) / N))
    print("\t".join([w, str(o), str(f)] + ["%.4f" % v for v in (
        e, math.log2(o / e), (o - e) / math.sqrt(o), 2 * g,
        14 + math.log2(2 * o / (len(hits) + f)))]))
)PY";

using Table = std::map<std::string, std::vector<std::string>>;

// Maps the first cell of each line, in lower case, to the cells after it. The folding lets the
// program's spelling first met, such as The, meet the reference's the. A word that comes twice
// keeps only its last row, and each line needs at least one cell, since front() is read without a
// check.
Table parseTsv(const std::string& text, bool header) {
  Table rows;
  std::istringstream in(text);
  std::string line;
  if (header) std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    std::string word = fields.front();
    // std::tolower is undefined for negative values, which a plain char may hold for bytes from
    // 0x80 up, hence the cast.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    rows[word] = std::vector<std::string>(fields.begin() + 1, fields.end());
  }
  return rows;
}

// Writes the script into the sandbox, runs it on one file and returns what it prints. The script
// splits its output as parseTsv expects but prints no header line.
std::string runPython(const CliSandbox& box, const std::string& corpusFile, int window) {
  box.writeBytes("reference.py", kReference);
  const std::string command = "python3 " + box.path("reference.py") + " " +
                              box.path(corpusFile) + " " + std::to_string(window);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded here and
  // the next line leaves by hand.
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // pclose waits for the script and gives its exit status, so a missing python3 or a script error
  // fails here and not only as missing words.
  EXPECT_EQ(::pclose(pipe), 0) << "python3 is needed (scripts/setup.sh installs it)";
  return out;
}

constexpr const char* kCorpus =
    "The abc rose; an abc fell.\n"
    "Abc rose again and the ABC rose\n"
    "while the cat sat. The dog and the cat ran, abc the end\n"
    "rose and fell and rose\n";

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.writeCorpusFile("A.TXT", kCorpus);
    box.writeCorpusFile("B.TXT", "the rose the cat abc cat\n");
    // The reference reads a single file, so both texts are joined in the order the search takes
    // them. No hit is within two words of the seam, so joining adds no neighbours. The pattern
    // ?.TXT takes one letter before the dot and so leaves ALL.txt out.
    box.writeBytes("corpus/ALL.txt", std::string(kCorpus) + "the rose the cat abc cat\n");
  }
  CliSandbox box;
};

TEST_F(StatisticsTest, MeasuresMatchTheReference) {
  // Window 0 makes the reference look only at the word right after each hit, 4 places for 4 hits.
  // Window 2 looks at two words on either side, 16 places, including those that fall outside the
  // text.
  for (int window : {0, 2}) {
    SCOPED_TRACE(window);
    box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nXsize=60\n[CollStats]\nWindow=" +
                 std::to_string(window) + "\n");
    const CliRun run =
        box.run({"kwic", "--kw1", "abc", "--file", "?.TXT", "--then", "collstats"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.out.starts_with(
        "word\tobserved\tfrequency\texpected\tmi\tt\tg2\tlogdice\n"));
    const Table got = parseTsv(run.out, true);
    const Table want = parseTsv(runPython(box, "corpus/ALL.txt", window), false);
    // Equal sizes, together with every wanted word being found below, mean that the two sets of
    // words are the same.
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [word, fields] : want) {
      ASSERT_TRUE(got.contains(word)) << word;
      const std::vector<std::string>& mine = got.at(word);
      ASSERT_EQ(mine.size(), fields.size()) << word;
      EXPECT_EQ(mine[0], fields[0]) << word << " observed";
      EXPECT_EQ(mine[1], fields[1]) << word << " frequency";
      // From index 2 on the cells are measures rounded to four decimals on the reference's side,
      // so they are compared as numbers with a tolerance; the two counts before them must match as
      // text.
      for (std::size_t i = 2; i < fields.size(); ++i)
        EXPECT_NEAR(std::stod(mine[i]), std::stod(fields[i]), 1e-4) << word << " " << i;
    }
  }
}

TEST_F(StatisticsTest, CollstatsSortsFiltersAndMustBeLast) {
  box.writeIni(
      "[Setting]\nDirectory=D:\\\n[CollStats]\nWindow=1\nSortBy=observed\nMinFreq=2\n");
  const CliRun run = box.run({"kwic", "--kw1", "abc", "--file", "?.TXT", "--then", "collstats"});
  ASSERT_EQ(run.status, 0) << run.err;
  // L1 and R1 of the four hits: only cat and the are met twice; equal
  // counts in word order.
  std::istringstream in(run.out);
  std::string header, first, second, third;
  std::getline(in, header);
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_TRUE(first.starts_with("cat\t2\t4\t")) << run.out;
  EXPECT_TRUE(second.starts_with("The\t2\t8\t")) << run.out;
  EXPECT_FALSE(std::getline(in, third)) << run.out;

  const CliRun late =
      box.run({"kwic", "--kw1", "abc", "--then", "collstats", "--then", "sort"});
  EXPECT_EQ(late.status, 2);
  EXPECT_NE(late.err.find("collstats: must be the last step"), std::string::npos) << late.err;
}

TEST_F(StatisticsTest, CollstatsCountsTargetsNamedAfterTheKeyword) {
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const CliRun pattern =
      box.run({"kwic", "--kw1", "abc", "--file", "?.TXT", "--then", "collstats"});
  ASSERT_EQ(pattern.status, 0) << pattern.err;
  // The first bare argument is the keyword and the rest are targets. They are given in the order
  // the pattern finds them, as the outputs must be equal byte for byte.
  const CliRun named = box.run({"kwic", "abc", box.path("corpus/A.TXT"),
                                box.path("corpus/B.TXT"), "--then", "collstats"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, pattern.out);
}

TEST_F(StatisticsTest, WordListRanksCountsAndOrders) {
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const CliRun run = box.run({"words", "--file", "B.TXT"});
  ASSERT_EQ(run.status, 0) << run.err;
  // 6 words: the 2, cat 2, rose 1, abc 1; equal counts share a rank and
  // keep word order.
  EXPECT_EQ(run.out,
            "rank\tword\tfrequency\tpercent\n"
            "1\tcat\t2\t33.3333\n"
            "1\tthe\t2\t33.3333\n"
            "3\tabc\t1\t16.6667\n"
            "3\trose\t1\t16.6667\n");

  // With Order=1 the rank is simply the row's number: and and cat both count 4 but get 2 and 3.
  // MinFreq hides rows without changing the total, so abc is still 6 of 37, 16.2162 percent.
  box.writeIni("[Setting]\nDirectory=D:\\\n[WordList]\nOrder=1\nMinFreq=2\n");
  const CliRun alpha = box.run({"words", "--file", "?.TXT"});
  ASSERT_EQ(alpha.status, 0) << alpha.err;
  // Over both files, 37 words: abc 6, and 4, cat 4, fell 2, rose 6, the 8
  // (The, ABC and the rest folded into the spelling first met).
  EXPECT_EQ(alpha.out,
            "rank\tword\tfrequency\tpercent\n"
            "1\tabc\t6\t16.2162\n"
            "2\tand\t4\t10.8108\n"
            "3\tcat\t4\t10.8108\n"
            "4\tfell\t2\t5.4054\n"
            "5\trose\t6\t16.2162\n"
            "6\tThe\t8\t21.6216\n");

  // Targets named on the command line are all targets: no keyword first.
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  // The settings were put back to the plain ones first, because this output is compared with that
  // of the first run.
  const CliRun named = box.run({"words", box.path("corpus/B.TXT")});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, run.out);

  const CliRun refused = box.run({"words", "--kw1", "abc", "--file", "B.TXT"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--kw1 belongs to a search"), std::string::npos);
}

TEST_F(StatisticsTest, WordListReadsFilesInTheEncodingTheSearchReads) {
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  box.writeBytes("corpus/U.TXT", "言葉 と 言葉\n");  // UTF-8, found by the detection
  const CliRun run = box.run({"words", "--file", "U.TXT"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Two of three words give 66.6667 percent. Bytes read in the wrong encoding would come out as
  // other words, so the text itself shows that the detection worked.
  EXPECT_EQ(run.out, "rank\tword\tfrequency\tpercent\n1\t言葉\t2\t66.6667\n2\tと\t1\t33.3333\n");
}

}  // namespace
}  // namespace mzrw::cli::testing
