/*
 * Fixes what the base class of the model objects does when a kind overrides nothing, and how its
 * public calls reach the overridable ones. Small local kinds override a single hook and note what
 * it received, which shows that adding, deleting and the drawing-object question go through the
 * virtual methods. The remaining tests cover the state the base itself holds and the folding of an
 * axis angle into a normal angle.
 */
#include "model/object.h"

#include <gtest/gtest.h>

#include "model/class_codes.h"
#include "platform/document.h"
#include "platform/exceptions.h"

namespace {

// The base contract with one angle to turn into a normal.
class CAngled : public CRObject {
 public:
  explicit CAngled(double dAngle = 0.0) : m_dAngle(dAngle) {}
  double dGetAngle() const override { return m_dAngle; }
  double m_dAngle;
};

TEST(ObjectBase, NewObjectHasNoMarksNoFlagsAndLayerZero) {
  CRObject obj;
  EXPECT_TRUE(obj.m_aMarkedPnts.IsEmpty());
  EXPECT_EQ(obj.m_bMovesBySymbol, 0);
  EXPECT_EQ(obj.nGetLayer(), 0);
  EXPECT_FALSE(obj.bIsExcluded());
  obj.vSetLayer(7);
  obj.vSetLayer(-3);
  // The layer number is stored without a range check, so negative values are kept.
  EXPECT_EQ(obj.nGetLayer(), -3);
  obj.vSetExcluded(true);
  EXPECT_TRUE(obj.bIsExcluded());
  obj.vSetExcluded(false);
  EXPECT_FALSE(obj.bIsExcluded());
}

TEST(ObjectBase, BaseAnswersNothingNoAndNone) {
  CRObject obj;
  // The point starts with three distinct values, so any write by the two getters below would show.
  CGPoint p(1, 2, 3);
  obj.vGetPnt(0, p);
  obj.vGetMidPnt(p);
  EXPECT_TRUE(p.bEqual(CGPoint(1, 2, 3)));
  EXPECT_EQ(obj.pCopy(nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(obj.bCanDelete());
  EXPECT_TRUE(obj.bAcceptsPnt(p));
  EXPECT_FALSE(obj.bAllowCommand(32774));
  EXPECT_FALSE(obj.bAcceptsType(0, 1));
  EXPECT_EQ(obj.nProperties(nullptr), 0);
  EXPECT_TRUE(obj.pCreateIndex() == nullptr);
  EXPECT_TRUE(obj.pCreateSymbMover(p) == nullptr);
  EXPECT_TRUE(obj.pGetPrintColor() == nullptr);
  EXPECT_EQ(obj.dGetAngle(), 0.0);
  EXPECT_TRUE(obj.sGetName().IsEmpty());
  CGExtent extent;
  obj.vGetExtent(extent);
  EXPECT_FALSE(extent.m_X.m_Min.m_bHeld);
}

TEST(ObjectBase, ReportsTheFrameworkBaseAsItsClass) {
  CRObject obj;
  // The base has no runtime class of its own name, and its class code is therefore the one for
  // CObject.
  EXPECT_STREQ(obj.GetRuntimeClass()->m_lpszClassName, "CObject");
  EXPECT_EQ(nGetClassCode(&obj), 21);
}

TEST(ObjectBase, AddAltAddsLikeAdd) {
  struct CAdding : CRObject {
    void vOnAdd(CDocument* pDoc) override { m_pAddedTo = pDoc; }
    CDocument* m_pAddedTo = nullptr;
  } obj;
  CDocument doc;
  obj.vAddAlt(&doc);
  EXPECT_EQ(obj.m_pAddedTo, &doc);
}

TEST(ObjectBase, DrawObjOrTrussFollowsDrawObj) {
  struct CDrawObj : CRObject {
    bool bIsDrawObj() const override { return true; }
  } drawObj;
  CRObject plain;
  EXPECT_TRUE(drawObj.bIsDrawObjOrTruss());
  EXPECT_FALSE(plain.bIsDrawObjOrTruss());
}

TEST(ObjectBase, DeleteRemovesFromTheDocumentThenDestroys) {
  struct CDeleting : CRObject {
    CDeleting(CDocument** ppRemovedFrom, bool* pbDestroyed)
        : m_ppRemovedFrom(ppRemovedFrom), m_pbDestroyed(pbDestroyed) {}
    ~CDeleting() override { *m_pbDestroyed = true; }
    void vOnRemove(CDocument* pDoc) override {
      // Removal has to run while the object is still whole; this fails if destruction comes first.
      EXPECT_FALSE(*m_pbDestroyed);
      *m_ppRemovedFrom = pDoc;
    }
    CDocument** m_ppRemovedFrom;
    bool* m_pbDestroyed;
  };
  CDocument doc;
  CDocument* pRemovedFrom = nullptr;
  bool bDestroyed = false;
  // The object must come from new, because nDelete destroys it. Both results are kept in variables
  // outside the object, which can no longer be read afterwards.
  CRObject* pObj = new CDeleting(&pRemovedFrom, &bDestroyed);
  EXPECT_NE(pObj->nDelete(&doc), 0);
  EXPECT_EQ(pRemovedFrom, &doc);
  EXPECT_TRUE(bDestroyed);
}

TEST(ObjectBase, CopyTakesLayerAndSymbolFlagButNeitherMarksNorExclusion) {
  CAngled a(30);
  a.vSetLayer(4);
  a.m_bMovesBySymbol = 1;
  a.m_aMarkedPnts.Add(CGPoint(1, 1, 0));
  a.vSetExcluded(true);
  const CAngled b(a);
  EXPECT_EQ(b.nGetLayer(), 4);
  EXPECT_EQ(b.m_bMovesBySymbol, 1);
  // Marks and exclusion belong to the one object, so the copy starts without them even though the
  // source has both.
  EXPECT_TRUE(b.m_aMarkedPnts.IsEmpty());
  EXPECT_FALSE(b.bIsExcluded());
}

TEST(ObjectBase, MarkedPointIndexOutsideRaises) {
  CRObject obj;
  obj.m_aMarkedPnts.Add(CGPoint());
  EXPECT_THROW(obj.m_aMarkedPnts.GetAt(1), CInvalidArgException);
  EXPECT_THROW(obj.m_aMarkedPnts.GetAt(-1), CInvalidArgException);
}

struct NormalCase {
  double dAxis;
  double dNormal;
};

class NormalAngle : public testing::TestWithParam<NormalCase> {};

// The axis is first folded into 0 to 180. Strictly between 45 and 135 it loses 90 degrees,
// otherwise it gains 90: -30 folds to 150 and gives 240, while 134.99 gives 44.99. Both limits
// gain, so 45 gives 135 and 135 gives 225. An axis just short of 180, such as 179.995, counts as 0
// and gives 90 instead of 269.995.
TEST_P(NormalAngle, FoldsTheAxisAndTurnsItByARightAngle) {
  const CAngled obj(GetParam().dAxis);
  EXPECT_NEAR(obj.dGetNormalAngle(), GetParam().dNormal, 1e-9) << "axis " << GetParam().dAxis;
}

INSTANTIATE_TEST_SUITE_P(ObjectBase, NormalAngle,
                         testing::Values(NormalCase{0, 90}, NormalCase{90, 0}, NormalCase{180, 90},
                                         NormalCase{-180, 90}, NormalCase{44.99, 134.99}, NormalCase{135, 225},
                                         NormalCase{-30, 240}, NormalCase{45, 135}, NormalCase{134.99, 44.99},
                                         NormalCase{179.995, 90}, NormalCase{270, 0}, NormalCase{540, 90},
                                         NormalCase{-190, 260}, NormalCase{359, 269}));

}  // namespace
