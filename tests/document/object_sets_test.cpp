// Sets of the document's objects on a small fixture: deleting, the background
// layers and their objects, counting per layer, the drawing order.

#include <gtest/gtest.h>

#include "annotation/group.h"
#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "support/doc_service_doubles.h"

namespace {

// A drawing object that leaves the document's lists when it is removed and
// counts its deletions.
class CTestShape : public CGCircle {
 public:
  // Passing false for bCanDelete makes a shape that refuses deletion.
  explicit CTestShape(int nLayer, bool bCanDelete = true) : CGCircle(CGPoint(0, 0, 0), 1), m_bMay(bCanDelete) {
    vSetLayer(nLayer);
  }
  // Counting in the destructor proves that an object was really destroyed and not just unlinked
  // from a list.
  ~CTestShape() override { ++s_nDeleted; }
  bool bCanDelete() const override { return m_bMay; }
  bool bIsDrawObj() const override { return true; }
  // The cast holds because these tests remove shapes through a CVogDoc alone.
  void vOnRemove(CDocument* pDoc) override { static_cast<CVogDoc*>(pDoc)->vRemoveDrawObj(this); }
  static int s_nDeleted;

 private:
  bool m_bMay;
};
int CTestShape::s_nDeleted = 0;

class ObjectSetsTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // The counter is static and would otherwise carry over from the test before.
    CTestShape::s_nDeleted = 0;
    ASSERT_NE(Layers(), nullptr);
    // False makes a normal layer. Tests pass true for a background layer, and nFind takes 0 or 1
    // for the same choice, so one name can stand for a layer of each kind.
    m_nA = Layers()->nAdd("A", false);
    m_nB = Layers()->nAdd("B", false);
  }
  CRLayers* Layers() { return m_doc.pGetLayers(); }
  // Appends to the tail of the lower list, or of the upper one with bOnTop. Call order is
  // therefore drawing order within a list.
  CTestShape* Add(int nLayer, bool bCanDelete = true, bool bOnTop = false) {
    auto* p = new CTestShape(nLayer, bCanDelete);
    (bOnTop ? m_doc.m_DrawObjs2 : m_doc.m_DrawObjs).AddTail(p);
    return p;
  }

  CVogDoc m_doc;
  int m_nA = -1;
  int m_nB = -1;
};

// The set holds one shape twice, a null, a second shape and one that refuses. Two are destroyed;
// the refusing shape and the one on layer B, which was never in the set, make up the two left in
// the list.
TEST_F(ObjectSetsTest, DeletingTakesEachAgreeingObjectOnce) {
  CTestShape* a = Add(m_nA);
  CTestShape* b = Add(m_nA);
  CTestShape* keep = Add(m_nA, false);
  Add(m_nB);
  CObArray set;
  for (CObject* p : {static_cast<CObject*>(a), static_cast<CObject*>(a), static_cast<CObject*>(nullptr),
                     static_cast<CObject*>(b), static_cast<CObject*>(keep)})
    set.Add(p);
  m_doc.vDeleteObjects(set);
  EXPECT_EQ(CTestShape::s_nDeleted, 2) << "an object listed twice goes once; a refusing one stays";
  EXPECT_EQ(m_doc.m_DrawObjs.GetCount(), 2);
  // A refused object must not stay marked as excluded after the call.
  EXPECT_FALSE(keep->bIsExcluded());
}

TEST_F(ObjectSetsTest, DeletedObjectsLeaveTheDrawingListsEvenWithoutARemovalOfTheirOwn) {
  // A bare circle geometry, as a project file may hold one in its drawing
  // lists, has no removal of its own; the recalculation after a delete reads
  // the lists again.
  auto* pBottom = new CGCircle(CGPoint(0, 0, 0), 1);
  auto* pTop = new CGCircle(CGPoint(5, 0, 0), 1);
  CTestShape* keep = Add(m_nA);
  m_doc.m_DrawObjs.AddTail(pBottom);
  m_doc.m_DrawObjs2.AddTail(pTop);
  CObArray set;
  set.Add(pBottom);
  set.Add(pTop);
  m_doc.vDeleteObjects(set);
  // The bare circles do not unlink themselves as CTestShape does, so vDeleteObjects has to clear
  // both lists itself.
  ASSERT_EQ(m_doc.m_DrawObjs.GetCount(), 1);
  EXPECT_EQ(m_doc.m_DrawObjs.GetHead(), keep);
  EXPECT_TRUE(m_doc.m_DrawObjs2.IsEmpty());
  // Walks the lists once more: a pointer left to a deleted circle would be followed here.
  m_doc.m_pData->vCollectDrawObjects();
}

TEST_F(ObjectSetsTest, TheCurrentCommandMayKeepAnObject) {
  // Static because a member function of a local struct cannot use the automatic variables of the
  // enclosing function.
  static CObject* s_pKept = nullptr;
  struct CCommands : docdoubles::CCommands {
    bool bCommandMayDelete(CObject* p) override { return p != s_pKept; }
  } commands;
  // Declared after the service object, so the scope ends before the object it points to is
  // destroyed.
  const TRServiceScope<CRDocCommandServices> scope(&commands);
  CTestShape* a = Add(m_nA);
  s_pKept = Add(m_nA);
  CObArray set;
  set.Add(a);
  set.Add(s_pKept);
  m_doc.vDeleteObjects(set);
  EXPECT_EQ(CTestShape::s_nDeleted, 1);
  EXPECT_EQ(m_doc.m_DrawObjs.GetHead(), s_pKept);
}

// Two shapes of layer A, one from each drawing list, must end on a single new background layer
// that is also called A. The shape on layer B is the control: it stays in the lower list
// throughout.
TEST_F(ObjectSetsTest, MovingToTheBackgroundMakesOneLayerPerNameAndDeletingRemovesIt) {
  CTestShape* a1 = Add(m_nA);
  CTestShape* a2 = Add(m_nA, true, true);
  CTestShape* b = Add(m_nB);
  EXPECT_FALSE(m_doc.bHasBackground());
  CObArray set;
  set.Add(a1);
  set.Add(a2);
  m_doc.vMoveToBackground(set);
  const int nBack = Layers()->nFind("A", 1);
  ASSERT_GE(nBack, 0);
  EXPECT_NE(nBack, m_nA);
  EXPECT_EQ(a1->nGetLayer(), nBack);
  EXPECT_EQ(a2->nGetLayer(), nBack);
  EXPECT_EQ(m_doc.m_BackgroundObjs.GetCount(), 2);
  EXPECT_EQ(m_doc.m_DrawObjs.GetCount(), 1);
  EXPECT_TRUE(m_doc.m_DrawObjs2.IsEmpty());
  EXPECT_TRUE(m_doc.bHasBackground());
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_doc.nCountOnLayer(nBack), 2);
  EXPECT_EQ(m_doc.nCountOnLayer(m_nA), 0);
  EXPECT_EQ(m_doc.nCountOnLayer(m_nB), 1);

  // Without a window every background object is visible: all of them go, and their layer.
  m_doc.OnSelectBackground();
  EXPECT_EQ(m_doc.m_pSelection->GetSize(), 2);
  // Replaces the selection, which still points to the two background shapes, before they are
  // deleted.
  m_doc.vSetSelection(new CRSelAr);
  m_doc.OnDeleteBackground();
  EXPECT_EQ(CTestShape::s_nDeleted, 2);
  EXPECT_FALSE(m_doc.bHasBackground());
  EXPECT_LT(Layers()->nFind("A", 1), 0) << "the emptied background layer is removed";
  EXPECT_GE(Layers()->nFind("A", 0), 0) << "the normal layer stays";
  EXPECT_EQ(m_doc.m_DrawObjs.GetHead(), b);
}

// The shapes lie on layers A, B, A, so the first and the last are removed and the walk has to go
// on correctly after each removal.
TEST_F(ObjectSetsTest, RemovedLayersTakeTheirBackgroundObjectsAlong) {
  const int nBackA = Layers()->nAdd("A", true);
  const int nBackB = Layers()->nAdd("B", true);
  m_doc.vAddBackgroundObj(new CTestShape(nBackA));
  m_doc.vAddBackgroundObj(new CTestShape(nBackB));
  m_doc.vAddBackgroundObj(new CTestShape(nBackA));
  CArray<int> removed;
  removed.Add(nBackA);
  m_doc.vDeleteOnRemovedLayers(removed);
  EXPECT_EQ(CTestShape::s_nDeleted, 2);
  ASSERT_EQ(m_doc.m_BackgroundObjs.GetCount(), 1);
  EXPECT_EQ(m_doc.m_BackgroundObjs.GetHead()->nGetLayer(), nBackB);
}

// A group of drawing objects on the background loses only its members on
// removed or shown layers, each deleted; the group itself stays, even empty.
TEST_F(ObjectSetsTest, GroupsOnTheBackgroundLoseOnlyTheirPassingMembers) {
  const int nBackA = Layers()->nAdd("A", true);
  const int nBackB = Layers()->nAdd("B", true);
  auto* pGroup = new CRGroupObject;
  pGroup->vAddMember(new CTestShape(nBackA), FALSE);
  pGroup->vAddMember(new CTestShape(nBackB), FALSE);
  m_doc.vAddBackgroundObj(pGroup);
  EXPECT_EQ(m_doc.nCountOnLayer(nBackA), 1) << "a group counts its members";

  CArray<int> removed;
  removed.Add(nBackA);
  m_doc.vDeleteOnRemovedLayers(removed);
  // The group is not a CTestShape, so the counter sees its members alone.
  EXPECT_EQ(CTestShape::s_nDeleted, 1);
  ASSERT_EQ(m_doc.m_BackgroundObjs.GetCount(), 1);
  ASSERT_EQ(pGroup->pGetMembers()->GetCount(), 1);
  EXPECT_EQ(pGroup->pGetMembers()->GetHead()->nGetLayer(), nBackB);

  // Without a window every member passes: all go, and so does their layer.
  m_doc.OnDeleteBackground();
  EXPECT_EQ(CTestShape::s_nDeleted, 2);
  EXPECT_TRUE(pGroup->pGetMembers()->IsEmpty());
  EXPECT_EQ(m_doc.m_BackgroundObjs.GetCount(), 1) << "the group itself stays";
  EXPECT_LT(Layers()->nFind("B", 1), 0);
}

TEST_F(ObjectSetsTest, DrawingOrderAndObjectQueries) {
  CTestShape* bottom = Add(m_nA);
  CTestShape* middle = Add(m_nA);
  CTestShape* top = Add(m_nA, true, true);
  EXPECT_TRUE(m_doc.bIsAtBottom(bottom));
  // The middle shape is second in the lower list, so it is not at the bottom. It is not on top
  // either, although it is that list's tail, because the upper list holds a shape.
  EXPECT_FALSE(m_doc.bIsAtBottom(middle));
  EXPECT_TRUE(m_doc.bIsOnTop(top));
  EXPECT_FALSE(m_doc.bIsOnTop(middle));
  EXPECT_FALSE(m_doc.bIsOnTop(nullptr));
  CObArray all;
  m_doc.vGetAllObjects(all);
  ASSERT_EQ(all.GetSize(), 3);
  EXPECT_EQ(all.GetAt(2), top) << "the upper list last";
  EXPECT_TRUE(m_doc.bIsEmpty()) << "drawing objects alone leave a project empty";
  // Unlinks the shape without destroying it, which is why the test deletes it afterwards.
  m_doc.vRemoveDrawObj(middle);
  EXPECT_EQ(m_doc.m_DrawObjs.GetCount(), 1);
  delete middle;

  CObArray withNulls;
  withNulls.Add(nullptr);
  withNulls.Add(top);
  withNulls.Add(nullptr);
  vRemoveNulls(withNulls);
  // Nulls at both ends are dropped and the remaining object moves down to index 0, where the
  // search finds it. An object that is not in the array gives -1.
  EXPECT_EQ(withNulls.GetSize(), 1);
  EXPECT_EQ(nFindObject(withNulls, top), 0);
  EXPECT_EQ(nFindObject(withNulls, bottom), -1);

  CStringArray texts;
  vAddUniqueText("a", texts);
  vAddUniqueText("a", texts);
  vAddUniqueText("", texts);
  vAddUniqueText("A", texts);
  EXPECT_EQ(texts.GetSize(), 2);
}

// The fixture has no normal layer called Roof, so the first move has to create it and the second
// has to reuse it. The moved array collects the background layers left behind, each once: two
// shapes leaving the same layer give one entry.
TEST_F(ObjectSetsTest, BackToANormalLayerByName) {
  const int nBackA = Layers()->nAdd("Roof", true);
  CTestShape shape(nBackA);
  CArray<int> moved;
  vMoveToNormalLayer(&shape, *Layers(), moved);
  const int nNormal = Layers()->nFind("Roof", 0);
  ASSERT_GE(nNormal, 0);
  EXPECT_EQ(shape.nGetLayer(), nNormal);
  ASSERT_EQ(moved.GetSize(), 1);
  EXPECT_EQ(moved[0], nBackA);
  CTestShape other(nBackA);
  vMoveToNormalLayer(&other, *Layers(), moved);
  EXPECT_EQ(other.nGetLayer(), nNormal) << "one normal layer per name";
  EXPECT_EQ(moved.GetSize(), 1);
}

}  // namespace

namespace {

// The second argument is 1 for the bottom and 0 for the top. Drawing objects change lists on the
// way, while an object in the truss array moves within that array.
TEST_F(ObjectSetsTest, DrawOrderMovesWithinEachKind) {
  CTestShape* first = Add(m_nA);
  CTestShape* upper = Add(m_nA, true, true);
  m_doc.vSetDrawOrder(upper, 1);
  EXPECT_EQ(m_doc.m_DrawObjs.GetHead(), upper) << "to the bottom: the head of the lower list";
  EXPECT_TRUE(m_doc.m_DrawObjs2.IsEmpty());
  m_doc.vSetDrawOrder(first, 0);
  EXPECT_EQ(m_doc.m_DrawObjs2.GetTail(), first);

  // Objects of the truss array keep their neighbours' order.
  CObArray* pTrusses = m_doc.m_pData->m_Trusses.pGetObArray();
  ASSERT_NE(pTrusses, nullptr);
  CGCircle a(CGPoint(0, 0, 0), 1), b(CGPoint(0, 0, 0), 1), c(CGPoint(0, 0, 0), 1);
  pTrusses->Add(&a);
  pTrusses->Add(&b);
  pTrusses->Add(&c);
  // The array goes from a, b, c to b, c, a, and the next call makes it c, b, a.
  m_doc.vSetDrawOrder(&a, 0);
  EXPECT_EQ(pTrusses->GetAt(0), &b);
  EXPECT_EQ(pTrusses->GetAt(2), &a);
  m_doc.vSetDrawOrder(&c, 1);
  EXPECT_EQ(pTrusses->GetAt(0), &c);
  EXPECT_EQ(pTrusses->GetAt(1), &b);
  EXPECT_TRUE(m_doc.bIsOnTop(&a));
  EXPECT_TRUE(m_doc.bIsAtBottom(&c));
  // The circles live on the stack, so the array must let go of them before they are destroyed.
  pTrusses->RemoveAll();
  CGCircle stranger(CGPoint(0, 0, 0), 1);
  m_doc.vSetDrawOrder(&stranger, 1);  // in no collection: nothing happens
  // The two moves at the start left one shape in each list, and that count must still hold here
  // and at the end.
  EXPECT_EQ(m_doc.m_DrawObjs.GetCount(), 1);
  // A drawing object the lists do not hold (kept in a collection of its own)
  // stays out of them either way.
  CTestShape elsewhere(m_nA);
  // This shape reports itself as a drawing object, so its kind alone must not be enough to have it
  // inserted into a list.
  for (int bToBottom : {0, 1}) {
    m_doc.vSetDrawOrder(&elsewhere, bToBottom);
    EXPECT_FALSE(m_doc.m_DrawObjs.Find(&elsewhere));
    EXPECT_FALSE(m_doc.m_DrawObjs2.Find(&elsewhere));
  }
  EXPECT_EQ(m_doc.m_DrawObjs.GetCount(), 1);
  EXPECT_EQ(m_doc.m_DrawObjs2.GetCount(), 1);
}

// Layer A already exists as a normal layer from SetUp, so the object goes back to that one and no
// second A is made.
TEST_F(ObjectSetsTest, TakingOverTheBackgroundBringsObjectsBackToNormalLayers) {
  const int nBack = Layers()->nAdd("A", true);
  auto* p = new CTestShape(nBack);
  m_doc.vAddBackgroundObj(p);
  m_doc.OnTakeOverBackground();
  EXPECT_FALSE(m_doc.bHasBackground());
  EXPECT_EQ(p->nGetLayer(), m_nA) << "the normal layer of the same name";
  EXPECT_LT(Layers()->nFind("A", 1), 0) << "the background layer is gone";
  EXPECT_TRUE(m_doc.IsModified());
  delete p;  // the shape's own vAdd puts it nowhere
}

}  // namespace

namespace {

TEST_F(ObjectSetsTest, SelectAllTakesWhatTheWindowShows) {
  // Static so that the local window struct can hand out their addresses.
  static CRShowMode s_show;
  static int s_nLayer = 0;
  struct CWindow : CRNoDocFrames {
    void vGetFrameSettings(CVogDoc&, CObject** ppShow, int** ppLayer) override {
      *ppShow = &s_show;
      *ppLayer = &s_nLayer;
    }
  } window;
  const TRServiceScope<CRDocFrameLink> scope(&window);
  // Everything starts switched off, so a selected object can be traced to the items set below.
  for (int i = 0; i < CRShowMode::kItemCount; ++i) s_show.vSetValue(i, 0);
  s_show.vSetValue(50, 1);  // module lines, while item 44 (drawing objects) is off
  s_show.vSetValue(26, 1);  // every normal layer shown
  Add(m_nA);
  CTestShape moduleLine(m_nB);
  // Going through the base array lets a test shape stand in for a module line.
  static_cast<CObArray&>(m_doc.m_pData->m_ModuleLines).Add(&moduleLine);
  m_doc.vSelectAll();
  ASSERT_EQ(m_doc.m_pSelection->GetSize(), 1);
  EXPECT_EQ(m_doc.m_pSelection->GetAt(0), &moduleLine);

  // With item 44 on and only the current layer shown, the layer test decides.
  s_show.vSetValue(44, 1);
  s_show.vSetValue(26, 0);
  // The module line is on layer B and now drops out although item 50 is still on. The drawing
  // object on layer A, the current layer, is selected in its place.
  Layers()->vSetOnlyCurrent(true);
  s_nLayer = m_nA;
  m_doc.vSelectAll();
  ASSERT_EQ(m_doc.m_pSelection->GetSize(), 1);
  EXPECT_EQ(m_doc.m_pSelection->GetAt(0), m_doc.m_DrawObjs.GetHead());
  // The document outlives this test body but the shape on the stack does not, so its pointer is
  // taken out first.
  m_doc.m_pData->m_ModuleLines.RemoveAll();
  m_doc.vSetSelection(new CRSelAr);
}

}  // namespace
