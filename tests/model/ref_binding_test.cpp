// Binding, unbinding on deletion and re-binding after a copy. Run under
// AddressSanitizer, a reference left pointing at a freed object fails loudly.
#include <gtest/gtest.h>

#include <memory>

#include "model/circle.h"
#include "model/meas_obj.h"
#include "model/model_services.h"
#include "object_test_helpers.h"
#include "platform/exceptions.h"

namespace {

using objtest::CTestObj;

TEST(RefBinding, BindingTheSameReferenceTwiceListsItOnce) {
  CGCircle circle(CGPoint(1, 2, 0), 5);
  CRIDCircle ref(&circle);
  // The constructor has already listed the reference, so both calls here are repeats and must add
  // nothing.
  circle.vAddRef(&ref);
  circle.vAddRef(&ref);
  ASSERT_EQ(circle.m_aRefs.GetSize(), 1);
  EXPECT_EQ(circle.m_aRefs.pGetRef(0), &ref);
  // The first removal finds the reference and answers 0; the second finds nothing and answers -1
  // without raising.
  EXPECT_EQ(circle.vRemoveRef(&ref), 0);
  EXPECT_EQ(circle.vRemoveRef(&ref), -1);
  circle.vAddRef(&ref);  // listed again, so that its destructor finds it
}

TEST(RefBinding, ReferenceGivesItsPointAndLeavesTheListWhenDestroyed) {
  CGCircle circle(CGPoint(1, 2, 3), 5);
  {
    CRIDCircle ref(&circle);
    CGPoint p;
    EXPECT_TRUE(ref.vGetPnt(p).bEqual(CGPoint(1, 2, 3)));
    // The reference keeps no copy of the point. It asks the circle at each call, so moving x by 10
    // turns 1 into 11.
    circle.vMove(10, 0);
    EXPECT_TRUE(ref.vGetPnt(p).bEqual(CGPoint(11, 2, 3)));
    EXPECT_EQ(circle.m_aRefs.GetSize(), 1);
  }
  EXPECT_EQ(circle.m_aRefs.GetSize(), 0);
}

TEST(RefBinding, DeletingTheObjectUnbindsEveryReference) {
  auto* pCircle = new CGCircle(CGPoint(0, 0, 0), 1);
  auto pRef1 = std::make_unique<CRIDCircle>(pCircle);
  auto pRef2 = std::make_unique<CRIDPolygon>(pCircle, 3);
  std::unique_ptr<CRID> pCopy(pRef1->pCopy());
  // Three, because the copy made by pCopy lists itself with the circle just as the two constructed
  // references did.
  ASSERT_EQ(pCircle->m_aRefs.GetSize(), 3);

  delete pCircle;

  for (const CRID* pRef : {static_cast<CRID*>(pRef1.get()), static_cast<CRID*>(pRef2.get()), pCopy.get()}) {
    EXPECT_EQ(pRef->pGetObj(), nullptr);
    EXPECT_FALSE(pRef->bIsValid());
    CGPoint p;
    EXPECT_THROW(pRef->vGetPnt(p), CInvalidArgException);
  }
  // Destroying the references now must not touch the freed circle.
  pRef1.reset();
  pRef2.reset();
  pCopy.reset();
}

TEST(RefBinding, EveryKindOfCopyIsBoundAndListed) {
  CTestObj obj;
  const std::unique_ptr<CRID> refs[] = {
      std::make_unique<CRIDWall>(&obj, 1, 5, -1), std::make_unique<CRIDTruss>(&obj, 1, 2, -1),
      std::make_unique<CRIDLine>(&obj, 2),        std::make_unique<CRIDArc>(&obj, 1),
      std::make_unique<CRIDCircle>(&obj),         std::make_unique<CRIDRectangle>(&obj, 3),
      std::make_unique<CRIDPolygon>(&obj, 4),     std::make_unique<CRIDCassette>(&obj, 2),
      std::make_unique<CRIDOpening>(&obj, 1),     std::make_unique<CRIDRoofSurface>(&obj, 2),
  };
  ASSERT_EQ(obj.m_aRefs.GetSize(), 10);
  for (const auto& pRef : refs) {
    // Each copy lives for one pass only and leaves the list at its end, which is why the count
    // after the loop is ten again.
    std::unique_ptr<CRID> pCopy(pRef->pCopy());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetRuntimeClass(), pRef->GetRuntimeClass());
    EXPECT_EQ(pCopy->pGetObj(), &obj);
    EXPECT_GE(obj.m_aRefs.Find(pCopy.get()), 0);
  }
  EXPECT_EQ(obj.m_aRefs.GetSize(), 10);
  auto* pWallCopy = static_cast<CRIDWall*>(refs[0]->pCopy());
  EXPECT_EQ(pWallCopy->m_nSide, 1);
  EXPECT_EQ(pWallCopy->m_nCorner, 5);
  EXPECT_EQ(pWallCopy->m_nLayer, -1);
  delete pWallCopy;
}

// A measuring object that owns references to other objects, as a dimension
// line does; it re-binds them when the set it belongs to is copied.
class CMeasure : public CRMeasObj {
 public:
  // Deleting a reference that is still bound changes its object's list, so every measured object
  // must outlive this one or have been deleted earlier and so have unbound the reference.
  ~CMeasure() override {
    for (CRID* pRef : m_apRefs) delete pRef;
  }
  CRObject* pCopy(CObArray*, CObArray*, CObArray*) const override {
    auto* pNew = new CMeasure;
    for (const CRID* pRef : m_apRefs) pNew->m_apRefs.push_back(pRef->pCopy());
    return pNew;
  }
  void vReplaceRefs(CObArray* pOld, CObArray* pNew) override {
    for (CRID* pRef : m_apRefs) pRef->vReplaceRef(pOld, pNew);
  }
  std::vector<CRID*> m_apRefs;
};

TEST(RefBinding, CopiedSetReBindsToTheCopies) {
  CGCircle wall(CGPoint(0, 0, 0), 1);  // stands for the measured wall
  CGCircle outside(CGPoint(50, 0, 0), 1);
  CMeasure measure;
  // Only the wall goes into oldSet below. The second reference therefore covers the case of a
  // target that is not copied along.
  measure.m_apRefs = {new CRIDCircle(&wall), new CRIDCircle(&outside)};

  CObArray oldSet;
  oldSet.Add(&measure);
  oldSet.Add(&wall);
  CObArray newSet;
  // Copies are added in the order of oldSet, because re-binding pairs the sets by position: the
  // wall is entry 1 in both.
  for (CObject* p : oldSet) newSet.Add(static_cast<CRObject*>(p)->pCopy(nullptr, nullptr, nullptr));
  // The circle's copy is made by its copy constructor (its subclasses copy it so).
  delete newSet.GetAt(1);
  newSet.SetAt(1, new CGCircle(wall));
  // Runs only once both copies exist. A reference looks up its old object in oldSet, here at 1,
  // and binds to the entry of newSet at the same position.
  for (CObject* p : newSet) static_cast<CRObject*>(p)->vReplaceRefs(&oldSet, &newSet);

  auto* pNewMeasure = static_cast<CMeasure*>(newSet.GetAt(0));
  auto* pNewWall = static_cast<CGCircle*>(newSet.GetAt(1));
  CRID* pToWall = pNewMeasure->m_apRefs[0];
  CRID* pToOutside = pNewMeasure->m_apRefs[1];
  EXPECT_EQ(pToWall->pGetObj(), pNewWall);
  // Exactly one: the copy constructor must not carry over the original wall's list, and re-binding
  // adds the single new reference.
  ASSERT_EQ(pNewWall->m_aRefs.GetSize(), 1);
  EXPECT_EQ(pNewWall->m_aRefs.pGetRef(0), pToWall);
  // The original wall keeps only the original measure's reference.
  ASSERT_EQ(wall.m_aRefs.GetSize(), 1);
  EXPECT_EQ(wall.m_aRefs.pGetRef(0), measure.m_apRefs[0]);
  // A reference to an object outside the copied set becomes unbound and leaves the old object.
  EXPECT_EQ(pToOutside->pGetObj(), nullptr);
  ASSERT_EQ(outside.m_aRefs.GetSize(), 1);
  EXPECT_EQ(outside.m_aRefs.pGetRef(0), measure.m_apRefs[1]);

  // Deleting the copied wall first unbinds the copy's reference.
  delete pNewWall;
  EXPECT_EQ(pToWall->pGetObj(), nullptr);
  delete pNewMeasure;
}

// The circle is at position 0 of oldSet but newSet is empty, so there is no counterpart. The
// reference is unbound and off the circle's list by the time the exception arrives, and so is not
// left half bound.
TEST(RefBinding, ReBindingPastTheNewSetRaises) {
  CGCircle circle(CGPoint(), 1);
  CRIDCircle ref(&circle);
  CObArray oldSet;
  oldSet.Add(&circle);
  CObArray newSet;
  EXPECT_THROW(ref.vReplaceRef(&oldSet, &newSet), CInvalidArgException);
  EXPECT_EQ(ref.pGetObj(), nullptr);
  EXPECT_EQ(circle.m_aRefs.GetSize(), 0);
}

TEST(RefBinding, SetObjStoresWithoutListing) {
  CGCircle circle(CGPoint(), 1);
  CRIDCircle ref;
  ref.vSetObj(&circle);
  EXPECT_TRUE(ref.bIsValid());
  EXPECT_EQ(circle.m_aRefs.GetSize(), 0);
  // vSetObj left the reference unlisted; listing it now lets its destructor find itself on the
  // circle.
  circle.vAddRef(&ref);
}

TEST(RefBinding, ClassSpecificPointsComeFromTheirLibrary) {
  CTestObj wall;
  CRIDWall ref(&wall, 0, 5, -1);
  CGPoint p;
  {
    // With no wall service in place the reference cannot work out its point and raises.
    const TRServiceScope<CRModelWallServices> none(nullptr);
    EXPECT_THROW(ref.vGetPnt(p), CNotSupportedException);
  }
  class CSelectorWalls : public CRModelWallServices {
   public:
    // Returns the reference's own selectors as coordinates, so the expected point (0, 5, -1)
    // proves that this service was called with this very reference.
    void vGetWallPoint(const CRIDWall& r, CGPoint& pnt) override { pnt = CGPoint(r.m_nSide, r.m_nCorner, r.m_nLayer); }
  } walls;
  const TRServiceScope<CRModelWallServices> scope(&walls);
  EXPECT_TRUE(ref.vGetPnt(p).bEqual(CGPoint(0, 5, -1)));
}

TEST(RefBinding, LineAndPolygonPointsFollowTheObjectsNumbering) {
  CTestObj obj;  // point i is (10 i, i, 0)
  CGPoint p;
  // Line ends count from 1 and the object's points from 0, so end 1 is point 0 and end 2 is point
  // 1. A polygon vertex is used as it is: 3 is point 3.
  EXPECT_TRUE(CRIDLine(&obj, 1).vGetPnt(p).bEqual(CGPoint(0, 0, 0)));   // start
  EXPECT_TRUE(CRIDLine(&obj, 2).vGetPnt(p).bEqual(CGPoint(10, 1, 0)));  // end
  EXPECT_TRUE(CRIDPolygon(&obj, 3).vGetPnt(p).bEqual(CGPoint(30, 3, 0)));
}

TEST(RefBinding, TrussReversalSwapsEndAndPly) {
  CTestObj truss;
  class CThreePlies : public CRModelTrussServices {
   public:
    void vGetTrussPoint(const CRIDTruss&, CGPoint&) override {}
    int nGetPlyCount(const CRMeasObj&) override { return 3; }
  } trusses;
  const TRServiceScope<CRModelTrussServices> scope(&trusses);
  CRIDTruss ref(&truss, 0, 2, 0);
  // Reversing swaps ends 0 and 1 and counts the ply from the other side: with three plies, ply 0
  // becomes 3 - 1 - 0 = 2. The corner stays. The value returned equals the ply before the call.
  EXPECT_EQ(ref.nReverse(), 0);
  EXPECT_EQ(ref.m_nEnd, 1);
  EXPECT_EQ(ref.m_nCorner, 2);
  EXPECT_EQ(ref.m_nPly, 2);
  // Ply -1 is not a position among the plies, so it is not mirrored; only the end changes.
  CRIDTruss whole(&truss, 1, 0, -1);
  EXPECT_EQ(whole.nReverse(), -1);
  EXPECT_EQ(whole.m_nEnd, 0);
  EXPECT_EQ(whole.m_nPly, -1);
}

TEST(RefBinding, CassetteReferenceIsValidOnlyInsideTheOutline) {
  CTestObj cassette;
  class CFourCorners : public CRModelCassetteServices {
   public:
    void vGetCassettePoint(const CRIDCassette&, CGPoint&) override {}
    int nGetCassettePointCount(const CRMeasObj&) override { return 4; }
  } cassettes;
  const TRServiceScope<CRModelCassetteServices> scope(&cassettes);
  // The service reports four points, so 0 to 3 are valid and 4 is the first outside. The limit
  // comes from the cassette through the service, not from the reference.
  EXPECT_TRUE(CRIDCassette(&cassette, 3).bIsValid());
  EXPECT_FALSE(CRIDCassette(&cassette, 4).bIsValid());
  EXPECT_FALSE(CRIDCassette(&cassette, -1).bIsValid());
  EXPECT_FALSE(CRIDCassette(nullptr, 0).bIsValid());
  CGPoint p;
  // vGetCassettePoint above does nothing, so the exception has to come from the reference checking
  // its index.
  EXPECT_THROW(CRIDCassette(&cassette, 4).vGetPnt(p), CInvalidArgException);
}

}  // namespace
