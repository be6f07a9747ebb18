// The main frame's signing commands on the running program: enabled by the
// signed-in user's rights, signing and removing the review of the active
// project, their check marks, and the signatures dialog's rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "app/mainfrm.h"
#include "app/project_commands.h"
#include "app_fixture.h"
#include "dialogs/signatures_dlg.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "services/project/users.h"
#include "services/records/sign_block.h"
#include "widgets/spread.h"

namespace {

class SigningCommandsTest : public apptest::SampleProgramTest {
 protected:
  // Googletest ends only the base SetUp when an assertion fails inside it, so the check for a
  // fatal failure keeps this one from going on with a half-built fixture. The two files exist
  // under the paths that vSignIn gives the user; their content is plain text, not a picture.
  void SetUp() override {
    SampleProgramTest::SetUp();
    if (HasFatalFailure()) return;
    m_folder.Write("pictures/sign.png", "signature");
    m_folder.Write("pictures/ab.png", "initials");
  }
  // The users settings and the current user are reached through global functions and outlive the
  // fixture. Both are put back here, because the first test expects its commands disabled until it
  // signs someone in.
  void TearDown() override {
    GetUsersSettings() = CRUsersSettings();
    GetCurrentUser().vEmpty();
    SampleProgramTest::TearDown();
  }
  // Emptying the user first lets a test call this again with another status and carry nothing
  // over. The signatures already in the project stay as they are.
  void vSignIn(int nStatus) {
    GetUsersSettings().m_nActive = 1;
    CRUser& user = GetCurrentUser();
    user.vEmpty();
    user.m_sUser = "anna";
    user.m_sName = "Anna Berg";
    user.m_sInitials = "AB";
    user.m_sFileName = CString((m_folder / "pictures/sign.png").c_str());
    user.m_sFileInitials = CString((m_folder / "pictures/ab.png").c_str());
    user.m_nStatus = nStatus;
  }
  // The menus ask their commands how to show, as when they open.
  QAction* Action(UINT nID) {
    // Enabled and checked states are brought up to date here, so a test calls Action again after
    // each command or change of user before it reads them.
    for (QAction* pTop : m_pFrame->menuBar()->actions())
      if (pTop->menu()) emit pTop->menu()->aboutToShow();
    return m_pFrame->pGetCommandAction(nID);
  }
  CRSignBlock& Block() { return *pGetSignBlock(*m_pDoc); }
  CRScriptedMessages m_messages;
};

TEST_F(SigningCommandsTest, TheCommandsFollowTheSignedInUsersRights) {
  for (UINT nID : {ID_SIGN_DESIGNER, ID_SIGN_REVIEWER, ID_REMOVE_REVIEW, ID_SIGNATURES}) {
    QAction* pAction = Action(nID);
    ASSERT_NE(pAction, nullptr) << nID << " is in the Projects menu";
    EXPECT_FALSE(pAction->isEnabled()) << nID << ": users not active";
  }
  vSignIn(0);
  EXPECT_TRUE(Action(ID_SIGN_DESIGNER)->isEnabled());
  EXPECT_FALSE(Action(ID_SIGN_REVIEWER)->isEnabled()) << "status 0 may not review";
  EXPECT_TRUE(Action(ID_SIGNATURES)->isEnabled());
  m_pFrame->vOnCommand(ID_SIGN_DESIGNER);
  // Index 0 of the sign block is the designer's signature and index 1 the review.
  EXPECT_TRUE(Block().bIsSigned(0));
  EXPECT_EQ(Block().sGetName(0), "Anna Berg");
  EXPECT_TRUE(m_pDoc->IsModified());

  vSignIn(1);
  EXPECT_TRUE(Action(ID_SIGN_REVIEWER)->isEnabled());
  EXPECT_FALSE(Action(ID_SIGN_REVIEWER)->isChecked());
  // The two review items work as a pair: without a review the removing item carries the check
  // mark, and after signing the mark moves to the other.
  EXPECT_TRUE(Action(ID_REMOVE_REVIEW)->isChecked()) << "no review yet";
  m_pFrame->vOnCommand(ID_SIGN_REVIEWER);
  EXPECT_TRUE(Block().bIsSigned(1));
  EXPECT_TRUE(Action(ID_SIGN_REVIEWER)->isChecked());
  EXPECT_FALSE(Action(ID_REMOVE_REVIEW)->isChecked());
  m_pFrame->vOnCommand(ID_REMOVE_REVIEW);
  EXPECT_FALSE(Block().bIsSigned(1));
  EXPECT_TRUE(Block().bIsSigned(0));

  // A read-only login is nobody.
  GetCurrentUser().m_sUser = "-1";
  // The users setting is still active here, so it is the login that disables the command.
  GetCurrentUser().m_nStatus = -1;
  EXPECT_FALSE(Action(ID_SIGN_DESIGNER)->isEnabled());
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(SigningCommandsTest, TheSignaturesDialogListsEachMarkOnceInNaturalOrder) {
  vSignIn(1);
  m_pFrame->vOnCommand(ID_SIGN_DESIGNER);
  CRSignaturesDlg dlg(*m_pDoc);
  ASSERT_TRUE(dlg.bInitialize());
  EXPECT_EQ(dlg.GetDlgItemText(CRSignaturesDlg::kIdDesigner), "Anna Berg");
  const std::vector<CRSignatureRow>& rows = dlg.Rows();
  ASSERT_FALSE(rows.empty()) << "the sample house has trusses";
  // Strictly less covers both claims: a mark listed twice fails just as a swapped pair does.
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LT(rows[i - 1].sMark.Compare(rows[i].sMark.c_str()), 0) << "each mark once, ascending";
  }
  // The first click on the mark column sorts descending (it starts ascending).
  dlg.vSortByColumn(CRSignaturesDlg::kColMark);
  EXPECT_GE(dlg.Rows().front().sSortKey.Compare(dlg.Rows().back().sSortKey.c_str()), 0);
  // Row 1 of the sheet shows element 0 of Rows(), so the sheet must be refilled after a sort.
  EXPECT_EQ(dlg.Sheet().sGetCellText(CRSignaturesDlg::kColMark, 1), dlg.Rows().front().sMark);
  dlg.vSortByColumn(CRSignaturesDlg::kColMark);
  EXPECT_LE(dlg.Rows().front().sSortKey.Compare(dlg.Rows().back().sSortKey.c_str()), 0);
  // Choosing a row selects the first truss of its mark.
  dlg.vChooseRow(1);
  ASSERT_NE(dlg.pGetChosen(), nullptr);
  ASSERT_NE(m_pDoc->m_pSelection, nullptr);
  EXPECT_EQ(m_pDoc->m_pSelection->GetSize(), 1);
  EXPECT_FALSE(dlg.bIsOpen());
}

}  // namespace

// Padding lets plain text comparison follow the numbers: T2 becomes T002 and comes before T010,
// while unpadded T10 would come before T2. Each run is padded by itself, and a run of four digits
// is kept whole.
TEST(MarkSortKeyTest, DigitRunsArePaddedToThreeDigits) {
  EXPECT_EQ(sMarkSortKey("T1"), "T001");
  EXPECT_EQ(sMarkSortKey("T12a3"), "T012a003");
  EXPECT_EQ(sMarkSortKey("T1234"), "T1234");
  EXPECT_EQ(sMarkSortKey("G"), "G");
}
