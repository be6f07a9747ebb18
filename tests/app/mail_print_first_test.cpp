// The mail's "print the trusses first" in the running program on the sample
// house, through the services the composition root installs: the link ends
// the mail dialog, the truss printout opens with the mail's values (PDF on,
// paper off, the viewer's drawings), and the mail comes back once the PDF
// files are printed; a printout that prints nothing gives the mail up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <string>
#include <utility>

#include "app_fixture.h"
#include "dialogs/send_mail_dlg.h"
#include "document/numbered_settings.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "printing/print_wizard_step.h"
#include "printing/truss_printout.h"

namespace {

class MailPrintFirstTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    bWriteIniString("PDF", "OutputPath", (m_folder / "pdf").c_str(), sGetProgramIni().c_str());
    bWriteIniInt("PrintTruss", "Viewer", 0, sGetProgramIni().c_str());
    m_pPrevious = pSetModalDriver(&m_dialogs);
  }
  void TearDown() override {
    pSetModalDriver(m_pPrevious);
    SampleProgramTest::TearDown();
  }
  // The mail dialog, left through its "print the trusses first" link.
  void vQueuePrintFirst() {
    m_dialogs.vQueue([this](CDialog& dlg) {
      auto& mail = dynamic_cast<CRSendMailDlg&>(dlg);
      m_bLinkEnabled = mail.GetDlgItem(CRSendMailDlg::kIdPrintFirst)->isEnabled();
      dlg.OnCommand(CRSendMailDlg::kIdPrintFirst);
    });
  }
  // The truss printout's values as the mail handed them in, then the button.
  void vQueueSheet(int nButton) {
    m_dialogs.vQueue([this, nButton](CDialog& dlg) {
      auto& sheet = dynamic_cast<CRPrintTrussSheet&>(dlg);
      CRPrintTrussOrdering& page = sheet.Ordering();
      m_bSheetAsMailAsked = page.bPdfChecked() && !page.bPaperChecked() && page.nCopiesChosen() == 1 &&
                            page.bViewer() && !page.bSetByWizard();
      dlg.OnCommand(nButton);
    });
  }
  // The designs whose drawing lies in the viewer's PDF folder, as the mail
  // dialog counts them, and all designs.
  std::pair<int, int> PdfCount() const {
    int nFound = 0;
    int nExpected = 0;
    m_pDoc->vCountTrussPdfs(sGetViewerPdfFolder(*m_pDoc), nFound, nExpected);
    return {nFound, nExpected};
  }
  void vRunMail() {
    m_pFrame->vOnCommand(ID_MAIL_PROJECT);
    // The printout and a mail that follows it are posted to the main window.
    for (int i = 0; i < 3; ++i) GetCommandEngine().nProcessPosted();
  }

  CRScriptedDialogs m_dialogs;
  CRModalDriver* m_pPrevious = nullptr;
  CRScriptedMessages m_messages;
  bool m_bLinkEnabled = false;
  bool m_bSheetAsMailAsked = false;
};

TEST_F(MailPrintFirstTest, ThePrintedTrussesBringTheMailBack) {
  vQueuePrintFirst();
  vQueueSheet(IDOK);
  bool bMailAgain = false;
  m_dialogs.vQueue([&](CDialog& dlg) {
    bMailAgain = dynamic_cast<CRSendMailDlg*>(&dlg) != nullptr;
    dlg.OnCommand(IDCANCEL);
  });
  vRunMail();
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_TRUE(m_bLinkEnabled);
  EXPECT_TRUE(m_bSheetAsMailAsked) << "PDF on, paper off, one copy, the viewer's drawings, not a wizard step";
  const auto [nFound, nExpected] = PdfCount();
  EXPECT_GT(nExpected, 0) << "the sample's trusses are designed";
  EXPECT_EQ(nFound, nExpected) << "every design's drawing is where the mail looks";
  EXPECT_TRUE(bMailAgain) << "the mail follows the printout";
  EXPECT_EQ(m_pFrame->PendingMail().nGetState(), CRPendingMail::kNone);
  // The viewer box was handed in: the user's own choice stays as it was.
  EXPECT_EQ(nGetIniInt("PrintTruss", "Viewer", -1, sGetProgramIni().c_str()), 0);
}

TEST_F(MailPrintFirstTest, APrintoutThatPrintsNothingGivesTheMailUp) {
  for (int nButton : {static_cast<int>(IDCANCEL), static_cast<int>(kIdStepSaveOnly)}) {
    SCOPED_TRACE(nButton);
    const size_t nBefore = m_dialogs.Captions().size();
    vQueuePrintFirst();
    vQueueSheet(nButton);
    vRunMail();
    EXPECT_TRUE(m_dialogs.bAllStepsUsed());
    EXPECT_TRUE(m_bSheetAsMailAsked);
    EXPECT_EQ(m_dialogs.Captions().size(), nBefore + 2) << "no mail dialog after the printout";
    EXPECT_EQ(m_pFrame->PendingMail().nGetState(), CRPendingMail::kNone);
    EXPECT_EQ(PdfCount().first, 0);
  }
}

}  // namespace
