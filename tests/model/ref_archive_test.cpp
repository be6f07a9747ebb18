// References through the project file: shared objects written once, class
// records written once, version-gated stored forms, positions in the
// document's arrays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/circle.h"
#include "model/meas_obj.h"
#include "model/model_services.h"
#include "model/obarray.h"
#include "object_test_helpers.h"
#include "platform/exceptions.h"

namespace {

using objtest::CTestObj;
using objtest::CTestProject;
using objtest::nCountText;

// Deletes through the raw pointers and then empties the array, so that no freed pointer stays
// listed. An object listed twice would be deleted twice, so callers must first remove the
// duplicate entry.
void vDeleteAll(CObArray& array) {
  for (CObject* p : array) delete p;
  array.RemoveAll();
}

class RefArchive : public testing::Test {
 protected:
  CTestProject m_project;
};

TEST_F(RefArchive, CirclesAndTheirReferencesRoundTrip) {
  // The test owns both circles and the references through raw pointers. They serve both passes of
  // the loop below and are freed only after it, so storing must leave them usable.
  auto* pA = new CGCircle(CGPoint(100, 200, 30), 50);
  auto* pB = new CGCircle(CGPoint(-5, 7, 0), 2.5);
  pA->vSetLayer(3);
  CRObAr circles;
  circles.Add(pA);
  circles.Add(pB);
  auto* pRefA1 = new CRIDCircle(pA);
  auto* pRefA2 = new CRIDCircle(pA);
  auto* pRefB = new CRIDCircle(pB);
  CObArray refs;  // pRefA1 is held twice: one object in the file
  refs.Add(pRefA1);
  refs.Add(pRefA2);
  refs.Add(pRefB);
  refs.Add(pRefA1);

  for (const short nVersion : {short(463), short(466)}) {
    SCOPED_TRACE(nVersion);
    // The references first: each circle is written inside the first reference to it.
    const auto bytes = m_project.StoreAt(nVersion, [&](CArchive& ar) {
      // Nothing in the bytes lets the loader pick its order, so the load below must read refs and
      // then circles, exactly as stored here.
      refs.Serialize(ar);
      circles.Serialize(ar);
    });
    // Three distinct CRIDCircle objects and two circles are stored, yet each class name may occur
    // once: the archive writes the name with the first object of a class and refers back to it for
    // later ones.
    EXPECT_EQ(nCountText(bytes, "CRIDCircle"), 1);
    EXPECT_EQ(nCountText(bytes, "CGCircle"), 1);

    CObArray refsRead;
    CRObAr circlesRead;
    m_project.LoadAt(nVersion, bytes, [&](CArchive& ar) {
      refsRead.Serialize(ar);
      circlesRead.Serialize(ar);
    });
    // ASSERT rather than EXPECT, since the GetAt calls that follow need these entries to exist.
    ASSERT_EQ(refsRead.GetSize(), 4);
    ASSERT_EQ(circlesRead.GetSize(), 2);
    // Entries 0 and 3 both came from pRefA1. Equal pointers show that the second one was resolved
    // to the object already read and not built anew.
    EXPECT_EQ(refsRead.GetAt(0), refsRead.GetAt(3));
    auto* pReadA = dynamic_cast<CGCircle*>(circlesRead.GetAt(0));
    auto* pReadB = dynamic_cast<CGCircle*>(circlesRead.GetAt(1));
    ASSERT_NE(pReadA, nullptr);
    ASSERT_NE(pReadB, nullptr);
    EXPECT_TRUE(pReadA->m_pntCentre.bEqual(CGPoint(100, 200, 30)));
    EXPECT_EQ(pReadA->m_dRadius, 50);
    EXPECT_EQ(pReadA->nGetLayer(), 3);
    EXPECT_EQ(static_cast<CRID*>(refsRead.GetAt(0))->pGetObj(), pReadA);
    EXPECT_EQ(static_cast<CRID*>(refsRead.GetAt(1))->pGetObj(), pReadA);
    EXPECT_EQ(static_cast<CRID*>(refsRead.GetAt(2))->pGetObj(), pReadB);
    // Read references are listed with their circles, so deleting a circle unbinds them.
    EXPECT_EQ(pReadA->m_aRefs.GetSize(), 2);
    EXPECT_EQ(pReadB->m_aRefs.GetSize(), 1);

    // The circles go first while their references are still alive, which lets the next check see
    // that the deletion unbound them.
    vDeleteAll(circlesRead);
    EXPECT_FALSE(static_cast<CRID*>(refsRead.GetAt(0))->bIsValid());
    refsRead.RemoveAt(3);  // the shared reference once
    vDeleteAll(refsRead);
  }
  // Entry 3 repeats entry 0, so it is dropped before deleting. Here the references die before
  // their circles, the reverse of the order used for the loaded objects; both orders have to work.
  refs.RemoveAt(3);
  vDeleteAll(refs);
  vDeleteAll(circles);
}

// Five kinds of reference share one circle, each with its own index field. The circle serves only
// as a common target, so the indices need not make sense for a circle.
TEST_F(RefArchive, ObjectReferencedIndexKindsRoundTrip) {
  auto* pObj = new CGCircle(CGPoint(1, 2, 0), 1);
  std::vector<std::unique_ptr<CRID>> refs;
  refs.push_back(std::make_unique<CRIDRectangle>(pObj, 3));
  // 70000 does not fit in 16 bits: cut to a short it would come back as 70000 - 65536 = 4464, so
  // this value shows that the vertex number is stored wider.
  refs.push_back(std::make_unique<CRIDPolygon>(pObj, 70000));
  refs.push_back(std::make_unique<CRIDCassette>(pObj, 2));
  refs.push_back(std::make_unique<CRIDArc>(pObj, 1));
  refs.push_back(std::make_unique<CRIDLine>(pObj, 2));
  const auto bytes = m_project.StoreAt(466, [&](CArchive& ar) {
    // Writing through the pointer records the class with each object. That is what lets the loader
    // below read into a plain CRID* and still get the derived class back.
    for (const auto& pRef : refs) ar << pRef.get();
  });
  std::vector<CRID*> read;
  CObject* pReadObj = nullptr;
  m_project.LoadAt(466, bytes, [&](CArchive& ar) {
    // No count is stored, so the number of reads is taken from the references that were written.
    for (size_t i = 0; i < refs.size(); ++i) {
      CRID* pRef = nullptr;
      ar >> pRef;
      read.push_back(pRef);
    }
  });
  ASSERT_EQ(read.size(), refs.size());
  pReadObj = read[0]->pGetObj();
  ASSERT_NE(pReadObj, nullptr);
  for (CRID* pRef : read) EXPECT_EQ(pRef->pGetObj(), pReadObj);
  // The casts rely on the references coming back in the order they were pushed: rectangle,
  // polygon, cassette, arc, line.
  EXPECT_EQ(static_cast<CRIDRectangle*>(read[0])->m_nCorner, 3);
  EXPECT_EQ(static_cast<CRIDPolygon*>(read[1])->m_nVertex, 70000);
  EXPECT_EQ(static_cast<CRIDCassette*>(read[2])->m_nPoint, 2);
  EXPECT_EQ(static_cast<CRIDArc*>(read[3])->m_nPoint, 1);
  EXPECT_EQ(static_cast<CRIDLine*>(read[4])->m_nEnd, 2);
  EXPECT_EQ(static_cast<CRMeasObj*>(pReadObj)->m_aRefs.GetSize(), 5);
  // Deleting the target first must clear all five references; each can then be deleted without
  // reaching for the freed object.
  delete pReadObj;
  for (CRID* pRef : read) {
    EXPECT_EQ(pRef->pGetObj(), nullptr);
    delete pRef;
  }
  refs.clear();
  delete pObj;
}

TEST_F(RefArchive, ArcReferencesBefore321HoldNothing) {
  CGCircle arc(CGPoint(), 1);
  CRIDArc ref(&arc, 1);
  EXPECT_TRUE(m_project.StoreAt(320, [&](CArchive& ar) { ref.Serialize(ar); }).empty());
  // Starts out bound to the arc, and not empty, so that a load which wrongly cleared the binding
  // would be noticed.
  CRIDArc read(&arc, 0);
  m_project.LoadAt(320, {}, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.pGetObj(), &arc);  // nothing read, nothing changed
}

// Positions in the document's arrays.
class RefPositions : public RefArchive {
 protected:
  // Puts three objects into each of four arrays. Valid positions there are therefore 0 to 2, and 3
  // is the first one outside, which the tests below use as their bad position. The other arrays
  // are not filled here; tests that need one add to it themselves.
  void SetUp() override {
    for (ERDocArray e : {ERDocArray::walls, ERDocArray::trusses, ERDocArray::openings, ERDocArray::lines}) {
      for (int i = 0; i < 3; ++i) {
        m_objects.push_back(std::make_unique<CTestObj>());
        m_project.rArray(e).Add(m_objects.back().get());
      }
    }
  }
  // The cast is unchecked, so this may be used only for arrays that hold CTestObj and for
  // positions that exist.
  CTestObj* pAt(ERDocArray e, int i) { return static_cast<CTestObj*>(m_project.rArray(e).GetAt(i)); }

  // Calls Serialize directly instead of reading through a pointer, so the bytes hold just the
  // reference's own fields with no class record, and tests can spell them out with Shorts. An
  // exception from the load passes to the caller, and the unique_ptr frees the partly read
  // reference.
  template <class REF>
  std::unique_ptr<REF> pRead(short nVersion, const std::vector<BYTE>& bytes) {
    auto pRef = std::make_unique<REF>();
    m_project.LoadAt(nVersion, bytes, [&](CArchive& ar) { pRef->Serialize(ar); });
    return pRef;
  }

  // Builds the expected file bytes, low byte first: 3 becomes 03 00. Both -1 and 0xFFFF become FF
  // FF, so the tests can use either spelling. Bits above the lowest 16 are dropped.
  static std::vector<BYTE> Shorts(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int v : values) {
      bytes.push_back(static_cast<BYTE>(v & 0xFF));
      bytes.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
    }
    return bytes;
  }

  // Owns the objects; the project's arrays hold plain pointers to them. As a member of the derived
  // fixture it is destroyed before m_project, so those pointers must not be followed during
  // teardown.
  std::vector<std::unique_ptr<CTestObj>> m_objects;
};

TEST_F(RefPositions, WallReferenceStoresItsWallsPosition) {
  CRIDWall ref(pAt(ERDocArray::walls, 2), 2, 3, 1);
  const auto bytes = m_project.StoreAt(466, [&](CArchive& ar) { ref.Serialize(ar); });
  // The order is side, corner, wall position, layer. The position comes third, before the last
  // constructor argument.
  EXPECT_EQ(bytes, Shorts({2, 3, 2, 1}));
  const auto pBack = pRead<CRIDWall>(466, bytes);
  EXPECT_EQ(pBack->pGetObj(), pAt(ERDocArray::walls, 2));
  EXPECT_EQ(pBack->m_nLayer, 1);
  // Loading must also list the reference with its wall; otherwise deleting the wall could not
  // unbind it.
  EXPECT_GE(pAt(ERDocArray::walls, 2)->m_aRefs.Find(pBack.get()), 0);
}

TEST_F(RefPositions, WallReferenceBefore152DerivesItsThirdSelector) {
  // These records hold only side, corner and position, so the layer is worked out from the first
  // two: side 1 with corner 2 or 3 gives 0, while side 1 with corner 0 and side 0 with corner 5
  // give -1.
  EXPECT_EQ(pRead<CRIDWall>(151, Shorts({1, 2, 0}))->m_nLayer, 0);
  EXPECT_EQ(pRead<CRIDWall>(151, Shorts({1, 3, 0}))->m_nLayer, 0);
  EXPECT_EQ(pRead<CRIDWall>(151, Shorts({1, 0, 0}))->m_nLayer, -1);
  EXPECT_EQ(pRead<CRIDWall>(151, Shorts({0, 5, 0}))->m_nLayer, -1);
  // Written for such a file, the reference leaves the third selector out.
  CRIDWall ref(pAt(ERDocArray::walls, 1), 1, 2, 0);
  const auto bytes = m_project.StoreAt(151, [&](CArchive& ar) { ref.Serialize(ar); });
  EXPECT_EQ(bytes, Shorts({1, 2, 1}));
  EXPECT_EQ(pRead<CRIDWall>(151, bytes)->pGetObj(), pAt(ERDocArray::walls, 1));
}

TEST_F(RefPositions, TrussReferenceOfOldFilesCountsEnd1FromTheOtherSide) {
  // end, second selector, position, third selector
  EXPECT_EQ(pRead<CRIDTruss>(119, Shorts({1, 0, 0, 0}))->m_nCorner, 2);
  EXPECT_EQ(pRead<CRIDTruss>(119, Shorts({1, 1, 0, 0}))->m_nCorner, 1);
  EXPECT_EQ(pRead<CRIDTruss>(119, Shorts({0, 0, 0, 0}))->m_nCorner, 0);
  EXPECT_EQ(pRead<CRIDTruss>(120, Shorts({1, 0, 0, 0}))->m_nCorner, 0);
  // A version 100 record has three values, end, corner and position. With no ply stored, the ply
  // reads as 0.
  const auto pOld = pRead<CRIDTruss>(100, Shorts({0, 1, 2}));
  EXPECT_EQ(pOld->m_nPly, 0);
  EXPECT_EQ(pOld->pGetObj(), pAt(ERDocArray::trusses, 2));

  // Every version reads back what it wrote.
  for (const short nVersion : {short(100), short(119), short(120), short(466)}) {
    CRIDTruss ref(pAt(ERDocArray::trusses, 1), 1, 0, -1);
    const auto bytes = m_project.StoreAt(nVersion, [&](CArchive& ar) { ref.Serialize(ar); });
    const auto pBack = pRead<CRIDTruss>(nVersion, bytes);
    EXPECT_EQ(pBack->m_nEnd, 1) << nVersion;
    EXPECT_EQ(pBack->m_nCorner, 0) << nVersion;
    // Version 100 has no place for the ply, so the -1 set above comes back as 0; the later
    // versions keep it.
    EXPECT_EQ(pBack->m_nPly, nVersion > 100 ? -1 : 0) << nVersion;
    EXPECT_EQ(pBack->pGetObj(), pAt(ERDocArray::trusses, 1)) << nVersion;
  }
}

TEST_F(RefPositions, NoPositionReadsUnboundAndAPositionOutsideRaises) {
  // 0xFFFF in the position field means no object and is accepted. Position 3 is one past the three
  // objects from SetUp and must raise instead of being read as unbound.
  EXPECT_EQ(pRead<CRIDWall>(466, Shorts({0, 5, 0xFFFF, -1}))->pGetObj(), nullptr);
  EXPECT_EQ(pRead<CRIDTruss>(466, Shorts({0, 0, 0xFFFF, -1}))->pGetObj(), nullptr);
  EXPECT_EQ(pRead<CRIDOpening>(466, Shorts({1, 0xFFFF}))->pGetObj(), nullptr);
  EXPECT_THROW(pRead<CRIDWall>(466, Shorts({0, 5, 3, -1})), CInvalidArgException);
  EXPECT_THROW(pRead<CRIDTruss>(466, Shorts({0, 0, 3, -1})), CInvalidArgException);
  EXPECT_THROW(pRead<CRIDOpening>(466, Shorts({1, 3})), CInvalidArgException);
}

TEST_F(RefPositions, UnboundOrForeignReferencesAreWrittenWithoutPosition) {
  // This object is in none of the document's arrays, so no position can be found for it. The
  // reference is bound in memory but is stored just like an unbound one.
  CTestObj foreign;
  CRIDOpening toForeign(&foreign, 2);
  CRIDOpening unbound;
  for (CRIDOpening* pRef : {&toForeign, &unbound}) {
    const auto bytes = m_project.StoreAt(466, [&](CArchive& ar) { pRef->Serialize(ar); });
    EXPECT_EQ(bytes, Shorts({pRef->m_nPoint, 0xFFFF}));
    EXPECT_EQ(pRead<CRIDOpening>(466, bytes)->pGetObj(), nullptr);
  }
}

// At version 238 a line reference is its end followed by the line's position. Unlike walls,
// trusses and openings, a position past the array does not raise here.
TEST_F(RefPositions, OldLineReferencesNameTheirLineByPosition) {
  EXPECT_EQ(pRead<CRIDLine>(238, Shorts({1, 2}))->pGetObj(), pAt(ERDocArray::lines, 2));
  // A position that names no line leaves the reference unbound.
  EXPECT_EQ(pRead<CRIDLine>(238, Shorts({1, 3}))->pGetObj(), nullptr);
  EXPECT_EQ(pRead<CRIDLine>(238, Shorts({1, 0xFFFF}))->pGetObj(), nullptr);
}

TEST_F(RefPositions, IndexResolvesAgainstItsOwnDocument) {
  CDocument* pDoc = &m_project.m_doc;
  // Braces are not filled by SetUp. Listing the first wall there as well gives type 10 something
  // to resolve to; m_objects remains its only owner.
  m_project.rArray(ERDocArray::braces).Add(pAt(ERDocArray::walls, 0));
  EXPECT_EQ(CRIndex(pDoc, 0, 1).pGetObject(), pAt(ERDocArray::walls, 1));
  EXPECT_EQ(CRIndex(pDoc, 1, 2).pGetObject(), pAt(ERDocArray::trusses, 2));
  EXPECT_EQ(CRIndex(pDoc, 11, 0).pGetObject(), pAt(ERDocArray::openings, 0));
  EXPECT_EQ(CRIndex(pDoc, 10, 0).pGetObject(), pAt(ERDocArray::walls, 0));
  // Either half of the pair can make the lookup fail: for type 0, indices -1 and 3 lie just
  // outside 0 to 2, and the other pairs fail through their type. The result is null, not an
  // exception.
  for (const auto& [nType, nIndex] : {std::pair{4, 0}, {9, 0}, {0, -1}, {0, 3}, {12, 0}, {-1, -1}}) {
    EXPECT_EQ(CRIndex(pDoc, static_cast<short>(nType), static_cast<short>(nIndex)).pGetObject(), nullptr)
        << nType << "," << nIndex;
  }
  EXPECT_TRUE(CRIndex().bIsValid());

  CRIndex index(pDoc, 7, 2);
  const auto bytes = m_project.StoreAt(466, [&](CArchive& ar) { index.Serialize(ar); });
  EXPECT_EQ(bytes, Shorts({7, 2}));

  // Read, an index names the positions of the document read into.
  CRIndex read;
  m_project.LoadAt(466, Shorts({0, 1}), [&](CArchive& ar) { read.Serialize(ar); });
  // The document is not part of the stored bytes, which are only type and index; the load supplies
  // it.
  EXPECT_EQ(read.m_pDoc, pDoc);
  EXPECT_EQ(read.pGetObject(), pAt(ERDocArray::walls, 1));
}

TEST_F(RefPositions, IndexWithoutADocumentResolvesToNull) {
  // Even while the project's arrays are reachable, an index of no document names nothing.
  EXPECT_EQ(CRIndex(nullptr, 0, 0).pGetObject(), nullptr);
  CDocument other;
  EXPECT_EQ(CRIndex(&other, 0, 0).pGetObject(), nullptr);
}

// Roof surfaces are found through their roof plane.
class CTestPlane : public CObject {
 public:
  std::vector<CRMeasObj*> m_apSurfaces;
};

TEST_F(RefPositions, RoofSurfaceReferenceStoresItsPlaneAndIndex) {
  CTestPlane plane0, plane1;
  CTestObj surfaceA, surfaceB;
  plane1.m_apSurfaces = {&surfaceA, &surfaceB};
  m_project.rArray(ERDocArray::roofPlanes).Add(&plane0);
  m_project.rArray(ERDocArray::roofPlanes).Add(&plane1);
  // Static because a local class may not use the automatic variables of the function around it,
  // and CTestRoof needs the plane.
  static CTestPlane* s_pPlane = nullptr;
  s_pPlane = &plane1;
  class CTestRoof : public CRModelRoofServices {
   public:
    void vGetSurfacePoint(const CRIDRoofSurface&, CGPoint&) override {}
    // Storing asks this for the surface's plane and its index on that plane. For surfaceB it gives
    // plane1 and index 1.
    CObject* pGetPlaneOfSurface(const CRMeasObj& surface, int& nIndex) override {
      for (size_t i = 0; i < s_pPlane->m_apSurfaces.size(); ++i) {
        if (s_pPlane->m_apSurfaces[i] == &surface) nIndex = static_cast<int>(i);
      }
      return s_pPlane;
    }
    CRMeasObj* pGetSurfaceOfPlane(CObject& plane, int nIndex) override {
      const auto& surfaces = static_cast<CTestPlane&>(plane).m_apSurfaces;
      return nIndex < static_cast<int>(surfaces.size()) ? surfaces[nIndex] : nullptr;
    }
  } roof;
  const TRServiceScope<CRModelRoofServices> scope(&roof);

  CRIDRoofSurface ref(&surfaceB, 4);
  const auto bytes = m_project.StoreAt(466, [&](CArchive& ar) { ref.Serialize(ar); });
  EXPECT_EQ(bytes, Shorts({4, 1, 1}));
  const auto pBack = pRead<CRIDRoofSurface>(466, bytes);
  EXPECT_EQ(pBack->pGetObj(), &surfaceB);
  EXPECT_EQ(pBack->m_nLine, 4);
  // A surface index beyond the plane's surfaces stays unbound; a plane beyond the list raises.
  EXPECT_EQ(pRead<CRIDRoofSurface>(466, Shorts({0, 2, 1}))->pGetObj(), nullptr);
  EXPECT_THROW(pRead<CRIDRoofSurface>(466, Shorts({0, 0, 2})), CInvalidArgException);
  EXPECT_EQ(pRead<CRIDRoofSurface>(466, Shorts({0, 0xFFFF, 0xFFFF}))->pGetObj(), nullptr);
}

}  // namespace
