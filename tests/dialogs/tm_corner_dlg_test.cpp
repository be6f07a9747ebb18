// The corner options split four tri-state options of the truss-macro dialog
// into start and end boxes: the owner's state and the option states open the
// boxes, OK hands the boxes back as on, off or one end only.
#include <map>

#include "dialogs/tm_corner_dlg.h"
#include "dialogs_support.h"

namespace {

using dlgtest::DialogTest;
using D = CRtmCornerDlg;

class FakeOwner final : public CRtmCornerOwner {
 public:
  int nGetCheck(int nId) const override {
    const auto it = checks.find(nId);
    return it == checks.end() ? 0 : it->second;
  }
  void vSetCheck(int nId, int nState) override { checks[nId] = nState; }
  void vEnable(int nId, bool b) override { enabled[nId] = b; }
  std::map<int, int> checks;
  std::map<int, bool> enabled;
};

class TmCornerDlgTest : public DialogTest {
 protected:
  FakeOwner m_owner;
};

TEST_F(TmCornerDlgTest, OwnerStatesOpenTheBoxes) {
  struct Case {
    const char* what;
    int nOwnerCheck;
    short nState;
    bool bStart;
    bool bEnd;
  };
  const Case cases[] = {
      {"off", 0, 2, false, false},
      {"on", 1, 3, true, true},
      {"start only", 2, 2, true, false},
      {"end only", 2, 3, false, true},
      {"indeterminate without a known end", 2, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc.vSetCommonShort(141, c.nState);
    m_owner.checks[D::kOwnerCorner] = c.nOwnerCheck;
    D dlg;
    dlg.vAttach(&m_owner, &m_doc);
    dlg.bInitialize();
    EXPECT_EQ(dlg.bIsChecked(D::kStartCorner), c.bStart);
    EXPECT_EQ(dlg.bIsChecked(D::kEndCorner), c.bEnd);
  }
}

TEST_F(TmCornerDlgTest, OkHandsTheBoxesBack) {
  struct Case {
    const char* what;
    bool bStart;
    bool bEnd;
    int nOwnerCheck;
    short nState;  // the option state afterwards (it started as 2)
  };
  const Case cases[] = {
      {"both", true, true, 1, 2},
      {"neither", false, false, 0, 2},
      {"start", true, false, 2, 2},
      {"end", false, true, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc.vSetCommonShort(68, 2);
    D dlg;
    dlg.vAttach(&m_owner, &m_doc);
    dlg.bInitialize();
    dlg.vSetChecked(D::kStartFourth, c.bStart);
    dlg.vSetChecked(D::kEndFourth, c.bEnd);
    dlg.OnCommand(IDOK);
    EXPECT_EQ(m_owner.checks[D::kOwnerFourth], c.nOwnerCheck);
    EXPECT_EQ(dlg.nGetState(3), c.nState);
  }
}

TEST_F(TmCornerDlgTest, TheSecondOptionRulesTheThirdAndFourth) {
  m_owner.checks[D::kOwnerSecond] = 2;
  m_doc.vSetCommonShort(43, 2);  // start only
  D dlg;
  dlg.vAttach(&m_owner, &m_doc);
  dlg.bInitialize();
  EXPECT_TRUE(dlg.bIsEnabled(D::kStartThird));
  EXPECT_TRUE(dlg.bIsEnabled(D::kStartFourth));
  EXPECT_FALSE(dlg.bIsEnabled(D::kEndThird));
  EXPECT_FALSE(dlg.bIsEnabled(D::kEndFourth));
  // Clicking the start box off follows at once.
  dlg.vSetChecked(D::kStartSecond, false);
  dlg.OnCommand(D::kStartSecond);
  EXPECT_FALSE(dlg.bIsEnabled(D::kStartThird));
  // Both halves of the second option off: the owner's third and fourth boxes are disabled.
  dlg.OnCommand(IDOK);
  EXPECT_EQ(m_owner.checks[D::kOwnerSecond], 0);
  EXPECT_FALSE(m_owner.enabled[D::kOwnerThird]);
  EXPECT_FALSE(m_owner.enabled[D::kOwnerFourth]);
}

}  // namespace
