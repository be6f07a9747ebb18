// The parts of a truss's plan drawing that show the design program's data
// (supports, markers, members, end pieces, wall-panel members, joints),
// recorded by the recording device and the point buffer, with stand-ins for
// the services that hold that data. Also the label movers, the crossing
// trusses a truss makes, and the lengths that read the exchange file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "support/temp_folder.h"
#include "truss/truss_loads.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// What the stand-in services hand out; reset for every test.
struct Served {
  std::vector<CRSupportPos> supports;
  std::vector<CRLoadMarker> markers;
  std::vector<CGPointArray> outlines;
  std::vector<CGPointArray> rects;
  std::vector<CRSideBox> boxes;
  bool bEndPiece = false;
  int nJointCalls = 0;
  int nSupportSide = -1;
};
Served g_served;

CGPointArray Box(double x0, double y0, double x1, double y1) {
  CGPointArray a;
  a.Add(CGPoint(x0, y0));
  a.Add(CGPoint(x0, y1));
  a.Add(CGPoint(x1, y1));
  a.Add(CGPoint(x1, y0));
  return a;
}

// The loads' share of the served data: supports, markers and the end piece.
class CServedLoads : public CTestTrussLoads {
 public:
  void vGetSupportPositions(const CRTruss&, int nSide, std::vector<CRSupportPos>& out) override {
    g_served.nSupportSide = nSide;
    out = g_served.supports;
  }
  void vGetLoadMarkers(const CRTruss&, std::vector<CRLoadMarker>& out) override { out = g_served.markers; }
  bool bGetEndPiece(const CRTruss&, int nEnd, CGPoint p[4]) override {
    if (!g_served.bEndPiece || nEnd != 0) return false;
    // 45 across p0-p3 and p1-p2, 300 along p0-p1 and p3-p2: long enough
    // for the dashed sides to come in pieces.
    const CGPointArray a = Box(-45, 0, 0, 300);
    for (int i = 0; i < 4; ++i) p[i] = a[i];
    return true;
  }
};

// The design exchange's share: members, wall-panel members and joints.
class CServedExchange : public CTestTrussExchange {
 public:
  void vGetChordOutlines(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>& out) override {
    out = g_served.outlines;
  }
  void vGetChordRects(const CRTruss&, CVogDoc*, int, std::vector<CGPointArray>& out) override { out = g_served.rects; }
  void vGetPanelBoxes(const CRTruss&, CVogDoc*, std::vector<CRSideBox>& out) override { out = g_served.boxes; }
  void vDrawJoints(const CRTruss&, CDC*, CRDrawContext&, short) override { ++g_served.nJointCalls; }
};

class TrussSymbolsTest : public TrussTest {
 protected:
  TrussSymbolsTest()
      : m_dc(CDeviceInfo{4000, 4000, 96, 96, false}), m_loadsScope(&m_loads), m_exchangeScope(&m_exchange) {
    g_served = Served{};
    m_transform.nOffsetX = 2000;
    m_transform.nOffsetY = -2000;
    m_view.m_pTransform = &m_transform;
    m_view.m_pShowMode = &m_show;
    m_view.m_pPntBuffer = &m_buffer;
    m_view.m_pbPainting = &m_bPainting;
    for (int n = 0; n < CRShowMode::kItemCount; ++n) m_show.vSetValue(n, 0);
    m_show.vSetValue(6, 1);
    m_show.vSetValue(55, 1);
  }

  std::vector<CDCRecord> Draw(CRTruss& t, short nMode, int nPass) {
    m_dc.Clear();
    m_buffer.vClear();
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    t.vDraw(&m_dc, &ctx, nMode, nPass);
    return m_dc.Records();
  }
  // Primitives of a kind recorded for picking, owned by the truss.
  int Picks(const CRTruss& t, short nKind) const {
    int n = 0;
    for (int i = 0; i < m_buffer.nGetCount(); ++i) {
      const CRPntBufItem& item = m_buffer.GetItem(i);
      n += item.nUsed && item.nKind == nKind && item.pObject == &t;
    }
    return n;
  }
  static int Count(const std::vector<CDCRecord>& r, CDCRecord::Kind kind) {
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const CDCRecord& x) { return x.m_kind == kind; }));
  }
  // Visible primitives of a kind in a pen colour.
  static int Count(const std::vector<CDCRecord>& r, CDCRecord::Kind kind, COLORREF pen) {
    return static_cast<int>(std::count_if(r.begin(), r.end(), [&](const CDCRecord& x) {
      return x.m_kind == kind && x.m_pen.m_color == pen && x.m_pen.m_nStyle != PS_NULL;
    }));
  }
  CRTruss* Designed(short nMain, short nSub) {
    CRTruss* t = Add(nMain, nSub, "D");
    t->m_dPlyThickness = 45;
    t->m_nDesignStatus = 1;
    return t;
  }

  CServedLoads m_loads;
  CServedExchange m_exchange;
  CRecordingDC m_dc;
  CGViewTransform m_transform;  // 0.1 device units per millimetre
  CRShowMode m_show;
  CRPntBuffer m_buffer;
  bool m_bPainting = true;
  CRDrawView m_view;
  TRServiceScope<CRTrussLoadServices> m_loadsScope;
  TRServiceScope<CRTrussExchangeServices> m_exchangeScope;
};

TEST_F(TrussSymbolsTest, SupportsShowInTheirPassOnlyForADesignedTrussOnItsOwnWindow) {
  // The design's supports: two of either side, one of the second side that side 2 leaves out.
  CTempFolder folder;
  Doc().m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  folder.Write("D.kbi",
               "[Load_Trans]\nSup_No=3\nSup_1=2,1000,0,100,2\nSup_2=2,5000,0,200,2\n"
               "Sup_3=2,3000,0,100,2\nSupV_3=4\n");
  m_show.vSetValue(28, 1);
  m_show.vSetValue(37, 2);
  CRTruss* t = Designed(0, 0);
  auto r = Draw(*t, 0, 4);
  EXPECT_EQ(Count(r, CDCRecord::kLine, RGB(0, 0, 0)), 2 * 6) << "four sides and two diagonals each";
  EXPECT_EQ(Picks(*t, 34), 2 * 2) << "the two long sides of each support pick the truss";
  // The second support: 200 along the truss by the plan width across.
  std::vector<CGPoint> picked;
  for (int i = 0; i < m_buffer.nGetCount(); ++i)
    if (m_buffer.GetItem(i).nKind == 34) picked.push_back(m_buffer.GetItem(i).P1);
  ASSERT_EQ(picked.size(), 4u);
  EXPECT_NEAR(std::max({picked[2].x, picked[3].x}), 5100, 1e-6);

  struct Case {
    const char* what;
    short status, item28, mode;
    bool bPainting;
    bool bDrawn;
  };
  const Case cases[] = {
      {"undesigned", 0, 1, 0, true, false},
      {"support marks off", 1, 0, 0, true, false},
      {"another window", 1, 1, 0, false, false},
      {"another window, describing", 1, 1, 4, false, true},
  };
  for (const Case& c : cases) {
    t->m_nDesignStatus = c.status;
    m_show.vSetValue(28, c.item28);
    m_bPainting = c.bPainting;
    Draw(*t, c.mode, 4);
    // A window that is not painting gets no device lines; the supports then
    // only record their picking sides.
    EXPECT_EQ(Picks(*t, 34) > 0, c.bDrawn) << c.what;
  }
  // No supports for a ladder truss nor for a cross mark.
  m_bPainting = true;
  m_show.vSetValue(28, 1);
  EXPECT_EQ(Count(Draw(*Designed(6, 0), 0, 4), CDCRecord::kLine), 0);
  EXPECT_EQ(Count(Draw(*Designed(5, 10), 0, 4), CDCRecord::kLine), 0);
}

// Far out of zoom a support symbol spans under two pixels: the screen shows
// its diagonal alone, a dot, and picking keeps both long sides; paper keeps
// the whole symbol at any scale.
TEST_F(TrussSymbolsTest, SupportsTooSmallToSeeShowAsADot) {
  CTempFolder folder;
  Doc().m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  folder.Write("D.kbi", "[Load_Trans]\nSup_No=2\nSup_1=2,1000,0,100,2\nSup_2=2,5000,0,200,2\n");
  m_show.vSetValue(28, 1);
  CRTruss* t = Designed(0, 0);
  // The supports are 100 and 200 long by the plan width of 45. A device
  // that maps each logical unit to two pixels shows them twice as large.
  const struct {
    double dScale;  // logical units per millimetre
    int nPixels;    // pixels per logical unit
    int nLines;
  } cases[] = {{0.1, 1, 6 + 6},   {0.021, 1, 6 + 6}, {0.015, 1, 1 + 6}, {0.009, 1, 1 + 1},
               {0.009, 2, 1 + 6}, {0.009, 1, 1 + 1}, {0.001, 1, 1 + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dScale << " x" << c.nPixels);
    m_transform.dScale = c.dScale;
    m_dc.SetMapMode(MM_ANISOTROPIC);
    m_dc.SetWindowExt(CSize(1, 1));
    m_dc.SetViewportExt(CSize(c.nPixels, c.nPixels));
    // The truss's logical units about 2000 stay about pixel 2000.
    m_dc.SetViewportOrg(CPoint(-2000 * (c.nPixels - 1), -2000 * (c.nPixels - 1)));
    const auto r = Draw(*t, 0, 4);
    EXPECT_EQ(Count(r, CDCRecord::kLine, RGB(0, 0, 0)), c.nLines);
    EXPECT_EQ(Picks(*t, 34), 2 * 2);
  }
  m_dc.SetMapMode(MM_TEXT);
  m_dc.SetViewportOrg(CPoint());
  CRecordingDC printer(CDeviceInfo{4000, 4000, 600, 600, true});
  CRDrawContext ctx(printer, m_view, DRAWOUT_PRINT, nullptr);
  t->vDraw(&printer, &ctx, 0, 4);
  EXPECT_EQ(Count(printer.Records(), CDCRecord::kLine, RGB(0, 0, 0)), 2 * 6);
}

TEST_F(TrussSymbolsTest, MarkersOfMainType8AreRedAndBlueCircles) {
  g_served.markers = {{1, CGPoint(100, 0)}, {2, CGPoint(2000, 0)}, {3, CGPoint(4000, 0)}, {7, CGPoint(5000, 0)}};
  CRTruss* t = Designed(8, 0);
  const auto r = Draw(*t, 0, 10);
  std::vector<COLORREF> pens;
  for (const CDCRecord& x : r)
    if (x.m_kind == CDCRecord::kPolyline && x.m_pen.m_nStyle != PS_NULL) pens.push_back(x.m_pen.m_color);
  // Kind 1 is skipped; another kind keeps the pen the one before chose.
  EXPECT_EQ(pens, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)}));
  EXPECT_EQ(Picks(*t, 30), 3);
  t->m_nDesignStatus = 0;
  EXPECT_TRUE(Draw(*t, 0, 10).empty()) << "only a designed truss";
  EXPECT_TRUE(Draw(*Designed(0, 0), 0, 10).empty()) << "only main type 8";
}

TEST_F(TrussSymbolsTest, MembersOfADesignedTrussReplaceItsOutlineOnOneSide) {
  g_served.outlines = {Box(0, 0, 3000, 45), Box(3000, 0, 6000, 45)};
  g_served.rects = {Box(0, 0, 6000, 90)};
  m_show.vSetValue(47, 1);
  CRTruss* t = Designed(0, 0);
  t->m_nPlies = 2;
  // Both sides (filled at this scale): the member outlines under the
  // outline, and the line between the two plies.
  auto r = Draw(*t, 0, 1);
  EXPECT_EQ(Count(r, CDCRecord::kPolygon), 2 + 1);
  EXPECT_EQ(Count(r, CDCRecord::kLine), 1);
  // One side: the members' outlines, then the member rectangle with a line
  // between its two plies; no outline.
  m_show.vSetValue(37, 1);
  r = Draw(*t, 0, 1);
  EXPECT_EQ(Count(r, CDCRecord::kPolygon), 2 + 1);
  EXPECT_EQ(Count(r, CDCRecord::kLine), 1);
  g_served.rects.clear();
  EXPECT_EQ(Count(Draw(*t, 0, 1), CDCRecord::kPolygon), 2) << "the outline is not drawn on one side";
  g_served.rects = {Box(0, 0, 6000, 90)};
  // Centre lines of one side: an axis per ply along each member, then the member axes.
  m_show.vSetValue(8, 1);
  const auto c = Draw(*t, 0, 2);
  EXPECT_GT(Count(c, CDCRecord::kLine), 2) << "dash-dot axes come in pieces";
  // Without a design status neither service is asked: the plain outline.
  t->m_nDesignStatus = 0;
  m_show.vSetValue(8, 0);
  r = Draw(*t, 0, 1);
  EXPECT_EQ(Count(r, CDCRecord::kPolygon), 1);
  EXPECT_EQ(Count(r, CDCRecord::kLine), 1);
}

TEST_F(TrussSymbolsTest, EndPiecesAtLinkedEndsAreDashed) {
  g_served.bEndPiece = true;
  CRTruss* t = Add(0, 0, "E");
  t->m_dPlyThickness = 45;
  const int nPlain = Count(Draw(*t, 0, 1), CDCRecord::kLine, RGB(0, 0, 0));
  m_show.vSetValue(43, 1);
  const int nWith = Count(Draw(*t, 0, 1), CDCRecord::kLine, RGB(0, 0, 0));
  // Filled: the two short sides continuous, the long ones dashed 100/70 in
  // two pieces each (a dash, a gap widened to fit, a dash).
  EXPECT_EQ(nWith, nPlain + 1 + 1 + 2 + 2) << "four sides in black, the dashed ones in pieces";
  const auto sel = Draw(*t, 1, 1);
  EXPECT_GT(Count(sel, CDCRecord::kPolygon), 0) << "the selected look fills it white first";
}

TEST_F(TrussSymbolsTest, WallPanelMembersFollowTheSideFilter) {
  g_served.boxes = {{0, Box(0, 0, 45, 90)}, {2, Box(600, 0, 645, 90)}, {3, Box(1200, 0, 1245, 90)}};
  CRTruss* t = Designed(9, 0);
  const auto filled = [&] { return Count(Draw(*t, 0, 2), CDCRecord::kPolygon); };
  EXPECT_EQ(filled(), 0) << "item 56 off";
  m_show.vSetValue(56, 1);
  struct Case {
    short v;
    int n;
  };
  // Side code 3 is never shown; side 0 always; another side only when it is the view's.
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 2}}) {
    m_show.vSetValue(37, c.v);
    EXPECT_EQ(filled(), c.n) << "view side " << c.v;
  }
  EXPECT_FALSE(bChordSideShown(1, 3));
  EXPECT_TRUE(bChordSideShown(2, 0));
}

TEST_F(TrussSymbolsTest, JointsOnlyForADesignedTrussWithAJointItem) {
  CRTruss* t = Designed(0, 0);
  Draw(*t, 0, 1);
  EXPECT_EQ(g_served.nJointCalls, 0);
  for (int nItem : {33, 34, 35, 36}) {
    m_show.vSetValue(nItem, 1);
    g_served.nJointCalls = 0;
    Draw(*t, 0, 1);
    EXPECT_EQ(g_served.nJointCalls, 1) << nItem;
    Draw(*t, 9, 1);
    EXPECT_EQ(g_served.nJointCalls, 1) << "light drawing has no joints";
    m_show.vSetValue(nItem, 0);
  }
}

TEST_F(TrussSymbolsTest, KindColoursComeFromThePrintColourElseTheMarkFormats) {
  class CColouredMarks : public CTestTrussMarks {
   public:
    bool bFormatColour(CVogDoc*, short nMain, short, COLORREF& c) override {
      c = RGB(10, 20, 30);
      return nMain == kMainTypeCommon;
    }
  } marks;
  const TRServiceScope<CRTrussMarkServices> scope(&marks);
  m_transform.dScale = 1;  // filled
  CRTruss* t = Add(0, 0, "C");
  t->m_dPlyThickness = 45;
  const auto brushOf = [&](short nMode) {
    for (const CDCRecord& x : Draw(*t, nMode, 1))
      if (x.m_kind == CDCRecord::kPolygon) return x.m_brush.m_color;
    return RGB(1, 1, 1);
  };
  EXPECT_EQ(brushOf(2), RGB(10, 20, 30));
  EXPECT_NE(brushOf(0), RGB(10, 20, 30)) << "on screen only with item 53";
  m_show.vSetValue(53, 1);
  EXPECT_EQ(brushOf(0), RGB(10, 20, 30));
  t->pGetLoads()->m_PrintColor.vSetOwnColor(true);
  t->pGetLoads()->m_PrintColor.vSetColor(RGB(1, 2, 3));
  EXPECT_EQ(brushOf(2), RGB(1, 2, 3)) << "the truss's own print colour comes first";
}

// Every kind through a whole paint (the plan's pass order) and single-object
// drawing, in every draw mode: the body comes in passes 0 to 2 only, the
// label only in passes 3 and 0, and the selected looks draw dashed in black.
TEST_F(TrussSymbolsTest, EveryKindDrawsInEveryPassAndMode) {
  m_show.vSetValue(5, 1);
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  m_show.vSetValue(56, 1);
  g_served.boxes = {{0, Box(0, 0, 45, 90)}};
  for (short nMain = 0; nMain <= 9; ++nMain) {
    CRTruss* t = Add(nMain, nMain == kMainTypeInfill ? 10 : 1, "K");
    t->m_dPlyThickness = 45;
    t->m_dDepth = 300;
    t->m_dMarkTextHeight = 2.5;
    for (short nMode : {0, 1, 2, 4, 6, 9, 100}) {
      SCOPED_TRACE(testing::Message() << "main " << nMain << " mode " << nMode);
      int nBody = 0;
      for (int nPass : {1, 8, 2, 9, 5, 3, 4, 7, 10}) {
        const auto r = Draw(*t, nMode, nPass);
        const int nTexts = Count(r, CDCRecord::kText);
        EXPECT_EQ(nTexts, nPass == 3 ? 1 : 0) << "pass " << nPass;
        if (nPass == 1) nBody = static_cast<int>(r.size());
        if (nPass == 7 || nPass == 10) EXPECT_TRUE(r.empty()) << "pass " << nPass;
      }
      EXPECT_GT(nBody, 0);
      const auto single = Draw(*t, nMode, 0);
      EXPECT_EQ(Count(single, CDCRecord::kText), 1);
      if (nMode == 1 && nMain != kMainTypeRafter && nMain != kMainTypeWallPanel)
        EXPECT_GT(Count(single, CDCRecord::kLine, RGB(0, 0, 0)), 0) << "the selected look";
    }
  }
}

TEST_F(TrussSymbolsTest, LabelPlaceOffsetAndText) {
  CRTruss* t = Add(0, 0, "A7", {0, 0}, {6000, 0});
  t->vSetPlyThickness(45, false);
  t->m_nRefLine = 1;
  t->m_dRefOffset = 0;
  struct Place {
    short anchor, side;
    CGPoint at;
  };
  // Beside the faces 100 out; on the axis 100 outside the ends.
  const Place places[] = {{0, 1, {-100, 0}},     {2, 1, {6100, 0}},      {0, 0, {100, 122.5}},
                          {1, 0, {3000, 122.5}}, {1, 2, {3000, -122.5}}, {2, 2, {5900, -122.5}}};
  for (const Place& p : places) {
    t->m_nMarkAnchor = p.anchor;
    t->m_nMarkSide = p.side;
    EXPECT_NEAR(t->pntGetMarkAnchor().dDist2D(p.at), 0, 1e-9) << p.anchor << "/" << p.side;
  }
  // Offsets below 50 snap back; others turn with the truss.
  t->vSetMarkOffset(CGPoint(30, 30));
  EXPECT_EQ(t->m_pntMarkOffset.dLength2D(), 0);
  CRTruss* up = Add(0, 0, "U", {0, 0}, {0, 6000});
  up->vSetMarkOffset(CGPoint(-200, 0));
  EXPECT_NEAR(up->m_pntMarkOffset.dDist2D(CGPoint(0, 200)), 0, 1e-9) << "kept in the truss's own frame";
  EXPECT_NEAR(up->pntGetMarkOffset().dDist2D(CGPoint(-200, 0)), 0, 1e-9);
  EXPECT_NEAR(up->pntGetMarkPos().dDist2D(up->pntGetMarkAnchor() + CGPoint(-200, 0)), 0, 1e-9);

  // The drawn text moves with the offset (0.1 device units per millimetre).
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  t->m_dMarkTextHeight = 2.5;
  t->m_nMarkAnchor = 1;
  t->m_nMarkSide = 1;
  const auto text = [&](short nMode = 0) {
    for (const CDCRecord& x : Draw(*t, nMode, 3))
      if (x.m_kind == CDCRecord::kText) return x;
    return CDCRecord{};
  };
  const CPoint before = text().m_points.at(0);
  t->m_pntMarkOffset = CGPoint(0, 400);
  const CPoint after = text().m_points.at(0);
  EXPECT_NEAR(std::abs(after.y - before.y), 40, 1) << "400 mm across is 40 device units";
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(Picks(*t, 19), 1) << "the label picks its truss";
  EXPECT_EQ(text(6).m_textColor, RGB(255, 0, 0)) << "collecting: red";

  // The text after the mark shows with item 52; in a group mark only the part
  // around the mark shows, and none when project value 100 is below 1.
  t->m_sDesignName = "A7rev";
  EXPECT_EQ(text().m_sText, "A7");
  m_show.vSetValue(52, 1);
  EXPECT_EQ(text().m_sText, "A7rev");
  static CObArray groupmark;  // stands for a group mark
  t->m_pGroupmark = &groupmark;
  t->m_sDesignName = "X-A7rev";
  Doc().vSetCommonShort(100, 1);
  EXPECT_EQ(text().m_sText, "X-rev");
  m_show.vSetValue(52, 0);
  EXPECT_EQ(text().m_sText, "X-");
  Doc().vSetCommonShort(100, 0);
  EXPECT_EQ(text().m_kind, CDCRecord::kLine) << "no label";
  t->m_pGroupmark = nullptr;
}

// Where the label lies for each anchor and side, along a truss at an angle
// that reads upright and one that turns the label round, with an offset
// and without: the text's point on the device and the ends of the line
// that picks it, as this plan has always laid them out.
TEST_F(TrussSymbolsTest, LabelLiesByAnchorSideAndTurn) {
  m_show.vSetValue(10, 1);
  m_show.vSetValue(46, 1);
  struct Case {
    CGPoint end;
    short anchor, side;
    CGPoint offset;
    CPoint text;
    CGPoint pick0, pick1;
  };
  const Case cases[] = {
      {{7000, 500}, 0, 0, {0, 0}, {2107, 2089}, {1075.000000, 707.500000}, {1450.000000, 707.500000}},
      {{7000, 500}, 0, 1, {0, 0}, {2048, 2068}, {485.000000, 500.000000}, {860.000000, 500.000000}},
      {{7000, 500}, 0, 2, {0, 0}, {2107, 2047}, {1075.000000, 292.500000}, {1450.000000, 292.500000}},
      {{7000, 500}, 1, 0, {0, 0}, {2377, 2089}, {3780.000000, 707.500000}, {4155.000000, 707.500000}},
      {{7000, 500}, 1, 1, {0, 0}, {2377, 2068}, {3780.000000, 500.000000}, {4155.000000, 500.000000}},
      {{7000, 500}, 1, 2, {0, 0}, {2378, 2047}, {3780.000000, 292.500000}, {4155.000000, 292.500000}},
      {{7000, 500}, 2, 0, {0, 0}, {2648, 2089}, {6485.000000, 707.500000}, {6860.000000, 707.500000}},
      {{7000, 500}, 2, 1, {0, 0}, {2707, 2068}, {7075.000000, 500.000000}, {7450.000000, 500.000000}},
      {{7000, 500}, 2, 2, {0, 0}, {2648, 2047}, {6485.000000, 292.500000}, {6860.000000, 292.500000}},
      {{7000, 500}, 1, 0, {300, 700}, {2407, 2159}, {4080.000000, 1407.500000}, {4455.000000, 1407.500000}},
      {{7000, 500}, 2, 2, {-450, 200}, {2603, 2067}, {6035.000000, 492.500000}, {6410.000000, 492.500000}},
      {{6196, 3500}, 0, 0, {0, 0}, {2086, 2087}, {961.199146, 717.199778}, {1285.956291, 904.703904}},
      {{6196, 3500}, 0, 1, {0, 0}, {2046, 2040}, {554.000188, 242.494335}, {878.757333, 429.998460}},
      {{6196, 3500}, 0, 2, {0, 0}, {2107, 2051}, {1168.703712, 357.801872}, {1493.460856, 545.305997}},
      {{6196, 3500}, 1, 0, {0, 0}, {2321, 2222}, {3303.723526, 2069.696533}, {3628.480671, 2257.200658}},
      {{6196, 3500}, 1, 1, {0, 0}, {2331, 2205}, {3407.475808, 1889.997580}, {3732.232953, 2077.501705}},
      {{6196, 3500}, 1, 2, {0, 0}, {2341, 2187}, {3511.228091, 1710.298626}, {3835.985236, 1897.802752}},
      {{6196, 3500}, 2, 0, {0, 0}, {2555, 2358}, {5646.247905, 3422.193288}, {5971.005050, 3609.697413}},
      {{6196, 3500}, 2, 1, {0, 0}, {2616, 2369}, {6260.951429, 3537.500825}, {6585.708574, 3725.004950}},
      {{6196, 3500}, 2, 2, {0, 0}, {2576, 2322}, {5853.752470, 3062.795381}, {6178.509615, 3250.299507}},
      {{6196, 3500}, 1, 0, {300, 700}, {2312, 2298}, {3213.521541, 2825.913170}, {3538.278686, 3013.417295}},
      {{6196, 3500}, 2, 2, {-450, 200}, {2527, 2317}, {5364.041697, 3010.994242}, {5688.798841, 3198.498367}},
      {{-4000, -2000}, 0, 0, {0, 0}, {1590, 1839}, {-4025.714782, -1780.865338}, {-3690.304585, -1613.160240}},
      {{-4000, -2000}, 0, 1, {0, 0}, {1546, 1794}, {-4460.630003, -2230.315002}, {-4125.219807, -2062.609903}},
      {{-4000, -2000}, 0, 2, {0, 0}, {1608, 1802}, {-3840.121140, -2152.052622}, {-3504.710943, -1984.347524}},
      {{-4000, -2000}, 1, 0, {0, 0}, {1813, 1951}, {-1789.570803, -662.793349}, {-1454.160606, -495.088251}},
      {{-4000, -2000}, 1, 1, {0, 0}, {1823, 1932}, {-1696.773982, -848.386991}, {-1361.363785, -680.681893}},
      {{-4000, -2000}, 1, 2, {0, 0}, {1832, 1914}, {-1603.977161, -1033.980633}, {-1268.566964, -866.275535}},
      {{-4000, -2000}, 2, 0, {0, 0}, {2036, 2062}, {446.573176, 455.278640}, {781.983372, 622.983739}},
      {{-4000, -2000}, 2, 1, {0, 0}, {2098, 2069}, {1067.082039, 533.541020}, {1402.492236, 701.246118}},
      {{-4000, -2000}, 2, 2, {0, 0}, {2054, 2024}, {632.166818, 84.091356}, {967.577014, 251.796454}},
      {{-4000, -2000}, 1, 0, {300, 700}, {1809, 2026}, {-1834.292163, 97.469763}, {-1498.881966, 265.174862}},
      {{-4000, -2000}, 2, 2, {-450, 200}, {2005, 2022}, {140.231863, 61.730676}, {475.642059, 229.435775}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.end.x << "," << c.end.y << " anchor " << c.anchor << " side " << c.side
                                    << " offset " << c.offset.x << "," << c.offset.y);
    CRTruss* t = Add(0, 0, "A7", {1000, 500}, {c.end.x, c.end.y});
    t->vSetPlyThickness(45, false);
    t->m_dMarkTextHeight = 2.5;
    t->m_nMarkAnchor = c.anchor;
    t->m_nMarkSide = c.side;
    t->m_pntMarkOffset = c.offset;
    CPoint text(-1, -1);
    for (const CDCRecord& x : Draw(*t, 0, 3))
      if (x.m_kind == CDCRecord::kText) text = x.m_points.at(0);
    const CRPntBufItem* pPick = nullptr;
    for (int i = 0; i < m_buffer.nGetCount(); ++i)
      if (m_buffer.GetItem(i).nKind == 19) pPick = &m_buffer.GetItem(i);
    ASSERT_NE(pPick, nullptr);
    EXPECT_EQ(text, c.text);
    EXPECT_NEAR(pPick->P1.x, c.pick0.x, 1e-6);
    EXPECT_NEAR(pPick->P1.y, c.pick0.y, 1e-6);
    EXPECT_NEAR(pPick->P2.x, c.pick1.x, 1e-6);
    EXPECT_NEAR(pPick->P2.y, c.pick1.y, 1e-6);
  }
}

TEST_F(TrussSymbolsTest, ALabelMoverIsChosenByTheNearestLabel) {
  static CObArray item;  // any object stands for a metal-work item
  struct Made {
    CRTruss* pTruss = nullptr;
    CObject* pItem = nullptr;
    int nIndex = -2;
    int nKind = 0;
  };
  static Made made;
  static double s_dItemDist = 0;
  made = Made{};
  class CRecordingMovers : public CRTrussMoverServices {
   public:
    CGMoveObject* pNewMoveTrussmark(CRTruss& t) override {
      made = Made{&t, nullptr, -2, 1};
      return nullptr;
    }
    CGMoveObject* pNewMoveMetalWork(CRTruss& t, CObject& i, int n) override {
      made = Made{&t, &i, n, 2};
      return nullptr;
    }
  } movers;
  const TRServiceScope<CRTrussMoverServices> moversScope(&movers);
  CRTruss* t = Add(0, 0, "M");
  t->m_nMarkSide = 1;
  t->m_nMarkAnchor = 1;
  const CGPoint label = t->pntGetMarkPos();
  const CGPoint pick(label.x, label.y + 500);

  t->pCreateSymbMover(pick);
  EXPECT_EQ(made.nKind, 1) << "no metal-work record";

  class CMetalWorkLoads : public CServedLoads {
   public:
    void vMetalWorkItems(const CRTruss&, CObArray& out) override { out.Add(&item); }
    bool bMetalWorkFindNearest(const CObject&, const CRTruss&, const CGPoint&, double& d, int& n) override {
      if (s_dItemDist >= d) return false;
      d = s_dItemDist;
      n = 1;
      return true;
    }
  } loads;
  const TRServiceScope<CRTrussLoadServices> loadsScope(&loads);
  struct Case {
    double dItem;
    int nKind;
  };
  for (const Case& c : {Case{100, 2}, Case{500, 1}, Case{900, 1}}) {
    s_dItemDist = c.dItem;
    t->pCreateSymbMover(pick);
    EXPECT_EQ(made.nKind, c.nKind) << "item at " << c.dItem << ", label at 500";
    EXPECT_EQ(made.pTruss, t);
  }
  s_dItemDist = 100;
  t->pCreateSymbMover(pick);
  EXPECT_EQ(made.pItem, &item);
  EXPECT_EQ(made.nIndex, 1);
}

TEST_F(TrussSymbolsTest, CrossingTrussesAcrossAndAlongside) {
  // The model lies across this truss: the new truss spans this truss's faces.
  CRTruss* u = Add(0, 0, "U", {0, 0}, {6000, 0});
  u->m_nRefLine = 0;
  u->vSetPlyThickness(45, false);
  u->vSetPlies(2, false);
  CRTruss* m = Add(0, 0, "M", {3000, -2000}, {3000, 2000});
  m->vSetPlyThickness(36, false);
  CObArray out;
  u->vCreateTruss(m, out);
  ASSERT_EQ(out.GetSize(), 1);
  auto* n = static_cast<CRTruss*>(out[0]);
  EXPECT_EQ(n->m_nMainType, 5);
  EXPECT_EQ(n->m_nSubType, 10);
  EXPECT_EQ(n->m_nPlies, 2);
  EXPECT_DOUBLE_EQ(n->m_dPlyThickness, 36);
  const double xFace = m->pntGetSideEnd(-1, 0, 0).x;
  EXPECT_NEAR(n->m_pntEnd[0].x, xFace, 1e-9);
  EXPECT_NEAR(n->m_pntEnd[1].x, xFace, 1e-9);
  EXPECT_NEAR(std::fabs(n->m_pntEnd[1].y - n->m_pntEnd[0].y), 90, 1e-9) << "from one face of U to the other";
  delete n;

  // Alongside, within twice the plan width: a piece 200 long at the middle of the common part.
  out.RemoveAll();
  CRTruss* side = Add(0, 0, "S", {2000, 120}, {8000, 120});
  side->vSetPlyThickness(45, false);
  u->vCreateTruss(side, out);
  ASSERT_EQ(out.GetSize(), 1);
  n = static_cast<CRTruss*>(out[0]);
  EXPECT_NEAR(n->m_pntEnd[0].dDist2D(n->m_pntEnd[1]), 200, 1e-9);
  EXPECT_NEAR(n->m_pntEnd[0].vGetMid(n->m_pntEnd[1]).x, 4000, 1e-9);
  delete n;

  // Far away or at an angle without crossing: nothing.
  out.RemoveAll();
  u->vCreateTruss(Add(0, 0, "F", {0, 1000}, {6000, 1000}), out);
  u->vCreateTruss(Add(0, 0, "G", {7000, 100}, {9000, 2000}), out);
  EXPECT_EQ(out.GetSize(), 0);

  // The model asks every object of a list.
  CObArray objs;
  objs.Add(u);
  m->vCreateTrusses(objs, out);
  ASSERT_EQ(out.GetSize(), 1);
  delete out[0];
}

TEST_F(TrussSymbolsTest, LengthsWithTheExtraAndFromTheExchangeFile) {
  CRTruss* t = Add(0, 0, "LEN", {0, 0}, {6000, 0});
  t->vSetPlyThickness(45, false);
  t->m_dExtraLength = 250;
  EXPECT_DOUBLE_EQ(t->dGetLengthWithExtra(), 6250);
  t->m_pntLoadLine[0] = CGPoint(0, 0);
  t->m_pntLoadLine[1] = CGPoint(3000, 4000);
  EXPECT_DOUBLE_EQ(t->dGetPointPairLength(), 5000);
  // Ply sides of the enclosing rectangle at each end; any other end gives the zero point.
  t->vSetPlies(3, false);
  EXPECT_NEAR(t->pntGetRectSidePnt(1, 0, 2).y - t->pntGetRectSidePnt(-1, 0, 0).y, 90, 1e-9);
  EXPECT_NEAR(t->pntGetRectSidePnt(0, 1, 0).x, 6000, 1e-9);
  EXPECT_EQ(t->pntGetRectSidePnt(0, 2, 0).dLength2D(), 0);

  // No exchange file: the overall length.
  EXPECT_DOUBLE_EQ(t->dGetDesignLength(), t->dGetOverallLength());
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "truss_design_length";
  std::filesystem::create_directories(dir);
  Doc().m_pData->m_sProjectDir = CString(dir.string().c_str());
  const CString sKbi = t->sGetKbiPath(&Doc());
  ASSERT_FALSE(sKbi.IsEmpty());
  struct Case {
    const char* text;
    double dLength;
  };
  for (const Case& c : {Case{"[GEO_KBW]\nLength=6123.5\n", 6123.5}, Case{"[GEO_KBW]\nLength=6x\n", 6000},
                        Case{"[Other]\nLength=1\n", 6000}}) {
    std::ofstream(sKbi.c_str()) << c.text;
    EXPECT_DOUBLE_EQ(t->dGetDesignLength(&Doc()), c.dLength) << c.text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace trusstest
