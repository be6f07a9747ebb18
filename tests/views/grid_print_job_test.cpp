// The grid printout: its PDF file read back (the page text, the text cell,
// each truss cell's mark line with counts, the frame's page numbers), the
// mark line's counts and beams, the counts kept to the scope of the cell
// list (layers, floors, selection), and no sheet without a cell.
#include "views/grid_print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/doc_frames.h"
#include "document/doc_records.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/truss_searches.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "views/vogview.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;

// Three marks on a 2 x 2 grid with its text cell first, the frame's
// instructions placing the mark line, and the mark-line format of the
// project's language file.
class GridPrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.SetPathName(CString((m_folder.Path().string() + "/House.vgp").c_str()));
    m_doc.vSetCommonShort(155, 1);
    bWriteIniString("PDF", "OutputPath", "%p\\PDF", sGetProgramIni().c_str());
    m_folder.Write("grid.sec", "INSTR 30 300\nINSTR 31 60\nTEXT_35010 100 100 Grid sheet <20>/<21>\n");
    CRPrint* pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
    ASSERT_NE(pPrint, nullptr);
    pPrint->vSetFrameFile(1, "grid.sec");
    const fs::path lang(m_doc.sGetLanguageFilePath().c_str());
    m_folder.Write(lang.filename().string(), "[Frame]\nQFT_FORMAT=%1 %2\n");
    for (const auto& [pszMark, nQuantity] : {std::pair{"A1", 2}, std::pair{"A2", 3}, std::pair{"B1", 1}}) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
      t->m_sMark = pszMark;
      t->m_sDesignName = pszMark;
      t->m_nQuantity = nQuantity;
      m_doc.pGetTrussAr()->Add(t);
    }
    m_layout.m_nRows = 2;
    m_layout.m_nColumns = 2;
    m_layout.m_bPlane = 0;
    for (const char* psz : {"*", "A1?A2", "B1"}) m_layout.m_asOrder.Add(psz);
    m_layout.m_sText = "Delivery on Monday";
    m_layout.m_sText2 = "Trusses of the house";
  }
  void TearDown() override {
    bWriteIniString("PDF", "OutputPath", nullptr, sGetProgramIni().c_str());
    AppPrinter() = CGAppPrinter();
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
  }
  std::string PdfPath() const { return (m_folder.Path() / "PDF" / "Plm.pdf").string(); }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRPlmLayout m_layout;
  CGQtPrinterServices m_printers;
  TRServiceScope<CGPrinterServices> m_printerScope{&m_printers};
};

}  // namespace

TEST_F(GridPrintJob, ThePdfShowsThePageTextTheTextCellAndTheMarkLines) {
  CRPlmPrinterJob job(m_doc, m_layout, CRGridScope{}, nullptr);
  EXPECT_EQ(job.nGetPageCount(), 1);
  ASSERT_TRUE(job.bRun(true));
  ASSERT_TRUE(fs::exists(PdfPath()));
  ASSERT_EQ(pdftest::PageCount(PdfPath()), 1);
  const std::string page = pdftest::PageText(PdfPath(), 1);
  for (const char* psz : {"Grid sheet 1/1", "Trusses of the house", "Delivery on Monday", "5 (2 A1,3 A2)", "1 B1"})
    EXPECT_NE(page.find(psz), std::string::npos) << psz << "\n" << page;
}

TEST_F(GridPrintJob, AnEmptyCellListPrintsNoSheetAndSaysSo) {
  m_layout.m_asOrder.RemoveAll();
  CRPlmPrinterJob job(m_doc, m_layout, CRGridScope{}, nullptr);
  EXPECT_EQ(job.nGetPageCount(), 0);
  EXPECT_FALSE(job.bRun(true));
  EXPECT_FALSE(fs::exists(PdfPath()));
}

TEST_F(GridPrintJob, MarkLinesCountPiecesAndTheBeamsTheDesignAdds) {
  CRPlmPrinterJob job(m_doc, m_layout, CRGridScope{}, nullptr);
  CRecordingDC dc;
  struct Case {
    const char* pszBeamA1;
    const char* pszEntry;
    const char* pszLine;
  };
  // A beam marked as left out (",1") adds nothing; one alone or marked 0 is added.
  for (const Case& c :
       {Case{"", "A1?A2", "5 (2 A1,3 A2)"}, Case{"2,1", "A1?A2", "5 (2 A1,3 A2)"},
        Case{"2", "A1?A2", "5 2 (2 A1 + 2,3 A2)"}, Case{"2,0", "A1", "2 A1 + 2"}, Case{"", "A1?C9", "2 (2 A1)"}}) {
    m_folder.Write("A1.kbi", std::string("[Geo_Kbw]\nIntBeam=") + c.pszBeamA1 + "\n");
    CStringArray lines;
    job.vGetMarkLines(c.pszEntry, "%1 %2", dc, 100000, lines);
    ASSERT_EQ(lines.GetSize(), 1) << c.pszBeamA1;
    EXPECT_EQ(lines[0].str(), c.pszLine) << c.pszBeamA1 << " " << c.pszEntry;
  }
  // A narrow cell breaks the line after each item, the first line first.
  CStringArray lines;
  job.vGetMarkLines("A1?A2?B1", "%1 %2", dc, 1, lines);
  ASSERT_EQ(lines.GetSize(), 4);
  EXPECT_EQ(lines[0].str(), "6 (");
  EXPECT_EQ(lines[1].str(), "2 A1,");
  EXPECT_EQ(lines[2].str(), "3 A2,");
  EXPECT_EQ(lines[3].str(), "1 B1)");
}

// Two layers (the window shows layer 0) and two floors: the mark M1 has a
// single truss shown on floor 1 and a double one hidden on floor 2; N1 one
// shown truss of quantity 3 on floor 2. A mark wholly in the scope prints its
// quantity; one partly outside it prints its pieces inside it.
TEST_F(GridPrintJob, MarkCountsKeepToTheScopeOfTheCellList) {
  struct Frames : CRNoDocFrames {
    void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
      *ppShowMode = nullptr;
      *ppLayer = &nCurrent;
    }
    int nCurrent = 0;
  } frames;
  TRServiceScope<CRDocFrameLink> frameScope(&frames);
  m_doc.pGetLayers()->vSet(0, "shown", true, false);
  m_doc.pGetLayers()->vSet(1, "hidden", false, false);
  m_doc.vSetCommonShort(255, 2);
  for (CObject* p : *m_doc.pGetTrussAr()) delete p;
  m_doc.pGetTrussAr()->RemoveAll();
  struct Placed {
    const char* pszMark;
    int nFloor, nLayer, nPlies, nQuantity;
  };
  std::vector<CRTruss*> made;
  for (const Placed& p : {Placed{"M1", 1, 0, 1, 4}, Placed{"M1", 2, 1, 2, 4}, Placed{"N1", 2, 0, 1, 3}}) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->m_sMark = p.pszMark;
    t->m_sDesignName = p.pszMark;
    t->m_nGroup = static_cast<short>(p.nFloor);
    t->vSetLayer(p.nLayer);
    t->m_nPlies = static_cast<short>(p.nPlies);
    t->m_nQuantity = p.nQuantity;
    m_doc.pGetTrussAr()->Add(t);
    made.push_back(t);
  }
  m_doc.m_pSelection->Add(made[1]);
  struct Case {
    const char* what;
    short nScope;
    int nFloor;
    const char* pszLine;
  };
  const Case cases[] = {
      {"every truss: the quantities", kScopeAll, 0, "7 (4 M1,3 N1)"},
      {"shown layers: M1's shown piece, N1 whole", kScopeShown, 0, "4 (1 M1,3 N1)"},
      {"floor 1: M1's shown piece there, no N1", kScopeGroup, 1, "1 (1 M1)"},
      {"floor 2: M1 only hidden there, N1 whole", kScopeGroup, 2, "3 (3 N1)"},
      {"the selected double truss alone", kScopeSelected, 0, "2 (2 M1)"},
  };
  CRecordingDC dc;
  for (const Case& c : cases) {
    CRPlmPrinterJob job(m_doc, m_layout, CRGridScope{c.nScope, c.nFloor}, nullptr);
    CStringArray lines;
    job.vGetMarkLines("M1?N1", "%1 %2", dc, 100000, lines);
    ASSERT_EQ(lines.GetSize(), 1) << c.what;
    EXPECT_EQ(lines[0].str(), c.pszLine) << c.what;
  }
  m_doc.m_pSelection->RemoveAll();
  // A list entry of 5 with 2 pieces on floor 1 and 3 on floor 2 counts, per
  // floor, its pieces there: it is never wholly on one of them.
  auto* pEntry = new CRBasicTruss(&m_doc, CRTrussKind(0, 0));
  pEntry->m_sMark = "L1";
  pEntry->m_nQuantity = 5;
  pEntry->vSetGroupCount(1, 2);
  pEntry->vSetGroupCount(2, 3);
  m_doc.pGetBasicTrussAr()->Add(pEntry);
  for (const auto& [nFloor, pszLine] : {std::pair{1, "2 L1"}, std::pair{2, "3 L1"}}) {
    CRPlmPrinterJob job(m_doc, m_layout, CRGridScope{kScopeGroup, nFloor}, nullptr);
    CStringArray lines;
    job.vGetMarkLines("L1", "%1 %2", dc, 100000, lines);
    ASSERT_EQ(lines.GetSize(), 1) << nFloor;
    EXPECT_EQ(lines[0].str(), pszLine) << nFloor;
  }
  m_doc.pGetBasicTrussAr()->RemoveAll();
  delete pEntry;
}
