// The grid printout: its PDF file read back (the page text, the text cell,
// each truss cell's mark line with counts, the frame's page numbers), the
// mark line's counts and beams, and no sheet without a cell.
#include "views/grid_print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "platform/ini.h"
#include "platform/qt/print_target.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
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
  CRPlmPrinterJob job(m_doc, m_layout, true, false, nullptr);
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
  CRPlmPrinterJob job(m_doc, m_layout, true, false, nullptr);
  EXPECT_EQ(job.nGetPageCount(), 0);
  EXPECT_FALSE(job.bRun(true));
  EXPECT_FALSE(fs::exists(PdfPath()));
}

TEST_F(GridPrintJob, MarkLinesCountPiecesAndTheBeamsTheDesignAdds) {
  CRPlmPrinterJob job(m_doc, m_layout, true, false, nullptr);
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
