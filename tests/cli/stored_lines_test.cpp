// The CP932 output of a result set is its stored lines in order, whether
// they lie back to back (a search's result) or anywhere (a sorted set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/output.h"
#include "document/ex_string_list.h"

namespace mzrw::cli {
namespace {

std::string lineText(std::size_t i, std::size_t length) {
  std::string line = "line " + std::to_string(i) + " ";
  line.resize(length, static_cast<char>('a' + i % 26));
  return line + "\r\n";
}

// `pieces` runs of `perPiece` lines of `length` bytes, each run kept whole
// as a file's result is, or added line by line.
document::CExStringList makeSet(std::size_t pieces, std::size_t perPiece, std::size_t length,
                                bool whole) {
  document::CExStringList set;
  std::size_t n = 0;
  for (std::size_t p = 0; p < pieces; ++p) {
    std::string bytes;
    std::vector<std::uint32_t> lengths;
    for (std::size_t i = 0; i < perPiece; ++i, ++n) {
      const std::string line = lineText(n, length);
      if (!whole) {
        set.AddTail(line);
        continue;
      }
      bytes += line;
      lengths.push_back(static_cast<std::uint32_t>(line.size()));
    }
    if (whole) set.AddTailAll(std::move(bytes), lengths);
  }
  return set;
}

std::string joined(const document::CExStringList& set) {
  std::string all;
  for (std::string_view line : set) all += line;
  return all;
}

std::string written(const document::CExStringList& set) {
  char name[] = "/tmp/mzrw-stored-lines-XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  close(fd);
  std::string error;
  EXPECT_TRUE(writeLines(name, set, OutputEncoding::Cp932, &error)) << error;
  std::ifstream in(name, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(name);
  return bytes;
}

TEST(StoredLines, AreWrittenInOrderHoweverTheyAreStored) {
  struct Case {
    const char* name;
    std::size_t pieces, perPiece, length;
    bool whole, reversed;
  };
  // Runs below and above what is written in place, past the chunk size,
  // and a set whose lines are never neighbours.
  for (const Case& c : {Case{"empty", 0, 0, 10, true, false},
                        Case{"one line", 1, 1, 10, true, false},
                        Case{"small runs", 40, 30, 20, true, false},
                        Case{"large runs", 6, 3000, 70, true, false},
                        Case{"over a chunk", 3, 12000, 120, true, false},
                        Case{"line by line", 1, 30000, 50, false, false},
                        Case{"reversed", 4, 5000, 40, true, true}}) {
    SCOPED_TRACE(c.name);
    document::CExStringList set = makeSet(c.pieces, c.perPiece, c.length, c.whole);
    if (c.reversed) {
      document::CExStringList::Builder order;
      for (std::size_t i = set.size(); i-- > 0;) order.appendLine(set, i);
      document::CExStringList picked = set;
      picked.commit(std::move(order));
      set = picked;
    }
    const std::string out = written(set);
    EXPECT_EQ(out.size(), joined(set).size());
    EXPECT_TRUE(out == joined(set));
  }
}

}  // namespace
}  // namespace mzrw::cli
