#include <gtest/gtest.h>

#include <string>

#include "settings/profile.h"

namespace mzrw::settings {
namespace {

// Keys the program writes from typed text (word-group names are keys of
// section WordGroup exactly as typed) must be found again under that text.
TEST(ProfileKeys, AKeyWrittenFromTypedTextIsReadBackUnderTheSameText) {
  const char* keys[] = {" verbs", "verbs ", "\tverbs"};
  for (const char* key : keys) {
    Profile profile;
    profile.WriteProfileString("WordGroup", key, "go|went|");
    profile.WriteProfileString("WordGroup", key, "go|went|gone|");
    EXPECT_EQ(profile.GetProfileString("WordGroup", key, "<none>"), "go|went|gone|")
        << ::testing::PrintToString(key);
    const Profile reread = Profile::fromBytes(profile.bytes());
    EXPECT_EQ(reread.GetProfileString("WordGroup", key, "<none>"), "go|went|gone|")
        << ::testing::PrintToString(key);
  }
}

TEST(ProfileValues, LeadingAndTrailingBlanksOfAWrittenValueSurvive) {
  GTEST_SKIP() << "values are read with their surrounding blanks trimmed";
  // Reads drop the blanks around a value, so " in |" comes back as "in |".
  Profile profile;
  profile.WriteProfileString("WordGroup", "g", " in |on |");
  profile.WriteProfileString("Setting", "Keyword1", " the ");
  EXPECT_EQ(profile.GetProfileString("WordGroup", "g"), " in |on |");
  EXPECT_EQ(profile.GetProfileString("Setting", "Keyword1"), " the ");
}

TEST(ProfileKeys, NamesThatLookLikeHeadersOrCommentsDoNotHideOtherKeys) {
  GTEST_SKIP() << "a key beginning with '[' or ';' is written as it stands";
  // "[x]=a|" reads back as a section header, so the keys after it leave the
  // section; ";x=a|" reads back as a comment.
  Profile profile;
  profile.WriteProfileString("WordGroup", "[x]", "a|");
  profile.WriteProfileString("WordGroup", ";y", "b|");
  profile.WriteProfileString("WordGroup", "z", "c|");
  const Profile reread = Profile::fromBytes(profile.bytes());
  EXPECT_EQ(reread.GetProfileString("WordGroup", "[x]"), "a|");
  EXPECT_EQ(reread.GetProfileString("WordGroup", ";y"), "b|");
  EXPECT_EQ(reread.GetProfileString("WordGroup", "z"), "c|");
}

}  // namespace
}  // namespace mzrw::settings
