// What roof surfaces draw, recorded by the recording device: outlines split
// into pieces in view and pieces under a higher surface, the pitch and slope
// arrows and their angle texts, each behind its display item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "roof_fixtures.h"

namespace surface_draw_test {

using rooftest::Roof;

constexpr int kSurfaces = 7;
constexpr int kSymbols = 9;
constexpr int kTexts = 16;
constexpr int kSeparate = 41;
constexpr int kSurfaces1 = 51;

std::vector<CRRoofSurface*> Surfaces(CVogDoc& doc) {
  std::vector<CRRoofSurface*> out;
  for (CObject* o : *doc.pGetRoofPlaneAr()) {
    auto* p = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) out.push_back(p->pGetSurface(i));
  }
  return out;
}

class SurfaceDraw : public ::testing::Test {
 protected:
  SurfaceDraw() {
    m_view.m_pTransform = &m_transform;
    m_view.m_pShowMode = &m_show;
    m_show.vClearAll();
  }
  void Show(std::initializer_list<int> items) {
    m_show.vClearAll();
    for (int n : items) m_show.vSetValue(n, 1);
  }
  void Draw(CRObject* pObj, short nMode = 0, int nPart = 0) {
    m_dc.Clear();
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    pObj->vDraw(&m_dc, &ctx, nMode, nPart);
  }
  void DrawAll(short nMode = 0, int nPart = 0) {
    m_dc.Clear();
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    for (CObject* o : *m_doc.pGetRoofPlaneAr()) static_cast<CRRoofPlane*>(o)->vDraw(&m_dc, &ctx, nMode, nPart);
  }
  int Lines() const { return static_cast<int>(m_dc.RecordsOf(CDCRecord::kLine).size()); }
  std::vector<CString> Texts() const {
    std::vector<CString> out;
    for (const CDCRecord& r : m_dc.RecordsOf(CDCRecord::kText)) out.push_back(r.m_sText);
    return out;
  }
  // Symbol size and text height on every surface, then the roof cut again.
  void Recut(double dSymbol = 1000.0, double dText = 2.5) {
    for (CRRoofSurface* s : Surfaces(m_doc)) {
      s->m_dSymbolSize = dSymbol;
      s->m_dTextHeight = dText;
    }
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }

  CVogDoc m_doc;
  CRecordingDC m_dc;
  CGViewTransform m_transform;
  CRShowMode m_show;
  CRDrawView m_view;
};

// A hip roof: the two trapezoids and two triangles draw their 14 sides, an
// arrow of four strokes each and one "45°" each, every part behind its item.
TEST_F(SurfaceDraw, HipRoofPartsFollowTheDisplayItems) {
  rooftest::BuildRoof(m_doc, Roof::kHip);
  Recut();
  struct Case {
    std::initializer_list<int> items;
    int nPart;
    int nLines;
    int nTexts;
  };
  const Case cases[] = {
      {{kSurfaces}, 0, 14, 0},
      {{kSurfaces, kSymbols}, 0, 14 + 4 * 4, 0},
      {{kSurfaces, kSymbols, kTexts}, 0, 14 + 16, 4},
      {{kSurfaces, kSymbols, kTexts}, 1, 14, 0},
      {{kSurfaces, kSymbols, kTexts}, 2, 16, 0},
      {{kSurfaces, kSymbols, kTexts}, 3, 0, 4},
      // Type 0 surfaces need item 7 whatever else is on.
      {{kSurfaces1, kSymbols, kTexts}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "part " << c.nPart << ", " << c.items.size() << " items");
    Show(c.items);
    DrawAll(0, c.nPart);
    EXPECT_EQ(Lines(), c.nLines);
    const std::vector<CString> texts = Texts();
    ASSERT_EQ(static_cast<int>(texts.size()), c.nTexts);
    for (const CString& t : texts) EXPECT_EQ(t, CString("45\xC2\xB0"));
  }
  // The outline is drawn in the surface colour of the colour table.
  Show({kSurfaces});
  DrawAll();
  const CPen own(PS_SOLID, 1, nGetColor(3, false, -1));
  for (const CDCRecord& r : m_dc.RecordsOf(CDCRecord::kLine)) EXPECT_EQ(r.m_pen, own);
  // Highlighted, in the highlight colour.
  DrawAll(100);
  ASSERT_EQ(Lines(), 14);
  const CPen highlight(PS_SOLID, 1, nGetColor(kHighlightColor, false, -1));
  for (const CDCRecord& r : m_dc.RecordsOf(CDCRecord::kLine)) EXPECT_EQ(r.m_pen, highlight);
}

// The pitch arrow sits half way from the eaves to the ridge and points down
// the slope; a negative plane angle turns it round and shows the angle unsigned.
TEST_F(SurfaceDraw, PitchArrowPlacementAndDirection) {
  rooftest::BuildRoof(m_doc, Roof::kGable);
  Recut(1000.0);
  CRRoofSurface* front = Surfaces(m_doc)[0];
  const CGPointArray& a = front->m_aPitchSymbol;
  ASSERT_EQ(a.GetSize(), 5);
  // Eaves at y = 0, ridge at y = 4000: anchor (5000, 2000); tail above, tip below.
  EXPECT_NEAR(a[0].x, 5000, 1e-6);
  EXPECT_NEAR(a[0].y, 2500, 1e-6);
  EXPECT_NEAR(a[1].y, 1500, 1e-6);
  EXPECT_NEAR(a[4].y, 1700, 1e-6);
  EXPECT_NEAR(std::fabs(a[2].x - a[3].x), 200, 1e-6);
  EXPECT_EQ(front->nNearestSymbol(CGPoint(5000, 500)), 0) << "a level base line offers only the pitch arrow";

  front->vSetPlaneAngle(-45.0);
  front->vPlaceSymbols(false);
  EXPECT_GT(front->m_aPitchSymbol[1].y, front->m_aPitchSymbol[0].y);
  Show({kSurfaces, kTexts});
  Draw(front);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], CString("45\xC2\xB0"));
}

// Flat faces get a head at both ends; the slope arrow and its text need base
// heights more than 1 apart; symbol size 0 hides the arrows, text height 0 the texts.
TEST_F(SurfaceDraw, SymbolsAndTextsOfFlatAndSlopedBaseLines) {
  struct Case {
    const char* pszName;
    double dAngle, dH1, dH2, dSymbol, dText;
    int nPitchPoints;
    int nLines;  // outline 4, pitch arrow 4 (7 with two heads), slope arrow 4
    std::vector<CString> texts;
  };
  const Case cases[] = {
      {"flat", 0.0, 1000, 1000, 1000, 2.5, 8, 4 + 7, {"0\xC2\xB0"}},
      {"just sloped", 0.02, 1000, 1000, 1000, 2.5, 5, 4 + 4, {"0.02\xC2\xB0"}},
      {"base heights 1 apart", 30, 1000, 1001, 1000, 2.5, 5, 4 + 4, {"30\xC2\xB0"}},
      {"base heights 1.5 apart", 30, 1000, 1001.5, 1000, 2.5, 5, 4 + 8, {"30\xC2\xB0", "0.01\xC2\xB0"}},
      {"no symbol size", 30, 1000, 1000, 0, 2.5, 5, 4, {"30\xC2\xB0"}},
      {"no text height", 30, 1000, 1000, 1000, 0, 5, 4 + 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CVogDoc doc;
    CRRoofSurface* s = rooftest::AddSurface(rooftest::AddRect(doc), 0, c.dAngle, c.dH1);
    s->vSetBaseHeight(1, c.dH2);
    s->m_dSymbolSize = c.dSymbol;
    s->m_dTextHeight = c.dText;
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    EXPECT_EQ(s->m_aPitchSymbol.GetSize(), c.nPitchPoints);
    Show({kSurfaces, kSymbols, kTexts});
    Draw(s);
    EXPECT_EQ(Lines(), c.nLines);
    EXPECT_EQ(Texts(), c.texts);
  }
}

// The slope arrow points down along the base line and is the one picked near its anchor.
TEST_F(SurfaceDraw, SlopeArrowPointsDownTheBaseLine) {
  CRRoofSurface* s = rooftest::AddSurface(rooftest::AddRect(m_doc), 0, 30.0, 1000.0);
  s->vSetBaseHeight(1, 1500.0);
  s->m_dSymbolSize = 1000.0;
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  const CGPointArray& a = s->m_aSlopeSymbol;
  ASSERT_EQ(a.GetSize(), 5);
  // The end is higher: the arrow runs from the end towards the start, 500 left of the middle.
  EXPECT_LT(a[1].x, a[0].x);
  EXPECT_NEAR(a[0].y, 500, 1e-6);
  EXPECT_EQ(s->nNearestSymbol(CGPoint(5000, 400)), 1);
  EXPECT_EQ(s->nNearestSymbol(CGPoint(5000, 3000)), 0);
  // A dragged arrow is picked at its new place.
  s->m_pntSlopeOffset = CGPoint(0, 6000);
  EXPECT_EQ(s->nNearestSymbol(CGPoint(5000, 400)), 0);
}

// A low flat face with a higher one cut on its own over the middle of its
// right side: that piece is hidden; the hidden-lines setting decides whether
// it is looked for, left out or drawn dashed.
TEST_F(SurfaceDraw, HiddenPiecesUnderAHigherSurface) {
  CRRoofSurface* low = rooftest::AddSurface(rooftest::AddRect(m_doc, 0, 0, 4000, 3000), 0, 0.0, 0.0);
  CRRoofSurface* high = rooftest::AddSurface(rooftest::AddRect(m_doc, 2000, 1000, 6000, 2000), 0, 0.0, 1000.0);
  high->vSetCutSeparately(true);
  struct Case {
    short nSetting;
    int nVisible, nHidden;
  };
  for (const Case& c : {Case{0, 4, 0}, Case{1, 5, 1}, Case{2, 5, 1}}) {
    SCOPED_TRACE(c.nSetting);
    low->m_nHiddenLines = c.nSetting;
    high->m_nHiddenLines = c.nSetting;
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    EXPECT_EQ(low->m_aVisibleEdges.GetSize(), 2 * c.nVisible);
    ASSERT_EQ(low->m_aHiddenEdges.GetSize(), 2 * c.nHidden);
    if (c.nHidden) {
      const CGPoint& p = low->m_aHiddenEdges[0];
      const CGPoint& q = low->m_aHiddenEdges[1];
      EXPECT_NEAR(p.x, 4000, 1e-6);
      EXPECT_NEAR(q.x, 4000, 1e-6);
      EXPECT_NEAR(std::min(p.y, q.y), 1000, 1e-6);
      EXPECT_NEAR(std::max(p.y, q.y), 2000, 1e-6);
    }
    // The higher face lies over nothing: all in view, its sides split where they cross the lower outline.
    EXPECT_EQ(high->m_aVisibleEdges.GetSize(), 2 * (c.nSetting ? 6 : 4));
    EXPECT_EQ(high->m_aHiddenEdges.GetSize(), 0);
  }
  Show({kSurfaces});
  low->m_nHiddenLines = 1;
  Draw(low);
  const int nLeftOut = Lines();
  low->m_nHiddenLines = 2;
  Draw(low);
  EXPECT_EQ(nLeftOut, 5);
  EXPECT_GT(Lines(), nLeftOut) << "the hidden piece is drawn dashed";
  // The separately cut face needs its own item.
  Draw(high);
  EXPECT_EQ(Lines(), 0);
  Show({kSurfaces, kSeparate});
  Draw(high);
  EXPECT_EQ(Lines(), 6);
}

// A plane whose chain is not closed shows only its arrows and texts; a type 1
// surface needs item 51.
TEST_F(SurfaceDraw, OpenChainsAndSurfaceTypes) {
  CRRoofPlane* p = rooftest::AddRect(m_doc);
  CRRoofSurface* s = rooftest::AddSurface(p, 0, 30.0);
  s->m_dSymbolSize = 1000.0;
  s->m_dTextHeight = 2.5;
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  s->m_nSurfaceType = 1;
  Show({kSurfaces, kSymbols, kTexts});
  Draw(s);
  EXPECT_EQ(Lines(), 0);
  Show({kSurfaces1, kSymbols, kTexts});
  Draw(s);
  EXPECT_EQ(Lines(), 4 + 4);

  auto* pOpen = new CRRoofPlane;
  pOpen->nAddSegment(CGPoint(1000, 2000), CGPoint(9000, 2000), nullptr);
  pOpen->nAddSegment(CGPoint(9000, 2000), CGPoint(9000, 5000), nullptr);
  pOpen->vAdd(&m_doc);
  ASSERT_FALSE(pOpen->bIsClosed());
  s = new CRRoofSurface(pOpen, &m_doc);
  pOpen->m_aSurfaces.Add(s);
  s->vSetBaseStart(CGPoint(1000, 2000), pOpen->pGetLineAt(0));
  s->vSetBaseEnd(CGPoint(9000, 2000), pOpen->pGetLineAt(0));
  s->vSetPlaneAngle(30.0);
  s->m_dSymbolSize = 1000.0;
  s->m_dTextHeight = 2.5;
  s->vPlaceSymbols(false);
  Show({kSurfaces, kSymbols, kTexts});
  Draw(s);
  EXPECT_EQ(Lines(), 4) << "the arrow only";
  EXPECT_EQ(Texts().size(), 1u);
}

// A new plan view shows the roof: its surfaces and the planes' limit lines.
TEST(SurfaceDrawDefaults, NewViewsShowTheRoof) {
  CRShowMode show;
  show.vSetDefaults();
  EXPECT_TRUE(show.bIsOn(kSurfaces));
  EXPECT_TRUE(show.bIsOn(12));
  EXPECT_TRUE(show.bIsOn(kSymbols));
  EXPECT_TRUE(show.bIsOn(kTexts));
}

}  // namespace surface_draw_test
