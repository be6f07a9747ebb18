// A project written as macro text by its own objects reads back as the same
// objects: wall types, walls, roof planes, lines, arcs, circles and texts.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/text.h"
#include "macro_support.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace macro_roundtrip_test {

using macro_test::MacroTest;

constexpr double kTol = 0.006;  // the writers' two decimals

class MacroRoundTripTest : public MacroTest {
 protected:
  MacroRoundTripTest() {
    doc.vSetCommonDouble(2, 2600.0);
    doc.vSetCommonDouble(30, 15.0);  // a default offset the walls below do not have
    doc.vSetCommonShort(2, 1);
    doc.pGetLineTypeAr()->vSetDefaults();
  }

  // Writes the project and reads the text into a fresh one.
  void vRoundTrip(CVogDoc& copy) {
    const std::string path = m_folder / "project.vgi";
    doc.vExportMacroText(path.c_str());
    copy.vSetCommonDouble(2, 2600.0);
    copy.vSetCommonDouble(30, 15.0);
    copy.pGetLineTypeAr()->vSetDefaults();
    CRMacroRunResult result;
    ASSERT_TRUE(bRunMacroFile(copy, path.c_str(), false, CGPoint(), result))
        << result.error.sDescribe("project.vgi").str() << "\n"
        << CTempFolder::Read(path);
    // The project's own text reads whole: no line skipped or read in part.
    EXPECT_TRUE(result.lineNotes.empty()) << result.lineNotes[0].sDescribe("project.vgi").str();
    m_text = CTempFolder::Read(path);
  }

  CTempFolder m_folder;
  std::string m_text;
};

TEST_F(MacroRoundTripTest, WallTypesAndWalls) {
  auto* pOuter = new CRWallType("Outer 300", 300.0, 45.0, 10.0, CRWallType::kOuter);  // one leaf, flag off
  auto* pCavity = new CRWallType;
  pCavity->vSetName("Cavity");
  CRDoubleAr layout;
  for (double d : {10.0, 45.0, 120.0, 70.0}) layout.Add(d);
  pCavity->vSetGeometry(365.0, layout, CRWallType::kOuter);
  pCavity->vSetSecondPlate(false);
  auto* pFire = new CRWallType("Fire", 200.0, 200.0, 0.0, CRWallType::kFire);
  for (CRWallType* p : {pOuter, pCavity, pFire}) doc.pGetWallTypeAr()->Add(p);

  struct WallCase {
    CRWallType* pType;
    CGPoint a, b;
    short nRef, nDir;
    double dOffset, dCavity;
    double h[2][2];
    bool bSupport, bOpen, bCut;
    int nRaise;
    double dTolerance;
  } walls[] = {
      {pOuter, {0, 0}, {6000, 0}, 1, 1, 0.0, 0.0, {{0, 2600}, {0, 2500}}, true, false, false, -1, 0.0},
      {pCavity, {6000, 0}, {6000, 4000}, 4, 2, 22.5, 40.0, {{-100, 2700}, {-100, 2800}}, false, true, true, 1, 12.5},
      {pFire, {3000, 0}, {3000, 4000}, 0, 2, 0.0, 0.0, {{0, 3000}, {0, 3000}}, true, false, false, 0, 0.0},
  };
  for (const WallCase& s : walls) {
    auto* w = new CRWall;
    w->vSetWallType(s.pType);
    w->vSetEnd(0, s.a);
    w->vSetEnd(1, s.b);
    w->vSetRef(s.nRef);
    w->vSetDir(s.nDir);
    w->vSetWallOffset(s.dOffset);
    w->vSetCavityZdif(s.dCavity);
    for (int e = 0; e < 2; ++e)
      for (int i = 0; i < 2; ++i) w->vSetHeight(e, i, s.h[e][i]);
    w->vSetSupport(s.bSupport);
    w->vSetOpen(s.bOpen);
    w->vSetCutTruss(s.bCut);
    w->m_nHeightFromRoof = s.nRaise;
    w->vSetRoofTolerance(s.dTolerance);
    doc.pGetWallAr()->Add(w);
  }

  CVogDoc copy;
  vRoundTrip(copy);
  ASSERT_EQ(copy.pGetWallTypeAr()->GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    const CRWallType& a = *doc.pGetWallTypeAr()->pGetAt(i);
    const CRWallType& b = *copy.pGetWallTypeAr()->pGetAt(i);
    EXPECT_EQ(a.sGetName(), b.sGetName());
    EXPECT_EQ(a.nGetKind(), b.nGetKind()) << a.sGetName();
    EXPECT_NEAR(a.dGetWidth(), b.dGetWidth(), kTol);
    EXPECT_EQ(a.bHasSecondPlate(), b.bHasSecondPlate()) << a.sGetName();
    ASSERT_EQ(a.rGetLayout().GetSize(), b.rGetLayout().GetSize()) << a.sGetName();
    for (int k = 0; k < a.rGetLayout().GetSize(); ++k) EXPECT_NEAR(a.rGetLayout()[k], b.rGetLayout()[k], kTol);
  }
  ASSERT_EQ(copy.pGetWallAr()->GetSize(), 3) << m_text;
  for (int i = 0; i < 3; ++i) {
    const CRWall& a = *doc.pGetWallAr()->pGetAt(i);
    const CRWall& b = *copy.pGetWallAr()->pGetAt(i);
    EXPECT_EQ(a.pGetWallType()->sGetName(), b.pGetWallType()->sGetName()) << i;
    for (int e = 0; e < 2; ++e) {
      EXPECT_NEAR(a.pntGetEnd(e).x, b.pntGetEnd(e).x, kTol) << i;
      EXPECT_NEAR(a.pntGetEnd(e).y, b.pntGetEnd(e).y, kTol) << i;
      for (int k = 0; k < 2; ++k) EXPECT_NEAR(a.dGetHeight(e, k), b.dGetHeight(e, k), kTol) << i;
    }
    EXPECT_EQ(a.nGetRef(), b.nGetRef()) << i;
    // Only the first wall's direction is read: a direction given once a
    // run has started a wall changes nothing, so the rest take the first's.
    EXPECT_EQ(b.nGetDir(), doc.pGetWallAr()->pGetAt(0)->nGetDir()) << i;
    EXPECT_NEAR(a.dGetWallOffset(), b.dGetWallOffset(), kTol) << i;
    EXPECT_NEAR(a.dGetCavityZdif(), b.dGetCavityZdif(), kTol) << i;
    EXPECT_EQ(a.bIsSupport(), b.bIsSupport()) << i;
    EXPECT_EQ(a.bIsOpen(), b.bIsOpen()) << i;
    EXPECT_EQ(a.bIsCutTruss(), b.bIsCutTruss()) << i;
    EXPECT_EQ(a.nGetHeightFromRoofSetting(), b.nGetHeightFromRoofSetting()) << i;
    EXPECT_NEAR(a.dGetRoofTolerance(), b.dGetRoofTolerance(), kTol) << i;
  }
}

TEST_F(MacroRoundTripTest, RoofPlanes) {
  // A wall first: the combined roof's level counts from the top of its end.
  auto* w = new CRWall;
  w->vSetEnd(0, CGPoint(0, 0));
  w->vSetEnd(1, CGPoint(8000, 0));
  w->vSetHeight(1, 1, 2900.0);
  doc.pGetWallAr()->Add(w);
  // A hip roof of 35 degrees cut into its four surfaces, eaves at 2400.
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{-500, -500}, {8500, -500}, {8500, 6500}, {-500, 6500}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);
  for (int i = 0; i < 4; ++i) {
    CRRoofSurface* s = pPlane->pAddSurface(pPlane->pGetLineAt(i), i == 3 ? 50.0 : 35.0);
    s->vSetBaseHeight(0, 2400.0);
    s->vSetBaseHeight(1, 2400.0);
    s->m_nSurfaceType = i == 1 ? 1 : 0;
  }
  doc.pGetRoofPlaneAr()->vRecutSurfaces();

  CVogDoc copy;
  vRoundTrip(copy);
  ASSERT_EQ(copy.pGetRoofPlaneAr()->GetSize(), 1) << m_text;
  const CRRoofPlane& b = *copy.pGetRoofPlaneAr()->pGetAt(0);
  ASSERT_EQ(b.nGetSurfaceCount(), pPlane->nGetSurfaceCount());
  for (int i = 0; i < b.nGetSurfaceCount(); ++i) {
    const CRRoofSurface& sa = *pPlane->pGetSurface(i);
    const CRRoofSurface& sb = *b.pGetSurface(i);
    EXPECT_NEAR(sa.dGetPlaneAngle(), sb.dGetPlaneAngle(), kTol) << i;
    EXPECT_NEAR(sa.dGetBaseHeight(0), sb.dGetBaseHeight(0), kTol) << i;
    EXPECT_NEAR(sa.dGetBaseHeight(1), sb.dGetBaseHeight(1), kTol) << i;
    EXPECT_EQ(sa.nGetRoofType(), sb.nGetRoofType()) << i;
    ASSERT_EQ(sa.rGetPolygon().GetSize(), sb.rGetPolygon().GetSize()) << i;
    for (int k = 0; k < sa.rGetPolygon().GetSize(); ++k)
      EXPECT_TRUE(sa.rGetPolygon()[k].bSame2D(sb.rGetPolygon()[k])) << i << "," << k;
  }
}

TEST_F(MacroRoundTripTest, DrawingObjects) {
  auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(1234.5, 678.25));
  pLine->m_nLineType = 3;
  pLine->m_nThickness = 5;
  doc.m_DrawObjs.AddTail(pLine);
  // Arcs of every kind: the reader takes back the radius from the included angle.
  const double adRadius[] = {707.1067811865476, -707.1067811865476, 500.0, 2000.0, -650.0};
  for (double r : adRadius) doc.m_DrawObjs.AddTail(new CRArc(CGPoint(1000, 0), CGPoint(0, 0), r));
  auto* pCircle = new CRCircle(CGPoint(5, 6), 700);
  pCircle->vSetDoc(&doc);  // its line type is an entry of this project's table
  pCircle->m_nLineType = 4;
  pCircle->m_nThickness = 2;
  doc.m_DrawObjs.AddTail(pCircle);
  auto* pText = new CRText;
  pText->m_sText = "Terrace\r\nsecond line";
  pText->m_pntPos = CGPoint(100, -200);
  pText->m_nHAlign = 2;
  pText->m_nVAlign = 24;
  pText->m_dAngle = 12.5;
  pText->m_dHeight = 2.5;
  pText->m_nWeight = 1;
  pText->m_bItalic = 1;
  pText->m_sFont = "Courier New";
  doc.pGetTextAr()->Add(pText);

  CVogDoc copy;
  vRoundTrip(copy);
  // The reader hands on arcs, circles and lines in that order: each kind in its own order.
  const auto of = [](CVogDoc& d, auto* pKind) {
    using T = std::remove_pointer_t<decltype(pKind)>;
    CObArray all;
    d.vGetDrawObjs(all);
    std::vector<T*> found;
    for (CObject* o : all)
      if (auto* p = dynamic_cast<T*>(o)) found.push_back(p);
    return found;
  };
  const auto arcsA = of(doc, static_cast<CRArc*>(nullptr));
  const auto arcsB = of(copy, static_cast<CRArc*>(nullptr));
  ASSERT_EQ(arcsA.size(), arcsB.size()) << m_text;
  for (size_t i = 0; i < arcsA.size(); ++i) {
    EXPECT_TRUE(arcsA[i]->m_pntFirst.bSame2D(arcsB[i]->m_pntFirst)) << i;
    EXPECT_TRUE(arcsA[i]->m_pntSecond.bSame2D(arcsB[i]->m_pntSecond)) << i;
    EXPECT_NEAR(arcsA[i]->m_dRadius, arcsB[i]->m_dRadius, 1e-6 * std::fabs(arcsA[i]->m_dRadius)) << i;
  }
  const auto linesB = of(copy, static_cast<CRLine*>(nullptr));
  ASSERT_EQ(linesB.size(), 1u);
  EXPECT_NEAR(linesB[0]->m_pntEnd.x, 1234.5, kTol);
  EXPECT_NEAR(linesB[0]->m_pntEnd.y, 678.25, kTol);
  EXPECT_EQ(linesB[0]->m_nLineType, 3);
  EXPECT_EQ(linesB[0]->m_nThickness, 5);
  const auto circlesB = of(copy, static_cast<CRCircle*>(nullptr));
  ASSERT_EQ(circlesB.size(), 1u);
  EXPECT_NEAR(circlesB[0]->m_dRadius, 700.0, kTol);
  EXPECT_EQ(circlesB[0]->m_nThickness, 2);
  // The circle names its line type by its values: the same entry of the table.
  EXPECT_EQ(circlesB[0]->m_nLineType, 4);
  ASSERT_EQ(copy.pGetTextAr()->GetSize(), 1);
  const CRText& t = *copy.pGetTextAr()->pGetText(0);
  EXPECT_EQ(t.m_sText, pText->m_sText);
  EXPECT_EQ(t.m_nHAlign, 2);
  EXPECT_EQ(t.m_nVAlign, 24);
  EXPECT_NEAR(t.m_dAngle, 12.5, kTol);
  EXPECT_EQ(t.m_nWeight, 1);
  EXPECT_EQ(t.m_bItalic, 1);
  EXPECT_EQ(t.m_bHeightOnPaper, 1);
  EXPECT_EQ(t.m_sFont, "Courier New");
}

}  // namespace macro_roundtrip_test
