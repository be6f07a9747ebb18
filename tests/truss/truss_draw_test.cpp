// The plan drawing of trusses, recorded by the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "model/colors.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/plan_passes.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss_label_cache.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

class TrussDrawTest : public TrussTest {
 protected:
  TrussDrawTest() : m_dc(CDeviceInfo{4000, 4000, 96, 96, false}) {
    m_transform.nOffsetX = 2000;  // the model origin in the middle of the device
    m_transform.nOffsetY = -2000;
    m_view.m_pTransform = &m_transform;
    m_view.m_pShowMode = &m_show;
    for (int n : {5, 8, 10, 11, 37, 45, 46, 48, 49, 52, 53, 59}) m_show.vSetValue(n, 0);
    m_show.vSetValue(6, 1);
    m_show.vSetValue(55, 1);
  }

  std::vector<CDCRecord> Draw(CRTruss& t, short nMode, int nPass) {
    m_dc.Clear();
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    t.vDraw(&m_dc, &ctx, nMode, nPass);
    return m_dc.Records();
  }

  static int Count(const std::vector<CDCRecord>& r, CDCRecord::Kind kind) {
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const CDCRecord& x) { return x.m_kind == kind; }));
  }
  static bool AnyPen(const std::vector<CDCRecord>& r, COLORREF colour) {
    return std::any_of(r.begin(), r.end(), [&](const CDCRecord& x) { return x.m_pen.m_color == colour; });
  }
  static bool AnyBrush(const std::vector<CDCRecord>& r, COLORREF colour) {
    return std::any_of(r.begin(), r.end(), [&](const CDCRecord& x) {
      return x.m_kind == CDCRecord::kPolygon && x.m_brush.m_color == colour;
    });
  }

  CRecordingDC m_dc;
  CGViewTransform m_transform;  // 0.1 device units per millimetre: outlines are not filled
  CRShowMode m_show;
  CRDrawView m_view;
};

TEST_F(TrussDrawTest, EachKindDrawsItsShape) {
  struct Case {
    short main, sub;
    int nItem;  // a display item the shape needs, 0 for none
    int nPolygonsAtLeast;
    int nLinesAtLeast;
    COLORREF brush;  // a polygon brush the shape must use; white for none to check
  };
  const Case cases[] = {
      {0, 0, 0, 1, 0, nGetColor(6, false, -1)},  // plain outline: filled with the status colour
      {1, 0, 0, 1, 0, RGB(65, 65, 65)},          // a solid grey polygon
      {2, 1, 45, 0, 4, RGB(255, 255, 255)},      // beam: long and short sides
      {4, 0, 0, 1, 0, RGB(255, 255, 255)},       // upright main type 4: its outline
      {5, 10, 0, 0, 2, RGB(255, 255, 255)},      // an X
      {6, 0, 0, 2, 0, nGetColor(6, false, -1)},  // a ladder bay: two rafters and noggins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main << ":" << c.sub);
    m_show.vSetValue(45, c.nItem == 45 ? 1 : 0);
    CRTruss* t = Add(c.main, c.sub, "K");
    t->m_dPlyThickness = 45;
    t->m_dDepth = c.main == 6 ? 600 : t->m_dDepth;
    if (c.main == 4) t->m_dTilt = 0;
    const auto r = Draw(*t, 0, 0);
    EXPECT_GE(Count(r, CDCRecord::kPolygon), c.nPolygonsAtLeast);
    EXPECT_GE(Count(r, CDCRecord::kLine), c.nLinesAtLeast);
    if (c.brush != RGB(255, 255, 255)) EXPECT_TRUE(AnyBrush(r, c.brush));
  }
}

TEST_F(TrussDrawTest, TiltedMainType4ShowsBandsAndAZigzag) {
  CRTruss* t = Add(4, 1, "T");
  t->m_dTilt = 90;
  t->m_dDepth = 300;
  t->m_dPlyThickness = 45;
  const auto r = Draw(*t, 0, 0);
  EXPECT_EQ(Count(r, CDCRecord::kPolygon), 4) << "four edge bands";
  EXPECT_GE(Count(r, CDCRecord::kLine), 6000 / 300) << "a zigzag stroke per depth along the truss";
}

TEST_F(TrussDrawTest, OutlineColoursFollowTheDesignStatus) {
  struct Case {
    short main;
    short status;
    short code;
    int colour;
  };
  const Case cases[] = {
      {0, 0, 7, 5}, {0, 1, 7, 7}, {0, 2, 7, 9}, {0, 3, 7, 11}, {6 + 1, 2, 3, 30}, {9, 1, 7, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "main " << c.main << " status " << c.status);
    Doc().m_nDesignCode = c.code;
    CRTruss* t = Add(c.main, 0, "S");
    t->m_dPlyThickness = 45;
    t->m_nDesignStatus = c.status;
    const auto r = Draw(*t, 0, 1);
    ASSERT_FALSE(r.empty());
    EXPECT_TRUE(AnyPen(r, nGetColor(c.colour, false, -1)));
  }
}

TEST_F(TrussDrawTest, SelectedTrussIsErasedInWhiteAndDrawnAgainInBlack) {
  CRTruss* t = Add(0, 0, "S");
  t->m_dPlyThickness = 45;
  const auto r = Draw(*t, 1, 0);
  const auto first =
      std::find_if(r.begin(), r.end(), [](const CDCRecord& x) { return x.m_pen.m_color == RGB(255, 255, 255); });
  const auto black = std::find_if(r.begin(), r.end(), [](const CDCRecord& x) {
    return x.m_kind == CDCRecord::kLine && x.m_pen.m_color == RGB(0, 0, 0);
  });
  ASSERT_NE(first, r.end());
  ASSERT_NE(black, r.end());
  EXPECT_LT(first - r.begin(), black - r.begin()) << "erased before it is drawn again";
  // Dashed 200/200: the 6000 long sides come in many pieces.
  EXPECT_GT(Count(r, CDCRecord::kLine), 20);
}

TEST_F(TrussDrawTest, PassesAndModesDrawOnlyTheirParts) {
  CRTruss* t = Add(0, 0, "P");
  t->m_dPlyThickness = 45;
  m_show.vSetValue(5, 1);
  EXPECT_FALSE(Draw(*t, 0, 1).empty()) << "the body";
  EXPECT_EQ(Count(Draw(*t, 0, 2), CDCRecord::kLine), 3) << "pass 2: no outline, only the direction triangle";
  for (int nPass : {3, 4, 7, 10}) EXPECT_TRUE(Draw(*t, 0, nPass).empty()) << nPass;

  // Mode 3 erases the base line in white.
  const auto r = Draw(*t, 3, 0);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].m_pen.m_color, RGB(255, 255, 255));
}

TEST_F(TrussDrawTest, SideFilterHidesTheOtherSide) {
  CRTruss* pSide1 = Add(5, 0, "A");
  CRTruss* pSide0 = Add(5, 1, "B");
  CRTruss* p9 = Add(5, 9, "C");
  struct Case {
    short v;
    bool side1, side0, sub9;
  };
  for (const Case& c : {Case{0, true, true, true}, Case{1, false, true, false}, Case{2, true, false, false}}) {
    m_show.vSetValue(37, c.v);
    EXPECT_EQ(!Draw(*pSide1, 0, 0).empty(), c.side1) << c.v;
    EXPECT_EQ(!Draw(*pSide0, 0, 0).empty(), c.side0) << c.v;
    EXPECT_EQ(!Draw(*p9, 0, 0).empty(), c.sub9) << c.v;
  }
}

TEST_F(TrussDrawTest, MarkLabelWithPliesAndLeader) {
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  CRTruss* t = Add(0, 0, "A7");
  t->m_dPlyThickness = 45;
  t->m_nPlies = 2;
  t->m_dMarkTextHeight = 2.5;
  auto texts = [&] {
    std::vector<CString> out;
    for (const CDCRecord& x : Draw(*t, 0, 3))
      if (x.m_kind == CDCRecord::kText) out.push_back(x.m_sText);
    return out;
  };
  EXPECT_EQ(texts(), std::vector<CString>{"2xA7"});
  Doc().vSetCommonDouble(109, 500);
  t->m_pntMarkOffset = CGPoint(0, 2000);
  const auto leaders = [&] {
    int n = 0;
    for (const CDCRecord& x : Draw(*t, 0, 3))
      n += x.m_kind == CDCRecord::kLine && x.m_pen.m_nWidth == 1 && x.m_pen.m_color == nGetDefaultColor(4, false);
    return n;
  };
  EXPECT_EQ(leaders(), 1) << "a leader for a label moved farther than project real 109";
  Doc().vSetCommonDouble(109, 5000);
  EXPECT_EQ(leaders(), 0);
  t->m_dMarkTextHeight = 0;
  EXPECT_TRUE(texts().empty());
}

// A font's height is in the device's logical units. A page of 600 dots an
// inch whose logical unit is 0.1 mm, drawn at the screen's scale of model to
// logical units, takes the label font of the same logical height as the
// screen: it prints as large beside the trusses as it shows.
TEST_F(TrussDrawTest, MarkLabelPrintsAtTheScreensProportions) {
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  CRTruss* t = Add(0, 0, "A7");
  t->m_dMarkTextHeight = 2.5;
  const auto labelFont = [&](CRecordingDC& dc) {
    dc.Clear();
    CRDrawContext ctx(dc, m_view, DRAWOUT_SCREEN, nullptr);
    t->vDraw(&dc, &ctx, 0, 3);
    for (const CDCRecord& x : dc.Records())
      if (x.m_kind == CDCRecord::kText) return x.m_font;
    ADD_FAILURE() << "no label drawn";
    return CFont();
  };
  const CFont screen = labelFont(m_dc);
  CRecordingDC paper(CDeviceInfo{4960, 7016, 600, 600, true});
  paper.SetMapMode(MM_LOMETRIC);
  // The model origin on the page, whose logical y runs downwards from 0.
  m_transform.nOffsetX = 1000;
  m_transform.nOffsetY = 1500;
  const CFont printed = labelFont(paper);
  // 2.5 mm on paper x 1.5 is 375 model units at 1:100, 37 logical units.
  EXPECT_EQ(screen.m_nHeight, 37);
  EXPECT_EQ(printed.m_nHeight, screen.m_nHeight) << "the printed label is sized in the printer's pixels";
}

// A label draws in its own font and leaves the device's as it found it,
// however many labels come one after another.
TEST_F(TrussDrawTest, MarkLabelLeavesTheDevicesFontAsItWas) {
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  CRTruss* t = Add(0, 0, "A7");
  t->m_dMarkTextHeight = 2.5;
  CFont before;
  before.m_nHeight = 11;
  before.m_sFaceName = "Courier New";
  m_dc.Clear();
  m_dc.SelectObject(before);
  CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
  for (int n = 0; n < 3; ++n) t->vDraw(&m_dc, &ctx, 0, 3);
  EXPECT_EQ(m_dc.GetCurrentFont(), before);
  int nTexts = 0;
  for (const CDCRecord& x : m_dc.Records())
    if (x.m_kind == CDCRecord::kText) {
      ++nTexts;
      EXPECT_STREQ(x.m_font.m_sFaceName.c_str(), "Arial");
      EXPECT_EQ(x.m_font.m_nHeight, 37);
    }
  EXPECT_EQ(nTexts, 3);
}

// Whether the formats show a kind's label is asked once a paint for each
// kind: every truss of the kind follows the answer, kinds that share a place
// in what is kept keep their own answers, and a paint after a change of the
// formats follows the change.
TEST_F(TrussDrawTest, LabelFollowsItsKindsFormatInEveryPaint) {
  struct CShownKinds : CTestTrussMarks {
    std::set<std::pair<short, short>> shown;
    int nAsked = 0;
    bool bFormatShowsLabel(CVogDoc*, short nMain, short nSub) override {
      ++nAsked;
      return shown.count({nMain, nSub}) > 0;
    }
  } marks;
  marks.shown = {{0, 0}, {0, 1}};
  TRServiceScope<CRTrussMarkServices> scope(&marks);
  m_show.vSetValue(SHOW_TRUSS_MARKS, 1);
  m_show.vSetValue(SHOW_ALL_GROUP_MARKS, 0);
  // (0, 0) and (0, 16) share a place, (0, 1) and (0, 17) another.
  const std::pair<short, short> kinds[] = {{0, 0}, {0, 16}, {0, 0}, {0, 17}, {0, 1}, {0, 16}, {0, 0}};
  std::vector<CRTruss*> trusses;
  for (const auto& [nMain, nSub] : kinds) {
    CRTruss* t = Add(nMain, nSub, "A7");
    t->m_dMarkTextHeight = 2.5;
    trusses.push_back(t);
  }
  const auto Labels = [&] {
    m_dc.Clear();
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    std::vector<int> drawn;
    for (CRTruss* t : trusses) {
      const size_t nBefore = m_dc.Records().size();
      t->vDraw(&m_dc, &ctx, 0, kTrussPassMarks);
      const auto& records = m_dc.Records();
      drawn.push_back(
          static_cast<int>(std::count_if(records.begin() + static_cast<std::ptrdiff_t>(nBefore), records.end(),
                                         [](const CDCRecord& x) { return x.m_kind == CDCRecord::kText; })));
    }
    return drawn;
  };
  EXPECT_EQ(Labels(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1}));
  EXPECT_LE(marks.nAsked, 7);
  marks.nAsked = 0;
  marks.shown = {{0, 16}, {0, 17}};
  EXPECT_EQ(Labels(), (std::vector<int>{0, 1, 0, 1, 0, 1, 0})) << "the next paint follows the changed formats";
  marks.nAsked = 0;
  trusses = {trusses[0], trusses[0], trusses[0]};
  EXPECT_EQ(Labels(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(marks.nAsked, 1) << "a kind is asked once a paint";
}

// The label's text and place are kept between paints: after any change the
// kept label draws exactly what a label laid out afresh draws.
TEST_F(TrussDrawTest, KeptMarkLabelFollowsEveryChange) {
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  CRTruss* t = Add(0, 0, "A7", {1000, 1000}, {7000, 1000});
  t->m_sDesignName = "A7B";
  t->m_dPlyThickness = 45;
  t->m_nPlies = 1;
  t->m_dMarkTextHeight = 2.5;
  CRTruss* girder = Add(0, 0, "G", {1000, 0}, {1000, 6000});
  girder->vSetGirder(true);
  struct Change {
    const char* pszWhat;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"another design name", [&] { t->m_sDesignName = "C9A7"; }},
      {"the mark alone changed", [&] { t->m_sMark = "C9"; }},
      {"another mark", [&] { t->iSetMark("C9"); }},
      {"full mark texts", [&] { m_show.vSetValue(52, 1); }},
      {"two plies", [&] { t->vSetPlies(2, false); }},
      {"thicker plies", [&] { t->vSetPlyThickness(70, false); }},
      {"a girder with a prefix",
       [&] {
         Doc().vSetCommonString(9, "G-");
         t->vSetGirder(true);
       }},
      {"moved", [&] { t->vMove(250, -40); }},
      {"rotated", [&] { t->vRotate(CGPoint(0, 0), 120); }},
      {"an end set", [&] { t->vSetEnd(1, CGPoint(-3000, 9000)); }},
      {"offset from its line", [&] { t->m_dRefOffset = 33; }},
      {"other reference side", [&] { t->m_nRefLine = 0; }},
      {"label moved", [&] { t->vSetMarkOffset(CGPoint(300, 700)); }},
      {"anchored at the middle", [&] { t->m_nMarkAnchor = 1; }},
      {"centred on the truss", [&] { t->m_nMarkSide = 1; }},
      {"anchored at end 1", [&] { t->m_nMarkAnchor = 2; }},
      {"on the other side", [&] { t->m_nMarkSide = 2; }},
      {"anchored at end 0", [&] { t->m_nMarkAnchor = 0; }},
      // The same values in other places: a key blind to their order keeps the old place.
      {"anchor and side exchanged", [&] { std::swap(t->m_nMarkAnchor, t->m_nMarkSide); }},
      {"taller text", [&] { t->m_dMarkTextHeight = 5; }},
      {"zoomed in", [&] { m_transform.dScale = 0.25; }},
      {"another drawing scale", [&] { m_transform.dPrintScale = 0.2; }},
      {"linked to the girder",
       [&] {
         t->vSetEnd(0, CGPoint(1000, 1000));
         t->vSetEnd(1, CGPoint(7000, 1000));
         t->iLink(0, girder, 2);
       }},
      {"in a group mark without group labels",
       [&] {
         Doc().vSetCommonShort(100, 0);
         t->m_pGroupmark = girder;
       }},
      {"in a group mark with group labels", [&] { Doc().vSetCommonShort(100, 1); }},
  };
  const auto label = [&] {
    std::vector<CDCRecord> out;
    for (const CDCRecord& x : Draw(*t, 0, 3))
      if (x.m_kind == CDCRecord::kText || x.m_kind == CDCRecord::kLine) out.push_back(x);
    return out;
  };
  const auto same = [](const std::vector<CDCRecord>& kept, const std::vector<CDCRecord>& fresh, const char* pszWhat) {
    ASSERT_EQ(kept.size(), fresh.size()) << pszWhat;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].m_kind, fresh[i].m_kind) << pszWhat;
      EXPECT_EQ(kept[i].m_sText, fresh[i].m_sText) << pszWhat;
      EXPECT_EQ(kept[i].m_points, fresh[i].m_points) << pszWhat << " record " << i;
      EXPECT_EQ(kept[i].m_font.m_nHeight, fresh[i].m_font.m_nHeight) << pszWhat;
      EXPECT_EQ(kept[i].m_font.m_nEscapement, fresh[i].m_font.m_nEscapement) << pszWhat;
    }
  };
  std::vector<CDCRecord> before = label();
  ASSERT_FALSE(before.empty());
  int nChanged = 0;
  for (const Change& c : changes) {
    c.apply();
    const std::vector<CDCRecord> kept = label();
    vForgetMarkLabelCache(*t);
    const std::vector<CDCRecord> fresh = label();
    same(kept, fresh, c.pszWhat);
    bool bDiffers = kept.size() != before.size();
    for (size_t i = 0; !bDiffers && i < kept.size(); ++i)
      bDiffers = kept[i].m_sText != before[i].m_sText || kept[i].m_points != before[i].m_points ||
                 kept[i].m_font.m_nHeight != before[i].m_font.m_nHeight;
    nChanged += bDiffers;
    before = kept;
  }
  // Nearly every change shows (a few only move the label within a pixel).
  EXPECT_GE(nChanged, 18);
  t->m_pGroupmark = nullptr;
}

TEST_F(TrussDrawTest, DirectionTriangleSize) {
  m_show.vSetValue(5, 1);
  CRTruss* t = Add(0, 0, "D");
  struct Case {
    short item59;
    double side;
  };
  for (const Case& c : {Case{0, 120}, Case{10, 240}, Case{-10, 80}}) {
    m_show.vSetValue(59, c.item59);
    const auto r = Draw(*t, 0, 2);
    ASSERT_EQ(Count(r, CDCRecord::kLine), 3);
    const CPoint a = r[1].m_points[0];
    const CPoint b = r[1].m_points[1];
    // The triangle's base joins the two corners s from the apex at +-45 degrees.
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), c.side * std::sqrt(2.0) * 0.1, 1.5) << c.item59;
  }
}

TEST_F(TrussDrawTest, LadderGoesAwayFromTheNearestNeighbour) {
  CRTruss* t = Add(0, 0, "L", {0, 0}, {6000, 0});
  t->m_dPlyThickness = 45;
  t->m_bLadder = true;
  t->m_nLadderCount = 2;
  EXPECT_TRUE(t->bLadderSide()) << "no neighbour";
  Add(0, 0, "N", {0, 600}, {6000, 600})->m_dPlyThickness = 45;
  EXPECT_FALSE(t->bLadderSide()) << "a neighbour on the positive side sends the ladder the other way";
  Add(0, 0, "M", {0, -300}, {6000, -300})->m_dPlyThickness = 45;
  EXPECT_TRUE(t->bLadderSide()) << "the nearer neighbour decides";
  const auto r = Draw(*t, 0, 0);
  EXPECT_GE(Count(r, CDCRecord::kPolygon), 2 * 2) << "two bays, each a rafter and noggins";
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

class TrussPlanTest : public TrussDrawTest {};

// Drawing to describe (mode 4) names the pass and the kind in the document's description text.
TEST_F(TrussPlanTest, ModeFourNamesThePassAndTheKind) {
  struct Case {
    short main, sub;
    int pass;
    UINT id;
  };
  const Case cases[] = {{0, 0, 1, 62597}, {0, 4, 1, 64625}, {5, 3, 2, 64626},  {0, 0, 8, 64627},
                        {0, 0, 3, 64628}, {5, 3, 3, 64629}, {0, 0, 101, 61874}};
  for (const Case& c : cases) {
    CRTruss t(&Doc(), CRTrussKind(c.main, c.sub));
    t.m_pntEnd[1] = CGPoint(6000, 0);
    Doc().m_sDxfLayer = "before";
    Draw(t, 4, c.pass);
    EXPECT_EQ(Doc().m_sDxfLayer, CString(pszGetCatalogueText(c.id))) << c.main << "/" << c.sub << " pass " << c.pass;
  }
  CRTruss t(&Doc(), CRTrussKind(0, 0));
  Doc().m_sDxfLayer = "screen";
  Draw(t, 0, 1);
  EXPECT_EQ(Doc().m_sDxfLayer, "screen") << "other modes leave the description";
}

// Noggins are spaced along the roof: over a roof pitched at 60 degrees their
// plan spacing halves, so a 6 m ladder gets 21 noggins instead of 11.
TEST_F(TrussPlanTest, LadderNogginsFollowTheRoofPitch) {
  const auto polygons = [&](CRTruss& t) { return Count(Draw(t, 0, 0), CDCRecord::kPolygon); };
  CRTruss* t = Add(0, 0, "L", {1000, 3000}, {7000, 3000});
  t->m_bLadder = true;
  t->m_nLadderCount = 1;
  t->m_dLadderWidth = 600;
  t->vSetPlyThickness(45, false);
  const int nFlat = polygons(*t);
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&Doc());
  pPlane->pAddSurface(pPlane->pGetLineAt(0), 60);
  Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  EXPECT_EQ(polygons(*t) - nFlat, 10);
}

}  // namespace
}  // namespace trusstest
