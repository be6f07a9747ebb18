// The calculation sheet on the sample house, run by a script: a price typed
// into the truss table and a roof line chosen on the roof page change the
// summary at once; OK stores both, the stored project's totals are the
// summary's, and one undo step takes it back. The export page keeps the file list exactly as entered.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "dialogs/dialogs_support.h"
#include "dialogs/quote/calc_exe.h"
#include "dialogs/quote/calc_roof.h"
#include "dialogs/quote/calc_sheet.h"
#include "dialogs/quote/calc_truss.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/qt/print_target.h"
#include "platform/service.h"
#include "printing/quote/quote_export.h"
#include "printing/quote/quote_tables.h"
#include "support/pdf_text.h"
#include "support/temp_folder.h"
#include "util/format.h"
#include "widgets/file_dialog.h"
#include "widgets/spread.h"

namespace {

class CalcSheetTest : public dlgtest::DialogTest {
 protected:
  CalcSheetTest() {
    CFile file(TEGVALD_TEST_DATA "/house_466.vgp", CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    m_doc.Serialize(ar);
    m_doc.vSetCommonShort(155, 1);
  }
  CTempFolder m_home;
  CScopedEnv m_homeEnv{"TEGVALD_HOME", m_home.Path().c_str()};
};

int nRowOf(CGSpread& table, const char* pszName) {
  for (int r = 1; r <= table.Model().nGetMaxRows(); ++r)
    if (table.sGetCellText(1, r) == pszName) return r;
  return -1;
}

TEST_F(CalcSheetTest, TypedPricesAndRoofLinesReachTheSummaryAndAreStored) {
  CString sGrandShown;
  vThen([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
    CRCalcTruss* pTruss = sheet.pTrussPage();
    sheet.SetActivePage(sheet.GetPageIndex(pTruss));
    CGSpread& table = pTruss->Table();
    const int nRow = nRowOf(table, "T1");
    ASSERT_GT(nRow, 0);
    const int nQuantity = table.nGetCellInt(2, nRow);
    ASSERT_GT(nQuantity, 0);
    // T1 has no design results in the test data: its price is typed.
    table.Model().setData(table.Model().index(nRow - 1, 11), QString("150"), Qt::EditRole);
    EXPECT_EQ(table.sGetCellText(13, nRow), CString::Formatted("%.2f", 150.0 * nQuantity));
    EXPECT_EQ(pTruss->Summary().sGetCellText(8, 1), CString::Formatted("%.2f", 150.0 * nQuantity));

    CRCalcRoof* pRoof = sheet.pRoofPage();
    sheet.SetActivePage(sheet.GetPageIndex(pRoof));
    CGSpread& roof = pRoof->Table();
    // The hips at 10.00 a metre: 28.405 m, 284.05.
    roof.nSelectComboData(1, 1, 5);
    roof.Model().setData(roof.Model().index(0, 6), QString("10"), Qt::EditRole);
    EXPECT_EQ(roof.sGetCellText(4, 1), CString("28.405"));
    EXPECT_EQ(roof.sGetCellText(11, 1), CString("284.05"));
    EXPECT_EQ(pRoof->Summary().sGetCellText(12, 1), CString("284.05"));
    sGrandShown = pRoof->Summary().sGetCellText(13, 1);
    EXPECT_EQ(sGrandShown, CString::Formatted("%.2f", 150.0 * nQuantity + 284.05));
  });
  CRCalcSheet sheet("Quotation", m_doc);
  ASSERT_EQ(sheet.DoModal(), IDOK);

  ASSERT_NE(m_doc.pGetQuoTrussAr()->pFind("T1"), nullptr);
  EXPECT_DOUBLE_EQ(m_doc.pGetQuoTrussAr()->pFind("T1")->m_dTotal, 150);
  ASSERT_EQ(m_doc.pGetQuoRoofAr()->GetSize(), 1);
  EXPECT_EQ(m_doc.pGetQuoRoofAr()->pGetAt(0)->nGetTypeIndex(), 5);
  CRQuoteTotals stored;
  vComputeQuoteTotals(m_doc, stored);
  EXPECT_EQ(CString::Formatted("%.2f", stored.dGrand()), sGrandShown) << "the same summary either way";
  EXPECT_TRUE(m_doc.IsModified());

  // One undo step takes the sheet's work back.
  m_doc.OnUndo();
  EXPECT_EQ(m_doc.pGetQuoTrussAr()->pFind("T1"), nullptr);
  EXPECT_EQ(m_doc.pGetQuoRoofAr()->GetSize(), 0);
}

// The roof page's picture shows the kind of the line being worked on: the
// kind chosen, and the kind of the row moved to; kinds without a picture
// hide it.
TEST_F(CalcSheetTest, TheRoofPagesPictureFollowsTheKind) {
  // The pictures lie beside the catalogue.
  const CScopedEnv catalogue("TEGVALD_CATALOGUE", TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
  vThen([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
    CRCalcRoof* pRoof = sheet.pRoofPage();
    sheet.SetActivePage(sheet.GetPageIndex(pRoof));
    auto* pPicture = Item<QLabel>(dlg, CRCalcRoof::kIdPicture);
    EXPECT_EQ(pRoof->nGetPictureShown(), 0) << "no line yet";
    EXPECT_TRUE(pPicture->isHidden());
    CGSpread& roof = pRoof->Table();
    const struct {
      int nRow, nKind, nPicture;
    } choices[] = {{1, 5, 224}, {2, 7, 0}, {2, 15, 996}, {3, 1, 220}, {3, 17, 223}};
    for (const auto& c : choices) {
      roof.nSelectComboData(1, c.nRow, c.nKind);
      EXPECT_EQ(pRoof->nGetPictureShown(), c.nPicture) << "kind " << c.nKind;
      EXPECT_EQ(pPicture->isHidden(), c.nPicture == 0) << "kind " << c.nKind;
      if (c.nPicture != 0) EXPECT_EQ(pPicture->pixmap().width(), 96);
    }
    // Moving between the rows: hips, then the covered area, then the verges.
    const int expected[] = {224, 996, 223};
    for (int r = 0; r < 3; ++r) {
      roof.setCurrentIndex(roof.Model().index(r, 1));
      EXPECT_EQ(pRoof->nGetPictureShown(), expected[r]) << "row " << r + 1;
    }
  });
  CRCalcSheet sheet("Quotation", m_doc);
  ASSERT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(CalcSheetTest, TheFileListIsKeptAsEntered) {
  // Entered, confirmed, opened again and confirmed again: as entered each time.
  for (const CString sList : {CString("plan.pdf"), CString("\"a b.pdf\" \"c.xls\""), CString("x \"y\".pdf")}) {
    SCOPED_TRACE(sList.c_str());
    for (int n = 0; n < 2; ++n) {
      vThen([&](CDialog& dlg) {
        auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
        sheet.SetActivePage(sheet.GetPageIndex(sheet.pExePage()));
        auto* pFiles = Item<QLineEdit>(dlg, CRCalcExe::kIdFiles);
        if (n == 0)
          pFiles->setText(QString::fromUtf8(sList.c_str()));
        else
          EXPECT_EQ(CString(pFiles->text().toUtf8().constData()), sList);
      });
      CRCalcSheet sheet("Quotation", m_doc);
      ASSERT_EQ(sheet.DoModal(), IDOK);
    }
    CString sStored;
    vGetSettingString(kSettingQuoteFilesType, kSettingQuoteFilesNumber, sStored);
    EXPECT_EQ(sStored, sList);
  }
}

}  // namespace

namespace {

// The copied text: the tables and the summary, tab-separated, numbers with
// the user's decimal separator; a mark with "%" stays as it is.
TEST_F(CalcSheetTest, TheCopiedTextTakesTheUsersDecimalSeparator) {
  ASSERT_TRUE(bWriteIniString("Intl", "sDecimal", ",", "ZuzUdezuv.ini"));
  m_doc.pGetQuoTrussAr()->Add(new CRQuoTruss("T1", 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  CString sText;
  vThen([&](CDialog& dlg) { sText = dynamic_cast<CRCalcSheet&>(dlg).sCopyText(); }, IDCANCEL);
  CRCalcSheet sheet("Quotation", m_doc);
  sheet.DoModal();
  EXPECT_NE(sText.Find("T1\t"), -1) << sText.c_str();
  EXPECT_NE(sText.Find("1,50\t"), -1) << sText.c_str();
  EXPECT_EQ(sText.Find("1.50"), -1) << sText.c_str();
  EXPECT_NE(sText.Find("\r\n"), -1);
}

}  // namespace

namespace {

// A design program and a desktop that write down what they were asked.
class CRecordingQuoteShell : public CRQuoteExportShell, public CRQuoteShellServices {
 public:
  CRQuoteExportShell& Shell() override { return *this; }
  bool bHasDesignProgram() override { return true; }
  bool bSendToKbw(int nCode, const CString& sText, bool) override {
    m_sent.push_back(CString::Formatted("%d:", nCode) + sText);
    return true;
  }
  void vOpenDocument(const CString&) override {}
  bool bLayerVisible(CVogDoc&, int) override { return true; }
  std::vector<CString> m_sent;
};

// The browse buttons: several documents chosen at once stand in the file list
// each in double quotes and are stored so; the quotation program is chosen
// alone, and only UK design codes offer it.
TEST_F(CalcSheetTest, TheBrowseButtonsFillTheFileListAndTheProgram) {
  std::vector<CString> filters;
  const FileDialogDriver old = SetFileDialogDriver([&](CFileDialogEx& dlg) {
    filters.push_back(dlg.sGetFilter());
    CStringArray chosen;
    if (filters.size() == 1) {
      chosen.Add("C:\\docs\\plan.pdf");
      chosen.Add("C:\\docs\\list.xls");
    } else {
      chosen.Add("C:\\bin\\pricing");
    }
    dlg.vSetResult(chosen, filters.size() == 1 ? "C:\\docs" : "C:\\bin");
    return IDOK;
  });
  m_doc.m_nDesignCode = 3;
  ASSERT_TRUE(bWriteIniString("Quote", "AutoExport", "1", "ZuzUdezuv.ini"));
  ASSERT_TRUE(bWriteIniString("Quote", "AutoRun", "1", "ZuzUdezuv.ini"));
  vThen([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
    sheet.SetActivePage(sheet.GetPageIndex(sheet.pExePage()));
    Item<QPushButton>(dlg, CRCalcExe::kIdBrowseFiles)->click();
    auto* pBrowseRun = Item<QPushButton>(dlg, CRCalcExe::kIdBrowseAutoRun);
    EXPECT_TRUE(pBrowseRun->isEnabled());
    pBrowseRun->click();
    EXPECT_EQ(CString(Item<QLineEdit>(dlg, CRCalcExe::kIdFiles)->text().toUtf8().constData()),
              CString("\"C:\\docs\\plan.pdf\", \"C:\\docs\\list.xls\""));
    EXPECT_EQ(CString(Item<QLineEdit>(dlg, CRCalcExe::kIdAutoRunPath)->text().toUtf8().constData()),
              CString("C:\\bin\\pricing"));
    // Without the automatic run the program cannot be chosen.
    Item<QCheckBox>(dlg, CRCalcExe::kIdAutoRun)->setChecked(false);
    EXPECT_FALSE(pBrowseRun->isEnabled());
    Item<QCheckBox>(dlg, CRCalcExe::kIdAutoRun)->setChecked(true);
  });
  CRCalcSheet sheet("Quotation", m_doc);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  SetFileDialogDriver(old);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0], sLoadString(kIdsQuoteFilesFilter));
  EXPECT_EQ(filters[1], sLoadString(kIdsQuoteProgramFilter));
  CStringArray files;
  CString sStored;
  vGetSettingString(kSettingQuoteFilesType, kSettingQuoteFilesNumber, sStored);
  vSplitFileList(sStored, files);
  ASSERT_EQ(files.GetSize(), 2);
  EXPECT_EQ(files[0], CString("C:\\docs\\plan.pdf"));
  EXPECT_EQ(files[1], CString("C:\\docs\\list.xls"));
  EXPECT_EQ(sGetIniString("Quote", "AutoRunPath", "", "ZuzUdezuv.ini"), CString("C:\\bin\\pricing"));
  // Another design code: no program to choose.
  m_doc.m_nDesignCode = 1;
  vThen([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
    sheet.SetActivePage(sheet.GetPageIndex(sheet.pExePage()));
    EXPECT_TRUE(Item<QPushButton>(dlg, CRCalcExe::kIdBrowseAutoRun)->isHidden());
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRCalcExe::kIdAutoRunPath)->isHidden());
  });
  CRCalcSheet other("Quotation", m_doc);
  ASSERT_EQ(other.DoModal(), IDOK);
}

// Switching the automatic export on is kept for the next saves and told to
// the design program; confirming it unchanged tells it nothing.
TEST_F(CalcSheetTest, TheAutomaticExportSwitchIsKeptAndAnnounced) {
  CRecordingQuoteShell shell;
  const TRServiceScope<CRQuoteShellServices> scope(&shell);
  for (const bool bTick : {true, false}) {
    vThen([&](CDialog& dlg) {
      auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
      sheet.SetActivePage(sheet.GetPageIndex(sheet.pExePage()));
      if (bTick) Item<QCheckBox>(dlg, CRCalcExe::kIdAutoExport)->setChecked(true);
    });
    CRCalcSheet sheet("Quotation", m_doc);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  EXPECT_EQ(nGetIniInt("Quote", "AutoExport", 0, "ZuzUdezuv.ini"), 1);
  EXPECT_EQ(shell.m_sent, std::vector<CString>{CString("31:")});
}

}  // namespace

namespace {

// The show boxes: trusses off and groups on leaves the subtotal rows; the
// treatment box hides its column in the table and in the summary.
TEST_F(CalcSheetTest, TheShowBoxesChooseRowsAndColumns) {
  vThen([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
    CRCalcTruss* pTruss = sheet.pTrussPage();
    sheet.SetActivePage(sheet.GetPageIndex(pTruss));
    Item<QCheckBox>(dlg, CRCalcTruss::kIdShowTrusses)->setChecked(false);
    Item<QCheckBox>(dlg, CRCalcTruss::kIdShowGroups)->setChecked(true);
    Item<QCheckBox>(dlg, CRCalcTruss::kIdShowTreatment)->setChecked(false);
    const CRCalcTrussTable& rows = pTruss->Rows();
    int nShown = 0;
    for (size_t i = 0; i < rows.m_rows.size(); ++i) {
      const bool bHidden = pTruss->Table().isRowHidden(static_cast<int>(i));
      EXPECT_EQ(bHidden, rows.m_rows[i].nRowValue == kRowItem) << rows.m_rows[i].sName.c_str();
      nShown += bHidden ? 0 : 1;
    }
    EXPECT_GT(nShown, 0);
    EXPECT_TRUE(pTruss->Table().bIsColHidden(5));
    EXPECT_TRUE(pTruss->Summary().bIsColHidden(3));
    EXPECT_FALSE(sheet.m_bShowTreatment);
  });
  CRCalcSheet sheet("Quotation", m_doc);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nGetIniInt("Quote", "ShowTrusses", 1, "ZuzUdezuv.ini"), 0);
  EXPECT_EQ(nGetIniInt("Quote", "ShowTreatment", 1, "ZuzUdezuv.ini"), 0);
}

}  // namespace

namespace {

// The print button prints the tables as they stand, before OK: a price just
// typed is on the page.
TEST_F(CalcSheetTest, PrintingTakesThePagesAsTheyStand) {
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  const std::string path = m_home / "quote.pdf";
  vThen(
      [&](CDialog& dlg) {
        auto& sheet = dynamic_cast<CRCalcSheet&>(dlg);
        CRCalcTruss* pTruss = sheet.pTrussPage();
        sheet.SetActivePage(sheet.GetPageIndex(pTruss));
        CGSpread& table = pTruss->Table();
        const int nRow = nRowOf(table, "T1");
        ASSERT_GT(nRow, 0);
        table.Model().setData(table.Model().index(nRow - 1, 11), QString("987.65"), Qt::EditRole);
        AppPrinter().m_sPdfFile = path.c_str();
        sheet.vPrintQuote();
        AppPrinter().m_sPdfFile.Empty();
      },
      IDCANCEL);
  CRCalcSheet sheet("Quotation", m_doc);
  sheet.DoModal();
  EXPECT_NE(pdftest::PageText(path, 1).find("987.65"), std::string::npos);
  EXPECT_EQ(m_doc.pGetQuoTrussAr()->pFind("T1"), nullptr) << "cancelled: nothing stored";
}

}  // namespace
