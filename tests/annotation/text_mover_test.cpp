// The text mover's alignment: a dragged text lines up with the horizontal or
// the vertical through the position of the text it found in the view's point
// buffer, while it stays within the pick distance of that line.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/movers.h"
#include "annotation/text.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/pick_snap.h"
#include "model/point_buffer.h"

namespace {

// The dragged text far down on the left and another one at (1000, 2000), each with
// its first line recorded in a point buffer as the plan drawing records it;
// picking has no box, so the nearest text line anywhere is found.
struct CTextPair {
  CTextPair() {
    pGetDocPickMode(&doc)->vSet(0, 5, 1);
    dragged.vSetDoc(&doc);
    other.vSetDoc(&doc);
    buffer.vSetDoc(&doc);
    dragged.m_pntPos = CGPoint(-5000, -5000);
    other.m_pntPos = CGPoint(1000, 2000);
  }
  void vRecord(bool bDragged, bool bOther) {
    if (bDragged) buffer.vAddKind4(15, &dragged, CGPoint(-5000, -5000), CGPoint(-4400, -5000));
    if (bOther) buffer.vAddKind4(15, &other, CGPoint(1000, 2000), CGPoint(1600, 2000));
  }
  CVogDoc doc;
  CRText dragged;
  CRText other;
  CRPntBuffer buffer;
};

TEST(TextMover, TheTargetLinesUpWithTheFoundTextWithinThePickDistance) {
  struct Case {
    const char* pszWhat;
    bool bFree;         // Ctrl held
    bool bBuffer;       // a point buffer to search
    bool bRecordOther;  // the other text is in it
    CGPoint target;
    CGPoint expected;
    bool bRemembers;  // the other text is remembered afterwards
  };
  const double kPick = 100;
  const Case cases[] = {
      {"near the vertical", false, true, true, CGPoint(1030, 500), CGPoint(1000, 500), true},
      {"near the horizontal", false, true, true, CGPoint(300, 1960), CGPoint(300, 2000), true},
      {"nearer the horizontal than the vertical", false, true, true, CGPoint(1080, 2050), CGPoint(1080, 2000), true},
      {"Ctrl held", true, true, true, CGPoint(1030, 500), CGPoint(1030, 500), false},
      {"both lines beyond the pick distance", false, true, true, CGPoint(1500, 1000), CGPoint(1500, 1000), false},
      {"just at the pick distance", false, true, true, CGPoint(1100, 500), CGPoint(1100, 500), false},
      {"only the dragged text itself is found", false, true, false, CGPoint(-4970, -4500), CGPoint(-4970, -4500),
       false},
      {"no point buffer", false, false, true, CGPoint(1030, 500), CGPoint(1030, 500), false},
  };
  for (const Case& c : cases) {
    CTextPair pair;
    pair.vRecord(true, c.bRecordOther);
    CRMoveText mover(pair.dragged);
    const CGPoint got = mover.pntAligned(c.target, c.bBuffer ? &pair.buffer : nullptr, c.bFree, kPick);
    EXPECT_NEAR(got.x, c.expected.x, 1e-9) << c.pszWhat;
    EXPECT_NEAR(got.y, c.expected.y, 1e-9) << c.pszWhat;
    EXPECT_EQ(mover.m_pAlignObj, c.bRemembers ? &pair.other : nullptr) << c.pszWhat;
  }
}

// The text found once stays the one lined up with, without searching again,
// until the target leaves both of its lines; the preview moves the text and
// the drop lands on the aligned point; a cancel puts it back.
TEST(TextMover, TheFoundTextIsKeptUntilTheTargetLeavesItsLines) {
  CTextPair pair;
  pair.vRecord(true, true);
  CRMoveText mover(pair.dragged);
  EXPECT_EQ(mover.pGetObject(), &pair.dragged);
  EXPECT_EQ(mover.m_pAlignObj, nullptr) << "nothing is remembered when the mover is made";
  mover.pntAligned(CGPoint(1000, 2000), &pair.buffer, false, 100);
  ASSERT_EQ(mover.m_pAlignObj, &pair.other);
  // Far down the vertical and without a buffer to search: still aligned.
  CGPoint got = mover.pntAligned(CGPoint(960, -8000), nullptr, false, 100);
  EXPECT_EQ(got.x, 1000);
  EXPECT_EQ(got.y, -8000);
  // Off both lines: forgotten, and not found again without a buffer.
  got = mover.pntAligned(CGPoint(700, -8000), nullptr, false, 100);
  EXPECT_EQ(mover.m_pAlignObj, nullptr);
  got = mover.pntAligned(CGPoint(960, -8000), nullptr, false, 100);
  EXPECT_EQ(got.x, 960);

  // Without a plan view the drag uses the document's pick distance, 1000 when
  // picking has no box, and no buffer: the text goes where it is dragged.
  EXPECT_EQ(CRMoveText::dTextPickDistance(pair.dragged.pGetDoc()), 1000.0);
  mover.vDrawDrag(CGPoint(250, 400));
  EXPECT_TRUE(pair.dragged.m_pntPos.bSame2D(CGPoint(-4750, -4600)));
  mover.vDragTo(CGPoint(300, 500));
  EXPECT_TRUE(pair.dragged.m_pntPos.bSame2D(CGPoint(-4700, -4500)));
  mover.vSetDefault();
  EXPECT_TRUE(pair.dragged.m_pntPos.bSame2D(CGPoint(-4700, -4500))) << "a text has no default place";
  mover.vRestore();
  EXPECT_TRUE(pair.dragged.m_pntPos.bSame2D(CGPoint(-5000, -5000)));
}

}  // namespace
