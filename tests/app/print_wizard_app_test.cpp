// The print wizard in the running program on the sample house, through the
// services the composition root installs: File > Print wizard runs the plan
// layout and the truss drawings into PDF files, read back; Cancel prints
// nothing and leaves the project as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "document/numbered_settings.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "printing/print_wizard_dlg.h"
#include "printing/records/print_records.h"
#include "printing/truss_printout.h"
#include "support/pdf_text.h"
#include "truss/truss.h"
#include "widgets/spread.h"

namespace {

class PrintWizardAppTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    const std::string sIni = sGetProgramIni().str();
    bWriteIniString("PDF", "OutputPath", (m_folder / "pdf").c_str(), sIni.c_str());
    m_pPrevious = pSetModalDriver(&m_dialogs);
  }
  void TearDown() override {
    pSetModalDriver(m_pPrevious);
    SampleProgramTest::TearDown();
  }
  std::vector<std::string> PdfFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(m_folder.Path() / "pdf", ec))
      if (e.path().extension() == ".pdf") files.push_back(e.path().string());
    return files;
  }

  CRScriptedDialogs m_dialogs;
  CRModalDriver* m_pPrevious = nullptr;
  CRScriptedMessages m_messages;
};

TEST_F(PrintWizardAppTest, TheWizardPrintsTheLayoutAndTheTrussDrawingsIntoPdfFiles) {
  int nRows = 0;
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& wizard = dynamic_cast<CRPrintWizardDlg&>(dlg);
    nRows = wizard.nGetRowCount();
    for (int r = 1; r <= nRows; ++r)
      if (wizard.nRowType(r) == 1 || wizard.nRowType(r) == 7) wizard.Grid().vSetCheck(CRPrintWizardDlg::kColPdf, r, 1);
    qobject_cast<QCheckBox*>(dlg.GetDlgItem(CRPrintWizardDlg::kIdShowPdf))->setChecked(false);
    dlg.OnCommand(IDOK);
  });
  CString sList;
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRPrintTrussSheet&>(dlg);
    EXPECT_TRUE(sheet.Ordering().bSetByWizard());
    EXPECT_TRUE(sheet.Ordering().bPdfChecked());
    EXPECT_FALSE(sheet.Ordering().bPaperChecked());
    // A step of the wizard: back and next.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDOK))->text().endsWith(" >"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(kIdStepSaveOnly))->text(), QString("< &Back"));
    dlg.OnCommand(IDOK);
    sList = sheet.Ordering().m_sLastList;
  });
  m_pFrame->vOnCommand(ID_PRINT_WIZARD);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_EQ(nRows, 8) << "layout, grid, 3-D, cut bills, production lists (also of valleys), truss drawings, cassettes";
  for (const CRMessageRecord& r : m_messages.Records()) ADD_FAILURE() << "told: " << r.sText;
  // The rows went into the project in their order.
  const CRPrintingTypeAr* pTypes = m_pDoc->pGetPrintingTypeAr();
  ASSERT_EQ(pTypes->GetSize(), 8);
  EXPECT_TRUE((*pTypes)[0].m_bPdf);
  EXPECT_FALSE((*pTypes)[1].m_bPdf);

  const std::vector<CRTrussPrintPage> pages = TrussPrintPages(sList);
  ASSERT_FALSE(pages.empty()) << "the sample's trusses are designed";
  const std::vector<std::string> files = PdfFiles();
  ASSERT_EQ(files.size(), 2u);
  int nTrussFiles = 0;
  for (const std::string& file : files) {
    const int nPages = pdftest::PageCount(file);
    const std::string first = pdftest::PageText(file, 1);
    if (first.find("Truss ") != std::string::npos) {
      ++nTrussFiles;
      EXPECT_EQ(nPages, static_cast<int>(pages.size()));
      for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_NE(pdftest::PageText(file, static_cast<int>(i) + 1).find(pages[i].sDesignName.str()), std::string::npos)
            << i;
    } else {
      EXPECT_EQ(nPages, 1) << "the layout is one sheet";
    }
  }
  EXPECT_EQ(nTrussFiles, 1);
}

TEST_F(PrintWizardAppTest, CancelPrintsNothingAndChangesNothing) {
  m_pDoc->SetModifiedFlag(false);
  const int nTypes = m_pDoc->pGetPrintingTypeAr()->GetSize();
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& wizard = dynamic_cast<CRPrintWizardDlg&>(dlg);
    for (int r = 1; r <= wizard.nGetRowCount(); ++r) wizard.Grid().vSetCheck(CRPrintWizardDlg::kColPdf, r, 1);
    dlg.OnCommand(IDCANCEL);
  });
  m_pFrame->vOnCommand(ID_PRINT_WIZARD);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed()) << "no printout's dialog follows";
  EXPECT_TRUE(PdfFiles().empty());
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_EQ(m_pDoc->pGetPrintingTypeAr()->GetSize(), nTypes);
}

TEST_F(PrintWizardAppTest, ATrussPrintoutThatDoesNotPrintIsToldNotTakenForDone) {
  // The PDF folder cannot be made: a file stands where it would be.
  bWriteIniString("PDF", "OutputPath", (m_folder.Write("blocker", "x") + "/pdf").c_str(), sGetProgramIni().c_str());
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& sheet = dynamic_cast<CRPrintTrussSheet&>(dlg);
    qobject_cast<QCheckBox*>(sheet.Ordering().GetDlgItem(CRPrintTrussOrdering::kIdPaper))->setChecked(false);
    qobject_cast<QCheckBox*>(sheet.Ordering().GetDlgItem(CRPrintTrussOrdering::kIdPdf))->setChecked(true);
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PRINT_TRUSSES);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  bool bTold = false;
  for (const CRMessageRecord& r : m_messages.Records())
    bTold = bTold || (r.sText.Find("not printed") >= 0 && r.sText.Find("Truss drawings") >= 0);
  EXPECT_TRUE(bTold) << "the user hears that the truss drawings did not print";
}

}  // namespace
