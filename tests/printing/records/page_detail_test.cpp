// Page details on the page: the rectangle a detail takes (its source at its
// scale around its page rectangle's centre), the detail found under a page
// point, and the detail's layers kept in step with the project's table.
#include <gtest/gtest.h>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "platform/service.h"
#include "printing/records/detail.h"
#include "support/doc_service_doubles.h"
#include "wiring/install_model.h"

namespace {

CRDetail* NewDetail(const CRect& rcPage, const CGRect& rcSource, double dScale) {
  auto* p = new CRDetail(rcPage, rcSource, CRShowMode(), CRLayers(), 0);
  p->m_dScale = dScale;
  return p;
}

TEST(PageDetail, TheScaledRectangleIsTheSourceAtTheScaleAroundThePageCentre) {
  const struct {
    CRect rcPage;
    CGRect rcSource;  // left, top, right, bottom
    double dScale;
    CRect expected;  // left, top, right, bottom; top above bottom
  } cases[] = {
      // 1000 mm at 1:50 are 20 mm: 200 page units.
      {CRect(100, -100, 300, -300), CGRect(0, 500, 1000, 0), 50, CRect(100, -150, 300, -250)},
      // Given the other way round, the source is normalised first.
      {CRect(100, -100, 300, -300), CGRect(1000, 0, 0, 500), 50, CRect(100, -150, 300, -250)},
      // Halves truncated toward zero: 333 mm at 1:100 is 16.65, 16 each side.
      {CRect(0, 0, 0, 0), CGRect(0, 333, 333, 0), 100, CRect(-16, 16, 16, -16)},
      // The page rectangle's size does not matter, only its centre (integer halves).
      {CRect(1, -1, 4, -4), CGRect(0, 200, 400, 0), 20, CRect(-98, 48, 102, -52)},
  };
  for (const auto& c : cases) {
    CRDetail detail(c.rcPage, c.rcSource, CRShowMode(), CRLayers(), 0);
    detail.m_dScale = c.dScale;
    const CRect rc = detail.vGetScaledRect();
    EXPECT_EQ(rc.left, c.expected.left);
    EXPECT_EQ(rc.top, c.expected.top);
    EXPECT_EQ(rc.right, c.expected.right);
    EXPECT_EQ(rc.bottom, c.expected.bottom);
  }
}

TEST(PageDetail, TheDetailUnderAPagePointIsTheFirstWhoseRectangleHoldsIt) {
  vInstallModel();
  CVogDoc doc;
  // Two overlapping details: x 100..300, y -250..-150, and x 200..400, y -300..-100.
  CRDetail* pFirst = NewDetail(CRect(100, -100, 300, -300), CGRect(0, 500, 1000, 0), 50);
  CRDetail* pSecond = NewDetail(CRect(200, -100, 400, -300), CGRect(0, 1000, 1000, 0), 50);
  doc.vAddDetail(pFirst);
  doc.vAddDetail(pSecond);
  const struct {
    CPoint pnt;
    CRDetail* pExpected;
  } cases[] = {
      {CPoint(150, -200), pFirst},  {CPoint(250, -200), pFirst},  {CPoint(350, -200), pSecond},
      {CPoint(100, -250), pFirst},   // left and top (the smaller y) edges are inside
      {CPoint(300, -160), pSecond},  // the first's right edge is outside it
      {CPoint(150, -150), nullptr},  // its bottom (the larger y) edge is outside
      {CPoint(399, -101), pSecond}, {CPoint(400, -200), nullptr}, {CPoint(0, 0), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(doc.pFindDetailAt(c.pnt), c.pExpected) << c.pnt.x << "," << c.pnt.y;
  doc.vRemoveDetail(pFirst);
  delete pFirst;
  EXPECT_EQ(doc.pFindDetailAt(CPoint(250, -200)), pSecond);
}

TEST(PageDetail, LayersFollowTheProjectsTableAndKeepTheirOwnVisibility) {
  CRLayers project;
  project.vSet(1, "Walls", true, false);
  project.vSet(2, "Roof", true, false);
  project.vSet(3, "Old", true, false);
  CRDetail detail(CRect(), CGRect(), CRShowMode(), project, 3);
  detail.m_Layers.vSet(2, "Roof", false, false);  // the detail hides the roof
  CRLayers changed;
  changed.vSet(1, "Outer walls", true, false);
  changed.vSet(2, "Roof", true, false);
  changed.vSet(5, "New", false, false);
  detail.vSyncLayers(changed, 1);
  EXPECT_EQ(detail.nGetCurrentLayer(), 1) << "its current layer went";
  CArray<int> numbers, expected;
  detail.m_Layers.vGetNormalNumbers(numbers);
  changed.vGetNormalNumbers(expected);
  ASSERT_EQ(numbers.GetSize(), expected.GetSize());
  for (int i = 0; i < numbers.GetSize(); ++i) EXPECT_EQ(numbers[i], expected[i]);
  EXPECT_EQ(detail.m_Layers.sGetName(1), CString("Outer walls"));
  EXPECT_FALSE(detail.m_Layers.bIsShown(2)) << "its own visibility stays";
  EXPECT_FALSE(detail.m_Layers.bIsShown(5)) << "a new layer takes the project's";
  EXPECT_TRUE(detail.m_Layers.bIsShown(1));
}

TEST(PageDetail, TheDocumentDetailTakesTheProjectsLayersWhileItFollows) {
  CVogDoc doc;
  CRLayers* pLayers = doc.pGetLayers();
  ASSERT_NE(pLayers, nullptr);
  pLayers->vSet(7, "Roof", true, false);
  CRDocAsDetail detail(&doc);
  ASSERT_TRUE(detail.m_bFollowing);
  EXPECT_EQ(detail.pGetLayers()->sGetName(7), CString("Roof"));
  pLayers->vSet(7, "Roof", false, false);
  EXPECT_FALSE(detail.pGetLayers()->bIsShown(7)) << "taken anew when asked";
  // Its own layers from the time it stopped following.
  detail.m_bFollowing = 0;
  pLayers->vSet(7, "Tiles", true, false);
  EXPECT_EQ(detail.pGetLayers()->sGetName(7), CString("Roof"));
  detail.vInvalidate();
  EXPECT_EQ(detail.pGetLayers()->sGetName(7), CString("Tiles"));
}

}  // namespace

namespace {

// The detail dialogs answered by the test: the scale given, the level item
// set on the display settings.
class CDetailAnswers : public CRDetailDialogServices {
 public:
  bool bAskScale(double& dScale) override {
    dScale = m_dScale;
    return m_bOk;
  }
  bool bEditShowMode(CVogDoc&, CRShowMode& show, bool& bChanged) override {
    show.vSetValue(SHOW_VIEW_LEVEL, m_nLevel);
    bChanged = false;
    return m_bOk;
  }
  bool bEditLayers(CVogDoc&, CRLayers&, int&, bool&) override { return m_bOk; }
  double m_dScale = 50;
  short m_nLevel = 0;
  bool m_bOk = true;
};

// A scale outside 1 to 10000 never reaches the detail, even from a dialog
// that lets it through; Cancel keeps the scale.
TEST(PageDetail, TheScaleDialogKeepsTheScaleWithinItsRange) {
  vInstallModel();
  CVogDoc doc;
  CDetailAnswers answers;
  const TRServiceScope<CRDetailDialogServices> scope(&answers);
  const struct {
    double dAnswer;
    bool bOk;
    bool bTaken;
    double dAfter;
  } cases[] = {{62.5, true, true, 62.5}, {1, true, true, 1},       {10000, true, true, 10000},
               {0.5, true, false, 20},   {10001, true, false, 20}, {75, false, false, 20}};
  for (const auto& c : cases) {
    CRDetail detail(CRect(), CGRect(0, 100, 100, 0), CRShowMode(), CRLayers(), 0);
    detail.m_dScale = 20;
    answers.m_dScale = c.dAnswer;
    answers.m_bOk = c.bOk;
    EXPECT_EQ(detail.bScaleDlg(doc), c.bTaken) << c.dAnswer;
    EXPECT_DOUBLE_EQ(detail.m_dScale, c.dAfter) << c.dAnswer;
  }
}

class CRefits : public docdoubles::CTrussGeometry {
 public:
  void vRefitTrusses(CVogDoc&, int nKind) override {
    if (nKind == kRecalcAfterUndo) ++m_nAfterDisplayChange;
  }
  int m_nAfterDisplayChange = 0;
};

// Only a changed level brings the project's derived data up to date, and
// only while display changes ask for it.
TEST(PageDetail, AChangedLevelRecalculatesWhenTheSettingsAskForIt) {
  vInstallModel();
  CVogDoc doc;
  CDetailAnswers answers;
  const TRServiceScope<CRDetailDialogServices> scope(&answers);
  const struct {
    short nLevel;
    int bRecalcOnChange;
    bool bRecalc;
  } cases[] = {{2, 1, true}, {0, 1, false}, {2, 0, false}};
  for (const auto& c : cases) {
    CRShowMode show;
    show.vSetValue(SHOW_RECALC_ON_CHANGE, static_cast<short>(c.bRecalcOnChange));
    CRDetail detail(CRect(), CGRect(0, 100, 100, 0), show, CRLayers(), 0);
    answers.m_nLevel = c.nLevel;
    // The recalculation after a display change refits the trusses with its own kind.
    CRefits refits;
    const TRServiceScope<CRDocTrussGeometryServices> geometry(&refits);
    EXPECT_TRUE(detail.bShowModeDlg(doc));
    EXPECT_EQ(detail.m_ShowMode.nGetValue(SHOW_VIEW_LEVEL), c.nLevel);
    EXPECT_EQ(refits.m_nAfterDisplayChange > 0, c.bRecalc) << c.nLevel << " " << c.bRecalcOnChange;
  }
}

}  // namespace
