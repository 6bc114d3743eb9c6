/*
 * Checks the marks a document keeps beside its search lines, which tell the kind and the file of
 * each line. The marks can be used only when they account for the whole set, which cover answers
 * for a given line count.
 */
#include "document/search_line_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "document/mzrw_doc.h"

namespace mzrw::document {
namespace {

using search::LineKind;

// The line is added first and noted second, since the note names no line. ASSERT_TRUE needs a
// function returning void.
void addNoted(CMzrwDoc& doc, LineKind kind, std::string_view path) {
  std::string line = "x";
  ASSERT_TRUE(doc.AddSearchLine(line));
  doc.noteSearchLine(kind, path);
}

TEST(SearchLineMarks, EachLineKeepsItsKindAndTarget) {
  CMzrwDoc doc;
  const struct {
    LineKind kind;
    std::string_view path;
  } lines[] = {{LineKind::Separator, "C:\\A.TXT"}, {LineKind::Before, "C:\\A.TXT"},
               {LineKind::Hit, "C:\\A.TXT"},       {LineKind::After, "C:\\A.TXT"},
               {LineKind::Count, "C:\\A.TXT"},     {LineKind::Hit, "C:\\B\tC.TXT"},
               {LineKind::Count, ""}};
  for (const auto& line : lines) addNoted(doc, line.kind, line.path);
  const SearchLineMarks& marks = doc.searchLineMarks();
  // Must hold before kindOf and pathOf are asked by line index.
  ASSERT_TRUE(marks.cover(std::size(lines)));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    EXPECT_EQ(marks.kindOf(i), lines[i].kind) << i;
    EXPECT_EQ(marks.pathOf(i), lines[i].path) << i;
  }
}

TEST(SearchLineMarks, LinesNotNotedByTheSearchLeaveTheMarksSayingNothing) {
  CMzrwDoc doc;
  addNoted(doc, LineKind::Hit, "C:\\A.TXT");
  std::string unnoted = "y";
  ASSERT_TRUE(doc.AddSearchLine(unnoted));
  EXPECT_FALSE(doc.searchLineMarks().cover(2));
  // A search appending after them is no account of the whole set either.
  addNoted(doc, LineKind::Hit, "C:\\A.TXT");
  EXPECT_FALSE(doc.searchLineMarks().cover(3));

  doc.ClearResults();
  // Even zero lines are not covered after clearing; the next noted line starts a fresh account
  // that covers one.
  EXPECT_FALSE(doc.searchLineMarks().cover(0));
  addNoted(doc, LineKind::Hit, "C:\\A.TXT");
  EXPECT_TRUE(doc.searchLineMarks().cover(1));
}

}  // namespace
}  // namespace mzrw::document
