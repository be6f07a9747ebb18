// The program's composition root, started as the program starts it, leaves no
// service the running program needs empty.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRect>
#include <vector>

#include "app/exception_report.h"
#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "commands/plan_link.h"
#include "dialogs/dialog_services.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/load_records.h"
#include "opengl/scene_services.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_truss.h"
#include "truss/truss.h"
#include "views/view3d_menu.h"
#include "views/view_services.h"
#include "walls/wall_services.h"
#include "wiring/program/install_program.h"

TEST(ProgramRootTest, InstallsEveryServiceTheProgramNeeds) {
  vInstallProgram();
  EXPECT_EQ(MissingServices(ProgramServiceStates()), std::vector<std::string>{});
  EXPECT_TRUE(bCheckServices(ProgramServiceStates()));
}

TEST(ProgramRootTest, AnInstalledServiceIsNotMarkedAsWaiting) {
  vInstallProgram();
  EXPECT_EQ(InstalledButAwaited(ProgramServiceStates()), std::vector<std::string>{});
}

// The subsystems the windows wait for: one that lands while its row still says
// it waits is named; one the program needs and lacks is named as missing.
TEST(ProgramRootTest, AWaitingServiceThatLandsIsNamedAndANeededOneLeftOutToo) {
  vInstallProgram();
  {
    // A row that still says it waits while its service is installed.
    std::vector<CRServiceState> rows = ProgramServiceStates();
    for (CRServiceState& row : rows)
      if (std::string(row.pszName) == CRDocPreviewServices::kServiceName) row.pszAwaits = "the truss list";
    EXPECT_EQ(InstalledButAwaited(rows), (std::vector<std::string>{"document <- truss preview picture"}));
  }
  {
    const TRServiceScope<CRPlanLink> none(nullptr);
    const TRServiceScope<CRWallDialogServices> none2(nullptr);
    EXPECT_EQ(MissingServices(ProgramServiceStates()),
              (std::vector<std::string>{"walls <- dialogs", "commands <- plan views"}));
  }
  EXPECT_EQ(MissingServices(ProgramServiceStates()), std::vector<std::string>{});
}

// A macro file's truss-macro block names a truss macro of kind 122 by its
// place in the project's list of them, which the manager keeps empty: the
// block finds its list answered, names no macro and makes no truss.
TEST(ProgramRootTest, AMacroFilesTrussMacroBlockFindsNoMacroToRun) {
  vInstallProgram();
  CRMacroTrussMacroServices* pMacros = TRService<CRMacroTrussMacroServices>::Get();
  ASSERT_NE(pMacros, nullptr);
  CVogDoc doc;
  EXPECT_EQ(pMacros->nCountTrussMacros(doc), 0);
  CRTrussMacroParser parser(&doc, 0);
  parser.m_nId = 0;
  EXPECT_EQ(parser.vRun(CGPoint()), 0);
  EXPECT_EQ(doc.pGetTrussAr()->GetSize(), 0);
}

// The line-type editor asks the braces and the brace types of the project's
// bracing settings which line types they use, and lowers the numbers above a
// removed one.
TEST(ProgramRootTest, TheLineTypeEditorSeesTheLineTypesOfTheBracing) {
  vInstallProgram();
  CRLineTypeBraceServices* pBracing = TRService<CRLineTypeBraceServices>::Get();
  ASSERT_NE(pBracing, nullptr);
  CVogDoc doc;
  CRBraceSettings* pSettings = doc.pGetBraceSettings();
  ASSERT_NE(pSettings, nullptr);
  for (int t = 0; t < kBraceTypes; ++t) pSettings->vSetLineType(t, 0);
  pSettings->vSetLineType(kBraceTypes - 1, 5);
  auto* pBrace = new CRBrace;
  pBrace->m_nLineType = 3;
  doc.pGetBraceAr()->Add(pBrace);
  EXPECT_TRUE(pBracing->bUses(doc, 3)) << "a brace's own";
  EXPECT_TRUE(pBracing->bUses(doc, 5)) << "the last brace type's";
  EXPECT_FALSE(pBracing->bUses(doc, 4));
  pBracing->vRenumber(doc, 4);
  EXPECT_EQ(pBrace->m_nLineType, 3) << "below the removed one";
  EXPECT_EQ(pSettings->nGetLineType(kBraceTypes - 1), 4) << "above it: one lower";
  EXPECT_EQ(pSettings->nGetLineType(0), 0);
  pBracing->vRenumber(doc, 2);
  EXPECT_EQ(pBrace->m_nLineType, 2);
}

// A macro's job data reaches the project's loads, bracing and timber
// dimensions through the program's root: nothing is warned about or lost.
TEST(ProgramRootTest, AMacroSetsTheProjectsLoadsBracingAndTimber) {
  vInstallProgram();
  CVogDoc doc;
  CRMacroReader reader(doc);
  CObArray objects;
  CRTrussMacroParserAr parsers;
  reader.vRunText("SET DEAD_ROOF 0.55\nSET LIVE_1 1.5\nSET BRACING_DIST_ROOF 2400\nSET DIM_TC 97\nSET GRADE_TC C24\n",
                  "job.vgt", objects, parsers);
  ASSERT_FALSE(reader.bFailed());
  EXPECT_EQ(reader.GetWarnings().GetSize(), 0);
  EXPECT_DOUBLE_EQ(doc.pGetDeadLoad()->dGetValue(0), 0.55);
  EXPECT_DOUBLE_EQ(doc.pGetLiveLoad()->dGetValue(1), 1.5);
  EXPECT_EQ(doc.pGetDimensions()->nGetValue(0), 97);
  EXPECT_EQ(doc.pGetDimensions()->sGetText2(0), "C24");
  for (CObject* o : objects) delete o;
}

// The chord depths of a macro reach a list truss through the program's root
// with the second-size rule: where the project's timber keeps a second size
// and that lies between 0 and the depth, it grows to the depth; a larger or
// no second size, or a set that keeps none, stays.
TEST(ProgramRootTest, AMacroChordDepthRaisesTheSecondSizeBelowIt) {
  vInstallProgram();
  const struct {
    const char* name;
    int bKeepsSecond;
    int nTopSecond, nBottomSecond;      // before: kinds 0 and 2
    int nTopExpected, nBottomExpected;  // after TCDepth 95, BCDepth 120
  } cases[] = {
      {"below the depth grows, above it stays", 1, 40, 200, 95, 200},
      {"none stays none, just below grows", 1, 0, 119, 0, 120},
      {"a set that keeps no second size", 0, 40, 100, 40, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    CRDimensions* pDims = doc.pGetDimensions();
    ASSERT_NE(pDims, nullptr);
    pDims->m_bExtraBFlag = c.bKeepsSecond;
    pDims->vSetExtraB(0, c.nTopSecond);
    pDims->vSetExtraB(2, c.nBottomSecond);
    CRMacroReader reader(doc);
    CObArray objects;
    CRTrussMacroParserAr parsers;
    reader.vRunText("TCDepth:=95\nBCDepth:=120\nTrussStart\nQty:=1\nType:=0\nSpan:=6000\nPitch:=30\nTrussEnd\n",
                    "depths.vgt", objects, parsers);
    CRMacroReader::s_nTCDepth = 0;
    CRMacroReader::s_nBCDepth = 0;
    ASSERT_FALSE(reader.bFailed());
    ASSERT_EQ(objects.GetSize(), 1);
    auto* pTruss = dynamic_cast<CRTruss*>(objects[0]);
    ASSERT_NE(pTruss, nullptr);
    EXPECT_EQ(pTruss->nGetDimensionValue(0), 95);
    EXPECT_EQ(pTruss->nGetDimensionValue(2), 120);
    const CRDimensions* pOwn = pTruss->m_Dimensions.pAs<CRDimensions>();
    ASSERT_NE(pOwn, nullptr);
    ASSERT_NE(pOwn->pFindKind(0), nullptr);
    ASSERT_NE(pOwn->pFindKind(2), nullptr);
    EXPECT_EQ(pOwn->pFindKind(0)->m_nExtraB, c.nTopExpected);
    EXPECT_EQ(pOwn->pFindKind(2)->m_nExtraB, c.nBottomExpected);
    for (CObject* o : objects) delete o;
  }
}

// List trusses of a macro without a mark take the next free marks of their
// type from the program's mark formats: two blocks, two different marks, and
// a given mark is kept.
TEST(ProgramRootTest, AMacrosListTrussesTakeFreeMarks) {
  vInstallProgram();
  CVogDoc doc;
  CRMacroReader reader(doc);
  CObArray objects;
  CRTrussMacroParserAr parsers;
  const std::string block = "TrussStart\nQty:=1\nType:=0\nSpan:=6000\nPitch:=30\n";
  reader.vRunText(block + "TrussEnd\n" + block + "TrussEnd\n" + block + "TrussMark:=Z9\nTrussEnd\n", "marks.vgt",
                  objects, parsers);
  ASSERT_FALSE(reader.bFailed());
  ASSERT_EQ(objects.GetSize(), 3);
  const CString a = static_cast<CRTruss*>(objects[0])->m_sMark;
  const CString b = static_cast<CRTruss*>(objects[1])->m_sMark;
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_FALSE(b.IsEmpty());
  EXPECT_NE(a, b);
  EXPECT_EQ(static_cast<CRTruss*>(objects[2])->m_sMark, "Z9");
  for (CObject* o : objects) delete o;
}
