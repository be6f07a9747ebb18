// The brace dialog, opened from a brace's properties: it shows what the
// edited braces agree on, writes back only what the user left determined,
// keeps the ends' joint flags honest, shows the ordered length of the typed
// ends, and takes the rotation calculator's result.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "dialogs/brace_dlg.h"
#include "dialogs/chamfer_switch.h"
#include "dialogs_support.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "widgets/parsed_edit.h"
#include "widgets/small_dlgs.h"

namespace {

using dlgtest::DialogTest;

// Fixture that owns the braces in m_braces while the document's brace array holds bare pointers to
// them.
class BraceDlgTest : public DialogTest {
 protected:
  // The returned pointer stays valid when later calls grow the vector, because the vector moves
  // the unique_ptrs and not the braces.
  CRBrace* Add(int nType, const char* pszName, CGPoint a, CGPoint b) {
    m_braces.push_back(std::make_unique<CRBrace>(&m_doc, nType, a, b));
    m_braces.back()->m_sName = pszName;
    m_doc.pGetBraceAr()->Add(m_braces.back().get());
    return m_braces.back().get();
  }
  // The body of a destructor runs before the members are destroyed, so the array is emptied while
  // the braces still exist and never points at a deleted one.
  ~BraceDlgTest() override { m_doc.pGetBraceAr()->RemoveAll(); }
  static void vType(CDialog& dlg, int nId, const char* psz) { Item<QLineEdit>(dlg, nId)->setText(QString(psz)); }
  static QString Text(CDialog& dlg, int nId) { return Item<QLineEdit>(dlg, nId)->text(); }

  std::vector<std::unique_ptr<CRBrace>> m_braces;
};

// An empty field has two meanings in this dialog. Where the braces differ it means "leave each as
// it is"; where they agree it is a value like any other, as the next test shows.
TEST_F(BraceDlgTest, NamesThatDifferShowEmptyAndStayUnlessANewOneIsTyped) {
  CRBrace* a = Add(0, "LG1", CGPoint(100, 0, 0), CGPoint(1100, 0, 0));
  CRBrace* b = Add(0, "LG2", CGPoint(100.05, 500, 0), CGPoint(1100, 500, 0));
  CObArray sel;
  sel.Add(a);
  sel.Add(b);
  vThen([&](CDialog& dlg) {
    EXPECT_TRUE(Text(dlg, CRBraceDlg::kIdName).isEmpty());
    EXPECT_FALSE(Text(dlg, CRBraceDlg::kIdStartX).isEmpty()) << "100 and 100.05 agree within 0.1";
    EXPECT_TRUE(Text(dlg, CRBraceDlg::kIdStartY).isEmpty()) << "0 and 500 differ";
    EXPECT_TRUE(Text(dlg, CRBraceDlg::kIdOrderedLength).isEmpty()) << "no length without all six coordinates";
    vType(dlg, CRBraceDlg::kIdWidth, "120");
  });
  // nProperties returns 1 after OK and 0 after Cancel. Only the width was typed, yet every field
  // with a determined value is written: the second brace's start x goes from 100.05 to 100, while
  // its y stays 500.
  EXPECT_EQ(a->nProperties(&sel), 1);
  EXPECT_EQ(a->m_sName, CString("LG1"));
  EXPECT_EQ(b->m_sName, CString("LG2"));
  EXPECT_DOUBLE_EQ(a->m_dWidth, 120);
  EXPECT_DOUBLE_EQ(b->m_dWidth, 120);
  EXPECT_DOUBLE_EQ(b->m_pntStart.y, 500) << "a mixed coordinate left empty is kept";
  EXPECT_DOUBLE_EQ(b->m_pntStart.x, 100) << "the shared value is written to all";

  // The names still differ when the dialog opens again, so the field starts empty and the typed
  // name goes to both.
  vThen([&](CDialog& dlg) { vType(dlg, CRBraceDlg::kIdName, "LGX"); });
  EXPECT_EQ(a->nProperties(&sel), 1);
  EXPECT_EQ(a->m_sName, CString("LGX"));
  EXPECT_EQ(b->m_sName, CString("LGX"));
}

// A single brace always agrees with itself, so an emptied name field is taken as the new name.
// With differing names the same empty field would change nothing.
TEST_F(BraceDlgTest, AnAgreedNameCanBeCleared) {
  CRBrace* a = Add(0, "LG1", CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  vThen([&](CDialog& dlg) { vType(dlg, CRBraceDlg::kIdName, ""); });
  EXPECT_EQ(a->nProperties(nullptr), 1);
  EXPECT_TRUE(a->m_sName.IsEmpty());
}

// For a typed length of 1000, type 9 adds a fixed 150 and gives 1150, type 0 adds a fifth and
// gives 1200, and types 6 and 8 add nothing. At length 0 the fixed piece is dropped too, so the
// result is 0 and not 150.
TEST_F(BraceDlgTest, OrderedLengthFollowsTheTypedEnds) {
  struct Case {
    int nType;
    const char* pszEndX;
    double dExpected;
  } const cases[] = {
      {9, "1000", 1150},  // the strap's end piece, no extra
      {0, "1000", 1200},  // the extra 20 %
      {6, "1000", 1000},  // wind braces are ordered as they are
      {8, "1000", 1000},  // floor types too
      {9, "0", 0},        // no end piece on a zero length
  };
  for (const Case& c : cases) {
    // The end starts at 500 and the dialog is given another value, so the expected lengths can
    // come only from the typed text and not from the stored brace.
    CRBrace* a = Add(c.nType, "X", CGPoint(0, 0, 0), CGPoint(500, 0, 0));
    vThen(
        [&](CDialog& dlg) {
          vType(dlg, CRBraceDlg::kIdEndX, c.pszEndX);
          EXPECT_NEAR(Text(dlg, CRBraceDlg::kIdOrderedLength).toDouble(), c.dExpected, 1e-6) << "type " << c.nType;
        },
        IDCANCEL);
    EXPECT_EQ(a->nProperties(nullptr), 0);
    EXPECT_DOUBLE_EQ(a->m_pntEnd.x, 500) << "Cancel writes nothing";
  }
}

// The extra length comes from the braces' own project while another is current.
TEST_F(BraceDlgTest, OrderedLengthTakesTheBracesProjectsExtra) {
  // The two projects have different extras so that the result tells which was used: 1000 with 50 %
  // is 1500, with the 20 % of m_doc it would be 1200.
  CVogDoc project;
  project.pGetBraceSettings()->vSetExtraPct(50);
  m_doc.pGetBraceSettings()->vSetExtraPct(20);
  CRBrace brace(&project, 0, CGPoint(0, 0, 0), CGPoint(500, 0, 0));
  project.pGetBraceAr()->Add(&brace);
  vThen(
      [](CDialog& dlg) {
        vType(dlg, CRBraceDlg::kIdEndX, "1000");
        EXPECT_NEAR(Text(dlg, CRBraceDlg::kIdOrderedLength).toDouble(), 1500, 1e-6);
      },
      IDCANCEL);
  brace.nProperties(nullptr);
  // The brace is a local declared after its project and is destroyed first, so it has to leave the
  // project's array before that.
  project.pGetBraceAr()->RemoveAll();
}

// Index 0 of the brace's truss, bound and joint arrays is the start. Only the start is given a
// truss here, so the end's switch has nothing to follow and stays disabled.
TEST_F(BraceDlgTest, JointChecksFollowTheEndsTrusses) {
  CRTruss truss;
  CRBrace* a = Add(0, "LG1", CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  a->m_pTruss[0] = &truss;
  a->m_bBound[0] = true;
  a->m_nJoint[0] = 3;
  vThen([&](CDialog& dlg) {
    auto* pStart = Item<QCheckBox>(dlg, CRBraceDlg::kIdStartBound);
    auto* pEnd = Item<QCheckBox>(dlg, CRBraceDlg::kIdEndBound);
    EXPECT_TRUE(pStart->isChecked());
    EXPECT_TRUE(pStart->isEnabled());
    EXPECT_FALSE(pEnd->isEnabled()) << "an end without a truss cannot follow a joint";
    EXPECT_FALSE(Item<QLineEdit>(dlg, CRBraceDlg::kIdStartX)->isEnabled()) << "a bound end's place is its joint's";
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRBraceDlg::kIdEndX)->isEnabled());
    // Releasing the end makes its coordinates editable at once, with the dialog still open. The
    // brace's own flag is cleared by the OK that follows.
    pStart->click();
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRBraceDlg::kIdStartX)->isEnabled());
  });
  EXPECT_EQ(a->nProperties(nullptr), 1);
  EXPECT_FALSE(a->m_bBound[0]);
}

TEST_F(BraceDlgTest, TheCalculatorsResultBecomesTheRotation) {
  CRBrace* a = Add(4, "RD1", CGPoint(0, 0, 0), CGPoint(1000, 1000, 0));
  vThen([&](CDialog& dlg) {
    auto* pAuto = Item<QCheckBox>(dlg, CRBraceDlg::kIdAutoRotation);
    EXPECT_TRUE(pAuto->isChecked());
    EXPECT_FALSE(Item<QLineEdit>(dlg, CRBraceDlg::kIdRotation)->isEnabled());
    // The automatic rotation is on for a new brace and locks the rotation field. It is switched
    // off first so that the calculator's value is kept as a manual one.
    pAuto->click();
    EXPECT_TRUE(Item<QLineEdit>(dlg, CRBraceDlg::kIdRotation)->isEnabled());
    // The calculator opens with a = 27, b = 0; the user types 90 and 60.
    vThen([](CDialog& calc) {
      Item<QLineEdit>(calc, CRRotateCalculatorDlg::kIdPitch)->setText("90");
      Item<QLineEdit>(calc, CRRotateCalculatorDlg::kIdAngle)->setText("60");
      EXPECT_TRUE(Item<QLabel>(calc, CRRotateCalculatorDlg::kIdResult)->text().contains("30"));
    });
    // The calculator is modal and runs inside this call, so its step has to be scripted
    // beforehand. When the call returns, the calculator is closed and the result 30 is already in
    // the brace dialog's field.
    dlg.OnCommand(CRBraceDlg::kIdCalculator);
    EXPECT_NEAR(Text(dlg, CRBraceDlg::kIdRotation).toDouble(), 30, 1e-6);
  });
  EXPECT_EQ(a->nProperties(nullptr), 1);
  EXPECT_FALSE(a->m_bAutoRotation);
  EXPECT_NEAR(a->m_dRotation, 30, 1e-6);
}

TEST_F(BraceDlgTest, CancellingTheCalculatorLeavesTheRotation) {
  CRBrace* a = Add(4, "RD1", CGPoint(0, 0, 0), CGPoint(1000, 1000, 0));
  a->m_bAutoRotation = false;
  a->m_dRotation = 12;
  // Two dialogs end differently here: the inner one is cancelled and the outer one accepted. The
  // 12 must survive both, in the field and then in the brace.
  vThen([&](CDialog& dlg) {
    vThen([](CDialog&) {}, IDCANCEL);
    dlg.OnCommand(CRBraceDlg::kIdCalculator);
    EXPECT_NEAR(Text(dlg, CRBraceDlg::kIdRotation).toDouble(), 12, 1e-6);
  });
  EXPECT_EQ(a->nProperties(nullptr), 1);
  EXPECT_NEAR(a->m_dRotation, 12, 1e-6);
}

}  // namespace

namespace {

// The unnamed namespace opened again is the same one within this file, so the fixture above is
// still visible. The switch outlives the dialogs, so the test leaves it on, as it found it.
TEST_F(BraceDlgTest, TheChamferSwitchSilencesTheWarningUntilTurnedOnAgain) {
  ASSERT_TRUE(bGetChamferWarnings()) << "on at start";
  vSetChamferWarnings(false);
  bool bShown = false;
  // One step serves both dialogs. The silenced one answers without using it, so it is still
  // waiting for the second, which then ends with IDCANCEL.
  vThen([&](CDialog&) { bShown = true; }, IDCANCEL);
  CRChamferWarningDlg off(MB_ICONWARNING);
  EXPECT_EQ(off.DoModal(), IDOK) << "answers OK at once";
  EXPECT_FALSE(bShown);
  vSetChamferWarnings(true);
  CRChamferWarningDlg on(MB_ICONWARNING);
  EXPECT_EQ(on.DoModal(), IDCANCEL);
  EXPECT_TRUE(bShown) << "shown again once the switch is on";
}

}  // namespace
