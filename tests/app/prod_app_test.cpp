// The printouts the design program makes, in the running program on the
// sample house, through the services the composition root installs and the
// stand-in design program: File > Printouts > Production lists opens its
// dialog on the sample's marks, its OK stores the lists in the project and
// sends the job, which the design program takes over with every design it
// names found; the cut bill's request reaches it after the job's texts.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/kbw_link.h"
#include "app_fixture.h"
#include "exchange/design_link.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/dialog.h"
#include "printing/cut_bill_dlg.h"
#include "printing/frame/prod_order.h"
#include "printing/prod_dlg.h"

extern char** environ;

namespace {

class ProdAppTest : public apptest::SampleProgramTest {
 protected:
  void SetUp() override {
    SampleProgramTest::SetUp();
    m_pPrevious = pSetModalDriver(&m_dialogs);
  }
  void TearDown() override {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      int status = 0;
      ::waitpid(m_pid, &status, 0);
    }
    pSetModalDriver(m_pPrevious);
    SampleProgramTest::TearDown();
  }
  // The stand-in design program where the program looks for it, on the sample's folder.
  bool bStartDesigner(const std::string& sJournal) {
    const std::string sSocket = sGetKbwSocket().str();
    if (sSocket.empty()) return false;
    std::vector<std::string> args = {TEGVALD_DESIGNER,
                                     "--socket",
                                     sSocket,
                                     "--idle-exit",
                                     "60",
                                     "--journal",
                                     sJournal,
                                     m_pDoc->sGetProjectDir().str()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, TEGVALD_DESIGNER, nullptr, nullptr, argv.data(), environ) != 0) return false;
    for (int i = 0; i < 200; ++i) {
      if (CRDesignLink(CString(sSocket.c_str())).bFind()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
  }

  CRScriptedDialogs m_dialogs;
  CRModalDriver* m_pPrevious = nullptr;
  CRScriptedMessages m_messages;
  pid_t m_pid = -1;
};

TEST_F(ProdAppTest, TheListsGoToTheDesignProgramAndStayWithTheProject) {
  EXPECT_TRUE(m_pFrame->GetCommandState(ID_PRINT_PROD).bEnabled);
  const std::string sJournal = m_folder / "journal.txt";
  ASSERT_TRUE(bStartDesigner(sJournal));
  int nRows = 0;
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& prod = dynamic_cast<CRPrintProdDlg&>(dlg);
    prod.vSetChecked(CRPrintProdDlg::kIdAll, true);
    nRows = static_cast<int>(prod.Rows(CRPrintProdDlg::kIdFirst).size());
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PRINT_PROD);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  ASSERT_GT(nRows, 0) << "the sample's marks are listed";
  CStringArray first, second;
  vGetOrderLists(*m_pDoc, first, second, false);
  EXPECT_EQ(first.GetSize(), nRows) << "the lists stay with the project";
  std::ifstream in(sJournal);
  const std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = journal.find("17 production lists for job");
  ASSERT_NE(at, std::string::npos) << journal;
  EXPECT_NE(journal.find(": " + std::to_string(nRows) + " entries", at), std::string::npos) << journal;
  EXPECT_EQ(journal.find("no exchange file", at), std::string::npos) << "every design named is found\n" << journal;
  EXPECT_LT(journal.find("\n10 job texts"), at) << "the heading texts come first";
}

TEST_F(ProdAppTest, TheCutBillsRequestReachesTheDesignProgram) {
  const std::string sJournal = m_folder / "journal.txt";
  ASSERT_TRUE(bStartDesigner(sJournal));
  m_dialogs.vQueue([&](CDialog& dlg) {
    auto& cut = dynamic_cast<CRCutDlg&>(dlg);
    cut.vSetChecked(1258, true);
    cut.vSetChecked(CRCutDlg::kIdAll, true);
    cut.vSetChecked(CRCutDlg::kIdPaper, false);
    cut.vSetChecked(CRCutDlg::kIdPdf, false);
    dlg.OnCommand(IDOK);
  });
  m_pFrame->vOnCommand(ID_PRINT_CUT_BILL);
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  for (const CRMessageRecord& r : m_messages.Records()) ADD_FAILURE() << "told: " << r.sText;
  std::ifstream in(sJournal);
  const std::string journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t nTexts = journal.find("10 job texts");
  const size_t nCut = journal.find("\n18 ");
  ASSERT_NE(nTexts, std::string::npos) << journal;
  ASSERT_NE(nCut, std::string::npos) << journal;
  EXPECT_LT(nTexts, nCut);
  EXPECT_EQ(journal.find("\n18 ", nCut + 1), std::string::npos) << "one pass: one request\n" << journal;
  const CString sKbi = m_pDoc->sGetProjectDir() + "general.kbi";
  EXPECT_EQ(sGetIniString("SeparatePieces", "Pieces", "", sKbi.c_str()), CString("0"));
}

}  // namespace
