// Stretching the selection to a line: a line the stretch line crosses keeps
// the side clicked, a line it misses is lengthened at its nearer end; the
// direction typed is offered next time; Escape at the side step starts over;
// and the marks of stretched trusses diverge when only some trusses of a mark
// are stretched or when they end up unlike each other.
#include "building/cmd_stretch.h"

#include "annotation/line.h"
#include "commands/harness.h"
#include "document/project_data.h"
#include "document/undo.h"
#include "model/command_ids.h"
#include "platform/messages.h"
#include "truss/truss.h"
#include "wiring/program/install_building.h"

namespace cmd_stretch_test {

using EStep = CRCmdStretch::EStep;

// Each test selects its lines, posts the stretch command and feeds it a base point, a direction
// and, where something is crossed, a side point; Run lets the command take in each event before
// the next.
class StretchTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    // The hook passes undo points on to the document, where the first test counts them. The hook
    // it replaces is kept so that TearDown can put it back.
    m_pOldUndo = pSetAddUndoHook([](CVogDoc* pDoc, UINT nID, int nKind) { pDoc->vAddUndo(nID, nKind); });
    // The direction is static and the tests set it to 90 and 0, so it is saved here; otherwise one
    // test's value would reach the next.
    m_dDirection = CRCmdStretch::s_dDirection;
    m_crossed = Line(CGPoint(0, 100), CGPoint(2000, 100));
    m_short = Line(CGPoint(0, 300), CGPoint(1000, 300));
    Redraw();
  }
  void TearDown() override {
    CRCmdStretch::s_dDirection = m_dDirection;
    pSetAddUndoHook(m_pOldUndo);
    CommandHarness::TearDown();
  }
  CRLine* Line(const CGPoint& a, const CGPoint& b) {
    auto* p = new CRLine(a, b);
    Doc().vAddToDrawList(p, 0);
    return p;
  }
  // Null as soon as another command is current, which is how the tests see that a stretch has
  // ended.
  CRCmdStretch* Stretch() const { return dynamic_cast<CRCmdStretch*>(Cmd()); }
  void vPoint(double x, double y) {
    Engine().vPostEvent(CRInputEvent::TypedPoint(CGPoint(x, y), CString::Formatted("%g,%g", x, y)));
    Run();
  }
  void vValue(double d) {
    Engine().vPostEvent(CRInputEvent::Value(ID_CMD_RETURN, CString::Formatted("%g", d), d));
    Run();
  }
  // The selection is filled before the command is posted, so the command finds its objects when it
  // starts.
  void vStart(std::initializer_list<CRObject*> objects) {
    Sel().vDeselectAll();
    for (CRObject* p : objects) Sel().Add(p);
    Post(ID_EDIT_STRETCH);
    Run();
  }
  static CGPoint Start(const CRLine* p) {
    CGPoint a, b;
    p->vGetPnts(a, b);
    return a;
  }
  static CGPoint End(const CRLine* p) {
    CGPoint a, b;
    p->vGetPnts(a, b);
    return b;
  }

  CRLine* m_crossed = nullptr;
  CRLine* m_short = nullptr;
  FnAddUndo m_pOldUndo = nullptr;
  double m_dDirection = 0;
  CRScriptedMessages m_messages;
};

TEST_F(StretchTest, LinesAreCutOnTheClickedSideOrLengthenedToTheLine) {
  vStart({m_crossed, m_short});
  ASSERT_NE(Stretch(), nullptr);
  EXPECT_EQ(Stretch()->nGetStep(), static_cast<short>(EStep::kBase));
  const int nUndo = Doc().m_pData->m_Undo.nGetCount();
  // With direction 90 this base gives the upright line x = 1500. It crosses m_crossed, which runs
  // from 0 to 2000, and misses m_short, which ends at 1000.
  vPoint(1500, -100);
  vValue(90);
  ASSERT_NE(Stretch(), nullptr);
  ASSERT_EQ(Stretch()->nGetStep(), static_cast<short>(EStep::kSide)) << "the line crosses the first line";
  // Half the project's spacing beyond the one crossing at each end.
  const double dHalf = Doc().dGetCommonDouble(9) / 2;
  EXPECT_NEAR(Stretch()->m_lnStretch.dLength2D(), 2 * dHalf, 1e-6);
  // x = 500 lies left of the stretch line, so the piece from 0 to 1500 stays and the one up to
  // 2000 goes.
  vPoint(500, 100);
  EXPECT_NEAR(Start(m_crossed).x, 0, 1e-6);
  EXPECT_NEAR(End(m_crossed).x, 1500, 1e-6) << "the clicked side stays";
  EXPECT_NEAR(Start(m_short).x, 0, 1e-6);
  EXPECT_NEAR(End(m_short).x, 1500, 1e-6) << "lengthened at its nearer end";
  EXPECT_EQ(Doc().m_pData->m_Undo.nGetCount(), nUndo + 1);
  EXPECT_EQ(Stretch(), nullptr) << "done";
  EXPECT_EQ(CRCmdStretch::s_dDirection, 90) << "kept for the next stretch";
}

TEST_F(StretchTest, ALineThatCrossesNothingStretchesAtOnceAndEscapeStartsOver) {
  vStart({m_short});
  vPoint(1500, -100);
  Post(ID_CMD_ESCAPE);
  Run();
  ASSERT_NE(Stretch(), nullptr);
  EXPECT_EQ(Stretch()->nGetStep(), static_cast<short>(EStep::kBase)) << "back to the base point";
  // A base other than the first: an end at 1200 and not 1500 shows that Escape dropped the old
  // point.
  vPoint(1200, -100);
  vValue(90);
  EXPECT_EQ(Stretch(), nullptr) << "no side to ask";
  EXPECT_NEAR(End(m_short).x, 1200, 1e-6);
}

TEST_F(StretchTest, MarksDivergeWhenSomeTrussesOfAMarkOrUnlikeOnesAreStretched) {
  CRTruss* a = AddTruss(CGPoint(0, 0), CGPoint(0, 4000), "T1");
  CRTruss* b = AddTruss(CGPoint(1000, 0), CGPoint(1000, 4000), "T1");
  CRTruss* c = AddTruss(CGPoint(2000, 1000), CGPoint(2000, 4000), "T1");
  // The line is selected only to get a running command; the trusses are handed to bMarksDiverge
  // directly.
  vStart({m_short});
  ASSERT_NE(Stretch(), nullptr);
  // Base and direction are set without events, so nothing is stretched. Direction 0 through y =
  // 3000 gives a level line across all three trusses.
  Stretch()->m_pntBase = CGPoint(0, 3000);
  CRCmdStretch::s_dDirection = 0;
  EXPECT_TRUE(Stretch()->bMarksDiverge({a, b})) << "one truss of the mark is left out";
  EXPECT_TRUE(Stretch()->bMarksDiverge({a, b, c})) << "c meets the line 2000 from its start, the others 3000";
  c->vSetEnd(0, CGPoint(2000, 0));
  EXPECT_FALSE(Stretch()->bMarksDiverge({a, b, c}));
}

}  // namespace cmd_stretch_test
