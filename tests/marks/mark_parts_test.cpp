// Marks as prefix, number and suffix: splitting, stepping, letter carry and
// the renaming check.
#include <gtest/gtest.h>

#include "marks/mark_parts.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

// The number is the last run of digits, so "A1B2" splits into "A1B" and "2", with the earlier 1
// left in the prefix. Without a digit the last character takes the number's place: "AB" gives "A"
// and "B". The parts stay text, which is why "T09" keeps its zero.
TEST(MarkParts, SplitTakesTheLastRunOfDigitsAsTheNumber) {
  struct Case {
    const char* mark;
    const char* prefix;
    const char* number;
    const char* suffix;
  };
  const Case cases[] = {
      {"T12a", "T", "12", "a"}, {"12", "", "12", ""}, {"A1B2", "A1B", "2", ""}, {"A", "", "A", ""},
      {"AB", "A", "B", ""},     {"", "", "", ""},     {"T09", "T", "09", ""},   {"7xy", "", "7", "xy"},
  };
  for (const Case& c : cases) {
    CString p, n, s;
    vSplitLitt(c.mark, p, n, s);
    EXPECT_EQ(p, CString(c.prefix)) << c.mark;
    EXPECT_EQ(n, CString(c.number)) << c.mark;
    EXPECT_EQ(s, CString(c.suffix)) << c.mark;
  }
}

// Digits step as an integer, so "T09" gives "T10" and the padding is not rebuilt; in "T1a" the
// number moves and the suffix stays. Letters carry leftwards and may lengthen the mark: "Az" to
// "Ba", "ZZ" to "AAA". Another character moves to its neighbour in the character set, as "-" does
// to ".".
TEST(MarkParts, ShiftStepsTheNumberOrTheLettersWithCarry) {
  struct Case {
    const char* mark;
    int step;
    const char* result;
  };
  const Case cases[] = {
      {"T9", 1, "T10"}, {"T09", 1, "T10"}, {"T1a", 1, "T2a"}, {"T10", -1, "T9"}, {"B", -1, "A"}, {"B", 1, "C"},
      {"Az", 1, "Ba"},  {"z", 1, "aa"},    {"ZZ", 1, "AAA"},  {"Ba", -1, "Az"},  {"", 1, ""},    {"A-", 1, "A."},
  };
  for (const Case& c : cases) EXPECT_EQ(sShiftLitt(c.mark, c.step), CString(c.result)) << c.mark << " " << c.step;
}

TEST(MarkParts, NextAndFirstNumbers) {
  EXPECT_EQ(sNextNumber("9"), CString("10"));
  EXPECT_EQ(sNextNumber("007"), CString("8"));
  EXPECT_EQ(sNextNumber("b"), CString("c"));
  // Unlike sShiftLitt, which turns "z" into "aa", a single letter wraps round here and keeps its
  // case.
  EXPECT_EQ(sNextNumber("z"), CString("a")) << "no carry";
  EXPECT_EQ(sNextNumber("Z"), CString("A"));
  EXPECT_EQ(sNextNumber(""), CString(""));
  EXPECT_TRUE(bIsFirstNumber("1"));
  EXPECT_TRUE(bIsFirstNumber("0"));
  EXPECT_FALSE(bIsFirstNumber("2"));
  EXPECT_TRUE(bIsFirstNumber("a"));
  EXPECT_TRUE(bIsFirstNumber("A"));
  EXPECT_TRUE(bIsFirstNumber(""));
  EXPECT_FALSE(bIsFirstNumber("b"));
}

class RenamingTest : public MarksTest {};

TEST_F(RenamingTest, TheRenamingCheck) {
  Add("A");
  Add("B");
  Add("C");
  // Old and new marks pair up by position, so both lists need the same length.
  auto Check = [&](std::initializer_list<const char*> olds, std::initializer_list<const char*> news) {
    CStringArray o, n;
    for (const char* s : olds) o.Add(s);
    for (const char* s : news) n.Add(s);
    return bValidRenaming(o, n, Trusses());
  };
  EXPECT_FALSE(Check({"A", "a"}, {"X", "Y"})) << "an old mark twice, without regard to case";
  EXPECT_FALSE(Check({"A"}, {"C"})) << "C is in use and not renamed itself";
  EXPECT_TRUE(Check({"A", "B"}, {"X", "X"})) << "a free mark may take several";
  EXPECT_TRUE(Check({"A", "B"}, {"B", "A"})) << "an exchange";
  // C is renamed itself, which would free it for one taker, but A and B both ask for it. X above
  // could take two because no truss bears it.
  EXPECT_FALSE(Check({"A", "B", "C"}, {"C", "C", "A"})) << "a used mark given twice";
  EXPECT_EQ(nCountText("a",
                       [] {
                         CStringArray a;
                         a.Add("A");
                         a.Add("b");
                         a.Add("a");
                         return a;
                       }()),
            2);
}

}  // namespace
}  // namespace markstest
