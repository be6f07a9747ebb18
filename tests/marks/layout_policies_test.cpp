// Layout policies of hip trusses: the five policies by number, their kind
// tests, and their answers for trusses with and without a roof over them.
#include "marks/layout_policies.h"

#include "marks_fixture.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace {

using markstest::MarksTest;

TEST(LayoutPolicies, NumbersNameThePolicies) {
  struct Case {
    int nNumber;
    const char* pszName;
    bool bCentre, bNorHip;
  } cases[] = {
      {0, "Standard", false, false},          {1, "Standard centre", true, false},
      {2, "Second hip variant", false, true}, {3, "Second hip variant b", false, true},
      {4, "Full height", false, false},
  };
  // The table lists numbers 0 to 4. p has to be non-null before its type and name are read, so a
  // missing policy ends the test here with its number shown.
  for (const Case& c : cases) {
    const std::unique_ptr<CRPolicy> p = pCreatePolicy(nullptr, c.nNumber);
    ASSERT_NE(p, nullptr) << c.nNumber;
    EXPECT_EQ(p->nGetType(), c.nNumber);
    EXPECT_EQ(p->sGetName(), CString(c.pszName));
    EXPECT_EQ(bIsCentrePolicy(c.nNumber), c.bCentre);
    EXPECT_EQ(bIsNorHipPolicy(c.nNumber), c.bNorHip);
  }
  // Numbers just outside 0 to 4 give a null pointer, not a default policy, so a caller with a
  // stored number must test the result.
  EXPECT_EQ(pCreatePolicy(nullptr, -1), nullptr);
  EXPECT_EQ(pCreatePolicy(nullptr, 5), nullptr);
}

class LayoutPolicyTest : public MarksTest {
 protected:
  // A 12 m by 6 m plane with a 30 degree surface on each long side.
  void vAddGableRoof() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    // The modulo closes the outline: segment 3 runs from corner 3 back to corner 0. The order of
    // the corners also fixes the line numbers used below.
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&Doc());
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    pPlane->pAddSurface(pPlane->pGetLineAt(2), 30);
    // Recut only after both surfaces exist, so that each is cut against the other.
    Doc().pGetRoofPlaneAr()->vRecutSurfaces();
  }
};

TEST_F(LayoutPolicyTest, HipTypeThreeOnAKindFiveTrussIsWrittenAsTwo) {
  CRTruss* t5 = Add("H5", 0, 5);
  CRTruss* t1 = Add("H1", 0, 1);
  // Only type 3 together with kind 5 changes; the next two lines vary one of the two at a time and
  // get their number back.
  EXPECT_EQ(CRPolicy::nAdjustType(3, *t5), 2);
  EXPECT_EQ(CRPolicy::nAdjustType(3, *t1), 3);
  EXPECT_EQ(CRPolicy::nAdjustType(4, *t5), 4);
}

TEST_F(LayoutPolicyTest, WithoutARoofTheHipSetIsEmptyAndTheCentreStageIsOne) {
  Doc().vSetCommonShort(25, 1);
  Doc().vSetCommonDouble(18, 600);
  CRTruss* t = Add("H1", 0, 1);
  CObArray set;
  // The set is empty although t itself is a hip truss. The centre stage of 1 below is therefore a
  // lower bound, not a count.
  vGetHipSet(&Doc(), Trusses(), t, set);
  EXPECT_EQ(set.GetSize(), 0);
  CRStdCenterPolicy centre(&Doc());
  EXPECT_EQ(centre.nGetSetIndex(t), 1);
  EXPECT_EQ(centre.sGetDescriptor(t), "1");
  // A truss of kind 0 gets stage 0, so the lower bound of 1 holds for hip trusses only.
  EXPECT_EQ(centre.nGetSetIndex(Add("M1", 0, 0)), 0);
  CRStandardPolicy standard(&Doc());
  EXPECT_EQ(standard.sGetDescriptor(t), "1");
  EXPECT_EQ(standard.dGetDistance(t), 600);
  EXPECT_EQ(standard.nGetSetIndex(t), 0);
  EXPECT_EQ(standard.sGetHipDescriptor(t, Trusses()), "0");
  // Hip types 0 and 1 are written as they are; other numbers give no text.
  Doc().vSetCommonShort(25, 9);
  EXPECT_EQ(standard.sGetDescriptor(t), "");
}

TEST_F(LayoutPolicyTest, HipTypeFourWritesThePitchAlongTheTruss) {
  vAddGableRoof();
  Doc().vSetCommonShort(25, 4);
  CRTruss* t = Add("H1", 0, 1, CGPoint(1000, 0), CGPoint(5000, 0));
  CRStandardPolicy standard(&Doc());
  EXPECT_EQ(standard.sGetDescriptor(t), "4;30");
  CRFullHeightPolicy full(&Doc());
  // This policy starts its text with 5 although setting 25 still holds 4, and writes the pitch
  // with two decimals where the standard policy writes a plain 30. F1 lies on the south slope; F2,
  // at x = 20000, is beyond the plane's 12000 and gets pitch 0.00, not an empty text.
  EXPECT_EQ(full.sGetDescriptor(Add("F1", 0, 0, CGPoint(6000, 500), CGPoint(6000, 2500))), "5;30.00");
  EXPECT_EQ(full.sGetDescriptor(Add("F2", 0, 0, CGPoint(20000, 500), CGPoint(20000, 2500))), "5;0.00");
}

TEST_F(LayoutPolicyTest, TheHipSetHoldsTheHipTrussesAcrossTheMidpointLowestFirst) {
  vAddGableRoof();
  // Three hip trusses along the south surface, at rising heights.
  CRTruss* pHigh = Add("H3", 0, 1, CGPoint(1000, 2500), CGPoint(11000, 2500));
  // Added out of order on purpose: creation order would give H3, H1, H2, while the set must come
  // out by rising y as H1, H2, H3.
  CRTruss* pLow = Add("H1", 0, 1, CGPoint(1000, 500), CGPoint(11000, 500));
  CRTruss* pMid = Add("H2", 0, 1, CGPoint(1000, 1500), CGPoint(11000, 1500));
  Add("A1", 0, 0, CGPoint(1000, 1000), CGPoint(11000, 1000));  // no hip kind
  Add("H4", 0, 1, CGPoint(1000, 5000), CGPoint(11000, 5000));  // under the other surface
  CObArray set;
  vGetHipSet(&Doc(), Trusses(), pMid, set);
  // Stops the test on a wrong size, since the lines below index the set up to 2.
  ASSERT_EQ(set.GetSize(), 3);
  EXPECT_EQ(set[0], pLow);
  EXPECT_EQ(set[1], pMid);
  EXPECT_EQ(set[2], pHigh);
  // The centre stage counts the girders up to the truss, at least 1.
  pLow->vSetGirder(true);
  pMid->vSetGirder(true);
  CRStdCenterPolicy centre(&Doc());
  // Up to H3 the set holds the girders H1 and H2, and H3 is none, so the stage is 2. Up to H1 it
  // holds one.
  EXPECT_EQ(centre.nGetSetIndex(pHigh), 2);
  EXPECT_EQ(centre.nGetSetIndex(pLow), 1);
}

TEST_F(LayoutPolicyTest, TheSecondHipVariantsGiveTheirCodeAndAMonoLength) {
  CRTruss* t = Add("H1", 0, 1);
  CRTruss* pMono = Add("M1", 0, 3, CGPoint(0, 0), CGPoint(4000, 0));
  CRNorHip2Policy a(&Doc());
  CRNorHip2bPolicy b(&Doc());
  EXPECT_EQ(a.sGetHipDescriptor(t, Trusses()), "1");
  EXPECT_EQ(b.sGetHipDescriptor(t, Trusses()), "2");
  // The expected text uses the truss's own overall length, so it does not rely on that being the
  // 4000 between the end points.
  EXPECT_EQ(b.sGetHipDescriptor(pMono, Trusses()), "2," + CString::Formatted("%.2f", pMono->dGetOverallLength()));
  EXPECT_EQ(a.nGetSetIndex(t), 3);
}

TEST_F(LayoutPolicyTest, TheLongestMonoOfTheMark) {
  CRTruss* t = Add("M1", 0, 0, CGPoint(0, 0), CGPoint(0, 6000));
  // The only truss of the mark is 6000 long but of kind 0, so it is not a candidate, and no
  // candidate gives null.
  EXPECT_EQ(pFindLongestMono(Trusses(), *t), nullptr);
  CRTruss* pShort = Add("M1", 0, 3, CGPoint(0, 0), CGPoint(0, 2000));
  EXPECT_EQ(pFindLongestMono(Trusses(), *t), pShort);
  // At 5000 this one is longer than the 2000 of pShort, so only its mark can keep it out.
  Add("M2", 0, 8, CGPoint(0, 0), CGPoint(0, 5000));  // another mark
  EXPECT_EQ(pFindLongestMono(Trusses(), *t), pShort);
}

}  // namespace
