// The plane macros build their roofs: per family and variant, from points and
// values worked out by hand, the planes, their limit lines, the surfaces with
// their slopes, the ridge after cutting and the eaves height; values and
// outlines that make no roof are refused and leave the document as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "platform/exceptions.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace plane_macro_build_test {

using MakeMacro = std::function<CRPlaneMacroBas*(CVogDoc*)>;

// The function makes a fresh macro for the document it is handed, so a table row can name its
// macro type before any document exists. The caller owns the result; the tests put it in a
// unique_ptr.
template <class T>
MakeMacro Make() {
  return [](CVogDoc* pDoc) -> CRPlaneMacroBas* { return new T(pDoc); };
}

struct Built {
  int nPlanes = 0;
  int nEntries = 0;                    // surface entries, null ones included
  std::vector<double> slopes;          // per entry, -1 for a side without a surface
  double dRidge = 0;                   // highest point of the cut roof
  std::vector<CGPointArray> outlines;  // each plane's limit-line corners
};

// Lifts every corner of every cut face onto that face and keeps the greatest height. It reads the
// polygons as they stand, so the faces must be recut first. With no polygon at all it answers
// -1e9, which no expected ridge comes near.
double dRidgeOf(CVogDoc& doc) {
  double dTop = -1e9;
  for (CObject* o : *doc.pGetRoofPlaneAr()) {
    auto* p = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) {
      const CRRoofSurface* s = p->pGetSurface(i);
      // The corner is taken by value: setting its height changes the copy and leaves the face's
      // own polygon alone.
      for (CGPoint q : s->rGetPolygon()) {
        s->vSetPointHeight(q);
        dTop = std::max(dTop, q.z);
      }
    }
  }
  return dTop;
}

// Gathers what the tests compare after a build. It also recuts the document's surfaces, so
// polygons read after this call are the cut ones.
Built Facts(CVogDoc& doc, const CRPlaneMacroBas& m) {
  Built b;
  b.nPlanes = doc.pGetRoofPlaneAr()->GetSize();
  b.nEntries = m.m_aSurfaces.GetSize();
  // A side without a surface holds a null entry, recorded as -1 to keep the later entries at their
  // index. The entries need not follow the order of the slope values: 1A given 90 and 45 yields 45
  // and -1, the front face first.
  for (CObject* o : m.m_aSurfaces) b.slopes.push_back(o ? static_cast<CRRoofSurface*>(o)->dGetPlaneAngle() : -1.0);
  // The ridge is read from the cut polygons, so the cut has to come before dRidgeOf.
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  b.dRidge = dRidgeOf(doc);
  for (CObject* o : *doc.pGetRoofPlaneAr()) {
    // A new array for each plane keeps one plane's corners out of the next one's outline.
    CGPointArray poly;
    static_cast<CRRoofPlane*>(o)->nGetPolygon(poly);
    b.outlines.push_back(poly);
  }
  return b;
}

CGPointArray Pts(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

// The polygon holds the corners, from any first one, in order.
::testing::AssertionResult SameRing(const CGPointArray& got, const CGPointArray& want) {
  // With equal sizes settled here, one count serves both rings below. Two empty rings do not
  // match: no shift is tried and the failure at the end is returned.
  if (got.GetSize() != want.GetSize())
    return ::testing::AssertionFailure() << got.GetSize() << " corners, wanted " << want.GetSize();
  const int n = want.GetSize();
  // Tries each corner of got as the partner of want's first one. With four corners and shift 3,
  // want 0 meets got 3 and want 1 wraps round to got 0. A ring that runs the other way round
  // fails, and heights are not compared.
  for (int shift = 0; shift < n; ++shift) {
    bool bSame = true;
    for (int i = 0; i < n && bSame; ++i) {
      const CGPoint& a = got[(i + shift) % n];
      bSame = std::fabs(a.x - want[i].x) < 1e-6 && std::fabs(a.y - want[i].y) < 1e-6;
    }
    if (bSame) return ::testing::AssertionSuccess();
  }
  auto f = ::testing::AssertionFailure() << "corners";
  for (const CGPoint& p : got) f << " (" << p.x << ", " << p.y << ")";
  return f;
}

// Holds one document per test. Macros declared inside a test are gone by the time TearDown deletes
// the planes.
class PlaneMacroBuildTest : public ::testing::Test {
 protected:
  void SetUp() override { CRPlaneMacroValues::vResetMacroDefaults(&m_doc); }
  void TearDown() override {
    // The array holds plain pointers, so the planes are deleted one by one and the array is
    // emptied straight after, leaving no pointer to a deleted plane in the document.
    for (CObject* o : *m_doc.pGetRoofPlaneAr()) delete o;
    m_doc.pGetRoofPlaneAr()->RemoveAll();
  }
  CVogDoc m_doc;
};

// One roof and its expected facts. The values begin with the overhangs, followed by the slopes: 4
// and 2 for 1A, 4 and 4 for 1B, 6 and 4 for 2A, 6 and 6 for 2B, 7 and 4 for 3A, 7 and 7 for 3B.
// The C variants add further values behind those of their B form.
struct Row {
  const char* pszName;
  MakeMacro make;
  CGPointArray points;
  std::vector<double> values;
  int nPlanes;
  std::vector<double> slopes;
  double dRidge;
  std::vector<CGPointArray> outlines;
};

// The rise per unit of depth at 30 degrees. The first 1A row is 8000 deep plus 500 on each side,
// so its ridge lies over 4500 and is 4500 * 0.57735 = 2598 high.
const double kTan30 = std::tan(30.0 * dPI / 180.0);

// The ridge follows from the roofed depth. The 2B main part is 6000 + 2 * 500 = 7000 deep, giving
// 3500; a single 45 degree face over 8000 rises the full 8000. With 30 degrees in front and 60
// behind, the faces meet where x * tan 30 = (8000 - x) * tan 60, so x = 6000, and that is also
// where the wing's outline begins.
TEST_F(PlaneMacroBuildTest, EachFamilyAndVariantBuildsItsPlanes) {
  // Rectangles of 10 x 8 m, L and winged houses; slopes at 45 degrees give
  // ridge heights equal to half the roofed depth.
  const std::vector<Row> rows = {
      {"1A gable, 30 degrees, overhangs 500 at the sides and 300 at the gables",
       Make<CRPlaneMacro1A>(),
       Pts({{0, 0}, {10000, 0}, {10000, 8000}}),
       {500, 500, 300, 300, 30, 30},
       1,
       {30, 30},
       4500 * kTan30,
       {Pts({{-300, -500}, {10300, -500}, {10300, 8500}, {-300, 8500}})}},
      {"1A with a gable at the back: one face, the null entry keeps its place",
       Make<CRPlaneMacro1A>(),
       Pts({{0, 0}, {10000, 0}, {10000, 8000}}),
       {0, 0, 0, 0, 90, 45},
       1,
       {45, -1},
       8000,
       {Pts({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}})}},
      {"1B hipped, 45 degrees, overhangs 500",
       Make<CRPlaneMacro1B>(),
       Pts({{0, 0}, {10000, 0}, {10000, 8000}}),
       {500, 500, 500, 500, 45, 45, 45, 45},
       1,
       {45, 45, 45, 45},
       4500,
       {Pts({{-500, -500}, {10500, -500}, {10500, 8500}, {-500, 8500}})}},
      {"1B turned a quarter: the front runs north",
       Make<CRPlaneMacro1B>(),
       Pts({{0, 0}, {0, 10000}, {-8000, 10000}}),
       {0, 0, 0, 0, 45, 45, 45, 45},
       1,
       {45, 45, 45, 45},
       4000,
       {Pts({{0, 0}, {0, 10000}, {-8000, 10000}, {-8000, 0}})}},
      {"1B with one end a gable",
       Make<CRPlaneMacro1B>(),
       Pts({{0, 0}, {10000, 0}, {10000, 8000}}),
       {0, 0, 0, 0, 45, 45, 90, 45},
       1,
       {45, 45, 45, -1},
       4000,
       {Pts({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}})}},
      {"1C builds the hipped rectangle of 1B",
       Make<CRPlaneMacro1C>(),
       Pts({{0, 0}, {10000, 0}, {10000, 8000}}),
       {0, 0, 0, 0, 45, 45, 45, 45, 1200, 1200, 2000, 2000, 2000, 2000},
       1,
       {45, 45, 45, 45},
       4000,
       {Pts({{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}})}},
      {"2A L-shape, gables at both ends",
       Make<CRPlaneMacro2A>(),
       Pts({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 6000}}),
       {0, 0, 0, 0, 0, 0, 45, 45, 45, 45},
       1,
       {45, 45, 45, 45},
       3000,
       {Pts({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 10000}, {8000, 6000}, {0, 6000}})}},
      {"2B L-shape hipped, overhangs 500 except the wing end's 200",
       Make<CRPlaneMacro2B>(),
       Pts({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 6000}}),
       {500, 500, 500, 500, 500, 200, 45, 45, 45, 45, 45, 45},
       1,
       {45, 45, 45, 45, 45, 45},
       3500,
       {Pts({{-500, -500}, {12500, -500}, {12500, 10200}, {7500, 10200}, {7500, 6500}, {-500, 6500}})}},
      {"2C builds the hipped L of 2B",
       Make<CRPlaneMacro2C>(),
       Pts({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 6000}}),
       {0, 0, 0, 0, 0, 0, 45, 45, 45, 45, 45, 45, 1000, 1000, 2000, 2000},
       1,
       {45, 45, 45, 45, 45, 45},
       3000,
       {Pts({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 10000}, {8000, 6000}, {0, 6000}})}},
      {"3A winged, 45 degrees: the wing starts at the main ridge",
       Make<CRPlaneMacro3A>(),
       Pts({{0, 0}, {12000, 0}, {10000, 13000}, {6000, 8000}}),
       {0, 0, 0, 0, 0, 0, 0, 45, 45, 45, 45},
       2,
       {45, 45, 45, 45},
       4000,
       {Pts({{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}}),
        Pts({{6000, 13000}, {6000, 4000}, {10000, 4000}, {10000, 13000}})}},
      {"3A, front 30 and back 60 degrees: the ridge three quarters back",
       Make<CRPlaneMacro3A>(),
       Pts({{0, 0}, {12000, 0}, {10000, 13000}, {6000, 8000}}),
       {0, 0, 0, 0, 0, 0, 0, 30, 60, 45, 45},
       2,
       {30, 60, 45, 45},
       6000 * kTan30,
       {Pts({{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}}),
        Pts({{6000, 13000}, {6000, 6000}, {10000, 6000}, {10000, 13000}})}},
      {"3B winged and hipped, overhangs 500",
       Make<CRPlaneMacro3B>(),
       Pts({{0, 0}, {12000, 0}, {10000, 13000}, {6000, 8000}}),
       {500, 500, 500, 500, 500, 500, 500, 45, 45, 45, 45, 45, 45, 45},
       2,
       {45, 45, 45, 45, 45, 45, 45},
       4500,
       {Pts({{-500, -500}, {12500, -500}, {12500, 8500}, {-500, 8500}}),
        Pts({{5500, 13500}, {5500, 4000}, {10500, 4000}, {10500, 13500}})}},
      {"3C builds the winged hipped roof of 3B",
       Make<CRPlaneMacro3C>(),
       Pts({{0, 0}, {12000, 0}, {10000, 13000}, {6000, 8000}}),
       {0, 0, 0, 0, 0, 0, 0, 45, 45, 45, 45, 45, 45, 45, 1000, 1000, 1000, 2000, 2000, 2000},
       2,
       {45, 45, 45, 45, 45, 45, 45},
       4000,
       {Pts({{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}}),
        Pts({{6000, 13000}, {6000, 4000}, {10000, 4000}, {10000, 13000}})}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.pszName);
    // Each row gets its own document, so the plane count and the ridge cover that row's roof
    // alone. The macro is declared later and therefore destroyed first, while its document still
    // exists.
    CVogDoc doc;
    CRPlaneMacroValues::vResetMacroDefaults(&doc);
    std::unique_ptr<CRPlaneMacroBas> m(r.make(&doc));
    CRDoubleAr values;
    for (double d : r.values) values.Add(d);
    m->vSetValues(values);
    m->vSetOutline(r.points);
    // 0 means built; a refusal returns the id of the message. A row that fails here ends the whole
    // test, since the facts below need a finished roof.
    ASSERT_EQ(m->nBuildChecked(), 0u);
    const Built b = Facts(doc, *m);
    EXPECT_EQ(b.nPlanes, r.nPlanes);
    // Compared exactly, so a slope must come back as it was typed, without rounding. The length is
    // compared too, which checks the number of entries, null ones included.
    EXPECT_EQ(b.slopes, r.slopes);
    EXPECT_NEAR(b.dRidge, r.dRidge, 0.01);
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(b.outlines.size(), r.outlines.size());
    for (size_t i = 0; i < r.outlines.size(); ++i) EXPECT_TRUE(SameRing(b.outlines[i], r.outlines[i])) << "plane " << i;
    // Eaves on the base lines at height 0 until a height is matched; the
    // half-hip ends of the C variants start higher (their own tests).
    for (int i = 0; i < m->m_aSurfaces.GetSize(); ++i) {
      if (m->m_aSurfaces[i] && (!m->bHasVariantChoice() || i < 2)) {
        EXPECT_EQ(static_cast<CRRoofSurface*>(m->m_aSurfaces[i])->dGetBaseHeight(0), 0.0);
      }
    }
    // TearDown clears the fixture's document and not this local one, so its planes are deleted
    // here.
    for (CObject* o : *doc.pGetRoofPlaneAr()) delete o;
    doc.pGetRoofPlaneAr()->RemoveAll();
  }
}

// Entries 0 and 1 are the main roof's front and back faces, 2 and 3 the wing's. Without the option
// the back face hides 2 lines and does not keep the crossing path; with it the path is kept and
// none are hidden.
TEST_F(PlaneMacroBuildTest, TheWingsFacesJoinTheMainRoofAndTheOptionSteersTheBackFace) {
  for (const bool bOption : {false, true}) {
    CRPlaneMacro3A m(&m_doc);
    // Set before the build, because the flags checked below are read from the faces that the build
    // makes.
    m.m_bOption = bOption;
    CRDoubleAr v;
    for (double d : {0, 0, 0, 0, 0, 0, 0, 45, 45, 45, 45}) v.Add(d);
    m.vSetValues(v);
    m.vSetOutline(Pts({{0, 0}, {12000, 0}, {10000, 13000}, {6000, 8000}}));
    ASSERT_EQ(m.nBuildChecked(), 0u);
    const auto* pBack = static_cast<CRRoofSurface*>(m.m_aSurfaces[1]);
    EXPECT_EQ(pBack->m_bKeepCrossingPath, bOption);
    EXPECT_EQ(pBack->m_nHiddenLines, bOption ? 0 : 2);
    for (int i : {2, 3}) {
      const auto* s = static_cast<CRRoofSurface*>(m.m_aSurfaces[i]);
      EXPECT_TRUE(s->m_bJoinAtTop && s->m_bFollowOutline);
    }
    EXPECT_FALSE(static_cast<CRRoofSurface*>(m.m_aSurfaces[0])->m_bJoinAtTop);
    // Takes the planes out of the shared document, so the second pass starts with none, as the
    // first did.
    m.vRemovePlanes();
    EXPECT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 0);
  }
}

// Each row breaks one condition. Overhangs of -5000 on both sides leave a depth of 8000 - 10000 =
// -2000; the inner corner of the L at x 13000 lies past the house's end at 12000; the wing from
// 6000 to 14000 passes that end too; and 1B gets six of its eight values.
TEST_F(PlaneMacroBuildTest, ImpossibleInputsAreRefusedAndLeaveTheDocumentAsItWas) {
  struct Refused {
    const char* pszName;
    MakeMacro make;
    CGPointArray points;
    std::vector<double> values;
  };
  const CGPointArray rect = Pts({{0, 0}, {10000, 0}, {10000, 8000}});
  const std::vector<Refused> rows = {
      {"a slope of 0", Make<CRPlaneMacro1A>(), rect, {500, 500, 500, 500, 0, 45}},
      {"a slope beyond 90", Make<CRPlaneMacro1B>(), rect, {500, 500, 500, 500, 45, 90.5, 45, 45}},
      {"a slope below -90", Make<CRPlaneMacro1B>(), rect, {500, 500, 500, 500, 45, 45, -91, 45}},
      {"too few values", Make<CRPlaneMacro1B>(), rect, {500, 500, 500, 500, 45, 45}},
      {"a rectangle of no depth",
       Make<CRPlaneMacro1A>(),
       Pts({{0, 0}, {10000, 0}, {10000, 0}}),
       {500, 500, 500, 500, 45, 45}},
      {"a rectangle of negative depth",
       Make<CRPlaneMacro1A>(),
       Pts({{0, 0}, {10000, 0}, {10000, -8000}}),
       {500, 500, 500, 500, 45, 45}},
      {"two points on one spot",
       Make<CRPlaneMacro1B>(),
       Pts({{0, 0}, {0, 0}, {0, 8000}}),
       {500, 500, 500, 500, 45, 45, 45, 45}},
      {"overhangs that turn the roof inside out", Make<CRPlaneMacro1A>(), rect, {-5000, -5000, 0, 0, 45, 45}},
      {"an L whose inner corner lies outside it",
       Make<CRPlaneMacro2A>(),
       Pts({{0, 0}, {12000, 0}, {12000, 10000}, {13000, 6000}}),
       {0, 0, 0, 0, 0, 0, 45, 45, 45, 45}},
      {"a wing wider than the house",
       Make<CRPlaneMacro3A>(),
       Pts({{0, 0}, {12000, 0}, {14000, 13000}, {6000, 8000}}),
       {0, 0, 0, 0, 0, 0, 0, 45, 45, 45, 45}},
  };
  // A roof already there stays as it is.
  CRPlaneMacro1A first(&m_doc);
  // No values are set on this macro: it builds with those it holds after SetUp has reset the
  // defaults.
  first.vSetOutline(Pts({{0, 20000}, {5000, 20000}, {5000, 25000}}));
  ASSERT_EQ(first.nBuildChecked(), 0u);
  ASSERT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 1);
  // Kept to compare identity: a refused build that replaced the plane by an equal one would leave
  // the count at 1 but change this pointer.
  const CObject* pFirst = m_doc.pGetRoofPlaneAr()->GetAt(0);
  for (const Refused& r : rows) {
    SCOPED_TRACE(r.pszName);
    std::unique_ptr<CRPlaneMacroBas> m(r.make(&m_doc));
    CRDoubleAr values;
    for (double d : r.values) values.Add(d);
    m->vSetValues(values);
    m->vSetOutline(r.points);
    EXPECT_EQ(m->nBuildChecked(), static_cast<UINT>(IDS_PLANE_MACRO_INVALID_VALUES));
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetRoofPlaneAr()->GetAt(0), pFirst);
    // The macro must be as empty as before too: a refusal may leave neither a surface nor a plane
    // in its own lists.
    EXPECT_EQ(m->pGetFirstSurface(), nullptr);
    EXPECT_EQ(m->m_aPlanes.GetSize(), 0);
  }
}

// Three points are enough for family 1, but 2A needs a fourth for the inner corner. The outline is
// dropped whole, so no part of it stays behind.
TEST_F(PlaneMacroBuildTest, AnOutlineOfTooFewPointsIsNoOutline) {
  CRPlaneMacro2A m(&m_doc);
  m.vSetOutline(Pts({{0, 0}, {1000, 0}, {1000, 1000}}));
  EXPECT_EQ(m.m_bOutlineSet, 0);
  EXPECT_EQ(m.m_aOutline.GetSize(), 0);
  // Building on no outline reaches past its end: the build is refused.
  EXPECT_THROW(m.vBuildRoof(), CInvalidArgException);
  // The checked build reports the same failure as a message id where vBuildRoof throws.
  EXPECT_EQ(m.nBuildChecked(), static_cast<UINT>(IDS_PLANE_MACRO_INVALID_VALUES));
  EXPECT_EQ(m_doc.pGetRoofPlaneAr()->GetSize(), 0);
}

// All four slopes are 45 degrees, so a face's height above its eaves equals the distance in from
// them. The steps build on each other: each match starts from the heights that the one before it
// left.
TEST_F(PlaneMacroBuildTest, HeightsMatchAndRidgeAndLookups) {
  CRPlaneMacro1B m(&m_doc);
  CRDoubleAr v;
  for (double d : {0, 0, 0, 0, 45, 45, 45, 45}) v.Add(d);
  m.vSetValues(v);
  m.vSetOutline(Pts({{0, 0}, {10000, 0}, {10000, 8000}}));
  ASSERT_EQ(m.nBuildChecked(), 0u);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  // 1000 in from the front, away from the hips: the front face at 1000.
  EXPECT_NEAR(m.dGetHeightAt(CGPoint(5000, 1000)), 1000, 1e-6);
  EXPECT_EQ(m.pGetSurfaceAt(CGPoint(5000, 1000)), m.pGetSurface(0));
  EXPECT_EQ(m.pGetSurfaceAt(CGPoint(5000, 7000)), m.pGetSurface(1));
  EXPECT_EQ(m.pGetSurfaceAt(CGPoint(5000, -1000)), nullptr);
  EXPECT_TRUE(m.bOwnsSurface(m.pGetSurface(3)));
  EXPECT_FALSE(m.bOwnsSurface(nullptr));
  // The four faces have indices 0 to 3; one past the last answers null.
  EXPECT_EQ(m.pGetSurface(4), nullptr);
  // The roof passes through 3500 at (5000, 1000): everything 2500 up.
  m.vMatchHeight(CGPoint(5000, 1000, 3500));
  EXPECT_NEAR(m.dGetHeightAt(CGPoint(5000, 1000)), 3500, 1e-6);
  EXPECT_NEAR(m.pGetSurface(2)->dGetBaseHeight(0), 2500, 1e-6);
  // Outside every face the face whose height is nearest decides.
  m.vMatchHeight(CGPoint(5000, -1000, -1000));
  EXPECT_NEAR(m.pGetSurface(0)->dGetBaseHeight(0), 0, 1e-6);
  // The ridge (4000 above the eaves) put at 6000; the pitch in radians
  // carries a rounding of about 1e-6.
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  // The ridge goes from 4000 to 6000, so the eaves rise from 0 to 2000. A different face and the
  // other end of its base line are checked below to show that the whole roof moved.
  m.vSetHeight(6000);
  EXPECT_NEAR(m.pGetSurface(0)->dGetBaseHeight(0), 2000, 1e-4);
  EXPECT_NEAR(m.pGetSurface(3)->dGetBaseHeight(1), 2000, 1e-4);
}

// The sample house's roof from the hipped rectangle: 12 x 8 m walls 2750
// high, overhangs 500, pitch 35, the roof matched to pass through the wall top
// at a corner: the hip roof the sample builds by hand.
TEST_F(PlaneMacroBuildTest, TheHippedRectangleOverTheSampleWallsIsTheSampleRoof) {
  // The wall corner lies 500 inside both eaves that meet there, on the hip, so either face gives
  // the same height for the match.
  CRPlaneMacro1B m(&m_doc);
  CRDoubleAr v;
  for (double d : {500, 500, 500, 500, 35, 35, 35, 35}) v.Add(d);
  m.vSetValues(v);
  m.vSetOutline(Pts({{0, 0}, {12000, 0}, {12000, 8000}}));
  ASSERT_EQ(m.nBuildChecked(), 0u);
  m.vMatchHeight(CGPoint(0, 0, 2750));
  const double t35 = std::tan(35.0 * dPI / 180.0);
  // The eaves lie 500 outside the wall and so 500 * 0.7002 = 350 below its top, at about 2400.
  // Half the roofed depth of 9000 adds 4500 * 0.7002 = 3151, which puts the ridge near 5551.
  const double dEaves = 2750 - 500 * t35;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(m.pGetSurface(i)->dGetBaseHeight(0), dEaves, 1e-6) << i;
    EXPECT_NEAR(m.pGetSurface(i)->dGetBaseHeight(1), dEaves, 1e-6) << i;
  }
  // Has to run before the corner counts at the end, which look at the cut polygons.
  const Built b = Facts(m_doc, m);
  ASSERT_EQ(b.outlines.size(), 1u);
  EXPECT_TRUE(SameRing(b.outlines[0], Pts({{-500, -500}, {12500, -500}, {12500, 8500}, {-500, 8500}})));
  EXPECT_EQ(b.slopes, (std::vector<double>{35, 35, 35, 35}));
  EXPECT_NEAR(b.dRidge, dEaves + 4500 * t35, 1e-3);
  // Cut into the two trapezoids and the two hip ends.
  EXPECT_EQ(m.pGetSurface(0)->rGetPolygon().GetSize(), 4);
  // The roof is 13000 by 9000 with equal slopes, so a ridge of 4000 remains between the hips: the
  // long sides have four corners and the ends three.
  EXPECT_EQ(m.pGetSurface(2)->rGetPolygon().GetSize(), 3);
}

// For some step codes the answer is not the entry of that number, and the two variants differ: 11
// gives entry 0 in 2A but entry 1 in 2B, where 12 gives entry 0. Codes 3 in 2A and 5 in 2B match
// their entry.
TEST_F(PlaneMacroBuildTest, SurfacesByStepCodeOfFamilyTwo) {
  CRPlaneMacro2A a(&m_doc);
  CRPlaneMacro2B b(&m_doc);
  const CGPointArray l = Pts({{0, 0}, {12000, 0}, {12000, 10000}, {8000, 6000}});
  for (CRPlaneMacroBas* m : {static_cast<CRPlaneMacroBas*>(&a), static_cast<CRPlaneMacroBas*>(&b)}) {
    CRDoubleAr v;
    // Six overhangs of 0 come first, followed by slopes of 45: four for 2A, ten values in all, and
    // six for 2B, twelve in all.
    for (int i = 0; i < (m == &a ? 10 : 12); ++i) v.Add(i < 6 ? 0.0 : 45.0);
    m->vSetValues(v);
    m->vSetOutline(l);
    ASSERT_EQ(m->nBuildChecked(), 0u);
  }
  EXPECT_EQ(a.pGetSurface(11), a.pGetSurface(0));
  EXPECT_EQ(a.pGetSurface(3), static_cast<CRRoofSurface*>(a.m_aSurfaces[3]));
  EXPECT_EQ(b.pGetSurface(11), static_cast<CRRoofSurface*>(b.m_aSurfaces[1]));
  EXPECT_EQ(b.pGetSurface(12), static_cast<CRRoofSurface*>(b.m_aSurfaces[0]));
  EXPECT_EQ(b.pGetSurface(5), static_cast<CRRoofSurface*>(b.m_aSurfaces[5]));
}

}  // namespace plane_macro_build_test
