// The printed quote of the sample house written into a PDF file: the file is
// read back and holds the truss row, the roof line and the total.
#include <gtest/gtest.h>

#include <string>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/quote/quote_print.h"
#include "printing/records/quotation.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

TEST(QuotePdf, TheSampleHousesQuoteWithItsTotal) {
  TestQtApp();
  CVogDoc doc;
  {
    CFile file(TEGVALD_TEST_DATA "/house_466.vgp", CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
  }
  doc.vSetCommonShort(155, 1);
  doc.pGetQuoTrussAr()->Add(new CRQuoTruss("T1", 0, 0, 0, 0, 0, 0, 0, 0, 0, 150));
  auto* pHips = new CRQuoRoof;
  pHips->vSetTypeIndex(5);
  pHips->m_sName = "Hip tiles";
  pHips->m_dUnitPrice = 10;
  doc.pGetQuoRoofAr()->Add(pHips);

  CTempFolder folder;
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  const std::string path = folder / "quote.pdf";
  AppPrinter().m_sPdfFile = path.c_str();
  CRQuotePrintJob job(doc);
  job.vDoPrint();
  AppPrinter().m_sPdfFile.Empty();
  ASSERT_TRUE(job.bLastRunPrinted());
  std::string text;
  for (const std::string& page : pdftest::PageTexts(path)) text += page;
  // Hips: 28.405 m at 10.00 = 284.05.
  EXPECT_NE(text.find("Hip tiles"), std::string::npos) << text;
  EXPECT_NE(text.find("284.05"), std::string::npos) << text;
  // The T1 row: its price and its row total; the total of the quote on page 1.
  const size_t at = text.find("T1 ");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string row = text.substr(at, text.find('\n', at) - at);
  const int nQuantity = std::stoi(row.substr(row.find_first_not_of(' ', 3)));
  EXPECT_NE(row.find("150.00"), std::string::npos) << row;
  EXPECT_NE(row.find(CString::Formatted("%.2f", 150.0 * nQuantity).c_str()), std::string::npos) << row;
  EXPECT_NE(pdftest::PageText(path, 1).find(CString::Formatted("%.2f", 150.0 * nQuantity + 284.05).c_str()),
            std::string::npos)
      << text;
}

}  // namespace
