/*
 * Runs a guide dialog through scripted button presses and checks which buttons each mode shows,
 * what DoModal returns and which end code is left behind. The test subclass counts the stores made
 * on OK and can refuse one, which keeps the dialog open. A script is queued before DoModal, which
 * then plays it in place of a user.
 */
#include "widgets/guide_dlg.h"

#include "widgets_fixture.h"

namespace {

class CTestGuide : public CGGuideDlg {
 public:
  CTestGuide() {
    resize(600, 200);
    vAddGuideButtons();
  }
  bool m_bRefuse = false;
  int m_nStored = 0;

 protected:
  // Stores its values on OK, as the macro dialogs do; may refuse them.
  void OnOK() override {
    // Leaving before the base call keeps the dialog open and the count unchanged.
    if (m_bRefuse) return;
    ++m_nStored;
    CGGuideDlg::OnOK();
  }
};

TEST(GuideModes, ShowTheMatchingButtons) {
  TestQtApp();
  struct Case {
    int nMode;
    bool bOkCancel;
    bool bGuide;
  };
  for (const Case& c : {Case{0, true, false}, Case{3, true, false}, Case{5, true, false}, Case{1, false, true},
                        Case{4, false, true}, Case{6, false, true}, Case{2, true, true}, Case{7, true, true}}) {
    CTestGuide dlg;
    dlg.vSetMode(c.nMode);
    dlg.bInitialize();
    // isHidden reads the button's own state; isVisible would also depend on the dialog being on
    // screen.
    for (int nId : {1, 2}) EXPECT_EQ(!dlg.GetDlgItem(nId)->isHidden(), c.bOkCancel) << c.nMode << " " << nId;
    for (int nId : {1099, 1100, 1101, 1102})
      EXPECT_EQ(!dlg.GetDlgItem(nId)->isHidden(), c.bGuide) << c.nMode << " " << nId;
  }
}

TEST(GuideEndCodes, TellWhichButtonClosedTheDialog) {
  TestQtApp();
  struct Case {
    int nButton;
    int nResult;
    int nEndCode;
    int nStored;
  };
  // Next and Finish both return IDOK and store once, so the end code, 1099 or 1100, tells them
  // apart. Back returns IDCANCEL and stores nothing, but leaves 1101 where a plain Cancel leaves
  // 2.
  for (const Case& c :
       {Case{kIdGuideNext, IDOK, 1099, 1}, Case{kIdGuideFinish, IDOK, 1100, 1}, Case{kIdGuideBack, IDCANCEL, 1101, 0},
        Case{kIdGuideCancel, IDCANCEL, 2, 0}, Case{IDOK, IDOK, 1, 1}, Case{IDCANCEL, IDCANCEL, 2, 0}}) {
    CRScriptedDialogs script;
    script.vQueueCommand(c.nButton);
    CTestGuide dlg;
    dlg.vSetMode(2);
    EXPECT_EQ(dlg.DoModal(), c.nResult) << c.nButton;
    EXPECT_EQ(dlg.nGetEndCode(), c.nEndCode) << c.nButton;
    EXPECT_EQ(dlg.m_nStored, c.nStored) << c.nButton;
  }
}

TEST(GuideEndCodes, CloseButtonCountsAsCancel) {
  TestQtApp();
  CRScriptedDialogs script;
  // The caption's close button and Escape reject the dialog.
  script.vQueue([](CDialog& dlg) { dlg.reject(); });
  CTestGuide dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.nGetEndCode(), 2);
}

TEST(GuideEndCodes, RefusedNextIsNotReadAsNextAfterCancel) {
  TestQtApp();
  CRScriptedDialogs script;
  script.vQueue([](CDialog& dlg) {
    dlg.OnCommand(kIdGuideNext);
    EXPECT_TRUE(dlg.bIsOpen());
    dlg.OnCommand(kIdGuideCancel);
  });
  CTestGuide dlg;
  dlg.vSetMode(1);
  dlg.m_bRefuse = true;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The refused Next must not leave its 1099 behind, or the caller would go a page forward after a
  // Cancel.
  EXPECT_EQ(dlg.nGetEndCode(), 2);
}

}  // namespace
