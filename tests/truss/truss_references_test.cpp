// References to points of a truss: the address of a picked point in either
// reading of the geometry, the point of an address, and the edge through a
// picked point.
#include <gtest/gtest.h>

#include <memory>

#include "model/meas_obj.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// The address of the reference for a picked point; end -1 when none.
struct Address {
  int nEnd = -1, nCorner = -1, nPly = -1;
};

class CPliesShown : public CRTrussViewServices {
 public:
  bool bLayerHiddenInActiveView(CVogDoc&, int) override { return false; }
  bool bShowItemInActiveView(CVogDoc&, int nItem) override { return nItem == 8; }
};

// Two plies of 45 on the centre line from (1000, 1000) to (7000, 1000): the
// outline runs (1000, 955), (1000, 1045), (7000, 1045), (7000, 955); its first
// long side starts at corner 1, so corners 0 and 1 belong to end 0. The ply
// centre lines lie at y 977.5 and 1022.5, the whole truss's at 1000.
class TrussReferenceTest : public TrussTest {
 protected:
  TrussReferenceTest() {
    m_pTruss = Add(0, 0, "R", {1000, 1000}, {7000, 1000});
    m_pTruss->vSetPlies(2, false);
    m_pTruss->vSetPlyThickness(45, false);
    m_pTruss->m_nRefLine = 1;
    m_pTruss->m_dHeight[0] = 2400;
    m_pTruss->m_dHeight[1] = 2600;
  }
  Address Pick(const CGPoint& p) {
    const int nRefs = m_pTruss->m_aRefs.GetSize();
    std::unique_ptr<CRID> pRef(m_pTruss->pGetID(p));
    auto* pTrussRef = dynamic_cast<CRIDTruss*>(pRef.get());
    if (!pTrussRef) {
      EXPECT_EQ(m_pTruss->m_aRefs.GetSize(), nRefs) << "nothing bound";
      return {};
    }
    EXPECT_EQ(m_pTruss->m_aRefs.GetSize(), nRefs + 1) << "bound to the truss";
    CGPoint back;
    pTrussRef->vGetPnt(back);
    if (pTrussRef->m_nCorner >= 0) {
      EXPECT_TRUE(back.bSame2D(p)) << "the address leads back to the point";
      EXPECT_DOUBLE_EQ(back.z, m_pTruss->m_dHeight[pTrussRef->m_nEnd]);
    }
    return {pTrussRef->m_nEnd, pTrussRef->m_nCorner, pTrussRef->m_nPly};
  }
  CRTruss* m_pTruss = nullptr;
};

void ExpectAddress(const Address& a, int nEnd, int nCorner, int nPly) {
  EXPECT_EQ(a.nEnd, nEnd);
  EXPECT_EQ(a.nCorner, nCorner);
  EXPECT_EQ(a.nPly, nPly);
}

TEST_F(TrussReferenceTest, OutlineCornersAndTheCentreLineEndsAreAddressed) {
  ExpectAddress(Pick({1000, 955}), 0, 0, -1);
  ExpectAddress(Pick({1000.4, 1045.4}), 0, 1, -1);
  ExpectAddress(Pick({7000, 1045}), 1, 0, -1);
  ExpectAddress(Pick({7000, 955}), 1, 1, -1);
  ExpectAddress(Pick({1000, 1000}), 0, -1, -1);
  ExpectAddress(Pick({7000, 1000}), 1, -1, -1);
  // Just beyond the plan tolerance, and a ply's centre line without the ply display.
  ExpectAddress(Pick({1000.6, 955}), -1, -1, -1);
  ExpectAddress(Pick({1000, 1022.5}), -1, -1, -1);
}

TEST_F(TrussReferenceTest, ThePlyDisplayAddressesEachPlysCentreLine) {
  CPliesShown views;
  const TRServiceScope<CRTrussViewServices> scope(&views);
  ExpectAddress(Pick({1000, 1000}), 0, -1, -1);
  ExpectAddress(Pick({1000, 1022.5}), 0, -1, 1);
  ExpectAddress(Pick({7000, 977.5}), 1, -1, 0);
  // No outline corners in this reading.
  ExpectAddress(Pick({1000, 955}), -1, -1, -1);
  // A rafter is read by its outline.
  m_pTruss->m_nMainType = 1;
  ExpectAddress(Pick({1000, 955}), 0, 0, -1);
}

TEST_F(TrussReferenceTest, APlyBeyondThePliesReadsAsPlyZero) {
  CGPoint p;
  m_pTruss->vGetRefPoint(5, 1, -1, p);
  EXPECT_NEAR(p.x, 7000, 1e-6);
  EXPECT_NEAR(p.y, 977.5, 1e-6);
  EXPECT_DOUBLE_EQ(p.z, 2600);
  m_pTruss->vGetRefPoint(-1, 0, -1, p);
  EXPECT_NEAR(p.y, 1000, 1e-6);
  // A corner beyond the end's corners is its last one.
  m_pTruss->vGetRefPoint(-1, 0, 7, p);
  EXPECT_NEAR(p.x, 1000, 1e-6);
  EXPECT_NEAR(p.y, 1045, 1e-6);
}

TEST_F(TrussReferenceTest, TheEdgeThroughAPointHoldsItWithinFiveHundredths) {
  CGLine line;
  ASSERT_TRUE(m_pTruss->bGetSegment({3000, 955.04}, line));
  EXPECT_TRUE(line.m_pntStart.bSame2D({7000, 955}));
  EXPECT_TRUE(line.m_pntEnd.bSame2D({1000, 955}));
  EXPECT_FALSE(m_pTruss->bGetSegment({3000, 955.06}, line));
  ASSERT_TRUE(m_pTruss->bGetSegment({999.96, 1020}, line));
  EXPECT_TRUE(line.m_pntStart.bSame2D({1000, 955}));
  ASSERT_TRUE(m_pTruss->bGetSegment({3000, 1000}, line)) << "the centre line comes after the outline";
  EXPECT_TRUE(line.m_pntStart.bSame2D({1000, 1000}));
  CPliesShown views;
  const TRServiceScope<CRTrussViewServices> scope(&views);
  EXPECT_FALSE(m_pTruss->bGetSegment({3000, 955.04}, line));
  ASSERT_TRUE(m_pTruss->bGetSegment({3000, 1022.5}, line));
  EXPECT_TRUE(line.m_pntEnd.bSame2D({7000, 1022.5}));
}

}  // namespace
}  // namespace trusstest
