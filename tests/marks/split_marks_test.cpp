// Marks after cutting trusses, the watch of marks, and cutting at a beam.
#include <gtest/gtest.h>

#include "marks/split_marks.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

// Checks how marks follow trusses through a cut, on small plans whose lengths can be read off the
// coordinates. Trusses made with Add belong to the fixture's document, while the arrays passed to
// the calls only pick out which of them were cut. A length tolerance of 1 runs through the mark
// rules. The last test lets the split itself shorten trusses and create the piece, where the
// earlier ones set up the state after a cut by hand.
class SplitTest : public MarksTest {};

TEST_F(SplitTest, SameLengthsWithinOne) {
  CObArray none;
  EXPECT_TRUE(bSameLengths(none));
  CObArray ts;
  ts.Add(Add("A", 0, 0, {0, 0}, {5000, 0}));
  EXPECT_TRUE(bSameLengths(ts));
  ts.Add(Add("A", 0, 0, {0, 1000}, {5001, 1000}));
  EXPECT_TRUE(bSameLengths(ts));
  // Differs by 1.1 from the first truss and 2.1 from the second; the 5001 above lies exactly on
  // the limit and still passes.
  ts.Add(Add("A", 0, 0, {0, 2000}, {4998.9, 2000}));
  EXPECT_FALSE(bSameLengths(ts));
}

TEST_F(SplitTest, TwoTrussesCutInTheMiddleKeepTheirMarkAndThePiecesTakeIt) {
  CRTruss* a = Add("T1", 0, 2, {0, 0}, {3000, 0});
  CRTruss* b = Add("T1", 0, 2, {0, 1000}, {3000, 1000});
  CRTruss pa, pb;
  pa.m_pntEnd[1] = CGPoint(3000, 0);
  pb.m_pntEnd[1] = CGPoint(3000, 0);
  pa.iSetMark("X");
  pb.iSetMark("Y");
  CObArray cut, pieces;
  cut.Add(a);
  cut.Add(b);
  pieces.Add(&pa);
  pieces.Add(&pb);
  // Entry i holds the pieces of cut[i], so both lists must keep the same order.
  std::vector<CObArray> of(2);
  of[0].Add(&pa);
  of[1].Add(&pb);
  vMarkPieces(Doc(), cut, pieces, of);
  EXPECT_EQ(a->m_sMark, CString("T1"));
  EXPECT_EQ(b->m_sMark, CString("T1"));
  EXPECT_EQ(pa.m_sMark, CString("T1"));
  EXPECT_EQ(pb.m_sMark, CString("T1"));
}

TEST_F(SplitTest, PartOfAMarkCutGetsANewMarkAndTheRestKeepsIt) {
  CRTruss* a = Add("T1", 0, 2, {0, 0}, {3000, 0});
  CRTruss* b = Add("T1", 0, 2, {0, 1000}, {3000, 1000});
  // Left out of the cut list but still marked T1, so the two cut trusses cannot keep that mark.
  CRTruss* c = Add("T1", 0, 2, {0, 2000}, {6000, 2000});
  CObArray cut;
  cut.Add(a);
  cut.Add(b);
  vMarkPieces(Doc(), cut, CObArray(), {});
  EXPECT_EQ(c->m_sMark, CString("T1"));
  EXPECT_NE(a->m_sMark, CString("T1"));
  EXPECT_EQ(a->m_sMark, b->m_sMark) << "equal lengths: one common new mark";
}

TEST_F(SplitTest, AMarkFoundByItsOldNameAndLength) {
  CRTruss* a = Add("N1", 0, 0, {0, 0}, {3000, 0});
  CRTruss* b = Add("N2", 0, 0, {0, 0}, {4000, 0});
  CRTruss* t = Add("OLD", 0, 0, {0, 5000}, {4000.5, 5000});
  CStringArray old;
  old.Add("old");
  old.Add("OLD");
  CObArray had;
  had.Add(a);
  had.Add(b);
  CString sMark;
  // Index i pairs an old mark with the truss had[i]. Entry 0 fails on length, 3000 against 4000.5;
  // entry 1 differs by only 0.5.
  ASSERT_TRUE(bFindMarkOfSameLength(old, had, *t, sMark));
  EXPECT_EQ(sMark, CString("N2")) << "the first entry of the old mark with the length within 1";
  old.RemoveAt(1);
  EXPECT_FALSE(bFindMarkOfSameLength(old, had, *t, sMark)) << "lists of different lengths";
}

TEST_F(SplitTest, AtABeamNearEndsAreMovedAndFarOnesCut) {
  CRTruss* beam = Add("G1", 0, 1, {0, 3000}, {10000, 3000});
  CRTruss* near = Add("A", 0, 2, {2000, 0}, {2000, 3150});
  // Ends 250 past the beam, so it keeps 0 to 3000 and the piece takes 3000 to 3250.
  CRTruss* far = Add("B", 0, 2, {4000, 0}, {4000, 3250});
  CObArray ts;
  ts.Add(near);
  ts.Add(far);
  const std::vector<CRTruss*> added = SplitTrussesAtBeam(Doc(), ts, *beam);
  EXPECT_NEAR(near->pntGetEnd(1).y, 3000, 1e-9) << "150 from the beam: moved onto it";
  EXPECT_EQ(near->pGetLink(1), beam);
  EXPECT_EQ(near->nGetLinkType(1), 2);
  ASSERT_EQ(added.size(), 1u) << "250 from the beam: cut";
  CRTruss* piece = added[0];
  EXPECT_NEAR(far->pntGetEnd(1).y, 3000, 1e-9);
  EXPECT_EQ(far->pGetLink(1), beam);
  EXPECT_NEAR(piece->pntGetEnd(0).y, 3000, 1e-9);
  EXPECT_NEAR(piece->pntGetEnd(1).y, 3250, 1e-9);
  EXPECT_EQ(piece->pGetLink(0), beam);
  EXPECT_EQ(piece->m_nMainType, 5) << "a sub-type 2 truss cut at a sub-type 1 beam goes on as (5, 2)";
  EXPECT_EQ(piece->m_nSubType, 2);
  EXPECT_GE(Trusses().Find(piece), 0) << "the piece is in the document";
}

}  // namespace
}  // namespace markstest
