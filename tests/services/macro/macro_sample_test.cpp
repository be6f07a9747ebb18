// The sample house built from its macro file (tests/data/macros/house.vgt) is
// the project the sample generator builds (tests/data/house_466.vgp, the
// generator's project read back): its walls and wall types, roof, trusses,
// dimension lines, texts, line, arc and trees.
//
// Not compared, because the macro language has no keyword for them: the
// drawing grid, the hatched terrace polygon, the settings 77 and 10 of the
// project, the trusses' quantities, mark-text height, mark side and height
// flags, the roof surfaces' symbol sizes, and the window's display settings.
// The trees are the model's circles in the sample and drawing circles here:
// their centres and radii are compared.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/text.h"
#include "macro_support.h"
#include "model/circle.h"
#include "model/layers.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace macro_sample_test {

// Absolute tolerance for coordinates, roof base heights and tree radii. With the strict comparison
// in bSame, a coordinate off by 0.0005 passes and one off by 0.002 fails.
constexpr double kTol = 0.001;

// Holds the expected house, m_sample, beside the house under test, m_built. GoogleTest makes a new
// fixture for each test, so both are loaded and built again every time and no test sees another's
// changes. The tests mostly pair objects by their position in the lists, so the macro file must
// create them in the sample's order.
class MacroSampleTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests may count on both houses
  // being complete.
  void SetUp() override {
    {
      // The archive points to the file, so it has to be declared after it: the block's end then
      // destroys the archive first. Both are gone before the macro runs.
      CFile file(TEGVALD_TEST_DATA "/house_466.vgp", CFile::modeRead | CFile::typeBinary);
      CArchive ar(&file, CArchive::load);
      // Has to come before Serialize, since code that asks the archive for its document during
      // loading would not find m_sample otherwise.
      ar.m_pDocument = &m_sample;
      m_sample.Serialize(ar);
      // Without this check a sample read only in part would become the expected result, and the
      // tests would report differences that come from the loading.
      ASSERT_FALSE(m_sample.bLastSerializeFailed());
    }
    ASSERT_TRUE(bRunMacroFile(m_built, TEGVALD_TEST_DATA "/macros/house.vgt", false, CGPoint(), m_result))
        << m_result.error.sDescribe("house.vgt").str();
    // A fixture reads whole: no line skipped or read in part.
    ASSERT_TRUE(m_result.lineNotes.empty()) << m_result.lineNotes[0].sDescribe("house.vgt").str();
  }
  // Compares each axis on its own, not the distance: points 0.0009 apart on all three axes are the
  // same, though they lie about 0.0016 apart. A NaN coordinate never matches.
  static bool bSame(const CGPoint& a, const CGPoint& b) {
    return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol && std::fabs(a.z - b.z) < kTol;
  }
  CVogDoc m_sample;
  CVogDoc m_built;
  CRMacroRunResult m_result;
  CRScriptedMessages m_messages;
};

TEST_F(MacroSampleTest, RunsWithoutWarnings) {
  // Warnings are kept apart from the line notes that SetUp checks, so a run can pass SetUp and
  // still fail here.
  EXPECT_EQ(m_result.asWarnings.GetSize(), 0) << (m_result.asWarnings.GetSize() ? m_result.asWarnings[0].str() : "");
}

TEST_F(MacroSampleTest, ProjectTextsLayersAndSettings) {
  for (int n = 0; n < 14; ++n) EXPECT_EQ(m_built.sGetProjectText(n), m_sample.sGetProjectText(n)) << n;
  // Doubles 2 and 3 are the upper and lower height of new walls; shorts 1 and 2, next, are their
  // reference line and direction.
  for (int n : {2, 3}) EXPECT_DOUBLE_EQ(m_built.dGetCommonDouble(n), m_sample.dGetCommonDouble(n)) << n;
  for (int n : {1, 2}) EXPECT_EQ(m_built.nGetCommonShort(n), m_sample.nGetCommonShort(n)) << n;
  CArray<int> a;
  CArray<int> b;
  m_sample.pGetLayers()->vGetLayerNumbers(a);
  m_built.pGetLayers()->vGetLayerNumbers(b);
  // Fatal, because the loop indexes b by a's size.
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    EXPECT_EQ(a[i], b[i]);
    EXPECT_EQ(m_sample.pGetLayers()->sGetName(a[i]), m_built.pGetLayers()->sGetName(b[i]));
    EXPECT_EQ(m_sample.pGetLayers()->bIsBackground(a[i]), m_built.pGetLayers()->bIsBackground(b[i]));
  }
}

TEST_F(MacroSampleTest, WallTypesAndWalls) {
  // Types are compared by position, so an additional type or another order of creation fails even
  // if every name is present.
  ASSERT_EQ(m_built.pGetWallTypeAr()->GetSize(), m_sample.pGetWallTypeAr()->GetSize());
  for (int i = 0; i < m_sample.pGetWallTypeAr()->GetSize(); ++i) {
    const CRWallType& a = *m_sample.pGetWallTypeAr()->pGetAt(i);
    const CRWallType& b = *m_built.pGetWallTypeAr()->pGetAt(i);
    EXPECT_EQ(a.sGetName(), b.sGetName());
    EXPECT_EQ(a.nGetKind(), b.nGetKind());
    EXPECT_DOUBLE_EQ(a.dGetWidth(), b.dGetWidth());
    EXPECT_EQ(a.bHasSecondPlate(), b.bHasSecondPlate());
    // The order of the layout counts: thicknesses 10, 45 are not the same as 45, 10.
    ASSERT_EQ(a.rGetLayout().GetSize(), b.rGetLayout().GetSize());
    for (int k = 0; k < a.rGetLayout().GetSize(); ++k) EXPECT_DOUBLE_EQ(a.rGetLayout()[k], b.rGetLayout()[k]);
  }
  const CRWallAr& a = *m_sample.pGetWallAr();
  const CRWallAr& b = *m_built.pGetWallAr();
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    const CRWall& wa = *a.pGetAt(i);
    const CRWall& wb = *b.pGetAt(i);
    // Each document has its own type objects, so the names are compared; the pointers would always
    // differ.
    EXPECT_EQ(wa.pGetWallType()->sGetName(), wb.pGetWallType()->sGetName()) << i;
    EXPECT_EQ(wa.nGetRef(), wb.nGetRef()) << i;
    EXPECT_EQ(wa.nGetDir(), wb.nGetDir()) << i;
    // e is the wall's end, 0 for the start and 1 for the end; k picks the lower (0) or upper (1)
    // height there.
    for (int e = 0; e < 2; ++e) {
      EXPECT_TRUE(bSame(wa.pntGetEnd(e), wb.pntGetEnd(e))) << i << "," << e;
      for (int k = 0; k < 2; ++k) EXPECT_DOUBLE_EQ(wa.dGetHeight(e, k), wb.dGetHeight(e, k)) << i;
      // Linked as the wall macro and the sample linked them: corners and T-joints.
      EXPECT_EQ(wa.bIsLinked(e), wb.bIsLinked(e)) << i << "," << e;
      EXPECT_EQ(wa.nGetLinkType(e), wb.nGetLinkType(e)) << i << "," << e;
      // Links are pointers into their own document, so each is turned into an index in its own
      // wall list. A link to the fifth wall gives 4 in both houses, and an end without a link
      // gives -1.
      const int nLinkA = wa.pGetLink(e) ? a.Find(wa.pGetLink(e)) : -1;
      const int nLinkB = wb.pGetLink(e) ? b.Find(wb.pGetLink(e)) : -1;
      EXPECT_EQ(nLinkA, nLinkB) << i << "," << e;
    }
    EXPECT_EQ(wa.bIsSupport(), wb.bIsSupport()) << i;
    EXPECT_EQ(wa.nGetHeightFromRoofSetting(), wb.nGetHeightFromRoofSetting()) << i;
  }
}

TEST_F(MacroSampleTest, TheRoof) {
  ASSERT_EQ(m_built.pGetRoofPlaneAr()->GetSize(), 1);
  const CRRoofPlane& a = *m_sample.pGetRoofPlaneAr()->pGetAt(0);
  const CRRoofPlane& b = *m_built.pGetRoofPlaneAr()->pGetAt(0);
  EXPECT_EQ(a.bIsCombined(), b.bIsCombined());
  ASSERT_EQ(a.nGetSurfaceCount(), b.nGetSurfaceCount());
  for (int i = 0; i < a.nGetSurfaceCount(); ++i) {
    const CRRoofSurface& sa = *a.pGetSurface(i);
    const CRRoofSurface& sb = *b.pGetSurface(i);
    EXPECT_DOUBLE_EQ(sa.dGetPlaneAngle(), sb.dGetPlaneAngle()) << i;
    EXPECT_NEAR(sa.dGetBaseHeight(0), sb.dGetBaseHeight(0), kTol) << i;
    EXPECT_NEAR(sa.dGetBaseHeight(1), sb.dGetBaseHeight(1), kTol) << i;
    EXPECT_EQ(sa.nGetRoofType(), sb.nGetRoofType()) << i;
    ASSERT_EQ(sa.rGetPolygon().GetSize(), sb.rGetPolygon().GetSize()) << i;
    // Corners are compared in order, so the same outline begun at another corner (B, C, D, A for
    // A, B, C, D) fails.
    for (int k = 0; k < sa.rGetPolygon().GetSize(); ++k)
      EXPECT_TRUE(bSame(sa.rGetPolygon()[k], sb.rGetPolygon()[k])) << i << "," << k;
  }
}

TEST_F(MacroSampleTest, Trusses) {
  const CObArray& a = *m_sample.m_pData->m_Trusses.pGetObArray();
  const CObArray& b = *m_built.m_pData->m_Trusses.pGetObArray();
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    // The cast is unchecked and relies on this list holding nothing but trusses.
    const auto& ta = *static_cast<const CRTruss*>(a[i]);
    const auto& tb = *static_cast<const CRTruss*>(b[i]);
    EXPECT_EQ(ta.m_sMark, tb.m_sMark) << i;
    EXPECT_EQ(ta.m_nMainType, tb.m_nMainType) << i;
    EXPECT_EQ(ta.m_nSubType, tb.m_nSubType) << i;
    for (int e = 0; e < 2; ++e) {
      EXPECT_TRUE(bSame(ta.pntGetEnd(e), tb.pntGetEnd(e))) << i;
      EXPECT_DOUBLE_EQ(ta.m_dHeight[e], tb.m_dHeight[e]) << i;
    }
    EXPECT_EQ(ta.m_nPlies, tb.m_nPlies) << i;
    EXPECT_DOUBLE_EQ(ta.m_dPlyThickness, tb.m_dPlyThickness) << i;
    EXPECT_EQ(ta.bIsGirder(), tb.bIsGirder()) << i;
    EXPECT_EQ(ta.m_nRefLine, tb.m_nRefLine) << i;
  }
}

TEST_F(MacroSampleTest, DimensionLines) {
  const CObArray& a = *m_sample.m_pData->m_MLines.pGetObArray();
  const CObArray& b = *m_built.m_pData->m_MLines.pGetObArray();
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    const auto& ma = *static_cast<const CRMLine*>(a[i]);
    const auto& mb = *static_cast<const CRMLine*>(b[i]);
    EXPECT_EQ(ma.m_nDirection, mb.m_nDirection) << i;
    EXPECT_EQ(ma.m_nType, mb.m_nType) << i;
    EXPECT_DOUBLE_EQ(ma.m_dTextHeight, mb.m_dTextHeight) << i;
    EXPECT_DOUBLE_EQ(ma.m_dLegLength, mb.m_dLegLength) << i;
    EXPECT_EQ(ma.m_Scale.m_nDenominator, mb.m_Scale.m_nDenominator) << i;
    EXPECT_TRUE(bSame(ma.m_PntAlignAbs, mb.m_PntAlignAbs)) << i;
    ASSERT_EQ(ma.m_arrMPoints.size(), mb.m_arrMPoints.size()) << i;
    for (size_t k = 0; k < ma.m_arrMPoints.size(); ++k) {
      CGPoint pa;
      CGPoint pb;
      ma.m_arrMPoints[k]->vGetPnt(pa);
      mb.m_arrMPoints[k]->vGetPnt(pb);
      // Compared with bSame2D, unlike the alignment point above, which bSame checks on all three
      // axes.
      EXPECT_TRUE(pa.bSame2D(pb)) << i << "," << k;
      // Points of different classes can lie at the same place, so the class is compared too, by
      // the text of its name.
      EXPECT_STREQ(ma.m_arrMPoints[k]->GetRuntimeClass()->m_lpszClassName,
                   mb.m_arrMPoints[k]->GetRuntimeClass()->m_lpszClassName);
    }
  }
}

TEST_F(MacroSampleTest, TextsAndDrawingObjects) {
  ASSERT_EQ(m_built.pGetTextAr()->GetSize(), m_sample.pGetTextAr()->GetSize());
  for (int i = 0; i < m_sample.pGetTextAr()->GetSize(); ++i) {
    const CRText& ta = *m_sample.pGetTextAr()->pGetText(i);
    const CRText& tb = *m_built.pGetTextAr()->pGetText(i);
    EXPECT_EQ(ta.m_sText, tb.m_sText);
    EXPECT_TRUE(bSame(ta.m_pntPos, tb.m_pntPos)) << i;
    EXPECT_DOUBLE_EQ(ta.m_dHeight, tb.m_dHeight);
    EXPECT_EQ(ta.m_bHeightOnPaper, tb.m_bHeightOnPaper);
    EXPECT_EQ(ta.m_nWeight, tb.m_nWeight);
    EXPECT_EQ(ta.m_nHAlign, tb.m_nHAlign);
    EXPECT_EQ(ta.m_nVAlign, tb.m_nVAlign);
    EXPECT_EQ(ta.m_sFont, tb.m_sFont);
  }
  CObArray a;
  CObArray b;
  m_sample.vGetDrawObjs(a);
  m_built.vGetDrawObjs(b);
  // Gives the first object the predicate accepts, or null. Drawing objects are looked up this way
  // because their order may differ between the houses.
  const auto find = [](const CObArray& objects, auto pred) -> const CObject* {
    for (const CObject* o : objects)
      if (pred(o)) return o;
    return nullptr;
  };
  // Objects that are neither line, arc nor circle match no branch and are passed over.
  for (const CObject* o : a) {
    if (const auto* pLine = dynamic_cast<const CRLine*>(o)) {
      // Takes the first line found whatever its position, which relies on the sample having a
      // single line; a second one would be compared with the same object. The arc below is looked
      // up likewise.
      const auto* pOther =
          dynamic_cast<const CRLine*>(find(b, [](const CObject* p) { return dynamic_cast<const CRLine*>(p); }));
      ASSERT_NE(pOther, nullptr);
      EXPECT_TRUE(bSame(pLine->m_pntStart, pOther->m_pntStart));
      EXPECT_TRUE(bSame(pLine->m_pntEnd, pOther->m_pntEnd));
      EXPECT_EQ(pLine->m_nLineType, pOther->m_nLineType);
      EXPECT_EQ(pLine->m_nThickness, pOther->m_nThickness);
    } else if (const auto* pArc = dynamic_cast<const CRArc*>(o)) {
      const auto* pOther =
          dynamic_cast<const CRArc*>(find(b, [](const CObject* p) { return dynamic_cast<const CRArc*>(p); }));
      ASSERT_NE(pOther, nullptr);
      EXPECT_TRUE(bSame(pArc->m_pntFirst, pOther->m_pntFirst));
      EXPECT_TRUE(bSame(pArc->m_pntSecond, pOther->m_pntSecond));
      // Much tighter than kTol: a radius off by 0.0005 fails here but would pass for a tree.
      EXPECT_NEAR(pArc->m_dRadius, pOther->m_dRadius, 1e-9);
    } else if (const auto* pTree = dynamic_cast<const CGCircle*>(o)) {
      // There are several trees, so each is sought by centre and radius instead of by class alone.
      // For a radius of 1500, 1500.0005 matches and 1500.002 does not. Testing c first keeps
      // objects of other classes from being dereferenced.
      const CObject* pOther = find(b, [pTree](const CObject* p) {
        const auto* c = dynamic_cast<const CGCircle*>(p);
        return c && c->m_pntCentre.bSame2D(pTree->m_pntCentre) && std::fabs(c->m_dRadius - pTree->m_dRadius) < kTol;
      });
      // Not fatal, since pOther is not used afterwards: each missing tree is reported with the x
      // of its centre.
      EXPECT_NE(pOther, nullptr) << pTree->m_pntCentre.x;
    }
  }
}

}  // namespace macro_sample_test
