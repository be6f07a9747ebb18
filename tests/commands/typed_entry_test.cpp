// The typed-entry tables: coordinates in the three modes, slopes, numbers,
// step keys, character filters and prompts, in the "C" locale and in a
// locale whose decimal separator is the comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "commands/typed_entry.h"
#include "platform/keys.h"

namespace {

// Runs every test of a suite twice: in "C" and in German, where the C
// library's separator is the comma (a typed 100,200 must stay a pair).
class LocaleParam : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // With a null name setlocale only reports the current locale. The text it returns may be
    // overwritten by the next call, so it is copied into m_sOld before the locale is changed.
    m_sOld = std::setlocale(LC_ALL, nullptr);
    // A null result means the locale is not available and nothing was changed. The skip leaves out
    // the test body, but TearDown still runs and needs the name saved above.
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << "locale " << GetParam() << " is not installed";
  }
  // The locale belongs to the whole process, so leaving it changed would affect the tests that
  // follow.
  void TearDown() override { std::setlocale(LC_ALL, m_sOld.c_str()); }
  std::string m_sOld;
};

// The insertion point lies off the origin and has different x and y, so absolute and relative
// readings give different results and swapped axes show up.
const CGPoint kP0(1000, 2000);

// One typed text with the point it should give from kP0. In mode 0 a plain pair is absolute, in
// mode 1 an offset, in mode 2 a distance and an angle in degrees. For a refused text x and y are
// not compared.
struct CoordCase {
  int nMode;
  const char* pszText;
  bool bOk;
  double x, y;
};

using TypedCoordinates = LocaleParam;

TEST_P(TypedCoordinates, PointTextsFollowTheGrammar) {
  // A missing number keeps that coordinate of kP0, so "100" gives (100,2000). Prefixed forms
  // override the mode: "P(100,180)" goes 100 from kP0 at 180 degrees, to (900,2000), while
  // "A(100,90)" is measured from the origin, giving (0,100). "1000<45" also starts at the origin,
  // even in mode 1.
  const CoordCase cases[] = {
      {0, "100,200", true, 100, 200},
      {0, "100", true, 100, 2000},
      {0, ",300", true, 1000, 300},
      {0, "100,", true, 100, 2000},
      {0, "@50,0", true, 1050, 2000},
      {0, "@100<90", true, 1000, 2100},
      {0, "1000<45", true, 707.1068, 707.1068},
      {0, "R(10,20)", true, 1010, 2020},
      {0, "r(10,20)", true, 1010, 2020},
      {0, "P(100,180)", true, 900, 2000},
      {0, "A(100,90)", true, 0, 100},
      {0, "", true, 1000, 2000},
      {0, "1.5,2.5", true, 1.5, 2.5},
      {0, "-5,-7", true, -5, -7},
      {0, "@", false, 0, 0},
      {0, "@5", false, 0, 0},
      {0, "A(100)", false, 0, 0},
      {0, "P(1,2", false, 0, 0},
      {1, "100,200", true, 1100, 2200},
      {1, "", true, 1000, 2000},
      {2, "100,90", true, 1000, 2100},
      {2, "100,450", true, 1000, 2100},  // beyond a whole turn
      {1, "1000<45", true, 707.1068, 707.1068},
  };
  for (const CoordCase& c : cases) {
    // All three coordinates start at -1, so a refused text can be seen to leave x alone and an
    // accepted one to set z to 0.
    CGPoint pnt(-1, -1, -1);
    const bool bOk = bParsePointText(c.pszText, kP0, c.nMode, pnt);
    ASSERT_EQ(bOk, c.bOk) << c.pszText << " mode " << c.nMode;
    if (!c.bOk) {
      EXPECT_EQ(pnt.x, -1) << "a failure leaves the point: " << c.pszText;
      continue;
    }
    EXPECT_NEAR(pnt.x, c.x, 1e-3) << c.pszText << " mode " << c.nMode;
    EXPECT_NEAR(pnt.y, c.y, 1e-3) << c.pszText << " mode " << c.nMode;
    EXPECT_EQ(pnt.z, 0.0);
  }
}

TEST_P(TypedCoordinates, PairsAreVectorsAndAModeOutsideTheRangeKeepsThePoint) {
  CGPoint pnt;
  // The insertion point is not added here: "100,200" in mode 1 gives (100,200), where
  // bParsePointText gives (1100,2200).
  ASSERT_TRUE(bParsePairText("100,200", kP0, 1, pnt));
  EXPECT_NEAR(pnt.x, 100, 1e-9);
  EXPECT_NEAR(pnt.y, 200, 1e-9);
  ASSERT_TRUE(bParsePairText("100,90", kP0, 2, pnt));
  EXPECT_NEAR(pnt.x, 0, 1e-6);
  EXPECT_NEAR(pnt.y, 100, 1e-6);
  pnt = CGPoint(7, 8);
  // An unknown mode still returns true, so a caller cannot tell from the result that the point was
  // left as it was.
  ASSERT_TRUE(bParsePointText("100,200", kP0, 3, pnt));
  EXPECT_EQ(pnt.x, 7);
  EXPECT_EQ(pnt.y, 8);
}

TEST_P(TypedCoordinates, NumbersAndSlopesReadThePointWhateverTheLocale) {
  // Reading stops at the first character that cannot continue the number, so "12-3" gives 12. Text
  // without any digit gives 0 and no error.
  EXPECT_DOUBLE_EQ(dReadNumber("12-3"), 12);
  EXPECT_DOUBLE_EQ(dReadNumber("-"), 0);
  EXPECT_DOUBLE_EQ(dReadNumber("."), 0);
  EXPECT_DOUBLE_EQ(dReadNumber("2.75"), 2.75);
  EXPECT_DOUBLE_EQ(dReadNumber("2,75"), 2) << "a comma never belongs to a number";
  struct Slope {
    const char* pszIn;
    bool bConverted;
    const char* pszOut;
  };
  // "50%" and "1/2" are the same slope, with the angle atan(0.5) = 26.565051 degrees. In "/1" the
  // missing first number counts as 1, hence 45. Text without a slope sign, or with a zero divisor,
  // is returned unchanged with false.
  for (const Slope& s : {Slope{"50%", true, "26.565051"}, Slope{"1/2", true, "26.565051"},
                         Slope{"/1", true, "45.000000"}, Slope{"30", false, "30"}, Slope{"4/0", false, "4/0"}}) {
    CString sText = s.pszIn;
    EXPECT_EQ(bSlopeToAngle(sText), s.bConverted) << s.pszIn;
    EXPECT_EQ(sText, CString(s.pszOut)) << "the angle is written with a point: " << s.pszIn;
  }
  CString sText = "4/0";
  bSlopeToAngle(sText);
  // The text "4/0" was not converted, so reading it as a number stops at the slash and yields 4.
  EXPECT_DOUBLE_EQ(dReadNumber(sText), 4);
}

TEST_P(TypedCoordinates, StepKeysOffsetByTheTypedOrRememberedDistance) {
  double dStep = 1000;
  CString sOut;
  ASSERT_TRUE(bStepKeyText(VK_RIGHT, "500", false, dStep, sOut));
  EXPECT_EQ(sOut, CString("500.000000,0.000000"));
  // A typed distance replaces the remembered one, so dStep is both input and output.
  EXPECT_EQ(dStep, 500);
  ASSERT_TRUE(bStepKeyText(VK_PRIOR, "500", false, dStep, sOut));
  // A diagonal step keeps its total length: 500 times the cosine of 45 degrees is 353.553391 along
  // each axis.
  EXPECT_EQ(sOut, CString("353.553391,353.553391"));
  struct Key {
    UINT nKey;
    const char* pszOut;
  };
  // The typed 500 has replaced the first value, so the step is set back to 1000. With Shift and an
  // empty text the keys below use it, and the diagonals become 1000 / sqrt(2) = 707.106781.
  dStep = 1000;
  for (const Key& k : {Key{VK_NEXT, "707.106781,-707.106781"}, Key{VK_END, "-707.106781,-707.106781"},
                       Key{VK_HOME, "-707.106781,707.106781"}, Key{VK_LEFT, "-1000.000000,0.000000"},
                       Key{VK_UP, "0.000000,1000.000000"}, Key{VK_DOWN, "0.000000,-1000.000000"}}) {
    ASSERT_TRUE(bStepKeyText(k.nKey, "", true, dStep, sOut)) << k.nKey;
    EXPECT_EQ(sOut, CString(k.pszOut)) << k.nKey;
  }
  EXPECT_FALSE(bStepKeyText(VK_RIGHT, "", false, dStep, sOut)) << "an empty text without Shift is no step";
  EXPECT_FALSE(bStepKeyText(VK_RIGHT, "5,5", false, dStep, sOut)) << "a pair is no distance";
  EXPECT_FALSE(bStepKeyText('A', "500", false, dStep, sOut));
  // The resulting text parses in the relative mode as an offset from the insertion point.
  CGPoint pnt;
  // The step text always has a decimal point, in German too, so its one comma can only separate
  // the pair.
  ASSERT_TRUE(bStepKeyText(VK_RIGHT, "500", false, dStep, sOut));
  ASSERT_TRUE(bParsePointText(sOut, kP0, 1, pnt));
  EXPECT_NEAR(pnt.x, 1500, 1e-9);
  EXPECT_NEAR(pnt.y, 2000, 1e-9);
}

TEST_P(TypedCoordinates, PromptsShowTheirDefaults) {
  EXPECT_EQ(sCoordPrompt("Point", 0, CGPoint(1000.4, 2000.6)), CString("Point (1000,2001): "));
  // Halves of a unit go away from zero, not to the even neighbour.
  EXPECT_EQ(sCoordPrompt("Point", 0, CGPoint(1000.5, -2000.5)), CString("Point (1001,-2001): "));
  // Rounding halves to the even neighbour would give 0 and 2 here instead of 1 and 3.
  EXPECT_EQ(sCoordPrompt("Point", 0, CGPoint(0.5, 2.5)), CString("Point (1,3): "));
  // In modes 1 and 2 the default is a zero offset, whatever point is passed in.
  EXPECT_EQ(sCoordPrompt("Point", 1, kP0), CString("Point r(0,0): "));
  EXPECT_EQ(sCoordPrompt("Point", 2, kP0), CString("Point p(0,0): "));
  // 250.25 is exact in binary, so this is a true half and has to go up to 250.3.
  EXPECT_EQ(sPromptWithDefault("Width", sFormatDefault(250.25, 1)), CString("Width (250.3): "));
  // The second argument is the largest number of decimals; trailing zeros are dropped.
  EXPECT_EQ(sFormatDefault(2.5, 3), CString("2.5"));
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedCoordinates, ::testing::Values("C", "de_DE.UTF-8"));

// Each rule judges one new character against the text typed so far. Passing does not make a text
// valid: "@" is accepted as a start here, yet bParsePointText refuses it on its own.
TEST(CharacterFilters, EachKindTakesItsCharacters) {
  struct Case {
    ECharRule eRule;
    const char* pszText;
    char c;
    bool bAccepted;
  };
  // For a pair the decimal point is counted per number: after "1.5,2" another point is accepted
  // because the count starts again at the comma, after "1.5,2.5" it is refused. For a slope "/"
  // and "%" share one place, so "1/" takes neither.
  const Case cases[] = {
      // Control characters pass every rule.
      {ECharRule::kControlOnly, "", '\b', true},
      {ECharRule::kControlOnly, "", '\t', true},
      {ECharRule::kControlOnly, "", '\r', true},
      {ECharRule::kControlOnly, "", 27, true},
      {ECharRule::kControlOnly, "", '1', false},
      // Integers: digits, a leading minus only.
      {ECharRule::kInteger, "12", '3', true},
      {ECharRule::kInteger, "12", 'a', false},
      {ECharRule::kInteger, "", '-', true},
      {ECharRule::kInteger, "1", '-', false},
      {ECharRule::kInteger, "1", '.', false},
      {ECharRule::kInteger, "1", ',', false},
      // Decimals: one point; slopes also one "/" or "%".
      {ECharRule::kDecimal, "1", '.', true},
      {ECharRule::kDecimal, "1.5", '.', false},
      {ECharRule::kDecimal, "1", '/', false},
      {ECharRule::kDecimal, "1", ',', false},
      {ECharRule::kSlope, "1", '/', true},
      {ECharRule::kSlope, "1", '%', true},
      {ECharRule::kSlope, "1/", '/', false},
      {ECharRule::kSlope, "1/", '%', false},
      {ECharRule::kHeight, "", '-', true},
      {ECharRule::kHeight, "2", '.', true},
      {ECharRule::kHeight, "2.", '.', false},
      // Pairs: minus anywhere, one comma, one point per number.
      {ECharRule::kPair, "1.5", ',', true},
      {ECharRule::kPair, "1.5,2", '.', true},
      {ECharRule::kPair, "1.5,2.5", '.', false},
      {ECharRule::kPair, "1.5,2.5", ',', false},
      {ECharRule::kPair, "1", '.', true},
      {ECharRule::kPair, "1.", '.', false},
      {ECharRule::kPair, "1,-", '-', true},
      {ECharRule::kPair, "1", '@', false},
      {ECharRule::kPair, "1", 'R', false},
      // Points: the pair's, and the letters of the coordinate forms.
      {ECharRule::kPoint, "", '@', true},
      {ECharRule::kPoint, "R", '(', true},
      {ECharRule::kPoint, "", 'p', true},
      {ECharRule::kPoint, "", 'a', true},
      {ECharRule::kPoint, "1", '<', true},
      {ECharRule::kPoint, "", 'x', false},
      {ECharRule::kPoint, "1,2", ',', false},
  };
  // The characters in the table are all plain ASCII, so the cast to UINT cannot turn a negative
  // char into a huge value. EXPECT lets the loop go on and report every failing row.
  for (const Case& c : cases)
    EXPECT_EQ(bAcceptTypedChar(c.eRule, c.pszText, static_cast<UINT>(c.c)), c.bAccepted)
        << "rule " << static_cast<int>(c.eRule) << " text '" << c.pszText << "' char '" << c.c << "'";
}

}  // namespace
