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

// Pieces are read as the C library reads them: as far as the number goes,
// 0 when not at all; each piece that is no clean number is noted.
TEST(MacroSyntaxTest, ArgumentsAreReadAsFarAsTheyGo) {
  struct Case {
    const char* piece;
    double dReal;
    int nInt;
    const char* realNote;  // empty: clean
    const char* intNote;
  } cases[] = {
      {"12.7", 12.7, 12, "", ""},  // an integer is cut at the point
      {" -3", -3, -3, "", ""},
      {"+5", 5, 5, "", ""},
      {"20mm", 20, 20, "argument 1 \"20mm\" read as 20", "argument 1 \"20mm\" read as 20"},
      {"45,60", 45, 45, "argument 1 \"45,60\" read as 45", "argument 1 \"45,60\" read as 45"},
      {"1e3", 1000, 1, "", "argument 1 \"1e3\" read as 1"},  // atoi stops at the e
      {"", 0, 0, "argument 1 is empty, read as 0", "argument 1 is empty, read as 0"},
      {"x", 0, 0, "argument 1 \"x\" is no number, read as 0", "argument 1 \"x\" is no number, read as 0"},
      {"inf", 0, 0, "argument 1 \"inf\" is no number, read as 0", "argument 1 \"inf\" is no number, read as 0"},
      {"3000000000", 3e9, 2147483647, "", "argument 1 \"3000000000\" read as 2147483647"},
  };
  for (const Case& c : cases) {
    CStringArray pieces;
    pieces.Add(c.piece);
    const CRMacroArgs args(pieces);
    CStringArray notes;
    {
      const CRMacroRepairScope scope(notes);
      EXPECT_DOUBLE_EQ(args.dReal(0), c.dReal) << c.piece;
    }
    EXPECT_EQ(Items(notes), *c.realNote ? std::vector<std::string>{c.realNote} : std::vector<std::string>{}) << c.piece;
    notes.RemoveAll();
    {
      const CRMacroRepairScope scope(notes);
      EXPECT_EQ(args.nInt(0), c.nInt) << c.piece;
    }
    EXPECT_EQ(Items(notes), *c.intNote ? std::vector<std::string>{c.intNote} : std::vector<std::string>{}) << c.piece;
  }
  // A piece beyond the count is missing: the line cannot be used.
  const CRMacroArgs args("1,,x");
  try {
    args.dReal(3);
    FAIL() << "there are three pieces";
  } catch (const CRMacroLineError& e) {
    EXPECT_STREQ(e.what(), "argument 4 is missing");
  }
  EXPECT_NO_THROW(args.vExpectCount(3, 3));
  EXPECT_THROW(args.vExpectCount(4, 4), CRMacroLineError);
  EXPECT_THROW(args.vExpectCount(1, 2), CRMacroLineError);
  EXPECT_NO_THROW(args.vExpectCount(2, -1));
  // Without a run listening, nothing is noted and nothing fails.
  EXPECT_DOUBLE_EQ(args.dReal(2), 0.0);
}

TEST(MacroSyntaxTest, SixteenBitValuesKeepTheirLowBits) {
  CStringArray notes;
  const CRMacroRepairScope scope(notes);
  EXPECT_EQ(nCutTo16Bits(32767, "v"), 32767);
  EXPECT_EQ(nCutTo16Bits(-32768, "v"), -32768);
  EXPECT_TRUE(notes.IsEmpty());
  EXPECT_EQ(nCutTo16Bits(40000, "v"), -25536);
  EXPECT_EQ(nCutTo16Bits(70000, "v"), 4464);
  EXPECT_EQ(nCutTo16Bits(-40000, "v"), 25536);
  EXPECT_EQ(Items(notes), (std::vector<std::string>{"v 40000 cut to 16 bits: -25536", "v 70000 cut to 16 bits: 4464",
                                                    "v -40000 cut to 16 bits: 25536"}));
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
  // As the C library reads them: a third piece is not read, a comma first
  // is no pair, and what is no number is 0.
  struct Lenient {
    const char* text;
    double a;
    double b;
  } lenient[] = {{"1,2,3", 1, 2}, {",5", 0, 0}, {"x", 0, 0}, {"5,", 5, 0}, {"30deg", 30, 30}};
  for (const Lenient& c : lenient) {
    double a = 7;
    double b = 7;
    vParsePair(c.text, a, b);
    EXPECT_DOUBLE_EQ(a, c.a) << c.text;
    EXPECT_DOUBLE_EQ(b, c.b) << c.text;
  }

  CGPoint p(1, 2, 3);
  EXPECT_TRUE(bParsePoint2D("10,20", p));
  EXPECT_FALSE(p.bDiffers(CGPoint(10, 20, 3)));  // z stays
  EXPECT_FALSE(bParsePoint2D("10,20,30", p));
  EXPECT_FALSE(bParsePoint2D("10", p));
  EXPECT_FALSE(p.bDiffers(CGPoint(10, 20, 3)));
  EXPECT_TRUE(bParsePoint2D("10,y", p));
  EXPECT_FALSE(p.bDiffers(CGPoint(10, 0, 3)));
}

TEST(MacroSyntaxTest, WholeArgumentNumbers) {
  EXPECT_EQ(nWholeInt("0"), 0);
  EXPECT_EQ(nWholeInt(" -1"), -1);
  EXPECT_DOUBLE_EQ(dWholeReal("100.5"), 100.5);
  EXPECT_EQ(nWholeInt(""), 0);
  EXPECT_EQ(nWholeInt("45,60"), 45);
  EXPECT_DOUBLE_EQ(dWholeReal("20mm"), 20.0);
}

}  // namespace
