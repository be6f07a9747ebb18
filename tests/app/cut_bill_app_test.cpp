// The cut bill in the running program on the sample house, through the
// services the composition root installs: File > Printouts > Cut bill is
// enabled, its dialog's OK prints the cut list of the sample's designed
// trusses into a PDF file, read back, and records the request in
// "general.kbi"; Cancel prints nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "document/numbered_settings.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "printing/cut_bill_dlg.h"
#include "printing/cut_bill_run.h"
#include "support/pdf_text.h"
#include "truss/truss.h"

namespace {

class CutBillAppTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    bWriteIniString("PDF", "OutputPath", (m_folder / "pdf").c_str(), sGetProgramIni().c_str());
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

TEST_F(CutBillAppTest, TheCommandPrintsTheCutListOfTheSampleIntoAPdfFile) {
  EXPECT_TRUE(m_pFrame->GetCommandState(ID_PRINT_CUT_BILL).bEnabled);
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& cut = dynamic_cast<CRCutDlg&>(dlg);
    cut.vSetChecked(1201, true);
    cut.vSetChecked(CRCutDlg::kIdAll, true);
    cut.vSetChecked(CRCutDlg::kIdPaper, false);
    cut.vSetChecked(CRCutDlg::kIdPdf, true);
    cut.vSetChecked(CRCutDlg::kIdShowPdf, false);
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PRINT_CUT_BILL);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  for (const CRMessageRecord& r : m_messages.Records()) ADD_FAILURE() << "told: " << r.sText;
  const std::vector<std::string> files = PdfFiles();
  ASSERT_EQ(files.size(), 1u);
  std::string text;
  for (const std::string& page : pdftest::PageTexts(files[0])) text += page;
  EXPECT_NE(text.find("Cut bill"), std::string::npos);
  EXPECT_NE(text.find("Totals per section"), std::string::npos);
  // Every designed truss of the sample is in the list.
  int nDesigns = 0;
  for (CObject* p : *m_pDoc->pGetAllTrusses()) {
    auto* t = dynamic_cast<CRTruss*>(p);
    if (!t || !t->bHasKbiFile(m_pDoc) || t->nGetQuantity() == 0) continue;
    ++nDesigns;
    EXPECT_NE(text.find(t->sGetDesignName().str()), std::string::npos) << t->sGetDesignName().str();
  }
  EXPECT_GT(nDesigns, 0) << "the sample's trusses are designed";
  const CString sKbi = m_pDoc->sGetProjectDir() + "general.kbi";
  EXPECT_EQ(nGetIniInt(kCutConfigSection, kCutConfigKey, 0, sKbi.c_str()), -1);
}

// The floor scope's floor, stored without printing, is the main window's
// current floor afterwards.
TEST_F(CutBillAppTest, TheFloorChosenBecomesTheCurrentFloor) {
  m_pDoc->vSetCommonShort(254, 1);
  m_pDoc->vSetCommonShort(255, 3);
  m_pFrame->vSetCurrentGroup(0);
  m_dialogs.vQueue([](CDialog& dlg) {
    auto& cut = dynamic_cast<CRCutDlg&>(dlg);
    cut.vSetChecked(CRCutDlg::kIdFloor, true);
    qobject_cast<QComboBox*>(cut.GetDlgItem(CRCutDlg::kIdFloorCombo))->setCurrentIndex(2);
    dlg.OnCommand(kIdStepSaveOnly);
  });
  m_pFrame->vOnCommand(ID_PRINT_CUT_BILL);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_EQ(m_pFrame->nGetCurrentGroup(), 3);
  EXPECT_TRUE(PdfFiles().empty());
}

TEST_F(CutBillAppTest, CancelPrintsNothing) {
  m_dialogs.vQueue([](CDialog& dlg) { dlg.OnCommand(IDCANCEL); });
  m_pFrame->vOnCommand(ID_PRINT_CUT_BILL);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_TRUE(PdfFiles().empty());
}

}  // namespace
