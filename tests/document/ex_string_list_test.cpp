/*
 * Checks a list of text lines that hands out views by position, caches its longest line length and
 * can be written to and read from an archive. Lines come in through AddTail, through Load, which
 * appends, or through a Builder whose commit replaces the whole content. Lists can be copied or
 * picked from one another, and each must keep its own lines when another grows or is emptied. A
 * failed Load or Store must leave no partial result behind.
 */
#include "document/ex_string_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/archive.h"
#include "document/line_span.h"
#include "search/run_control.h"

namespace mzrw::document {
namespace {

// Counts the calls to PumpOneMessage. Store and Load make one per line, so two lines give two
// pumps.
struct CountingRun : search::RunControl {
  int pumps = 0;
  void PumpOneMessage() override { ++pumps; }
};

// Copies the views into strings, so the result no longer depends on the list.
std::vector<std::string> linesOf(const CExStringList& list) {
  return {list.begin(), list.end()};
}

TEST(CExStringList, AddTailKeepsOrderAndReturnsPositions) {
  CExStringList list;
  EXPECT_EQ(list.AddTail("a\r\n"), 0u);
  EXPECT_EQ(list.AddTail("bb\r\n"), 1u);
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.at(1), "bb\r\n");
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"a\r\n", "bb\r\n"}));
}

// The second maximum shows that the cache was dropped: had the 8 survived, the four bytes of the
// new line could not lower it.
TEST(CExStringList, RemoveAllEmptiesAndForgetsTheMaximumLength) {
  CExStringList list;
  list.AddTail("abcdef\r\n");
  EXPECT_EQ(list.GetMaxLength(), 8);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetMaxLength(), 0);
  list.AddTail("ab\r\n");
  EXPECT_EQ(list.GetMaxLength(), 4);
}

TEST(CExStringList, CachedMaximumFollowsLinesAddedAfterItWasComputed) {
  CExStringList list;
  list.AddTail("ab\r\n");
  EXPECT_EQ(list.GetMaxLength(), 4);
  list.AddTail("abcdefgh\r\n");
  EXPECT_EQ(list.GetMaxLength(), 10);
  EXPECT_EQ(list.RescanMaxLength(), 10);
}

// If the commit kept the cached 20, the rescan would return 20 as well, because it only raises the
// value.
TEST(CExStringList, RescanNeverLowersTheCache) {
  CExStringList list;
  list.AddTail(std::string(20, 'x'));
  EXPECT_EQ(list.GetMaxLength(), 20);
  CExStringList::Builder shorter;
  shorter.append("short");
  list.commit(std::move(shorter));
  // A commit forgets the cache; a rescan then only raises from there.
  EXPECT_EQ(list.RescanMaxLength(), 5);
  EXPECT_EQ(list.GetMaxLength(), 5);
}

// The maximum stops at 32767, the largest signed 16-bit value. Plain narrowing would turn 40000
// into -25536.
TEST(CExStringList, LengthsBeyondSixteenBitsCountAsTheLargestValue) {
  CExStringList list;
  list.AddTail(std::string(40000, 'x'));
  EXPECT_EQ(list.GetMaxLength(), 32767);
  EXPECT_EQ(list.RescanMaxLength(), 32767);
}

TEST(CExStringList, StoresCountThenArchiveStrings) {
  CExStringList list;
  list.AddTail("ab");
  list.AddTail(std::string(255, 'y'));
  ArchiveWriter out;
  CountingRun run;
  ASSERT_TRUE(list.Store(out, &run));
  // A 32-bit count, low byte first, then one length byte per string. Length 255 no longer fits the
  // short form: FF announces a 16-bit length, here FF 00. The literal is split before "ab" because
  // the hex escape would otherwise take both letters as digits.
  std::string expected("\x02\x00\x00\x00\x02" "ab\xFF\xFF\x00", 10);
  expected += std::string(255, 'y');
  EXPECT_EQ(out.bytes(), expected);
  EXPECT_EQ(run.pumps, 2);
}

TEST(CExStringList, LoadAppendsToTheExistingLines) {
  CExStringList list;
  list.AddTail("old\r\n");
  const std::string bytes("\x02\x00\x00\x00\x03x\r\n\x04yz\r\n", 13);
  ArchiveReader in(bytes);
  CountingRun run;
  ASSERT_TRUE(list.Load(in, &run));
  EXPECT_EQ(linesOf(list),
            (std::vector<std::string>{"old\r\n", "x\r\n", "yz\r\n"}));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(run.pumps, 2);
}

TEST(CExStringList, DamagedInputLeavesTheListAsItWas) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each input breaks one rule of Load: complete count and strings, and CR LF at the end of every
  // line. The shortest line takes three bytes, a length and CR LF, so a count of 3 cannot fit the
  // six bytes that follow it in the last case.
  const Case cases[] = {
      {"count cut short", std::string("\x01\x00", 2)},
      {"string cut short", std::string("\x02\x00\x00\x00\x01x\x03yz", 9)},
      {"huge count", std::string("\xFF\xFF\xFF\xFF\x01x", 6)},
      {"wide length cut short", std::string("\x01\x00\x00\x00\xFF\x01", 6)},
      {"a line without CR LF", std::string("\x02\x00\x00\x00\x03x\r\n\x03yz\n", 12)},
      {"an empty line", std::string("\x01\x00\x00\x00\x00\x00\x00", 7)},
      {"more lines than three bytes each could hold",
       std::string("\x03\x00\x00\x00\x02\r\n\x02\r\n", 10)},
  };
  for (const Case& c : cases) {
    CExStringList list;
    list.AddTail("old");
    ArchiveReader in(c.bytes);
    EXPECT_FALSE(list.Load(in)) << c.what;
    EXPECT_EQ(linesOf(list), std::vector<std::string>{"old"}) << c.what;
  }
}

// 65535 is the longest length that fits 16 bits. One line beyond it makes the whole Store fail,
// with not even the count or the good first line written.
TEST(CExStringList, RefusesToStoreALineTheArchiveCannotCarry) {
  CExStringList list;
  list.AddTail(std::string(65535, 'a'));
  ArchiveWriter fits;
  EXPECT_TRUE(list.Store(fits));
  list.AddTail(std::string(65536, 'a'));
  ArchiveWriter out;
  EXPECT_FALSE(list.Store(out));
  EXPECT_TRUE(out.bytes().empty());
}

TEST(CExStringList, HandsOutItsLinesAsViewsByPositionAndAsARange) {
  const CExStringList list{"a\r\n", "", "ccc\r\n"};
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.line(0), "a\r\n");
  EXPECT_EQ(list.at(1), "");
  EXPECT_EQ(list[2], "ccc\r\n");
  EXPECT_THROW((void)list.at(3), std::out_of_range);
  EXPECT_EQ(list.end() - list.begin(), 3);
  EXPECT_EQ(*(list.begin() + 2), "ccc\r\n");
  EXPECT_EQ((list.end() - 1).index(), 2u);
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"a\r\n", "", "ccc\r\n"}));
}

TEST(CExStringList, ABuilderMayReadTheListItsCommitReplaces) {
  CExStringList list{"a\r\n", "bb\r\n", "ccc\r\n"};
  EXPECT_EQ(list.GetMaxLength(), 5);
  CExStringList::Builder built;
  built.appendLine(list, 2);
  built.appendLine(list, 0);
  built.append("d\r\n");
  // Nothing changes until the commit.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(built.size(), 3u);
  list.commit(std::move(built));
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"ccc\r\n", "a\r\n", "d\r\n"}));
  EXPECT_EQ(list.GetMaxLength(), 5);
  CExStringList::Builder shorter;
  // Position 1 now refers to the committed order, so it picks "a\r\n" and the maximum falls from 5
  // to 3.
  shorter.appendLine(list, 1);
  list.commit(std::move(shorter));
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"a\r\n"}));
  EXPECT_EQ(list.GetMaxLength(), 3);
}

TEST(CExStringList, APickedSetKeepsItsLinesWhenTheSourceIsEmptiedOrGrows) {
  CExStringList source{"a\r\n", "b\r\n", "c\r\n"};
  CExStringList picked;
  CExStringList::Builder built;
  built.reserve(2, 0);
  built.appendLine(source, 2);
  built.appendLine(source, 0);
  picked.commit(std::move(built));
  source.AddTail("d\r\n");
  EXPECT_EQ(linesOf(picked), (std::vector<std::string>{"c\r\n", "a\r\n"}));
  // Picking from a picked set, then adding lines of its own.
  CExStringList::Builder again;
  // Position 1 of the picked set is "a\r\n", itself taken from the source, so the new set reaches
  // that line through two picks. Emptying the source afterwards must not affect it.
  again.appendLine(picked, 1);
  again.appendLine(source, 3);
  again.append("e\r\n");
  CExStringList mixed;
  mixed.commit(std::move(again));
  source.RemoveAll();
  picked.AddTail("x\r\n");
  EXPECT_EQ(linesOf(picked), (std::vector<std::string>{"c\r\n", "a\r\n", "x\r\n"}));
  EXPECT_EQ(linesOf(mixed), (std::vector<std::string>{"a\r\n", "d\r\n", "e\r\n"}));
}

// The additions alternate between the copies, so an append that wrote into shared storage would
// show up in the other list or overwrite its line.
TEST(CExStringList, CopiesThatShareLinesGrowApart) {
  CExStringList a{"1\r\n"};
  CExStringList b = a;
  b.AddTail("b\r\n");
  a.AddTail("a\r\n");
  b.AddTail("bb\r\n");
  EXPECT_EQ(linesOf(a), (std::vector<std::string>{"1\r\n", "a\r\n"}));
  EXPECT_EQ(linesOf(b), (std::vector<std::string>{"1\r\n", "b\r\n", "bb\r\n"}));
}

TEST(CExStringList, AFailedLoadAfterAPickLeavesBothAsTheyWere) {
  CExStringList list{"a\r\n", "b\r\n"};
  CExStringList::Builder built;
  built.appendLine(list, 1);
  CExStringList picked;
  picked.commit(std::move(built));
  ArchiveWriter out;
  // Announces two lines of which only the first is valid. That first line must be taken back, so
  // that the later AddTail puts "d\r\n" straight after "b\r\n".
  out.writeU32(2);
  out.writeString("c\r\n");
  out.writeString("no line end");
  ArchiveReader in(out.bytes());
  EXPECT_FALSE(list.Load(in));
  list.AddTail("d\r\n");
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"a\r\n", "b\r\n", "d\r\n"}));
  EXPECT_EQ(linesOf(picked), (std::vector<std::string>{"b\r\n"}));
}

TEST(LineSpan, ReadsASetAndLinesHeldAsStringsAlike) {
  const std::vector<std::string> strings{"x\r\n", "yy\r\n"};
  const CExStringList list{"x\r\n", "yy\r\n"};
  // Runs the same checks on a span over the set and on one over plain strings.
  for (const LineSpan span : {LineSpan(list), LineSpan(strings)}) {
    ASSERT_EQ(span.size(), 2u);
    EXPECT_EQ(span[1], "yy\r\n");
    EXPECT_EQ(std::vector<std::string>(span.begin(), span.end()), strings);
  }
  EXPECT_TRUE(LineSpan().empty());
}

}  // namespace
}  // namespace mzrw::document
