// What the object base and the selections draw: point marks, direction
// arrows, and the redrawing of a selection that is cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/obarray.h"
#include "model/view_link.h"
#include "model/view_transform.h"
#include "object_test_helpers.h"
#include "platform/dc_record.h"

namespace {

using objtest::CTestObj;
using objtest::CTestProject;

// One plan view that records what is drawn on it; it counts the refreshes of
// the other views and follows the main frame's deselecting flag. With a
// document set it shows that document only.
class CTestViews : public CRViewLink {
 public:
  CTestViews() {
    m_view.m_pTransform = &m_transform;
    m_pPrevious = TRService<CRViewLink>::Set(this);
  }
  ~CTestViews() override { TRService<CRViewLink>::Set(m_pPrevious); }
  CTestViews(const CTestViews&) = delete;
  CTestViews& operator=(const CTestViews&) = delete;

  void vForEachPlanView(CDocument* pDoc, const FnDraw& fn) override {
    if (!m_pShown || pDoc == m_pShown) fn(m_dc, m_view);
  }
  void vRefreshOtherViews(CDocument*) override { ++m_nRefreshed; }
  bool bWithEraseDC(const FnDraw& fn) override {
    const int nOld = m_dc.SetROP2(R2_XORPEN);
    fn(m_dc, m_view);
    m_dc.SetROP2(nOld);
    return true;
  }
  void vWithClientDC(const CRDrawView&, const std::function<void(CDC&)>& fn) override { fn(m_dc); }
  void vSetDeselecting(bool bDeselecting) override {
    m_bDeselecting = bDeselecting;
    m_flagChanges.push_back(bDeselecting);
  }

  std::vector<CDCRecord> Marks() const { return m_dc.RecordsOf(CDCRecord::kEllipse); }

  CRecordingDC m_dc;
  CGViewTransform m_transform;  // 0.1 device units per millimetre, origin at the device origin
  CRDrawView m_view;
  CDocument* m_pShown = nullptr;
  int m_nRefreshed = 0;
  bool m_bDeselecting = false;
  std::vector<bool> m_flagChanges;

 private:
  CRViewLink* m_pPrevious;
};

void vExpectMarkAt(const CDCRecord& mark, int x, int y) {
  ASSERT_EQ(mark.m_points.size(), 2u);
  EXPECT_EQ(mark.m_points[0], CPoint(x - 20, y - 20));
  EXPECT_EQ(mark.m_points[1], CPoint(x + 20, y + 20));
  EXPECT_EQ(mark.m_pen, CPen(PS_SOLID, 1, RGB(255, 255, 0)));
  EXPECT_EQ(mark.m_brush, CBrush::Null());
}

TEST(ObjectDraw, MarkIsAYellowCircleAroundThePointAndRestoresTheDevice) {
  CTestViews views;
  CRDrawContext ctx(views.m_dc, views.m_view, DRAWOUT_SCREEN, nullptr);
  const CPen pen = views.m_dc.GetCurrentPen();
  const CBrush brush = views.m_dc.GetCurrentBrush();
  CRObject obj;
  obj.vDrawMark(&views.m_dc, &ctx, CGPoint(1000, 500, 0));
  const auto marks = views.Marks();
  ASSERT_EQ(marks.size(), 1u);
  vExpectMarkAt(marks[0], 100, 50);
  EXPECT_EQ(views.m_dc.GetCurrentPen(), pen);
  EXPECT_EQ(views.m_dc.GetCurrentBrush(), brush);
}

TEST(ObjectDraw, ArrowRunsAlongTheNormalFromTheMiddle) {
  struct CArrowed : CRObject {
    void vGetMidPnt(CGPoint& pnt) const override {
      pnt = CGPoint(1005, 0, 0);
    }                                                  // device x 100.5, kept clear of truncation edges
    double dGetAngle() const override { return 0.0; }  // normal 90
  } obj;
  for (const BOOL bReverse : {FALSE, TRUE}) {
    CTestViews views;
    CRDrawContext ctx(views.m_dc, views.m_view, DRAWOUT_SCREEN, nullptr);
    obj.vDrawArrow(&views.m_dc, &ctx, bReverse);
    const auto lines = views.m_dc.RecordsOf(CDCRecord::kLine);
    ASSERT_EQ(lines.size(), 3u);
    const int s = bReverse ? -1 : 1;
    // Shaft of 45 device units, barbs back to 15 units from the middle at 30 degrees.
    EXPECT_EQ(lines[0].m_points, (std::vector<CPoint>{{100, 0}, {100, 45 * s}}));
    EXPECT_EQ(lines[1].m_points, (std::vector<CPoint>{{100, 45 * s}, {100 - 15 * s, 19 * s}}));
    EXPECT_EQ(lines[2].m_points, (std::vector<CPoint>{{100, 45 * s}, {100 + 15 * s, 19 * s}}));
  }
}

TEST(ObjectDraw, UnmarkingErasesEveryMarkAndEmptiesTheMarks) {
  CTestViews views;
  CRObject obj;
  obj.vUnmarkPnts();
  EXPECT_TRUE(views.Marks().empty());
  obj.m_aMarkedPnts.Add(CGPoint(100, 200, 0));
  obj.m_aMarkedPnts.Add(CGPoint(300, 400, 0));
  obj.vUnmarkPnts();
  const auto marks = views.Marks();
  ASSERT_EQ(marks.size(), 2u);
  vExpectMarkAt(marks[0], 10, 20);
  vExpectMarkAt(marks[1], 30, 40);
  EXPECT_EQ(marks[0].m_nRop2, R2_XORPEN);
  EXPECT_TRUE(obj.m_aMarkedPnts.IsEmpty());
}

TEST(ObjectDraw, UnmarkingWithoutViewsStillEmptiesTheMarks) {
  CRObject obj;
  obj.m_aMarkedPnts.Add(CGPoint(1, 2, 0));
  obj.vUnmarkPnts();
  EXPECT_TRUE(obj.m_aMarkedPnts.IsEmpty());
}

// The selected objects belong to the project whose plan view is open.
class SelectionDraw : public testing::Test {
 protected:
  SelectionDraw() { m_views.m_pShown = &m_project.m_doc; }
  std::unique_ptr<CTestObj> pMake(const char* pszName, CDocument* pDoc = nullptr) {
    auto p = std::make_unique<CTestObj>("CRLine", &m_log);
    p->m_sName = pszName;
    p->vSetDoc(pDoc ? pDoc : &m_project.m_doc);
    return p;
  }
  CTestProject m_project;
  CTestViews m_views;
  std::vector<std::string> m_log;
};

TEST_F(SelectionDraw, DeselectingRedrawsTheObjectsPlainAndEmptiesTheSelection) {
  const auto a = pMake("a");
  const auto b = pMake("b");
  CRSelAr sel;
  sel.Add(a.get());
  sel.Add(b.get());
  sel.vDeselectAll();
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:Draw 0", "b:Draw 0"}));
  EXPECT_EQ(m_views.m_nRefreshed, 1);
  EXPECT_TRUE(sel.IsEmpty());
  EXPECT_EQ(m_views.m_flagChanges, (std::vector<bool>{true, false}));

  m_log.clear();
  sel.vDeselectAll();
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(m_views.m_nRefreshed, 1);
}

// Objects of another project are drawn in that project's views, never in
// these; the selection empties all the same. A point picked on such an object
// marks no view of this project either.
TEST_F(SelectionDraw, ObjectsOfAnotherProjectAreRedrawnInItsViewsOnly) {
  CDocument other;
  const auto a = pMake("a", &other);
  CRSelAr sel;
  sel.Add(a.get());
  sel.vDeselectAll();
  EXPECT_TRUE(m_log.empty());
  EXPECT_TRUE(sel.IsEmpty());
  CRSelPntAr points;
  points.vAddPnt(a.get(), 20);
  EXPECT_TRUE(m_views.Marks().empty());
  EXPECT_EQ(points.GetSize(), 1);
}

TEST_F(SelectionDraw, PickingThePointTwiceLeavesNoMark) {
  const auto a = pMake("a");  // point i at (10 i, i)
  CRSelPntAr sel;
  sel.vAddPnt(a.get(), 20);
  sel.vAddPnt(a.get(), 20);
  EXPECT_TRUE(sel.IsEmpty());
  const auto marks = m_views.Marks();
  ASSERT_EQ(marks.size(), 2u);  // drawn and drawn again in XOR: gone
  for (const auto& mark : marks) {
    vExpectMarkAt(mark, 20, 2);
    EXPECT_EQ(mark.m_nRop2, R2_XORPEN);
  }
  EXPECT_EQ(m_views.m_dc.GetROP2(), R2_COPYPEN);
}

TEST_F(SelectionDraw, CoincidingPointsShareOneMark) {
  const auto a = pMake("a");
  const auto b = pMake("b");
  CRSelPntAr sel;
  sel.vAddPnt(a.get(), 3);
  sel.vAddPnt(b.get(), 3);  // the same place: shares the mark
  sel.vAddPnt(a.get(), 3);  // unpicked while b keeps the place: the mark stays
  EXPECT_EQ(m_views.Marks().size(), 1u);
  ASSERT_EQ(sel.GetSize(), 1);
  EXPECT_EQ(sel.pGetObject(0), b.get());

  // Drawing the selection draws each place once; deselecting removes the marks.
  sel.vAddPnt(a.get(), 3);
  sel.vAddPnt(a.get(), 5);
  m_views.m_dc.Clear();
  sel.vDeselectAll();
  const auto marks = m_views.Marks();
  ASSERT_EQ(marks.size(), 2u);
  vExpectMarkAt(marks[0], 3, 0);
  vExpectMarkAt(marks[1], 5, 0);
  EXPECT_TRUE(sel.IsEmpty());
}

}  // namespace
