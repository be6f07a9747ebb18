// The line syntax of macro files: keywords, argument pieces, assignments and
// the reading of numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/macro/macro_syntax.h"

namespace {

std::vector<std::string> Items(const CStringArray& a) {
  std::vector<std::string> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i].str());
  return v;
}

TEST(MacroSyntaxTest, KeywordEndsAtTheFirstBlank) {
  struct Case {
    const char* line;
    const char* keyword;
    const char* args;
  } cases[] = {
      {"LINE 0,0,10,0", "LINE", "0,0,10,0"},
      {"LINE    0,0", "LINE", "0,0"},             // leading blanks of the arguments go
      {"LINE\t0,0,10,0", "LINE\t0,0,10,0", ""},   // a tab does not separate
      {"EndManRoof", "EndManRoof", ""},           // no blank: all keyword
      {" ;not a comment", "", ";not a comment"},  // a line starting with a blank has no keyword
      {"line;comment", "line;comment", ""},       // no comment inside a line
      {"SET TEXT1 Roof for the school", "SET", "TEXT1 Roof for the school"},
      {"TEXT 1,2 ", "TEXT", "1,2 "},  // trailing blanks stay in the arguments
  };
  for (const Case& c : cases) {
    CString sKeyword = "old";
    CString sArgs = "old";
    vSplitKeyword(c.line, sKeyword, sArgs);
    EXPECT_EQ(sKeyword.str(), c.keyword) << c.line;
    EXPECT_EQ(sArgs.str(), c.args) << c.line;
  }
}

TEST(MacroSyntaxTest, ArgumentPieces) {
  struct Case {
    const char* args;
    std::vector<std::string> pieces;
  } cases[] = {
      {"0,0,1000,0,", {"0", "0", "1000", "0"}},  // a trailing comma adds no piece
      {"0,,1000,0", {"0", "", "1000", "0"}},     // two commas: an empty piece
      {" 1 , 2 ", {"1", "2"}},
      {"", {}},
      {"   ", {}},
      {"a\t,b", {"a\t", "b"}},  // only blanks are stripped
  };
  for (const Case& c : cases) EXPECT_EQ(Items(SplitArguments(c.args)), c.pieces) << c.args;
}

TEST(MacroSyntaxTest, BlocksRemoveBlanksAndTabsAndSplitAssignments) {
  CString s = " Qty :=\t5 ";
  vRemoveBlanks(s);
  EXPECT_EQ(s, "Qty:=5");
  CString sName;
  CString sValue;
  vSplitAssignment("POS1:=1000,0,1", sName, sValue);
  EXPECT_EQ(sName, "POS1");
  EXPECT_EQ(sValue, "1000,0,1");
  vSplitAssignment("a:=b:=c", sName, sValue);  // at the first ":="
  EXPECT_EQ(sName, "a");
  EXPECT_EQ(sValue, "b:=c");
  vSplitAssignment("TrussEnd", sName, sValue);
  EXPECT_EQ(sName, "");
  EXPECT_EQ(sValue, "TrussEnd");
  EXPECT_EQ(sValueOf("TCDepth:=45"), "45");
  EXPECT_EQ(sValueOf("TCDepth"), "");
}

TEST(MacroSyntaxTest, NumbersAreReadWholeWithThePoint) {
  struct Case {
    const char* piece;
    bool bReal;
    double dReal;
    bool bInt;
    int nInt;
  } cases[] = {
      {"12.7", true, 12.7, true, 12},  // an integer is cut at the point
      {"-12.7", true, -12.7, true, -12}, {" 5", true, 5, true, 5},
      {"+5", true, 5, true, 5},          {"1e3", true, 1000, true, 1000},
      {"0.5", true, 0.5, true, 0},       {"12abc", false, 0, false, 0},  // not a number as a whole
      {"1,5", false, 0, false, 0},                                       // the comma is no decimal separator
      {"", false, 0, false, 0},          {"abc", false, 0, false, 0},
      {"nan", false, 0, false, 0},       {"inf", false, 0, false, 0},
      {"+-1", false, 0, false, 0},       {"3000000000", true, 3e9, false, 0},  // beyond a 32-bit integer
  };
  for (const Case& c : cases) {
    double d = -99.0;
    int n = -99;
    EXPECT_EQ(bReadReal(c.piece, d), c.bReal) << c.piece;
    if (c.bReal) {
      EXPECT_DOUBLE_EQ(d, c.dReal) << c.piece;
    }
    EXPECT_EQ(bReadInt(c.piece, n), c.bInt) << c.piece;
    if (c.bInt) {
      EXPECT_EQ(n, c.nInt) << c.piece;
    }
  }
}

TEST(MacroSyntaxTest, ArgumentErrorsNameTheArgument) {
  const CRMacroArgs args("1,,x");
  EXPECT_DOUBLE_EQ(args.dReal(0), 1.0);
  try {
    args.dReal(1);
    FAIL() << "an empty piece is no number";
  } catch (const CRMacroLineError& e) {
    EXPECT_STREQ(e.what(), "argument 2 is missing");
  }
  try {
    args.nInt(2);
    FAIL() << "x is no number";
  } catch (const CRMacroLineError& e) {
    EXPECT_STREQ(e.what(), "argument 3 \"x\" is not a number");
  }
  EXPECT_THROW(args.dReal(3), CRMacroLineError);  // beyond the pieces
  EXPECT_NO_THROW(args.vExpectCount(3, 3));
  EXPECT_THROW(args.vExpectCount(4, 4), CRMacroLineError);
  EXPECT_THROW(args.vExpectCount(1, 2), CRMacroLineError);
  EXPECT_NO_THROW(args.vExpectCount(2, -1));
}

TEST(MacroSyntaxTest, PairsAndPoints) {
  struct Case {
    const char* text;
    double a;
    double b;
  } cases[] = {{"22,45", 22, 45}, {"30", 30, 30}, {"-1.5,2", -1.5, 2}};
  for (const Case& c : cases) {
    double a = 0;
    double b = 0;
    vParsePair(c.text, a, b);
    EXPECT_DOUBLE_EQ(a, c.a) << c.text;
    EXPECT_DOUBLE_EQ(b, c.b) << c.text;
  }
  double a = 7;
  double b = 7;
  EXPECT_THROW(vParsePair("1,2,3", a, b), CRMacroLineError);
  EXPECT_THROW(vParsePair(",5", a, b), CRMacroLineError);
  EXPECT_THROW(vParsePair("x", a, b), CRMacroLineError);

  CGPoint p(1, 2, 3);
  EXPECT_TRUE(bParsePoint2D("10,20", p));
  EXPECT_FALSE(p.bDiffers(CGPoint(10, 20, 3)));  // z stays
  EXPECT_FALSE(bParsePoint2D("10,20,30", p));
  EXPECT_FALSE(bParsePoint2D("10", p));
  EXPECT_FALSE(p.bDiffers(CGPoint(10, 20, 3)));
  EXPECT_THROW(bParsePoint2D("10,y", p), CRMacroLineError);
}

TEST(MacroSyntaxTest, WholeArgumentNumbers) {
  EXPECT_EQ(nWholeInt("0"), 0);
  EXPECT_EQ(nWholeInt(" -1"), -1);
  EXPECT_DOUBLE_EQ(dWholeReal("100.5"), 100.5);
  EXPECT_THROW(nWholeInt(""), CRMacroLineError);
  EXPECT_THROW(nWholeInt("1,2"), CRMacroLineError);
}

}  // namespace
