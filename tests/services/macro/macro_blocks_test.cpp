// Macro blocks for trusses and dimension lines, and the keyword SET.
#include <gtest/gtest.h>

#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "loads/outer_support.h"
#include "macro_support.h"
#include "roof/plane_macro.h"
#include "services/macro/macro_services.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"

namespace {

using macro_test::MacroTest;
using macro_test::RunLines;

// ---------------------------------------------------------------- trusses

TEST_F(MacroTest, AListTrussNeedsQuantityTypeAndPitch) {
  const std::vector<std::vector<std::string>> incomplete = {
      {"TrussStart", "Type:=0", "Pitch:=30", "TrussEnd"},
      {"TrussStart", "Qty:=0", "Type:=0", "Pitch:=30", "TrussEnd"},
      {"TrussStart", "Qty:=2", "Pitch:=30", "TrussEnd"},
      {"TrussStart", "Qty:=2", "Type:=0", "Pitch:=0", "TrussEnd"},
  };
  for (const auto& lines : incomplete) {
    auto run = RunLines(doc, lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    EXPECT_TRUE(run->Of<CRTruss>().empty());
    EXPECT_EQ(run->reader.GetWarnings().GetSize(), 1);
  }
}

TEST_F(MacroTest, AListTrussTakesItsShape) {
  auto run = RunLines(doc, {"TrussStart", " Qty := 3", "Type:=12", "Span:=8000", "Pitch:=22,45", "Overhang:=500",
                            "Stub:=0,300", "ReturnSpan:=1200", "GableLadder:=4,650.5", "FrenchHeel:=1,0",
                            "TrussMark:=A7", "SystemTruss:=S1", "TrussEnd"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto trusses = run->Of<CRBasicTruss>();
  ASSERT_EQ(trusses.size(), 1u);
  const CRBasicTruss& t = *trusses[0];
  EXPECT_EQ(t.m_nQuantity, 3);
  EXPECT_EQ(t.m_nTypeCode, 12);
  EXPECT_EQ(t.m_nAttic, 1);  // type 12
  EXPECT_EQ(t.m_nMainType, 0);
  EXPECT_DOUBLE_EQ(t.m_dSpan, 8000.0);
  EXPECT_DOUBLE_EQ(t.m_dPitch[0], 22.0);
  EXPECT_DOUBLE_EQ(t.m_dPitch[1], 45.0);
  EXPECT_DOUBLE_EQ(t.m_dOverhang[0], 500.0);  // one number for both
  EXPECT_DOUBLE_EQ(t.m_dOverhang[1], 500.0);
  EXPECT_FALSE(t.m_bStub[0]);
  EXPECT_TRUE(t.m_bStub[1]);
  EXPECT_TRUE(t.bIsGirder());  // a return span makes a girder of 2 plies
  EXPECT_EQ(t.m_nPlies, 2);
  EXPECT_TRUE(t.bHasLadder());
  EXPECT_EQ(t.nGetLadderCount(), 4);
  EXPECT_DOUBLE_EQ(t.dGetLadderWidth(), 650.5);
  EXPECT_EQ(t.m_bFrenchHeel[0], 1);
  EXPECT_EQ(t.m_bFrenchHeel[1], 0);
  EXPECT_EQ(t.m_sMark, "A7");
  EXPECT_EQ(t.m_sSystemTruss, "S1");
}

// A gable ladder's value is the ladder's width, except on main type 6
// (type 97), which takes it as its height and keeps its ladder width.
TEST_F(MacroTest, AGableLadderValueIsTheHeightOfMainType6) {
  const struct {
    const char* pszType;
    short nMain;
    bool bHeight;
  } cases[] = {{"Type:=97", 6, true}, {"Type:=0", 0, false}, {"Type:=12", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszType);
    auto plain = RunLines(doc, {"TrussStart", "Qty:=1", c.pszType, "Span:=6000", "Pitch:=30", "TrussEnd"});
    auto run = RunLines(
        doc, {"TrussStart", "Qty:=1", c.pszType, "Span:=6000", "Pitch:=30", "GableLadder:=3,710.5", "TrussEnd"});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    ASSERT_EQ(plain->Of<CRBasicTruss>().size(), 1u);
    ASSERT_EQ(run->Of<CRBasicTruss>().size(), 1u);
    const CRBasicTruss& before = *plain->Of<CRBasicTruss>()[0];
    const CRBasicTruss& t = *run->Of<CRBasicTruss>()[0];
    EXPECT_EQ(t.m_nMainType, c.nMain);
    EXPECT_TRUE(t.bHasLadder());
    EXPECT_EQ(t.nGetLadderCount(), 3);
    ASSERT_NE(before.m_dDepth, 710.5);
    ASSERT_NE(before.m_dLadderWidth, 710.5);
    EXPECT_DOUBLE_EQ(t.m_dDepth, c.bHeight ? 710.5 : before.m_dDepth);
    EXPECT_DOUBLE_EQ(t.m_dLadderWidth, c.bHeight ? before.m_dLadderWidth : 710.5);
  }
}

TEST_F(MacroTest, BlockNamesAndBlockEnds) {
  // Names of list-truss blocks keep their case: "qty" is no name, and the
  // block without a quantity makes nothing; placed-truss names do not.
  auto lower =
      RunLines(doc, {"TrussStart", "qty:=5", "Type:=0", "Pitch:=30", "TrussEnd", "LINE 0,0,1,0", "LINE 0,0", "NOSUCH"});
  ASSERT_FALSE(lower->bFailed()) << lower->Reason();
  EXPECT_TRUE(lower->Of<CRBasicTruss>().empty());
  EXPECT_EQ(lower->Of<CRLine>().size(), 1u);
  // The lines after the block keep their own numbers.
  EXPECT_EQ(lower->Notes(),
            (std::vector<std::string>{
                "2: skipped: a \"TrussStart\" block knows no name \"qty\" (names there keep their case)",
                "7: skipped: expects 4 arguments, not 2", "8: skipped: no keyword \"NOSUCH\" is known"}));
  auto layout = RunLines(doc, {"TrussLayoutStart", "mainType:=0", "subtype:=0", "ply:=2", "posleft:=0,0",
                               "PosRight:=0,8000", "TrussLayoutEnd"});
  ASSERT_FALSE(layout->bFailed()) << layout->Reason();
  ASSERT_EQ(layout->Of<CRTruss>().size(), 1u);
  EXPECT_EQ(layout->Of<CRTruss>()[0]->m_nPlies, 2);
}

// A block that runs to the end of the file ends there: list trusses and
// dimension lines are made from the lines read, placed trusses and truss
// macros make nothing. End keywords keep their case.
TEST_F(MacroTest, BlocksLeftOpenEndWithTheFile) {
  struct Case {
    std::vector<std::string> lines;
    size_t nTrusses, nParsers, nDimensions;
    std::vector<std::string> notes;
  } cases[] = {
      {{"LINE 0,0,8000,0", "TrussStart", "Qty:=2", "Type:=0", "Span:=8000", "Pitch:=30", "trussend"},
       1,
       0,
       0,
       {"2: the block has no \"TrussEnd\" before the file ends; the truss is made from the lines it has",
        "7: skipped: a line of a \"TrussStart\" block is no name:=value"}},
      {{"LINE 0,0,8000,0", "TrussLayoutStart", "MAINTYPE:=0", "SUBTYPE:=0", "POSLEFT:=0,0", "POSRIGHT:=0,8000"},
       0,
       0,
       0,
       {"2: the block has no \"TrussLayoutEnd\" before the file ends; it makes no truss"}},
      {{"LINE 0,0,8000,0", "TrussMacroStart", "ID:=0"},
       0,
       0,
       0,
       {"2: the block has no \"TrussMacroEnd\" before the file ends; it runs no truss macro"}},
      {{"LINE 0,0,8000,0", "DimensionLineStart", "POS1:=0,0,5", "POS2:=8000,0,5", "LOCATION:=4000,-500"},
       0,
       0,
       1,
       {"2: the block has no \"DimensionLineEnd\" before the file ends; it is built from the lines it has"}},
  };
  for (const Case& c : cases) {
    auto run = RunLines(doc, c.lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    EXPECT_EQ(run->Of<CRLine>().size(), 1u) << c.lines[1];
    EXPECT_EQ(run->Of<CRTruss>().size(), c.nTrusses) << c.lines[1];
    EXPECT_EQ(run->parsers.size(), c.nParsers) << c.lines[1];
    EXPECT_EQ(run->Of<CRMLine>().size(), c.nDimensions) << c.lines[1];
    EXPECT_EQ(run->Notes(), c.notes) << c.lines[1];
  }
}

TEST_F(MacroTest, APlacedTrussNeedsBothTypes) {
  auto run = RunLines(doc, {"TrussLayoutStart", "MAINTYPE:=0", "POSLEFT:=0,0", "TrussLayoutEnd"});
  ASSERT_FALSE(run->bFailed());
  EXPECT_TRUE(run->Of<CRTruss>().empty());
}

TEST_F(MacroTest, APlacedTrussTakesItsValues) {
  auto run = RunLines(doc, {"TrussLayoutStart", "TRUSSMARK:=G1", "MAINTYPE:=0", "SUBTYPE:=2", "POSLEFT:=1000,500",
                            "POSRIGHT:=0,500", "PLY:=2", "GIRDER:=1", "REFERENCE:=0", "THICKNESS:=45", "STUBLEFT:=250",
                            "ZLEVEL:=2700", "HEIGHT:=1800", "TrussLayoutEnd"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  ASSERT_EQ(run->Of<CRTruss>().size(), 1u);
  const CRTruss& t = *run->Of<CRTruss>()[0];
  EXPECT_EQ(t.m_sMark, "G1");
  EXPECT_EQ(t.m_nSubType, 2);
  EXPECT_DOUBLE_EQ(t.pntGetEnd(0).x, 1000.0);
  EXPECT_DOUBLE_EQ(t.pntGetEnd(1).y, 500.0);
  EXPECT_TRUE(t.bIsGirder());
  EXPECT_EQ(t.m_nRefLine, 0);
  EXPECT_DOUBLE_EQ(t.m_dPlyThickness, 45.0);
  EXPECT_TRUE(t.m_bStub[0]);
  EXPECT_DOUBLE_EQ(t.m_dStub[0], 250.0);
  EXPECT_FALSE(t.m_bStub[1]);
  EXPECT_DOUBLE_EQ(t.m_dHeight[0], 2700.0);
  EXPECT_EQ(t.m_bHeightSet[1], 0);
  EXPECT_DOUBLE_EQ(t.m_dDepth, 1800.0);
  // Pointing left (180 degrees): the mark goes to the other side.
  EXPECT_EQ(t.m_nMarkSide, 2);
}

TEST_F(MacroTest, ChordDepthsLastFromRunToRun) {
  struct Case {
    const char* line;
    int nDepth;
  } cases[] = {{"TCDepth:=45", 45}, {"TCDepth:=0", 0}, {"TCDepth:=72", 72},
               {"TCDepth:=abc", 0}, {"TCDepth", 0},    {"TCDepth:=45mm", 45}};
  for (const Case& c : cases) {
    auto run = RunLines(doc, {c.line});
    ASSERT_FALSE(run->bFailed()) << c.line;
    EXPECT_EQ(CRMacroReader::s_nTCDepth, c.nDepth) << c.line;
  }
  RunLines(doc, {"BCDepth:=96"});
  EXPECT_EQ(CRMacroReader::s_nBCDepth, 96);
  RunLines(doc, {"LINE 0,0,1,0"});
  EXPECT_EQ(CRMacroReader::s_nBCDepth, 96);  // a later run keeps it
  CRMacroReader::s_nBCDepth = 0;
}

// The depths reach the list trusses of later blocks: the top chord's on the
// first member kind, the bottom chord's on the third; a depth of 0 leaves the
// truss's own depth alone.
TEST_F(MacroTest, ChordDepthsReachTheListTrussesOnTheirKinds) {
  const std::vector<std::string> block = {"TrussStart", "Qty:=1", "Type:=0", "Span:=6000", "Pitch:=30", "TrussEnd"};
  auto plain = RunLines(doc, block);
  ASSERT_EQ(plain->Of<CRBasicTruss>().size(), 1u);
  const int nOwnTop = plain->Of<CRBasicTruss>()[0]->nGetDimensionValue(0);
  const int nOwnBottom = plain->Of<CRBasicTruss>()[0]->nGetDimensionValue(2);
  const int nOwnWeb = plain->Of<CRBasicTruss>()[0]->nGetDimensionValue(1);
  ASSERT_NE(nOwnTop, 95);
  ASSERT_NE(nOwnBottom, 120);

  RunLines(doc, {"TCDepth:=95", "BCDepth:=120"});
  auto both = RunLines(doc, block);  // a later run keeps the depths
  ASSERT_EQ(both->Of<CRBasicTruss>().size(), 1u);
  const CRBasicTruss& t = *both->Of<CRBasicTruss>()[0];
  EXPECT_EQ(t.nGetDimensionValue(0), 95);
  EXPECT_EQ(t.nGetDimensionValue(2), 120);
  EXPECT_EQ(t.nGetDimensionValue(1), nOwnWeb) << "the webs keep their depth";

  std::vector<std::string> bottomOnly = {"TCDepth:=0"};
  bottomOnly.insert(bottomOnly.end(), block.begin(), block.end());
  auto bottom = RunLines(doc, bottomOnly);
  ASSERT_EQ(bottom->Of<CRBasicTruss>().size(), 1u);
  EXPECT_EQ(bottom->Of<CRBasicTruss>()[0]->nGetDimensionValue(0), nOwnTop);
  EXPECT_EQ(bottom->Of<CRBasicTruss>()[0]->nGetDimensionValue(2), 120);
}

// A placed truss's "DEPTH" goes to the member kind its type gives: the
// bottom chord of main type 2, the top chord of main type 6, kinds 5 and 6 of
// the sub-types 13 and 14 of main type 5; other types keep every depth.
TEST_F(MacroTest, APlacedTrussesDepthGoesToTheKindOfItsType) {
  const struct {
    int nMain, nSub;
    int nKind;  // -1: none
  } cases[] = {{2, 0, 2}, {6, 0, 0}, {5, 13, 5}, {5, 14, 6}, {0, 0, -1}, {5, 12, -1}, {2, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nMain) + "," + std::to_string(c.nSub));
    const std::string sType = "MAINTYPE:=" + std::to_string(c.nMain);
    const std::string sSub = "SUBTYPE:=" + std::to_string(c.nSub);
    auto plain = RunLines(doc, {"TrussLayoutStart", sType, sSub, "POSRIGHT:=0,8000", "TrussLayoutEnd"});
    auto deep = RunLines(doc, {"TrussLayoutStart", sType, sSub, "POSRIGHT:=0,8000", "DEPTH:=123", "TrussLayoutEnd"});
    ASSERT_EQ(plain->Of<CRTruss>().size(), 1u);
    ASSERT_EQ(deep->Of<CRTruss>().size(), 1u);
    const CRTruss& a = *plain->Of<CRTruss>()[0];
    const CRTruss& b = *deep->Of<CRTruss>()[0];
    for (int k = 0; k <= 6; ++k) {
      if (k == c.nKind) {
        ASSERT_NE(a.nGetDimensionValue(k), 123) << k;
        EXPECT_EQ(b.nGetDimensionValue(k), 123) << k;
      } else {
        EXPECT_EQ(b.nGetDimensionValue(k), a.nGetDimensionValue(k)) << k;
      }
    }
  }
}

TEST_F(MacroTest, ATrussMacroBlockWithoutMacrosRunsNothing) {
  auto run = RunLines(doc, {"TrussMacroStart", "ID:=0", "DIM:=span,8000", "SET:=Hip", "FLAG:=1,2", "POS:=100,200",
                            "STUB:=1,2,3", "GROUP:=A", "TrussMacroEnd"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  ASSERT_EQ(run->parsers.size(), 1u);
  CRTrussMacroParser& parser = *run->parsers[0];
  EXPECT_EQ(parser.m_nId, 0);
  EXPECT_DOUBLE_EQ(parser.m_pos.y, 200.0);
  EXPECT_DOUBLE_EQ(parser.m_adStub[2], 3.0);
  EXPECT_EQ(parser.m_asDims.GetSize(), 1);
  // The project's list of truss macros is empty: "ID" names none.
  EXPECT_EQ(parser.vRun(CGPoint()), 0);
  // Too few stub values: the line is skipped, the block still read.
  auto bad = RunLines(doc, {"TrussMacroStart", "STUB:=1,2", "ID:=3", "TrussMacroEnd"});
  ASSERT_FALSE(bad->bFailed()) << bad->Reason();
  ASSERT_EQ(bad->parsers.size(), 1u);
  EXPECT_EQ(bad->parsers[0]->m_nId, 3);
  EXPECT_DOUBLE_EQ(bad->parsers[0]->m_adStub[0], 0.0);
  EXPECT_EQ(bad->Notes(), std::vector<std::string>{"2: skipped: expects 3 arguments, not 2"});
}

// One truss macro that records the support question's preset while it runs.
class COneTrussMacro : public CRMacroTrussMacroServices {
 public:
  int nCountTrussMacros(CVogDoc&) override { return 1; }
  bool bRunTrussMacro(CVogDoc&, int, const CRCall&, const CGPoint&, CObArray&) override {
    m_nPresetSeen = nGetSupportPreset();
    return false;
  }
  int m_nPresetSeen = -2;
};

// One truss macro that makes a main truss and a girder of another mark.
class CTwoTrussMacro : public CRMacroTrussMacroServices {
 public:
  int nCountTrussMacros(CVogDoc&) override { return 1; }
  bool bRunTrussMacro(CVogDoc& doc, int, const CRCall&, const CGPoint&, CObArray& trusses) override {
    for (const char* pszMark : {"A", "B"}) {
      auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
      p->iSetMark(pszMark);
      p->vSetGroup("old");
      doc.pGetTrussAr()->Add(p);
      trusses.Add(p);
    }
    return true;
  }
};

TEST_F(MacroTest, ATrussMacroBlockGivesItsTrussesTheGroupName) {
  CTwoTrussMacro macros;
  const TRServiceScope<CRMacroTrussMacroServices> scope(&macros);
  // The name as the block gives it, and no name: the trusses leave their group.
  const struct {
    const char* pszLine;
    const char* pszGroup;
  } cases[] = {{"GROUP:=North wing", "Northwing"}, {"group:=S-2", "S-2"}, {nullptr, ""}};
  for (const auto& c : cases) {
    std::vector<std::string> lines = {"TrussMacroStart", "ID:=0"};
    if (c.pszLine) lines.push_back(c.pszLine);
    lines.push_back("TrussMacroEnd");
    auto run = RunLines(doc, lines);
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    ASSERT_EQ(run->parsers.size(), 1u);
    const int nFirst = doc.pGetTrussAr()->GetSize();
    EXPECT_EQ(run->parsers[0]->vRun(CGPoint()), 2);
    for (int i = nFirst; i < doc.pGetTrussAr()->GetSize(); ++i)
      EXPECT_EQ(doc.pGetTrussAr()->pGetTruss(i)->sGetGroup(), c.pszGroup) << (c.pszLine ? c.pszLine : "none");
  }
}

TEST_F(MacroTest, ATrussMacroBlockPresetsTheSupportAnswerUntilItsParserGoes) {
  COneTrussMacro macros;
  const TRServiceScope<CRMacroTrussMacroServices> scope(&macros);
  {
    auto run = RunLines(doc, {"TrussMacroStart", "ID:=0", "EXTERNALSUPPORT:=2", "TrussMacroEnd"});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    ASSERT_EQ(run->parsers.size(), 1u);
    run->parsers[0]->vRun(CGPoint());
    // 1-based in the file: the second answer, choice 1.
    EXPECT_EQ(macros.m_nPresetSeen, 1);
    EXPECT_EQ(nGetSupportPreset(), 1) << "still while the parser lives";
  }
  EXPECT_EQ(nGetSupportPreset(), -1);
  // Without the name the question is asked.
  auto plain = RunLines(doc, {"TrussMacroStart", "ID:=0", "TrussMacroEnd"});
  plain->parsers[0]->vRun(CGPoint());
  EXPECT_EQ(macros.m_nPresetSeen, -1);
}

// ---------------------------------------------------------------- dimension lines

TEST_F(MacroTest, ADimensionLineBindsToTheRunsWalls) {
  auto run =
      RunLines(doc, {"StartWall 1000,0", "EndWall 5000,0", "DimensionLineStart", "POS1:=1000,0,1", "POS2 := 5000, 0, 1",
                     "POS3:=5000.005,0.005,1", "LOCATION:=0,-1000", "scale:=50", "Direction:=3", "DimensionLineEnd"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto mlines = run->Of<CRMLine>();
  ASSERT_EQ(mlines.size(), 1u);
  const CRMLine& m = *mlines[0];
  ASSERT_EQ(m.m_arrMPoints.size(), 2u);  // two positions within 0.01 count once
  for (const CRMPoint* p : m.m_arrMPoints) EXPECT_NE(dynamic_cast<const CRMPointEnd*>(p), nullptr);
  CGPoint a;
  m.m_arrMPoints[1]->vGetPnt(a);
  EXPECT_DOUBLE_EQ(a.x, 5000.0);
  EXPECT_EQ(m.m_Scale.m_nDenominator, 50);
  EXPECT_EQ(m.m_nDirection, 2);
  EXPECT_EQ(m.m_nType, 1);
  // The dimension line comes last.
  EXPECT_EQ(run->objects[run->objects.GetSize() - 1], mlines[0]);
}

TEST_F(MacroTest, DimensionPositionsFindMiddlesAndCrossings) {
  auto run = RunLines(doc, {"LINE 0,0,4000,0", "LINE 1000,-1000,1000,3000", "DimensionLineStart", "POS:=2000,0,5",
                            "POS:=1000,0,5,5", "Scale:=0", "Progressive:=1", "DimensionLineEnd"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto mlines = run->Of<CRMLine>();
  ASSERT_EQ(mlines.size(), 1u);
  ASSERT_EQ(mlines[0]->m_arrMPoints.size(), 2u);
  EXPECT_NE(dynamic_cast<const CRMPointMiddle*>(mlines[0]->m_arrMPoints[0]), nullptr);
  EXPECT_NE(dynamic_cast<const CRMPointInter*>(mlines[0]->m_arrMPoints[1]), nullptr);
  CGPoint crossing;
  mlines[0]->m_arrMPoints[1]->vGetPnt(crossing);
  EXPECT_NEAR(crossing.x, 1000.0, 1e-9);
  EXPECT_NEAR(crossing.y, 0.0, 1e-9);
  EXPECT_EQ(mlines[0]->m_Scale.m_nDenominator, 1);  // scale 0 is 1:1
  EXPECT_EQ(mlines[0]->m_nType, 3);
}

TEST_F(MacroTest, DimensionBlocksThatFindTooLittleMakeNothing) {
  auto run = RunLines(doc, {"StartWall 0,0", "EndWall 1000,0", "DimensionLineStart", "POS1:=0,0,1", "POS2:=7000,7000,1",
                            "DimensionLineEnd", "DimensionAngleStart", "POS1:=0,0,1", "POS2:=1000,0,1",
                            "DimensionAngleEnd", "DimensionZLevelStart", "POS:=0,0,2,2", "DimensionZLevelEnd"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  const auto mlines = run->Of<CRMLine>();
  // Only the height mark: its roof-surface position fell back to the walls.
  ASSERT_EQ(mlines.size(), 1u);
  EXPECT_EQ(mlines[0]->m_nType, 6);
}

// Lines of a dimension block that cannot be used are skipped; the block is
// built from the others.
TEST_F(MacroTest, DimensionLinesSkipTheirBadLines) {
  struct Case {
    const char* line;
    const char* note;
  } cases[] = {
      {"POS3:=1000,0", "3: skipped: expects at least 3 arguments, not 2"},
      {"NOPE:=1", "3: skipped: a dimension block knows no name \"NOPE\""},
      {"Scale:=big", "3: read as far as it goes: the value \"big\" is no number, read as 0"},  // 0 gives 1 : 1
      {"POS3:=1,1,1,0,9", ""},  // a fifth piece is not read
  };
  for (const Case& c : cases) {
    auto run = RunLines(
        doc, {"LINE 0,0,8000,0", "DimensionLineStart", c.line, "POS1:=0,0,5", "POS2:=8000,0,5", "DimensionLineEnd"});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    EXPECT_EQ(run->Of<CRMLine>().size(), 1u) << c.line;
    const std::vector<std::string> notes = *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
    EXPECT_EQ(run->Notes(), notes) << c.line;
  }
}

// ---------------------------------------------------------------- job data

TEST_F(MacroTest, JobDataTextsAndSettings) {
  doc.SetPathName("/projects/H1234.vgp", false);
  auto run = RunLines(doc, {"SET TEXT1 Roof for the new school", "SET DRAWNO <JOB>-T", "SET JOBNO <job#>",
                            "SET snow 2.5", "SET PRODSET 1", "SET FIXEDZ 7", "SET WallPanelOpeningLevels 0,900,2100",
                            "SET CLIENTFILESNUMBER 3", "SET ROOFQTY 12.7"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_EQ(doc.sGetProjectText(0), "Roof for the new school");
  EXPECT_EQ(doc.sGetProjectText(6), "H1234-T");
  EXPECT_EQ(doc.sGetProjectText(4), "<job#>");  // only the drawing number takes the placeholders
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(13), 2.5);
  EXPECT_EQ(doc.nGetCommonShort(254), 1);
  EXPECT_EQ(doc.nGetCommonShort(255), 2);
  EXPECT_EQ(doc.nGetCommonShort(114), 1);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(101), 900.0);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(102), 2100.0);
  EXPECT_EQ(doc.nGetCommonShort(79), 3);
  EXPECT_EQ(doc.nGetCommonShort(78), 1);
  EXPECT_EQ(doc.nGetCommonShort(155), 12);
}

TEST_F(MacroTest, JobDataKeepsWhatItCannotTake) {
  doc.vSetCommonDouble(103, 77.0);
  auto run = RunLines(doc, {"SET DRAWNO <job#>", "SET PRODSET 4", "SET WallPanelOpeningLevels 500",
                            "SET TRUSSMARK 13,0,A", "SET PrintWizard 10,1,0,1", "SET DEAD_ROOF 0.5"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_EQ(doc.sGetProjectText(6), "");  // an unnamed project has no digits
  EXPECT_EQ(doc.nGetCommonShort(255), 4);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(100), 0.0);  // a single value sets no level
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(103), 77.0);
  // Group 13 and type 10 do not exist; the loads are not part of the program yet.
  EXPECT_EQ(run->reader.GetWarnings().GetSize(), 4);
}

// "SET" lines that cannot be used are skipped; a number is read as far as
// it goes and a value too large for a 16-bit setting keeps its low 16 bits.
TEST_F(MacroTest, JobDataReadsAsTheLanguageReads) {
  struct Case {
    const char* line;
    int nSetting;  // 16-bit setting checked, -1 none
    int nValue;
    const char* note;
  } cases[] = {
      {"SET", -1, 0, "1: skipped: \"SET\" names no item"},
      {"SET NOSUCHITEM 1", -1, 0, "1: skipped: \"SET\" knows no item \"NOSUCHITEM\""},
      {"SET ROOFQTY many", 155, 0, "1: read as far as it goes: the value \"many\" is no number, read as 0"},
      {"SET ROOFQTY 40000", 155, -25536, "1: read as far as it goes: the value 40000 cut to 16 bits: -25536"},
      {"SET ROOFQTY 70000", 155, 4464, "1: read as far as it goes: the value 70000 cut to 16 bits: 4464"},
      {"SET ALTITUDE 45,60", 179, 45, "1: read as far as it goes: the value \"45,60\" read as 45"},
      {"SET SERVICECLASS 2", 15, 2, ""},
      {"SET LooseTimber 1,2,3", -1, 0, "1: skipped: expects 7 arguments, not 3"},
      {"SET PrintWizard 1,1,0", -1, 0, "1: skipped: expects 4 to 6 arguments, not 3"},
  };
  for (const Case& c : cases) {
    doc.vSetCommonShort(155, 9);
    auto run = RunLines(doc, {c.line});
    ASSERT_FALSE(run->bFailed()) << run->Reason();
    const std::vector<std::string> notes = *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{};
    EXPECT_EQ(run->Notes(), notes) << c.line;
    if (c.nSetting >= 0) {
      EXPECT_EQ(doc.nGetCommonShort(c.nSetting), c.nValue) << c.line;
    }
  }
  // "SET SNOW" with no value reads 0.
  doc.vSetCommonDouble(13, 3.0);
  auto snow = RunLines(doc, {"SET SNOW"});
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(13), 0.0);
  EXPECT_EQ(snow->Notes(), std::vector<std::string>{"1: read as far as it goes: the value is empty, read as 0"});
}

// The printing types through a double of the subsystem that keeps them.
class CRPrintRows : public CRMacroProjectDataServices {
 public:
  void vAddSeparatePiece(CVogDoc&, const int*, const double*, const CString&) override {}
  bool bGetPrintRow(CVogDoc&, int nType, CRPrintRow& row) override {
    if (!m_bHave[nType]) return false;
    row = m_rows[nType];
    return true;
  }
  void vSetPrintRow(CVogDoc&, int nType, const CRPrintRow& row) override {
    m_rows[nType] = row;
    m_bHave[nType] = true;
  }
  bool bTakeArchivedWallTypes(CVogDoc&, const CString&) override { return false; }
  int nFindClientFiles(CVogDoc&, const CString&) override { return -1; }
  CRPrintRow m_rows[10];
  bool m_bHave[10] = {};
};

TEST_F(MacroTest, PrintWizardRows) {
  CRPrintRows rows;
  const TRServiceScope<CRMacroProjectDataServices> scope(&rows);
  auto run = RunLines(doc, {"SET PrintWizard 1,1,0,2,5", "SET PrintWizard 2,0,1,1,2,4", "SET PrintWizard 5,1,1,3,4,7",
                            "SET PrintWizard 8,1,0,1,1,6", "SET PITCH 35"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_TRUE(rows.m_rows[1].bPrint);
  EXPECT_EQ(rows.m_rows[1].nCopies, 2);
  EXPECT_EQ(rows.m_rows[1].nPaper, 9);  // types 1 to 3 take only paper numbers 1 to 3
  EXPECT_TRUE(rows.m_rows[2].bPdf);
  EXPECT_EQ(rows.m_rows[2].nPaper, 8);  // 2: A3
  EXPECT_EQ(rows.m_rows[2].nSecondPaper, 4);
  EXPECT_EQ(rows.m_rows[5].nPaper, -1);       // 4: the first variant of A2
  EXPECT_EQ(rows.m_rows[5].nSecondPaper, 2);  // types 4 to 7 keep theirs
  EXPECT_EQ(rows.m_rows[8].nPaper, 66);
  EXPECT_EQ(rows.m_rows[8].nSecondPaper, 6);
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(7), 35.0);
}

// A new pitch reaches the slopes of the plane macros' value sets, with or
// without the subsystems of the other job-data lines: 1A's two slopes, and
// 6B's three slopes but none of its widths.
TEST_F(MacroTest, APitchReachesThePlaneMacrosSlopes) {
  CRPlaneMacroValues::vResetMacroDefaults(&doc);
  const TRServiceScope<CRMacroProjectDataServices> none(nullptr);
  auto run = RunLines(doc, {"SET PITCH 35"});
  ASSERT_FALSE(run->bFailed()) << run->Reason();
  EXPECT_DOUBLE_EQ(doc.dGetCommonDouble(7), 35.0);
  const auto set = [this](int n) {
    std::vector<double> out;
    if (const CRDoubleAr* p = doc.pGetPlaneMacroValues(n))
      for (int i = 0; i < p->GetSize(); ++i) out.push_back((*p)[i]);
    return out;
  };
  EXPECT_EQ(set(0), (std::vector<double>{500, 500, 500, 500, 35, 35}));
  EXPECT_EQ(set(13), (std::vector<double>{500, 500, 500, 35, 600, 600, 35, 35}));
  EXPECT_TRUE(run->Notes().empty());
}

}  // namespace
