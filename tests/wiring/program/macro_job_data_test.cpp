// A macro's job-data lines of separate pieces, printing types and archived
// wall types reach the project as the running program installs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/prefs/pref_type.h"
#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "printing/records/print_records.h"
#include "services/macro/macro_run.h"
#include "services/macro/macro_services.h"
#include "support/temp_folder.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/program/install_macro.h"
#include "wiring/program/install_program.h"

namespace {

class MacroJobDataTest : public ::testing::Test {
 protected:
  // The program comes first: a project made before it keeps its records as
  // placeholders that cannot be written.
  struct CProgram {
    CProgram() { vInstallProgram(); }
  } m_program;

  // Runs one macro text on the project; the lines it skipped or read in part.
  CRMacroRunResult Run(const std::string& text) {
    m_folder.Write("job.vgt", text);
    CRMacroRunResult result;
    EXPECT_TRUE(bRunMacroFile(m_doc, (m_folder.Path() / "job.vgt").c_str(), false, CGPoint(), result));
    return result;
  }
  const CRPrintingType* pRow(int nType) {
    CRPrintingTypeAr* pTypes = m_doc.pGetPrintingTypeAr();
    const int i = pTypes ? pTypes->nFind(nType) : -1;
    return i >= 0 ? &(*pTypes)[i] : nullptr;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRScriptedMessages m_messages;
};

TEST_F(MacroJobDataTest, LooseTimberAppendsASeparatePiece) {
  ASSERT_NE(TRService<CRMacroProjectDataServices>::Get(), nullptr);
  Run("SET LooseTimber 2,5,100,200,300,400,Ridge board\nSET LooseTimber 1,2,3\n");
  CRPieceAr* pPieces = m_doc.pGetPieceAr();
  ASSERT_NE(pPieces, nullptr);
  ASSERT_EQ(pPieces->GetSize(), 1) << "a line of too few values makes none";
  const CRSepPiece& p = *pPieces->pGetAt(0);
  EXPECT_EQ(p.m_nKind, 2);
  EXPECT_EQ(p.m_nCount, 5);
  EXPECT_EQ(p.m_dValue1, 100);
  EXPECT_EQ(p.m_dValue2, 200);
  EXPECT_EQ(p.m_dValue3, 300);
  EXPECT_EQ(p.m_dValue4, 400);
  EXPECT_EQ(p.m_sName, "Ridge board");
}

TEST_F(MacroJobDataTest, PrintWizardLinesSetThePrintingTypes) {
  Run("SET PrintWizard 1,1,0,2,5\n"    // paper 5 is not one of types 1 to 3
      "SET PrintWizard 4,0,1,3,2,7\n"  // paper 2 is A4's neighbour 8; no second value for type 4
      "SET PrintWizard 8,1,1,1,4,3\n"  // paper 4 is -1; the second value taken
      "SET PrintWizard 10,1,0,1\n"     // no type 10
      "SET PrintWizard 2,1,1,1,3\n"    // paper 3 is 9
      "SET PrintWizard 1,0,1,4\n");    // the row of type 1 again
  struct Case {
    int nType;
    bool bPrint, bPdf;
    int nCopies, nPaper, nSecond;
  };
  for (const Case& c : {Case{1, false, true, 4, 9, 2}, Case{4, false, true, 3, 8, 2}, Case{8, true, true, 1, -1, 3},
                        Case{2, true, true, 1, 9, 2}}) {
    SCOPED_TRACE(c.nType);
    const CRPrintingType* p = pRow(c.nType);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_bPaper, c.bPrint);
    EXPECT_EQ(p->m_bPdf, c.bPdf);
    EXPECT_EQ(p->m_nCopies, c.nCopies);
    EXPECT_EQ(p->m_nPaper, c.nPaper);
    EXPECT_EQ(p->m_nOrientation, c.nSecond);
  }
  EXPECT_EQ(pRow(10), nullptr);
  EXPECT_EQ(m_doc.pGetPrintingTypeAr()->GetSize(), 4) << "one row per type";
}

// The archived set replaces the project's wall types; the type a wall uses
// stays that wall's type and takes the set's values of its name. (The job
// data's ARCHIVE line reads the set file of the settings folder.)
TEST_F(MacroJobDataTest, AnArchivedSetReplacesTheWallTypes) {
  Run("SetWallHeight 0,2400\n"
      "NewWallTypeEx 0,200,45,0,\"Used\",0,0,0,0\n"
      "NewWallTypeEx 1,120,45,0,\"Free\",0,0,0,0\n"
      "SetWallType \"Used\"\n"
      "StartWall 0,0\nEndWall 4000,0\n");
  ASSERT_EQ(m_doc.pGetWallTypeAr()->GetSize(), 2);
  CRWall* pWall = dynamic_cast<CRWall*>(m_doc.m_pData->m_Walls.pGetObArray()->GetAt(0));
  ASSERT_NE(pWall, nullptr);
  CRWallType* pUsed = pWall->pGetWallType();
  ASSERT_NE(pUsed, nullptr);
  ASSERT_EQ(pUsed->sGetName(), "Used");

  const CString sFile = (m_folder.Path() / "walltypes.ini").c_str();
  const CRWallType used("Used", 250, 45, 0, 0);
  const CRWallType added("Added", 300, 45, 0, 0);
  bWriteIniString("Set A", "Count", "2", sFile);
  bWriteIniString("Set A", "WallType1", used.sGetProfileText(), sFile);
  bWriteIniString("Set A", "WallType2", added.sGetProfileText(), sFile);

  EXPECT_FALSE(bTakeWallTypeSet(m_doc, sFile, "No such set"));
  EXPECT_EQ(m_doc.pGetWallTypeAr()->GetSize(), 2) << "a name without a set changes nothing";
  ASSERT_TRUE(bTakeWallTypeSet(m_doc, sFile, "set a")) << "the name in any case";
  CRWallTypeAr& types = *m_doc.pGetWallTypeAr();
  ASSERT_EQ(types.GetSize(), 2);
  EXPECT_EQ(types.pGetAt(0)->sGetName(), "Used");
  EXPECT_EQ(types.pGetAt(1)->sGetName(), "Added");
  EXPECT_EQ(types.pGetAt(1)->dGetWidth(), 300);
  EXPECT_EQ(pWall->pGetWallType(), types.pGetAt(0)) << "the wall keeps its type";
  EXPECT_EQ(pWall->pGetWallType()->dGetWidth(), 250);
}

}  // namespace
