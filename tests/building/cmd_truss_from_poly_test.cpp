// Trusses from a polygon on the plan: a rectangle drawn by typed points
// closes on its first point and is filled with a row of trusses as one undo
// step; the dialog's Cancel makes none.
#include "building/cmd_truss_from_poly.h"

#include <cmath>

#include "commands/harness.h"
#include "dialogs/poly_filler.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "exchange/formats.h"
#include "platform/qt/dialog.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace {

// SetUp leaves the command running with the dialog off and a fixed row layout, so a test only has
// to draw the polygon.
class TrussFromPolyTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    // The filler's settings are static and outlive a test; these three are put back in TearDown.
    m_bDialog = CRPolyFiller::s_bShowDialog;
    m_dSpacing = CRPolyFiller::s_dSpacing;
    m_nDirection = CRPolyFiller::s_nDirection;
    CRPolyFiller::s_bShowDialog = 0;
    CRPolyFiller::s_dSpacing = 1000;
    CRPolyFiller::s_nDirection = 1;
    CRPolyFiller::s_nStart = 0;
    // No truss on either end edge: a 4000 wide area at spacing 1000 gets trusses at 1000, 2000 and
    // 3000, not at 0 and 4000.
    CRPolyFiller::s_bAtStart = CRPolyFiller::s_bAtEnd = 0;
    CRPolyFiller::s_dStartOffset = CRPolyFiller::s_dEndOffset = 0;
    // The index is looked up in this document's formats, so it has to come after the harness has
    // set up the document.
    CRPolyFiller::s_nTypeIndex = Doc().pGetFormats()->nGetTypeIndex(0, 0);
    Post(ID_BUILD_TRUSSES_FROM_POLYGON);
    Run();
  }
  void TearDown() override {
    CRPolyFiller::s_bShowDialog = m_bDialog;
    CRPolyFiller::s_dSpacing = m_dSpacing;
    CRPolyFiller::s_nDirection = m_nDirection;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  // The fifth point repeats the first, which closes the polygon and starts the filling. The first
  // edge runs along x, and the row is spaced along it.
  void vRectangle() {
    for (const auto& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 3000), CGPoint(0, 3000), CGPoint(0, 0)})
      vPoint(p.x, p.y);
  }
  int nTrusses() { return Doc().pGetTrussAr()->GetSize(); }
  CRTruss* Truss(int n) { return static_cast<CRTruss*>(Doc().pGetTrussAr()->GetAt(n)); }

  FnAddUndo m_pOldUndo = nullptr;
  int m_bDialog = 1;
  double m_dSpacing = 0;
  int m_nDirection = 0;
  CRScriptedDialogs m_dialogs;
};

TEST_F(TrussFromPolyTest, AClosedRectangleIsFilledWithARowOfTrusses) {
  ASSERT_NE(dynamic_cast<CRCmdTrussFromPoly*>(Cmd()), nullptr);
  const int nUndo = Doc().m_pData->m_Undo.nGetCount();
  vRectangle();
  // Across the first edge at 1000: x = 1000, 2000, 3000, each spanning y 0..3000.
  ASSERT_EQ(nTrusses(), 3);
  for (int i = 0; i < 3; ++i) {
    const CRTruss* t = Truss(i);
    // The absolute value accepts a truss drawn in either direction between the two long edges.
    EXPECT_NEAR(std::fabs(t->pntGetEnd(1).y - t->pntGetEnd(0).y), 3000, 1e-6);
    EXPECT_NEAR(t->pntGetEnd(0).x, 1000.0 * (i + 1), 1e-6);
    EXPECT_EQ(t->dGetCC(), 1000);
    EXPECT_FALSE(t->m_sMark.IsEmpty());
  }
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo + 1) << "one undo step";
  // The next polygon follows.
  ASSERT_NE(dynamic_cast<CRCmdTrussFromPoly*>(Cmd()), nullptr);
}

TEST_F(TrussFromPolyTest, CancelInTheDialogMakesNoTrusses) {
  // The command is already running from SetUp, so the switch takes effect when the polygon closes,
  // not when the command starts.
  CRPolyFiller::s_bShowDialog = 1;
  // Queued before the rectangle is drawn, because the dialog opens while the closing point is
  // being handled.
  m_dialogs.vQueue([](CDialog& d) { d.EndDialog(IDCANCEL); });
  vRectangle();
  // Shows that the dialog really came up; without this, a polygon that never closed would also
  // give zero trusses.
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_EQ(nTrusses(), 0);
  EXPECT_FALSE(dynamic_cast<CRCmdTrussFromPoly*>(Cmd())->m_bPreview);
}

}  // namespace
