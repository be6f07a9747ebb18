// Trusses from a polygon: the truss lines of a row worked by hand on a
// 6000 x 4000 rectangle (direction, start line, middle, end line, the last
// gap), a concave polygon clipped from its first to its last crossing, and
// the dialog, whose live changes Cancel takes back.
#include <QCheckBox>
#include <QComboBox>

#include <vector>

#include "dialogs/poly_filler.h"
#include "dialogs/truss_from_poly_dlg.h"
#include "dialogs_support.h"
#include "document/numbered_settings.h"
#include "marks/run_layout.h"
#include "widgets/parsed_edit.h"

namespace {

using dlgtest::DialogTest;

CGPointArray Polygon(std::initializer_list<CGPoint> pnts) {
  CGPointArray out;
  for (const CGPoint& p : pnts) out.Add(p);
  return out;
}

// The settings a test changes, put back afterwards.
class PolyFillerTest : public DialogTest {
 protected:
  PolyFillerTest()
      : m_nStart(CRPolyFiller::s_nStart),
        m_nDirection(CRPolyFiller::s_nDirection),
        m_bAtStart(CRPolyFiller::s_bAtStart),
        m_bAtEnd(CRPolyFiller::s_bAtEnd),
        m_dSpacing(CRPolyFiller::s_dSpacing),
        m_dMid(CRPolyFiller::s_dMidOffset),
        m_dStartOffset(CRPolyFiller::s_dStartOffset),
        m_dEndOffset(CRPolyFiller::s_dEndOffset),
        m_nHalve(nGetSetting(2, 21)) {}
  ~PolyFillerTest() override {
    CRPolyFiller::s_nStart = m_nStart;
    CRPolyFiller::s_nDirection = m_nDirection;
    CRPolyFiller::s_bAtStart = m_bAtStart;
    CRPolyFiller::s_bAtEnd = m_bAtEnd;
    CRPolyFiller::s_dSpacing = m_dSpacing;
    CRPolyFiller::s_dMidOffset = m_dMid;
    CRPolyFiller::s_dStartOffset = m_dStartOffset;
    CRPolyFiller::s_dEndOffset = m_dEndOffset;
    vSetSetting(2, 21, m_nHalve);
  }
  // The rows' positions: x of each line for rows along x, y for rows along y.
  static std::vector<double> Positions(const std::vector<CGLine>& lines, bool bAlongX) {
    std::vector<double> out;
    for (const CGLine& l : lines) out.push_back(bAlongX ? l.m_pntStart.x : l.m_pntStart.y);
    return out;
  }
  static void vExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* pszCase) {
    ASSERT_EQ(got.size(), want.size()) << pszCase;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << pszCase << " #" << i;
  }
  int m_nStart, m_nDirection, m_bAtStart, m_bAtEnd;
  double m_dSpacing, m_dMid, m_dStartOffset, m_dEndOffset;
  int m_nHalve;
  const CGPointArray m_rect = Polygon({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}});
};

}  // namespace

TEST_F(PolyFillerTest, RowsWorkedByHandOnARectangle) {
  vSetSetting(2, 21, 0);
  struct Case {
    const char* name;
    int nDirection, nStart, bAtStart, bAtEnd;
    double dSpacing, dMid, dStartOffset, dEndOffset;
    bool bAlongX;  // the row advances along x
    std::vector<double> positions;
  } cases[] = {
      // Direction 0: the trusses run along the first edge, the row climbs y.
      // 1000, 2000, 3000 between the lines; 4000 + 45 would pass the end line.
      {"along the first edge, both lines", 0, 0, 1, 1, 1000, 0, 0, 0, false, {0, 1000, 2000, 3000, 4000}},
      {"across it, no lines", 1, 0, 0, 0, 2000, 0, 0, 0, true, {2000, 4000}},
      {"offsets move the lines", 1, 0, 1, 1, 2000, 0, 500, 1000, true, {500, 2500, 4500, 5000}},
      // From the middle (3000) both ways at 1500.
      {"from the middle", 1, 1, 0, 0, 1500, 0, 0, 0, true, {1500, 3000, 4500}},
      {"from a shifted middle", 1, 1, 1, 0, 1500, 200, 0, 0, true, {0, 200, 1700, 3200, 4700}},
      {"from the end line", 1, 2, 1, 1, 2500, 0, 0, 0, true, {6000, 3500, 1000, 0}},
      {"an unknown start makes nothing", 1, 7, 1, 1, 1000, 0, 0, 0, true, {}},
  };
  for (const Case& c : cases) {
    CRPolyFiller::s_nDirection = c.nDirection;
    CRPolyFiller::s_nStart = c.nStart;
    CRPolyFiller::s_bAtStart = c.bAtStart;
    CRPolyFiller::s_bAtEnd = c.bAtEnd;
    CRPolyFiller::s_dSpacing = c.dSpacing;
    CRPolyFiller::s_dMidOffset = c.dMid;
    CRPolyFiller::s_dStartOffset = c.dStartOffset;
    CRPolyFiller::s_dEndOffset = c.dEndOffset;
    std::vector<CGLine> lines;
    CRPolyFiller(m_rect).vGetTrussLines(nullptr, lines);
    vExpectNear(Positions(lines, c.bAlongX), c.positions, c.name);
    // Every line spans the rectangle across the row.
    for (const CGLine& l : lines) EXPECT_NEAR(l.dLength2D(), c.bAlongX ? 4000 : 6000, 1e-6) << c.name;
  }
}

TEST_F(PolyFillerTest, TheLastGapIsDroppedOrHalved) {
  // 6000 at 1195 before the end line: 5975 comes within the clearance (45)
  // of the end and is dropped.
  std::vector<double> at;
  vPointsBefore(6000, 45, 1195, at);
  vExpectNear(at, {1195, 2390, 3585, 4780}, "before the end line");
  at.clear();
  // Along the line: k times s while (k + 1) s < 6000; the rest 6000 - 4780 =
  // 1220 exceeds a spacing by more than 0.6: one more halfway.
  for (const auto& [dSpacing, expected] : {std::pair{1195.0, std::vector<double>{1195, 2390, 3585, 4780, 5390}},
                                           std::pair{1000.0, std::vector<double>{1000, 2000, 3000, 4000, 5000}}}) {
    CGPointArray along;
    vPointsAlongLine(CGPoint(0, 0), CGPoint(6000, 0), dSpacing, along);
    at.clear();
    for (const CGPoint& p : along) at.push_back(p.x);
    vExpectNear(at, expected, "the last gap halved, a whole fraction without an extra point");
  }

  vSetSetting(2, 21, 1);
  CRPolyFiller::s_nDirection = 1;
  CRPolyFiller::s_nStart = 0;
  CRPolyFiller::s_bAtStart = 0;
  CRPolyFiller::s_bAtEnd = 0;
  CRPolyFiller::s_dSpacing = 1195;
  CRPolyFiller::s_dStartOffset = CRPolyFiller::s_dEndOffset = 0;
  std::vector<CGLine> lines;
  CRPolyFiller(m_rect).vGetTrussLines(nullptr, lines);
  vExpectNear(Positions(lines, true), {1195, 2390, 3585, 4780, 5390}, "the setting chooses the rule");
}

TEST_F(PolyFillerTest, AConcavePolygonGivesOneLineFromTheFirstToTheLastCrossing) {
  // A U open at the top: the line at x = 1500 crosses the notch.
  const CGPointArray u =
      Polygon({{0, 0}, {3000, 0}, {3000, 3000}, {2000, 3000}, {2000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}});
  CRPolyFiller filler(u);
  CGLine line;
  ASSERT_TRUE(filler.bClipLine(CGPoint(1500, -500), 90, line));
  EXPECT_NEAR(line.m_pntStart.y, 0, 1e-6);
  EXPECT_NEAR(line.m_pntEnd.y, 1000, 1e-6);
  ASSERT_TRUE(filler.bClipLine(CGPoint(500, 0), 0, line)) << "along a horizontal line through the legs";
  EXPECT_FALSE(filler.bClipLine(CGPoint(5000, 0), 90, line)) << "outside: no crossing";
  CGLine extent;
  ASSERT_TRUE(filler.bGetExtent(90, extent));
  EXPECT_NEAR(extent.m_pntEnd.y - extent.m_pntStart.y, 3000, 1e-6);
}

TEST_F(PolyFillerTest, CancelTakesBackEveryLiveChange) {
  CRPolyFiller::s_nStart = 0;
  CRPolyFiller::s_nDirection = 0;
  CRPolyFiller::s_bAtStart = 0;
  CRPolyFiller::s_bAtEnd = 0;
  CRPolyFiller::s_dSpacing = 600;
  CRPolyFiller::s_dMidOffset = 0;
  vThen(
      [](CDialog& d) {
        auto& dlg = static_cast<CRTrussFromPolyDlg&>(d);
        EXPECT_FALSE(dlg.pMidOffset()->isEnabled()) << "only for a row from the middle";
        dlg.pStart()->setCurrentIndex(1);
        dlg.OnStartChange();
        EXPECT_TRUE(dlg.pMidOffset()->isEnabled());
        dlg.pDirection()->setCurrentIndex(1);
        dlg.pAtStart()->setChecked(true);
        dlg.pAtEnd()->setChecked(true);
        dlg.OnControlChange();
        EXPECT_EQ(CRPolyFiller::s_nStart, 1) << "the settings follow the controls at once";
        EXPECT_EQ(CRPolyFiller::s_bAtEnd, 1);
        // A spacing of 5 does not repaint the preview; 1200 does.
        const int nBefore = dlg.nGetPreviewUpdates();
        dlg.pSpacing()->setText("5");
        dlg.OnNumberChange();
        EXPECT_EQ(dlg.nGetPreviewUpdates(), nBefore);
        EXPECT_EQ(CRPolyFiller::s_dSpacing, 5);
        dlg.pSpacing()->setText("1200");
        dlg.pMidOffset()->setText("150");
        dlg.OnNumberChange();
        EXPECT_EQ(dlg.nGetPreviewUpdates(), nBefore + 1);
        EXPECT_EQ(CRPolyFiller::s_dMidOffset, 150);
      },
      IDCANCEL);
  EXPECT_FALSE(bAskTrussFromPoly("Trusses from a polygon", m_rect, &m_doc));
  EXPECT_EQ(CRPolyFiller::s_nStart, 0);
  EXPECT_EQ(CRPolyFiller::s_nDirection, 0);
  EXPECT_EQ(CRPolyFiller::s_bAtStart, 0);
  EXPECT_EQ(CRPolyFiller::s_bAtEnd, 0);
  EXPECT_EQ(CRPolyFiller::s_dSpacing, 600);
  EXPECT_EQ(CRPolyFiller::s_dMidOffset, 0);

  vThen([](CDialog& d) {
    auto& dlg = static_cast<CRTrussFromPolyDlg&>(d);
    EXPECT_EQ(dlg.pSpacing()->text().toDouble(), 600);
    dlg.pSpacing()->setText("900");
    dlg.pDirection()->setCurrentIndex(1);
  });
  EXPECT_TRUE(bAskTrussFromPoly("Trusses from a polygon", m_rect, &m_doc));
  EXPECT_EQ(CRPolyFiller::s_dSpacing, 900) << "OK reads the fields";
  EXPECT_EQ(CRPolyFiller::s_nDirection, 1);
}
