// The cassette printout: one sheet per cassette in the page frame of the
// cassettes' print kind, read back from its PDF file; the application's
// printer put back afterwards; nothing printed without a cassette.
#include "views/cassette_print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bracing/cassette.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/qt/print_target.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;

// Two cassettes of two joists each, far apart, in a project folder of their
// own, with the cassettes' frame: a drawing area and the sheet number.
class CassettePrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    vInstallModel();
    // The temporary folder serves as project folder, so the output path "%p\PDF" leads to the
    // place that PdfPath names.
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.SetPathName(CString((m_folder.Path().string() + "/House.vgp").c_str()));
    bWriteIniString("PDF", "OutputPath", "%p\\PDF", sGetProgramIni().c_str());
    // In the printed text <20> becomes the sheet number and <21> the number of sheets, as in
    // "Cassette sheet 1/2".
    vSetFrame("BOX 100 100 2870 2000\nTEXT_35010 300 300 Cassette sheet <20>/<21>\nBILD 200 1900 2700 400\n");
    vAddCassette("Deck-A", 0);
    vAddCassette("Deck-B", 10000);
  }
  void TearDown() override {
    bWriteIniString("PDF", "OutputPath", nullptr, sGetProgramIni().c_str());
    // The application's printer and the INI entry outlive the test, so they are reset here, or
    // copies and paper set by one test would reach the next.
    AppPrinter() = CGAppPrinter();
    for (CObject* p : *m_doc.pGetCassetteAr()) delete p;
    m_doc.pGetCassetteAr()->RemoveAll();
    // Each truss is listed both in its cassette and in the document. It is deleted through the
    // document's array alone, and the arrays are emptied so that no dangling pointers remain when
    // m_doc is destroyed.
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
  }

  // Rewrites the same file on each call, so a test can change the frame after SetUp as long as it
  // does so before printing. A failed ASSERT leaves just this function, not the test that called
  // it.
  void vSetFrame(const std::string& sTemplate) {
    m_folder.Write("cassettes.sec", sTemplate);
    CRPrint* pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
    ASSERT_NE(pPrint, nullptr);
    pPrint->vSetFrameFile(3, "cassettes.sec");
  }

  // The cassette is a rectangle 1000 wide and 2000 high with its left edge at x0. Its joists stand
  // 200 and 800 from that edge and end 100 short of the top and bottom edges. With x0 at 0 and
  // 10000 the two cassettes lie 9000 apart.
  void vAddCassette(const char* pszName, double x0) {
    auto* pCassette = new CRCassette();
    pCassette->m_sName = pszName;
    for (const CGPoint& p : {CGPoint(x0, 0), CGPoint(x0 + 1000, 0), CGPoint(x0 + 1000, 2000), CGPoint(x0, 2000)})
      pCassette->m_aPoints.Add(p);
    pCassette->vResetOffsets();
    for (double x : {200.0, 800.0}) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(8, 0));
      t->m_pntEnd[0] = CGPoint(x0 + x, 100);
      t->m_pntEnd[1] = CGPoint(x0 + x, 1900);
      m_doc.pGetTrussAr()->Add(t);
      pCassette->m_aTrusses.Add(t);
    }
    m_doc.pGetCassetteAr()->Add(pCassette);
  }

  std::string PdfPath() const { return (m_folder.Path() / "PDF" / "Cassettes.pdf").string(); }

  // The order of these members matters, as they are destroyed from the last to the first: the
  // scope lets go of m_printers before that object ends, and the folder outlives the document that
  // uses it.
  CTempFolder m_folder;
  CVogDoc m_doc;
  CGQtPrinterServices m_printers;
  TRServiceScope<CGPrinterServices> m_printerScope{&m_printers};
};

// The request the tests start from: the PDF file is written and nothing goes to a printer. A test
// that needs a certain page adds it to the copy it gets.
CRCassettePrintRequest PdfOnly() {
  CRCassettePrintRequest request;
  request.bApplyPage = true;
  request.bPdf = true;
  request.bPrint = false;
  return request;
}

}  // namespace

TEST_F(CassettePrintJob, EveryCassetteOfTheProjectIsASheetOfItsOwnInTheFrame) {
  // A null list stands for all cassettes of the document; an empty list, used further down, stands
  // for none.
  ASSERT_TRUE(bPrintCassettes(m_doc, nullptr, nullptr, PdfOnly()));
  ASSERT_TRUE(fs::exists(PdfPath()));
  ASSERT_EQ(pdftest::PageCount(PdfPath()), 2);
  const std::string first = pdftest::PageText(PdfPath(), 1);
  const std::string second = pdftest::PageText(PdfPath(), 2);
  EXPECT_NE(first.find("Cassette sheet 1/2"), std::string::npos) << first;
  EXPECT_NE(first.find("Deck-A"), std::string::npos) << first;
  // The other cassette's name must be absent as well, otherwise a sheet that shows both would
  // pass.
  EXPECT_EQ(first.find("Deck-B"), std::string::npos) << first;
  EXPECT_NE(second.find("Cassette sheet 2/2"), std::string::npos) << second;
  EXPECT_NE(second.find("Deck-B"), std::string::npos) << second;
  EXPECT_EQ(second.find("Deck-A"), std::string::npos) << second;
}

TEST_F(CassettePrintJob, TheGivenCassettesOnlyInTheirOrderAndAFrameWithoutAreaGivesTheWholeSheet) {
  vSetFrame("TEXT_35010 300 300 Cassette sheet <20>/<21>\n");
  CObArray chosen;
  // Index 1 is Deck-B, the second one added in SetUp. The sheet count follows the chosen list and
  // not the project, hence "1/1" below.
  chosen.Add(m_doc.pGetCassetteAr()->GetAt(1));
  ASSERT_TRUE(bPrintCassettes(m_doc, nullptr, &chosen, PdfOnly()));
  ASSERT_EQ(pdftest::PageCount(PdfPath()), 1);
  const std::string page = pdftest::PageText(PdfPath(), 1);
  EXPECT_NE(page.find("Cassette sheet 1/1"), std::string::npos) << page;
  EXPECT_NE(page.find("Deck-B"), std::string::npos) << page;
}

TEST_F(CassettePrintJob, NoCassetteStartsNoDocumentAndSaysSo) {
  CObArray none;
  EXPECT_FALSE(bPrintCassettes(m_doc, nullptr, &none, PdfOnly()));
  EXPECT_FALSE(fs::exists(PdfPath()));
  // The job is also run directly, because bPrintCassettes returning false does not show whether
  // the job itself refuses an empty list and counts no pages.
  CRCassettePrinterJob job(m_doc, none, nullptr);
  EXPECT_FALSE(job.bRun(false));
  EXPECT_EQ(job.nLastRunPages(), 0);
}

TEST_F(CassettePrintJob, ThePrintersOrientationPaperAndCopiesAreTheSameAfterwards) {
  // Orientation and paper differ from those requested below, so a value that is not put back shows
  // up as a failure.
  AppPrinter().m_nOrientation = kPrintPortrait;
  AppPrinter().m_nPaper = 9;
  AppPrinter().m_nCopies = 3;
  CRCassettePrintRequest request = PdfOnly();
  request.nOrientation = kPrintLandscape;
  request.nPaperSize = 8;
  ASSERT_TRUE(bPrintCassettes(m_doc, nullptr, nullptr, request));
  EXPECT_EQ(AppPrinter().m_nOrientation, kPrintPortrait);
  EXPECT_EQ(AppPrinter().m_nPaper, 9);
  EXPECT_EQ(AppPrinter().m_nCopies, 3);
  // The printout's own settings keep the page it was asked for.
  CRPrintSettings* pSettings = pGetPrintSettings(m_doc, kPrintKindCassettes);
  ASSERT_NE(pSettings, nullptr);
  EXPECT_EQ(pSettings->m_nOrientation, kPrintLandscape);
  EXPECT_EQ(pSettings->m_nPaperSize, 8);
}
