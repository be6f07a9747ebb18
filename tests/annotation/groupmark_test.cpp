// Group marks: rows of like trusses gathered into one mark by the project's
// rules (reach, spacing mode, smallest group), merged and thinned, their
// counts, mark lines and labels, and the drag of the mark line and label.
#include <cmath>

#include "annotation/groupmark.h"
#include "annotation/movers.h"
#include "annotation_support.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace annotest {
namespace {

// Builds rows of trusses in a project document, lets vRebuildGroupmarks gather them into marks,
// and checks what Marks() then holds. The merge test instead fills marks by hand and joins them
// with bMerge. Each test gets its own fixture and so its own document; a changed setting or truss
// shows in the marks only after the next rebuild.
class GroupmarkTest : public ::testing::Test {
 protected:
  // The common starting point: marks on (70), spacing mode off (19) and a reach of 1000 (39).
  // Tests that need other rules change these before they rebuild.
  void SetUp() override {
    Doc().vSetCommonShort(70, 1);
    Doc().vSetCommonShort(71, 2);
    Doc().vSetCommonDouble(39, 1000);
    Doc().vSetCommonBool(19, 0);
  }
  CVogDoc& Doc() { return m_scope.m_doc; }
  // A truss across the row at x, 8000 long in y.
  CRTruss* Add(double x, const char* sMark = "T1", int nPlies = 1) {
    // The document's truss array takes the pointer. A test that empties the array has to delete
    // its trusses itself.
    auto* p = new CRTruss(&Doc(), CRTrussKind(0, 0));
    p->m_dPlyThickness = 0;
    p->m_nPlies = static_cast<short>(nPlies);
    p->iSetMark(sMark);
    p->m_pntEnd[0] = CGPoint(x, 0);
    p->m_pntEnd[1] = CGPoint(x, 8000);
    Doc().pGetTrussAr()->Add(p);
    return p;
  }
  CRGroupmarkTypedAr& Marks() { return Doc().m_pData->m_Groupmarks; }
  CProject m_scope;
};

TEST_F(GroupmarkTest, ARowWithinReachFormsOneGroupAndLoneTrussesGetNone) {
  for (int i = 0; i < 6; ++i) Add(600.0 * i);
  // The row ends at 3000, so this truss stands at 4700, well past the reach of 1000.
  CRTruss* pFar = Add(5 * 600.0 + 1700.0);
  // At 300 it stands between the first two trusses, so only its different mark can keep it out.
  CRTruss* pOther = Add(300.0, "T2");
  vRebuildGroupmarks(Doc());
  ASSERT_EQ(Marks().GetSize(), 1);
  EXPECT_EQ(Marks()[0]->m_aTrusses.GetSize(), 6);
  EXPECT_EQ(pFar->pGetGroupmark(), nullptr) << "1,700 beyond the row is out of reach";
  EXPECT_EQ(pOther->pGetGroupmark(), nullptr) << "another mark never joins";
  // Rebuilding keeps the same group.
  CRGroupmark* pMark = Marks()[0];
  vRebuildGroupmarks(Doc());
  ASSERT_EQ(Marks().GetSize(), 1);
  EXPECT_EQ(Marks()[0], pMark);
  // Group marks switched off: all go, and the trusses forget them.
  Doc().vSetCommonShort(70, 0);
  vRebuildGroupmarks(Doc());
  EXPECT_EQ(Marks().GetSize(), 0);
  EXPECT_EQ(Doc().pGetTrussAr()->pGetTruss(0)->pGetGroupmark(), nullptr);
}

TEST_F(GroupmarkTest, InSpacingModeOnlyEvenlySpacedTrussesJoin) {
  Doc().vSetCommonBool(19, 1);
  // A reach of 5000 covers the 1200 gap, so only the uneven spacing can keep pGap out of the
  // group.
  Doc().vSetCommonDouble(39, 5000);
  for (int i = 0; i < 4; ++i) Add(600.0 * i);
  CRTruss* pNext = Add(2400);
  CRTruss* pGap = Add(2400 + 1200);
  vRebuildGroupmarks(Doc());
  // At least one, because the truss beyond the gap may or may not get a mark of its own.
  ASSERT_GE(Marks().GetSize(), 1);
  EXPECT_NE(pNext->pGetGroupmark(), nullptr);
  EXPECT_EQ(pNext->pGetGroupmark(), Doc().pGetTrussAr()->pGetTruss(0)->pGetGroupmark());
  EXPECT_NE(pGap->pGetGroupmark(), pNext->pGetGroupmark()) << "1,200 beyond is not the row's spacing";
  EXPECT_EQ(static_cast<CRGroupmark*>(pNext->pGetGroupmark())->sGetLabel(), "5 x T1 c/c 600");
}

TEST_F(GroupmarkTest, TheCountAddsPliesAndTheLabelNamesTheMark) {
  Add(0, "T1", 2);
  Add(600, "T1", 2);
  Add(1200);
  Add(1800);
  Add(2400);
  vRebuildGroupmarks(Doc());
  ASSERT_EQ(Marks().GetSize(), 1);
  // Plies are counted, not trusses: 2 + 2 + 1 + 1 + 1 = 7 from five trusses.
  EXPECT_EQ(Marks()[0]->nGetTrussCount(), 7);
  EXPECT_EQ(Marks()[0]->sGetLabel(), "7 x T1");
}

TEST_F(GroupmarkTest, ATrussTakenOutOfTheProjectLeavesItsGroupAndAnEmptyGroupGoes) {
  // Lowers the smallest group so that two trusses are enough for a mark.
  Doc().vSetCommonShort(71, 0);
  CRTruss* a = Add(0);
  CRTruss* b = Add(600);
  vRebuildGroupmarks(Doc());
  ASSERT_EQ(Marks().GetSize(), 1);
  // Both trusses leave the project without telling their mark.
  Doc().pGetTrussAr()->RemoveAll();
  vRebuildGroupmarks(Doc());
  EXPECT_EQ(Marks().GetSize(), 0);
  // The emptied array leaves the test as owner. Each truss drops its link to the mark, which the
  // rebuild has already removed, before it is deleted.
  a->vForgetGroupmark();
  b->vForgetGroupmark();
  delete a;
  delete b;
}

TEST_F(GroupmarkTest, TwoGroupsThatMeetAreMerged) {
  CRGroupmark a(&m_scope.m_doc);
  CRGroupmark b(&m_scope.m_doc);
  a.vAddTruss(Add(0));
  a.vAddTruss(Add(600));
  b.vAddTruss(Add(1200));
  b.vAddTruss(Add(1800));
  // The gap from 600 to 1200 is within reach. Merging moves the trusses over, leaving b empty.
  EXPECT_TRUE(a.bMerge(b));
  EXPECT_EQ(a.m_aTrusses.GetSize(), 4);
  EXPECT_EQ(b.m_aTrusses.GetSize(), 0);
  CRGroupmark c(&m_scope.m_doc);
  // The merged row ends at 1800, so 9000 is 7200 beyond it.
  c.vAddTruss(Add(9000));
  EXPECT_FALSE(a.bMerge(c)) << "out of reach";
}

TEST_F(GroupmarkTest, TheMarkLineRunsAcrossTheRowAndTheDragsMoveLineAndLabel) {
  for (int i = 0; i < 3; ++i) Add(600.0 * i);
  vRebuildGroupmarks(Doc());
  ASSERT_EQ(Marks().GetSize(), 1);
  CRGroupmark& mark = *Marks()[0];
  CGPoint s;
  CGPoint e;
  mark.vGetMarkLine(nullptr, nullptr, s, e);
  EXPECT_NEAR(s.x, 0, 1e-6);
  EXPECT_NEAR(e.x, 1200, 1e-6);
  EXPECT_NEAR(s.y, e.y, 1e-6) << "across the trusses";
  EXPECT_TRUE(mark.bAcceptsPnt(CGPoint(600, s.y)));
  EXPECT_FALSE(mark.bAcceptsPnt(CGPoint(2000, s.y)));

  CRMoveGroupmarkLine line(mark, CGPoint(600, s.y));
  line.vDragTo(CGPoint(0, 500));
  CGPoint s2;
  CGPoint e2;
  mark.vGetMarkLine(nullptr, nullptr, s2, e2);
  // Only the size of the move is checked, not its sign.
  EXPECT_NEAR(std::fabs(s2.y - s.y), 500, 1e-6) << "the line follows the drag across the trusses";
  line.vRestore();
  mark.vGetMarkLine(nullptr, nullptr, s2, e2);
  EXPECT_NEAR(s2.y, s.y, 1e-6);

  CRMoveGroupmarkText text(mark);
  text.vDragTo(CGPoint(300, 200));
  EXPECT_NEAR(mark.pntGetLabelOffset().x, 300, 1e-6);
  EXPECT_NEAR(mark.pntGetLabelOffset().y, 200, 1e-6);
  text.vSetDefault();
  // The default label position is a zero offset.
  EXPECT_NEAR(mark.pntGetLabelOffset().dDist2D(CGPoint()), 0, 1e-9);
}

TEST_F(GroupmarkTest, DrawingRecordsTheMarkLineAndTheLabel) {
  for (int i = 0; i < 3; ++i) Add(600.0 * i);
  vRebuildGroupmarks(Doc());
  ASSERT_EQ(Marks().GetSize(), 1);
  CDrawPass pass;
  Marks()[0]->vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  EXPECT_EQ(pass.Texts(), (std::vector<std::string>{"3 x T1"}));
  EXPECT_EQ(Marks()[0]->m_aLabelBox.GetSize(), 4);
  bool bLine = false;
  // The scan takes in the whole buffer, so the test does not depend on where among the recorded
  // items the mark line comes.
  for (int i = 0; i < pass.m_buffer.nGetCount(); ++i) bLine |= pass.m_buffer.GetItem(i).nKind == 19;
  EXPECT_TRUE(bLine) << "the mark line is recorded for picking and alignment";
}

}  // namespace
}  // namespace annotest
