// Openings moved, turned and mirrored, copied, drawn with the diagonals of
// their chord sides, their cut range along a line and the agreement of a
// selection's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "document/vogdoc.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "walls/opening.h"
#include "walls/opening_settings.h"

namespace {

// An opening at the origin, 1200 wide along x and 800 long along y.
std::unique_ptr<CROpening> Opening(double dAngle = 0.0) {
  auto p = std::make_unique<CROpening>();
  p->m_PntInsert = CGPoint(0, 0);
  p->m_dAngle = dAngle;
  p->m_dWidth = 1200;
  p->m_dLength = 800;
  p->vBuildOutline();
  return p;
}

void ExpectCorner(const CROpening& o, int n, double x, double y) {
  SCOPED_TRACE(n);
  EXPECT_NEAR(o.pntGetCorner(n).x, x, 1e-6);
  EXPECT_NEAR(o.pntGetCorner(n).y, y, 1e-6);
}

TEST(OpeningEditTest, MoveRotateAndMirror) {
  auto o = Opening();
  o->vMove(100, -50);
  ExpectCorner(*o, 0, 100, -50);
  ExpectCorner(*o, 2, 1300, 750);
  EXPECT_EQ(o->m_PntInsert.x, 100);

  o = Opening();
  o->vRotate(CGPoint(0, 0), 90);
  EXPECT_NEAR(o->m_dAngle, 90, 1e-9);
  ExpectCorner(*o, 1, 0, 1200);
  ExpectCorner(*o, 2, -800, 1200);

  // Corners 0 and 1 on one spot leave no direction: the angle becomes 0.
  o = Opening(45);
  o->m_dWidth = 0;
  o->vBuildOutline();
  o->vRotate(CGPoint(500, 500), 30);
  EXPECT_EQ(o->m_dAngle, 0);

  // Mirrored about the y axis: the angle 30 becomes 150, the length turns
  // negative, and rebuilding gives the mirrored corners again.
  o = Opening(30);
  CGPointArray before;
  o->vGetOutline(before);
  o->vMirror(CGPoint(0, 0), 90);
  EXPECT_NEAR(o->m_dAngle, 150, 1e-9);
  EXPECT_EQ(o->m_dLength, -800);
  for (int i = 0; i < 4; ++i) ExpectCorner(*o, i, -before[i].x, before[i].y);
  o->vBuildOutline();
  for (int i = 0; i < 4; ++i) ExpectCorner(*o, i, -before[i].x, before[i].y);
}

TEST(OpeningEditTest, CopiesKeepTheSettingsButNotTheLayerOrTheNoTrimSwitch) {
  auto o = Opening(20);
  o->m_nSide = 1;
  o->m_nMethod = 2;
  o->m_nVariant = 1;
  o->m_bTrimmers = false;
  o->m_bNewMarks = false;
  o->m_bNoTrim = true;
  o->vSetLayer(7);
  std::unique_ptr<CROpening> c(static_cast<CROpening*>(o->pCopy(nullptr, nullptr, nullptr)));
  EXPECT_EQ(c->m_nSide, 1);
  EXPECT_EQ(c->m_nMethod, 2);
  EXPECT_EQ(c->m_nVariant, 1);
  EXPECT_FALSE(c->m_bTrimmers);
  EXPECT_FALSE(c->m_bNewMarks);
  EXPECT_EQ(c->m_dAngle, 20);
  EXPECT_FALSE(c->m_bNoTrim);
  EXPECT_EQ(c->nGetLayer(), 0);
  ASSERT_EQ(c->m_aOutline.GetSize(), 4);
  EXPECT_EQ(c->pntGetCorner(2).x, o->pntGetCorner(2).x);

  CRFloorOpening f;
  f.m_dLoad1[1] = 3.5;
  f.m_nLoadCorner = 3;
  f.m_nHeaderMode = 1;
  std::unique_ptr<CRObject> fc(f.pCopy(nullptr, nullptr, nullptr));
  auto* pf = dynamic_cast<CRFloorOpening*>(fc.get());
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->m_dLoad1[1], 3.5);
  EXPECT_EQ(pf->m_nLoadCorner, 3);
  EXPECT_EQ(pf->m_nHeaderMode, 1);
}

TEST(OpeningEditTest, TheDiagonalsShowTheChordSides) {
  CRecordingDC dc;
  CGViewTransform transform;
  CRShowMode show;
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pShowMode = &show;
  const CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  struct Case {
    int nSide;
    int nLines;
  };
  for (const Case c : {Case{0, 5}, Case{1, 5}, Case{2, 6}}) {
    SCOPED_TRACE(c.nSide);
    auto o = Opening();
    o->m_nSide = c.nSide;
    dc.Clear();
    {
      CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
      o->vDraw(&dc, &ctx, 0, 0);
    }
    const auto lines = dc.RecordsOf(CDCRecord::kLine);
    EXPECT_EQ(static_cast<int>(lines.size()), c.nLines);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [&](const CDCRecord& r) { return r.m_pen == white; }));
  }
  // Erasing draws in white only.
  auto o = Opening();
  dc.Clear();
  {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    o->vDraw(&dc, &ctx, 3, 0);
  }
  const auto lines = dc.RecordsOf(CDCRecord::kLine);
  EXPECT_FALSE(lines.empty());
  EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [&](const CDCRecord& r) { return r.m_pen == white; }));
}

TEST(OpeningEditTest, TheCutRangeNeedsTwoCrossingsInsideEdges) {
  auto o = Opening();
  double dNear = 0;
  double dFar = 0;
  // Across the opening at x 600: in at y 0, out at y 800, from y -1000.
  ASSERT_TRUE(o->bGetCutRange(CGLine(CGPoint(600, -1000), CGPoint(600, 2000)), dNear, dFar));
  EXPECT_NEAR(dNear, 1000, 1e-6);
  EXPECT_NEAR(dFar, 1800, 1e-6);
  // From the far side the order of the distances stays near first.
  ASSERT_TRUE(o->bGetCutRange(CGLine(CGPoint(600, 2000), CGPoint(600, -1000)), dNear, dFar));
  EXPECT_NEAR(dNear, 1200, 1e-6);
  EXPECT_NEAR(dFar, 2000, 1e-6);
  // The diagonal passes two corners only: no crossing inside an edge.
  EXPECT_FALSE(o->bGetCutRange(CGLine(CGPoint(-600, -400), CGPoint(1800, 1200)), dNear, dFar));
  // A line that ends inside the opening crosses once.
  EXPECT_FALSE(o->bGetCutRange(CGLine(CGPoint(600, -1000), CGPoint(600, 400)), dNear, dFar));
  // Beside the opening.
  EXPECT_FALSE(o->bGetCutRange(CGLine(CGPoint(1300, -1000), CGPoint(1300, 2000)), dNear, dFar));
}

TEST(OpeningEditTest, SelectionsAgreeWithinHalfAMillimetre) {
  auto a = Opening();
  auto b = Opening();
  CObArray both;
  both.Add(a.get());
  both.Add(b.get());
  CObArray none;
  EXPECT_TRUE(bAllAgree(1, none, 0));
  b->m_dWidth = 1200.4;
  EXPECT_TRUE(bAllAgree(1, both, 0));
  b->m_dWidth = 1200.6;
  EXPECT_FALSE(bAllAgree(1, both, 0));
  EXPECT_TRUE(bAllAgree(9, both, 0));
  b->m_bNoTrim = true;
  EXPECT_FALSE(bAllAgree(10, both, 0));
  CObArray one;
  one.Add(b.get());
  for (int item = 0; item <= 14; ++item) EXPECT_TRUE(bAllAgree(item, one, 0)) << item;

  CRFloorOpening f1;
  CRFloorOpening f2;
  f2.m_dLoadOffset[1] = 60;
  CObArray floors;
  floors.Add(&f1);
  floors.Add(&f2);
  EXPECT_TRUE(bAllAgree(11, floors, 0));
  EXPECT_FALSE(bAllAgree(11, floors, 1));

  CObArray from;
  from.Add(b.get());
  from.Add(&f1);
  vRemoveFromArray(from, both);
  ASSERT_EQ(both.GetSize(), 1);
  EXPECT_EQ(both[0], a.get());
  EXPECT_EQ(from.GetSize(), 2);
}

TEST(OpeningEditTest, SettingsShowWhatAgreeAndWriteOnlyWhatIsSet) {
  CVogDoc doc;
  auto a = Opening();
  auto b = Opening();
  b->m_dWidth = 1500;
  b->m_bTrimmers = false;
  b->vBuildOutline();
  CObArray both;
  both.Add(a.get());
  both.Add(b.get());
  CROpeningSettings s(both);
  EXPECT_FALSE(s.m_dWidth.has_value());
  EXPECT_EQ(s.m_dLength, 800.0);
  EXPECT_FALSE(s.m_bTrimmers.has_value());
  EXPECT_EQ(s.m_nMethod, 1);
  doc.vSetCommonShort(134, 7);
  // Infill, top chords, variant 1, a new length; width and trimmers left open.
  s.m_nMethod = 2;
  s.m_nSide = 0;
  s.m_nVariant = 1;
  s.m_dLength = 1000;
  s.vApply(&doc);
  EXPECT_EQ(a->m_dWidth, 1200);
  EXPECT_EQ(b->m_dWidth, 1500);
  EXPECT_TRUE(a->m_bTrimmers);
  EXPECT_FALSE(b->m_bTrimmers);
  EXPECT_EQ(doc.nGetCommonShort(134), 7) << "the trimmers' last choice stays";
  for (const CROpening* o : {a.get(), b.get()}) {
    EXPECT_EQ(o->m_nMethod, 2);
    EXPECT_EQ(o->m_nSide, 0);
    EXPECT_EQ(o->m_nVariant, 1);
    EXPECT_EQ(o->m_dLength, 1000);
    // Every edited opening's outline follows its new length.
    EXPECT_NEAR(o->pntGetCorner(2).y, 1000, 1e-9);
  }
  // The next opening starts from these choices.
  EXPECT_EQ(doc.nGetCommonShort(127), 2);
  EXPECT_EQ(doc.nGetCommonShort(128), 0);
  EXPECT_EQ(doc.nGetCommonShort(130), 1);
  {
    const CROpening next(&doc, CGPoint(0, 0), 0);
    EXPECT_EQ(next.m_nMethod, 2);
    EXPECT_EQ(next.m_nSide, 0);
    EXPECT_EQ(next.m_nVariant, 1);
    EXPECT_EQ(next.pGetDoc(), &doc);
  }
  // A length of 0 would make an opening of no size: it is not written.
  s.m_dLength = 0;
  s.vApply(&doc);
  EXPECT_EQ(a->m_dLength, 1000);
}

TEST(OpeningEditTest, ControlRules) {
  EXPECT_FALSE(CROpeningSettings::bVariantApplies(0));
  EXPECT_TRUE(CROpeningSettings::bVariantApplies(1));
  EXPECT_TRUE(CROpeningSettings::bVariantApplies(2));
  EXPECT_TRUE(CROpeningSettings::bVariantApplies(std::nullopt));
  struct Row {
    std::optional<int> nMethod;
    bool bBoth, bVariant2, bForbids, bApplies;
  };
  for (const Row& r :
       {Row{0, false, false, false, true}, Row{0, true, false, false, false}, Row{1, false, true, false, false},
        Row{2, false, true, false, true}, Row{2, false, false, false, false}, Row{2, false, true, true, false},
        Row{std::nullopt, true, false, false, false}})
    EXPECT_EQ(CROpeningSettings::bNewMarksApplies(r.nMethod, r.bBoth, r.bVariant2, r.bForbids), r.bApplies);
}

}  // namespace
