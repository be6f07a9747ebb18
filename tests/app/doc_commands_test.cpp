// The main frame's background, time-case and template commands on the sample
// house, and what a viewer package of it carries besides the project: the
// design files without their prices and the drawings of designed trusses.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/doc_commands.h"
#include "app/mainfrm.h"
#include "app_fixture.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/zipfile.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "widgets/file_dialog.h"

namespace {

namespace fs = std::filesystem;

class DocCommandsTest : public apptest::SampleProgramTest {
 protected:
  void TearDown() override {
    SetFileDialogDriver(nullptr);
    SampleProgramTest::TearDown();
  }
  bool Enabled(UINT nID) {
    m_pFrame->vOnCommand(ID_REFRESH_VIEW);
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    return pAction && pAction->isEnabled();
  }
  // The objects of one class among the editable ones.
  int Count(short nCode) const {
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    int n = 0;
    for (CObject* p : objects) n += nGetClassCode(p) == nCode;
    return n;
  }
  // Everything the view shows, and the texts (the sample's view hides them).
  void SelectAllWithTexts() {
    m_pFrame->vOnCommand(ID_SELECT_ALL);
    CObArray objects;
    m_pDoc->vGetAllObjects(objects);
    for (CObject* p : objects)
      if (nGetClassCode(p) == kClassText) m_pDoc->m_pSelection->Add(p);
  }
  CRScriptedMessages m_messages;
};

TEST_F(DocCommandsTest, MovingToTheBackgroundTakesDrawingObjectsOnlyAndUndoBringsThemBack) {
  const int nTexts = Count(kClassText);
  const int nDims = Count(kClassMLine);
  const int nWalls = Count(kClassWall);
  const int nTrusses = Count(kClassTruss);
  ASSERT_GT(nTexts, 0) << "the sample has texts";
  ASSERT_GT(nDims, 0) << "the sample has dimension lines";
  ASSERT_GT(nWalls, 0);
  EXPECT_FALSE(Enabled(ID_SELECT_BACKGROUND)) << "no background yet";
  EXPECT_FALSE(Enabled(ID_TAKE_OVER_BACKGROUND));

  // Everything selected, every kind: walls and trusses stay where they are.
  SelectAllWithTexts();
  GetCommandEngine().m_nKindFilter = 0;
  ASSERT_TRUE(Enabled(ID_MOVE_TO_BACKGROUND));
  m_pFrame->vOnCommand(ID_MOVE_TO_BACKGROUND);
  EXPECT_EQ(Count(kClassText), 0);
  EXPECT_EQ(Count(kClassMLine), nDims) << "dimension lines keep measuring the plan";
  EXPECT_EQ(Count(kClassWall), nWalls);
  EXPECT_EQ(Count(kClassTruss), nTrusses);
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_TRUE(m_pDoc->bHasBackground());
  EXPECT_TRUE(Enabled(ID_SELECT_BACKGROUND));
  EXPECT_TRUE(Enabled(ID_DELETE_BACKGROUND));

  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Count(kClassText), nTexts) << "one undo step brings them back";
  EXPECT_FALSE(m_pDoc->bHasBackground());
}

TEST_F(DocCommandsTest, TakingOverAndDeletingTheBackgroundAreUndoSteps) {
  const int nTexts = Count(kClassText);
  ASSERT_GT(nTexts, 0);
  SelectAllWithTexts();
  GetCommandEngine().m_nKindFilter = kClassText;
  m_pFrame->vOnCommand(ID_MOVE_TO_BACKGROUND);
  ASSERT_EQ(Count(kClassText), 0);

  // Taken over: the texts are editable again.
  m_pFrame->vOnCommand(ID_TAKE_OVER_BACKGROUND);
  EXPECT_EQ(Count(kClassText), nTexts);
  EXPECT_FALSE(m_pDoc->bHasBackground());
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(Count(kClassText), 0);
  EXPECT_TRUE(m_pDoc->bHasBackground());

  // Deleted: gone, the project asks to be saved, and undo brings them back.
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_DELETE_BACKGROUND);
  EXPECT_FALSE(m_pDoc->bHasBackground());
  EXPECT_TRUE(m_pDoc->IsModified()) << "a deletion is never lost silently";
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  EXPECT_TRUE(m_pDoc->bHasBackground());
}

TEST_F(DocCommandsTest, TimeCaseAndBackgroundCommandsAreGreyedAndHarmlessWithoutThem) {
  ASSERT_FALSE(m_pDoc->bHasTimeCases());
  m_pDoc->SetModifiedFlag(false);
  for (UINT nID : {UINT(ID_TIME_CASE_NEXT), UINT(ID_TIME_CASE_PREVIOUS), UINT(ID_TIME_CASE_NONE),
                   UINT(ID_TIME_CASE_LAST), UINT(ID_TIME_CASE_TENTH_BACK), UINT(ID_TIME_CASE_TENTH_ON)}) {
    EXPECT_FALSE(Enabled(nID)) << nID;
    // Run anyway, as a macro or a stale button could: nothing moves.
    m_pFrame->vOnCommand(nID);
    EXPECT_EQ(m_pDoc->nGetCurTimeCase(), 0) << nID;
  }
  // The background commands likewise, run without a background.
  for (UINT nID : {UINT(ID_SELECT_BACKGROUND), UINT(ID_DELETE_BACKGROUND), UINT(ID_TAKE_OVER_BACKGROUND)}) {
    EXPECT_FALSE(Enabled(nID)) << nID;
    m_pFrame->vOnCommand(nID);
  }
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_FALSE(m_pDoc->OnUpdateUndo()) << "no empty undo steps";
}

TEST_F(DocCommandsTest, SavingAsTemplateWritesATemplateThatANewProjectReads) {
  CTempFolder folder;
  const fs::path path = folder.Path() / "Roofs.vgt";
  SetFileDialogDriver([&](CFileDialogEx& dialog) {
    EXPECT_FALSE(dialog.m_sTitle.IsEmpty());
    CStringArray paths;
    paths.Add(sStoredPath(CString(path.c_str())));
    dialog.vSetResult(paths, sStoredPath(CString(folder.Path().c_str())));
    return IDOK;
  });
  ASSERT_TRUE(Enabled(ID_SAVE_AS_TEMPLATE));
  m_pFrame->vOnCommand(ID_SAVE_AS_TEMPLATE);
  // Names keep their case: on this system it tells files apart.
  const fs::path& lower = path;
  ASSERT_TRUE(fs::is_regular_file(lower));
  EXPECT_GT(fs::file_size(lower), 0u);
  CVogDoc fresh;
  ASSERT_TRUE(fresh.bNewFromTemplate(CString((folder.Path() / "new" / "new.vgp").c_str()), CString(lower.c_str())));
  EXPECT_TRUE(fresh.GetLoadResult().bOk());

  // A folder that cannot be written is said, and no file is left.
  const fs::path blocked = folder.Path() / "missing" / "x.vgt";
  const size_t nBefore = m_messages.Records().size();
  EXPECT_FALSE(m_app.bSaveAsTemplate(*m_pDoc, sStoredPath(CString(blocked.c_str()))));
  EXPECT_FALSE(fs::exists(blocked));
  EXPECT_EQ(m_messages.Records().size(), nBefore + 1);
}

TEST_F(DocCommandsTest, AViewerPackageCarriesDesignFilesWithoutPricesAndTheDrawings) {
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  ASSERT_TRUE(pTrusses && pTrusses->GetSize() > 0);
  auto* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(0));
  const CString sDesign = pTruss->sGetDesignName();
  ASSERT_FALSE(sDesign.IsEmpty());
  const std::string kbi = sNativePath(pTruss->sGetKbiPath(m_pDoc)).str();
  bWriteIniString("Price", "Total", "1234", kbi.c_str());
  bWriteIniString("Profit", "Rate", "12", kbi.c_str());
  bWriteIniString("General", "Span", "8000", kbi.c_str());
  pTruss->m_nDesignStatus = 2;

  CTempFolder pdfs;
  std::ofstream(pdfs.Path() / (std::string(sDesign.c_str()) + ".pdf")) << "%PDF-1.4\n";
  CTempFolder out;
  const fs::path package = out.Path() / "house.vgv";
  const CVogDoc::CRPackageResult result =
      m_pDoc->vCreateViewerPackage(CString(package.c_str()), true, true, CString(pdfs.Path().c_str()));
  ASSERT_TRUE(result.bWritten);
  // The test's home has no texture or print folders, so only those steps may
  // fail; the project, its design files and the drawings must be there.
  for (int i = 0; i < result.failedSteps.GetSize(); ++i)
    EXPECT_TRUE(result.failedSteps[i] == "textures" || result.failedSteps[i] == "print files")
        << result.failedSteps[i].c_str();
  EXPECT_EQ(result.nPdfFound, 1);
  EXPECT_GE(result.nPdfExpected, 1);

  const fs::path unpacked = out.Path() / "unpacked";
  fs::create_directories(unpacked);
  ASSERT_TRUE(bUnzipArchive(1, CString(unpacked.c_str()), CString(package.c_str())));
  const fs::path copy = unpacked / (std::string(sDesign.c_str()) + ".kbi");
  ASSERT_TRUE(fs::is_regular_file(copy));
  EXPECT_EQ(sGetIniString("General", "Span", "", copy.c_str()), CString("8000"));
  EXPECT_EQ(sGetIniString("Price", "Total", "", copy.c_str()), CString(""));
  EXPECT_EQ(sGetIniString("Profit", "Rate", "", copy.c_str()), CString(""));
  EXPECT_TRUE(fs::is_regular_file(unpacked / (std::string(sDesign.c_str()) + ".pdf")));
  // The project's own design file keeps its prices.
  EXPECT_EQ(sGetIniString("Price", "Total", "", kbi.c_str()), CString("1234"));
}

TEST_F(DocCommandsTest, TurningTrussesSwapsTheirEndsAsOneUndoStep) {
  CRTrussAr* pTrusses = m_pDoc->pGetTrussAr();
  ASSERT_TRUE(pTrusses && pTrusses->GetSize() > 0);
  auto* pTruss = static_cast<CRTruss*>(pTrusses->GetAt(0));
  const CGPoint start = pTruss->pntGetEnd(0);
  const CGPoint end = pTruss->pntGetEnd(1);
  // The command lives in the selection's context menu; run with nothing
  // selected (a key or a macro could), it changes nothing.
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_TURN_TRUSSES);
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_NEAR(static_cast<CRTruss*>(m_pDoc->pGetTrussAr()->GetAt(0))->pntGetEnd(0).x, start.x, 1e-6);
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  ASSERT_TRUE(m_pDoc->m_pSelection && !m_pDoc->m_pSelection->IsEmpty()) << "the trusses are selected";
  m_pFrame->vOnCommand(ID_TURN_TRUSSES);
  pTruss = static_cast<CRTruss*>(m_pDoc->pGetTrussAr()->GetAt(0));
  EXPECT_NEAR(pTruss->pntGetEnd(0).x, end.x, 1e-6);
  EXPECT_NEAR(pTruss->pntGetEnd(0).y, end.y, 1e-6);
  EXPECT_NEAR(pTruss->pntGetEnd(1).x, start.x, 1e-6);
  EXPECT_TRUE(m_pDoc->IsModified());
  m_pFrame->vOnCommand(ID_EDIT_UNDO);
  pTruss = static_cast<CRTruss*>(m_pDoc->pGetTrussAr()->GetAt(0));
  EXPECT_NEAR(pTruss->pntGetEnd(0).x, start.x, 1e-6);
  EXPECT_NEAR(pTruss->pntGetEnd(0).y, start.y, 1e-6);
}

}  // namespace
