/*
 * Checks the pointer arrays and what is built on them: free functions on arrays, selections of
 * objects, selections of single points, arrays of numbers and strings, and the stored list of
 * drawing objects. The selection tests use test objects that write each call into one shared log,
 * so the order of calls across several objects can be compared as a whole. The arrays and object
 * selections hold pointers to objects the tests own, whereas a point selection owns its small pick
 * items. Archive tests store at a chosen version, read back, and then take ownership of the
 * objects the load created.
 */
#include "model/obarray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/circle.h"
#include "object_test_helpers.h"
#include "platform/exceptions.h"

namespace {

using objtest::CTestObj;
using objtest::CTestProject;
using objtest::nCountText;

// -------------------------------------------------------------- free functions

class FreeFunctions : public testing::Test {
 protected:
  // The objects live in the fixture and the array just points at them, so nothing here is deleted
  // through the array.
  CTestObj m_a{"A"}, m_b{"B"}, m_c{"C"};
  CObArray m_array;
  void SetUp() override {
    m_array.Add(&m_a);
    m_array.Add(&m_b);
    m_array.Add(&m_c);
  }
};

TEST_F(FreeFunctions, FindAddAppendAndNeighbours) {
  EXPECT_EQ(nFindPtr(m_array, &m_b), 1);
  CTestObj other;
  EXPECT_EQ(nFindPtr(m_array, &other), -1);
  EXPECT_FALSE(bAddUnique(m_array, &m_c));
  EXPECT_TRUE(bAddUnique(m_array, &other));
  EXPECT_EQ(m_array.GetSize(), 4);

  CObArray target;
  target.Add(&other);
  // Appending does not look for duplicates: the target already holds other and receives it a
  // second time, giving 1 + 4 = 5 entries.
  EXPECT_EQ(nAppendAll(target, m_array), 4);
  EXPECT_EQ(target.GetSize(), 5);
  EXPECT_EQ(target.GetAt(1), &m_a);

  EXPECT_EQ(pGetNextItem(m_array, 0), &m_b);
  EXPECT_EQ(pGetNextItem(m_array, 3), nullptr);
  // An index of -1, which is what a failed find returns, gives null and not the first item.
  EXPECT_EQ(pGetNextItem(m_array, -1), nullptr);
  EXPECT_EQ(pGetNextItem(m_array, 9), nullptr);
  EXPECT_EQ(pGetLastItem(m_array), &other);
  EXPECT_EQ(pGetLastItem(CObArray()), nullptr);
}

TEST_F(FreeFunctions, RotateItemsShiftsCyclically) {
  vRotateItems(m_array, 1);
  // A positive step moves items towards the end and wraps the last one to the front, so A B C
  // becomes C A B. The two steps of -1 below pass through A B C and end at B C A.
  EXPECT_EQ(m_array.Vector(), (std::vector<CObject*>{&m_c, &m_a, &m_b}));
  vRotateItems(m_array, -1);
  vRotateItems(m_array, -1);
  EXPECT_EQ(m_array.Vector(), (std::vector<CObject*>{&m_b, &m_c, &m_a}));
  // Three steps on three items are a full turn and change nothing.
  vRotateItems(m_array, 3);
  EXPECT_EQ(m_array.Vector(), (std::vector<CObject*>{&m_b, &m_c, &m_a}));
  CObArray empty;
  // An empty array accepts a rotation by 0, but any real step, such as 1, is an invalid argument.
  vRotateItems(empty, 0);
  EXPECT_THROW(vRotateItems(empty, 1), CInvalidArgException);
}

TEST(StringFunctions, FindAndSortAreExactAndCaseSensitive) {
  CStringArray strings;
  for (const char* s : {"b", "B", "a", "b", "A10", "A9"}) strings.Add(s);
  EXPECT_EQ(nFindStr(strings, "b"), 0);
  EXPECT_EQ(nFindStr(strings, "a"), 2);
  EXPECT_EQ(nFindStr(strings, "c"), -1);
  vSortStrings(strings);
  std::vector<std::string> sorted;
  for (const CString& s : strings) sorted.push_back(s.str());
  // The order is by character code, not by number or alphabet: A10 comes before A9 because '1' is
  // less than '9', and capitals come before small letters.
  EXPECT_EQ(sorted, (std::vector<std::string>{"A10", "A9", "B", "a", "b", "b"}));
}

// ------------------------------------------------------------------ selection

class Selection : public testing::Test {
 protected:
  std::vector<std::string> m_log;
  // Every object made here logs into the fixture's m_log, which outlives the objects held by a
  // test body. The class name passed in determines the code the selection sees, and the name
  // becomes the prefix of the log entries.
  std::unique_ptr<CTestObj> pMake(const char* pszClass, const char* pszName) {
    auto p = std::make_unique<CTestObj>(pszClass, &m_log);
    p->m_sName = pszName;
    return p;
  }
};

TEST_F(Selection, MoveAndRotateBracketEveryElement) {
  const auto a = pMake("CRLine", "a");
  const auto b = pMake("CRText", "b");
  CRSelAr sel;
  sel.Add(a.get());
  sel.Add(b.get());
  sel.vMove(5, 6);
  // The selection makes three passes: all elements begin before the first one moves, and all have
  // moved before the first one ends. Handling one element completely before the next would change
  // this log.
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:BeginMove", "b:BeginMove", "a:Move 5,6", "b:Move 5,6", "a:EndMove",
                                             "b:EndMove"}));
  m_log.clear();
  sel.vRotate(CGPoint(), 30);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:BeginRotate", "b:BeginRotate", "a:Rotate", "b:Rotate", "a:EndRotate",
                                             "b:EndRotate"}));
  m_log.clear();
  sel.vMoveDir(30, 10);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:BeginMove", "b:BeginMove", "a:MoveDir", "b:MoveDir", "a:EndMove",
                                             "b:EndMove"}));
}

TEST_F(Selection, TypeAndSymbolFlagOfEmptyAndMixedSelections) {
  CRSelAr sel;
  // An empty selection answers no to both questions, although "all of none" might be expected to
  // be true.
  EXPECT_FALSE(sel.bSameType());
  EXPECT_FALSE(sel.bAllFlagged());
  const auto helpLine = pMake("CRHelpLine", "h");
  const auto spaceLine = pMake("CRSpaceLine", "s");
  const auto helpCircle = pMake("CRHelpCircle", "c");
  for (CTestObj* p : {helpLine.get(), spaceLine.get(), helpCircle.get()}) sel.Add(p);
  // Type is compared by main code, not by class: the space line has code 71 but main code 1, which
  // it shares with the help line and the help circle.
  EXPECT_TRUE(sel.bSameType());
  EXPECT_EQ(sel.nGetItemCode(1), 71);
  EXPECT_EQ(sel.nGetItemMainCode(1), 1);
  EXPECT_FALSE(sel.bAllFlagged());
  for (CTestObj* p : {helpLine.get(), spaceLine.get(), helpCircle.get()}) p->m_bMovesBySymbol = 1;
  EXPECT_TRUE(sel.bAllFlagged());
  const auto wall = pMake("CRWall", "w");
  sel.Add(wall.get());
  EXPECT_FALSE(sel.bSameType());
  EXPECT_FALSE(sel.bAllFlagged());
  // Four elements are selected, so 4 is the first index past the end.
  EXPECT_THROW(sel.nGetItemCode(4), CInvalidArgException);
  EXPECT_THROW(sel.pGetObject(-1), CInvalidArgException);
}

TEST_F(Selection, ByCodeTakesHelpLinesWithSpaceLinesAndHelpCircles) {
  const auto helpLine = pMake("CRHelpLine", "h");
  const auto spaceLine = pMake("CRSpaceLine", "s");
  const auto helpCircle = pMake("CRHelpCircle", "c");
  const auto truss = pMake("CRTruss", "t");
  const auto basicTruss = pMake("CRBasicTruss", "bt");
  CRSelAr sel;
  for (CTestObj* p : {helpLine.get(), truss.get(), spaceLine.get(), helpCircle.get(), basicTruss.get()}) sel.Add(p);

  CObArray out;
  // Code 1 collects the whole help group, 0 collects everything, and 71 stays with the space line
  // alone. The grouping therefore works from the main code downwards and not back up.
  sel.vGetByCode(1, &out);
  EXPECT_EQ(out.Vector(), (std::vector<CObject*>{helpLine.get(), spaceLine.get(), helpCircle.get()}));
  out.RemoveAll();
  sel.vGetByCode(0, &out);
  EXPECT_EQ(out.GetSize(), 5);
  out.RemoveAll();
  sel.vGetByCode(71, &out);
  EXPECT_EQ(out.Vector(), (std::vector<CObject*>{spaceLine.get()}));
  EXPECT_EQ(sel.nCountCode(4), 2);
  // Counting is narrower than collecting for this code: the same selection yields three objects
  // for code 1 above but counts one. Code 4, in contrast, counts both the truss and the basic
  // truss.
  EXPECT_EQ(sel.nCountCode(1), 1);
  EXPECT_EQ(sel.GetSize(), 5);

  CRSelAr* pTaken = nullptr;
  // Unlike collecting, splitting takes the matches out of the selection. They arrive in a new
  // selection that the caller must delete, and both parts keep their original order.
  sel.vSplitByCode(4, &pTaken);
  std::unique_ptr<CRSelAr> taken(pTaken);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetRuntimeClass(), RUNTIME_CLASS(CRSelAr));
  EXPECT_EQ(taken->Vector(), (std::vector<CObject*>{truss.get(), basicTruss.get()}));
  EXPECT_EQ(sel.Vector(), (std::vector<CObject*>{helpLine.get(), spaceLine.get(), helpCircle.get()}));
}

TEST_F(Selection, ByClassTakesDerivedClasses) {
  CGCircle circle(CGPoint(), 1);
  CTestObj other;
  CRSelAr sel;
  sel.Add(&circle);
  sel.Add(&other);
  CObArray out;
  // Collecting by class accepts derived classes, so the circle is found through CRMeasObj, and a
  // null class accepts everything. The count further down needs the exact class, which is why it
  // gives 0 for CRMeasObj.
  sel.vGetByClass(RUNTIME_CLASS(CRMeasObj), &out);
  EXPECT_EQ(out.Vector(), (std::vector<CObject*>{&circle}));
  out.RemoveAll();
  sel.vGetByClass(nullptr, &out);
  EXPECT_EQ(out.GetSize(), 2);
  EXPECT_EQ(sel.nCountOfClass(RUNTIME_CLASS(CGCircle)), 1);
  EXPECT_EQ(sel.nCountOfClass(RUNTIME_CLASS(CRMeasObj)), 0);
}

TEST_F(Selection, FilterWalksACopySoElementsMayLeave) {
  const auto a = pMake("CRLine", "a");
  const auto b = pMake("CRLine", "b");
  const auto c = pMake("CRLine", "c");
  a->m_bLeaveSelection = true;
  b->m_bLeaveSelection = true;
  CRSelAr sel;
  for (CTestObj* p : {a.get(), b.get(), c.get()}) sel.Add(p);
  // Elements a and b leave the selection while they are being called. A loop by index over the
  // live array would skip b: once a is gone, b sits at index 0 and index 1 is already c.
  sel.vFilterSel(32774);
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:FilterSel", "b:FilterSel", "c:FilterSel"}));
  EXPECT_EQ(sel.Vector(), (std::vector<CObject*>{c.get()}));
}

TEST_F(Selection, CommandIsAllowedOnlyWhenEverySelectedObjectAllowsIt) {
  const auto a = pMake("CRLine", "a");
  const auto b = pMake("CRLine", "b");
  a->m_nAllowed = 33013;
  b->m_nAllowed = 33013;
  CRSelAr sel;
  // With nothing selected no command is allowed; otherwise a single object that refuses is enough
  // to refuse it for all.
  EXPECT_FALSE(sel.bAllowCommand(33013));
  sel.Add(a.get());
  sel.Add(b.get());
  EXPECT_TRUE(sel.bAllowCommand(33013));
  EXPECT_FALSE(sel.bAllowCommand(32774));
  b->m_nAllowed = 32774;
  EXPECT_FALSE(sel.bAllowCommand(33013));
  // A point selection asks the picked objects.
  CRSelPntAr points;
  points.vAddPnt(a.get(), 0);
  EXPECT_TRUE(points.bAllowCommand(33013));
}

TEST_F(Selection, AnyUsedByAsksTheObject) {
  const auto a = pMake("CRLine", "a");
  const auto b = pMake("CRLine", "b");
  CRObAr array;
  array.Add(a.get());
  CTestObj user;
  // The question goes to the argument, which is asked about the elements of the array. It is true
  // only while the object it uses is one of them, so switching to b, which was not added, makes it
  // false.
  EXPECT_FALSE(array.bAnyUsedBy(&user));
  user.m_pUsed = a.get();
  EXPECT_TRUE(array.bAnyUsedBy(&user));
  user.m_pUsed = b.get();
  EXPECT_FALSE(array.bAnyUsedBy(&user));
}

// ------------------------------------------------------------ point selection

TEST_F(Selection, PointSelectionMovesAndRotatesPickedPoints) {
  const auto a = pMake("CRLine", "a");
  const auto b = pMake("CRPolygon", "b");
  CRSelPntAr sel;
  sel.vAddPnt(a.get(), 0);
  sel.vAddPnt(b.get(), 2);
  sel.vAddPnt(a.get(), 1);
  ASSERT_EQ(sel.GetSize(), 3);
  // Access by index leads through the pick item to the picked object, so indexes 0 and 2 both give
  // a. The point number is read from the item itself.
  EXPECT_EQ(sel.pGetObject(1), b.get());
  EXPECT_EQ(sel.pGetItem(2), a.get());
  EXPECT_EQ(sel.pGetSelPnt(2)->m_nPnt, 1);
  EXPECT_EQ(sel.nGetItemCode(1), 85);

  sel.vMove(3, 4);
  // The passes run per picked point, not per object: a has two picked points and is begun, ended
  // and updated twice. Moving adds a fourth pass of updates, which the rotation below does not
  // have.
  EXPECT_EQ(m_log, (std::vector<std::string>{"a:BeginMove", "b:BeginMove", "a:BeginMove", "a:MovePnt 0 3,4",
                                             "b:MovePnt 2 3,4", "a:MovePnt 1 3,4", "a:EndMove", "b:EndMove",
                                             "a:EndMove", "a:Update", "b:Update", "a:Update"}));
  m_log.clear();
  sel.vRotate(CGPoint(), 90);
  EXPECT_EQ(m_log,
            (std::vector<std::string>{"a:BeginRotate", "b:BeginRotate", "a:BeginRotate", "a:RotatePnt 0",
                                      "b:RotatePnt 2", "a:RotatePnt 1", "a:EndRotate", "b:EndRotate", "a:EndRotate"}));
  m_log.clear();
  sel.vMoveDir(90, 10);
  // Three picks times the four passes make 12 entries, and entry 3 is the first actual move.
  // Direction 90 with length 10 becomes the offset (0, 10).
  ASSERT_EQ(m_log.size(), 12u);
  EXPECT_EQ(m_log[3], "a:MovePnt 0 0,10");
  m_log.clear();
  // Filtering a point selection reaches none of the objects.
  sel.vFilterSel(32774);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(Selection, PickingAPointTwiceRemovesIt) {
  const auto a = pMake("CRLine", "a");
  CRSelPntAr sel;
  sel.vAddPnt(a.get(), 1);
  sel.vAddPnt(a.get(), 0);
  // Adding a pick that is already there toggles it off. The list goes from point 1 to points 1 and
  // 0, and then to point 0 alone.
  sel.vAddPnt(a.get(), 1);
  ASSERT_EQ(sel.GetSize(), 1);
  EXPECT_EQ(sel.pGetSelPnt(0)->m_nPnt, 0);
  sel.vRemoveAt(0);
  EXPECT_TRUE(sel.IsEmpty());
  EXPECT_THROW(sel.vRemoveAt(0), CInvalidArgException);
}

TEST_F(Selection, PointSelectionSplitsIntoAPointSelectionThatOwnsTheItems) {
  const auto line = pMake("CRLine", "l");
  const auto wall = pMake("CRWall", "w");
  CRSelPntAr sel;
  sel.vAddPnt(line.get(), 0);
  sel.vAddPnt(wall.get(), 1);
  sel.vAddPnt(line.get(), 1);
  CRSelAr* pTaken = nullptr;
  // Code 7 matches the line, so both of its picks change over while the wall's pick stays. The new
  // selection must be a point selection too, since its elements are pick items and not objects.
  sel.vSplitByCode(7, &pTaken);
  std::unique_ptr<CRSelAr> taken(pTaken);
  ASSERT_EQ(taken->GetRuntimeClass(), RUNTIME_CLASS(CRSelPntAr));
  ASSERT_EQ(taken->GetSize(), 2);
  EXPECT_EQ(taken->pGetObject(1), line.get());
  ASSERT_EQ(sel.GetSize(), 1);
  EXPECT_EQ(sel.pGetObject(0), wall.get());
  sel.vRemoveAll();
  EXPECT_TRUE(sel.IsEmpty());
  // Each selection deletes its own items; under AddressSanitizer a double delete fails.
}

// ---------------------------------------------------------------- real arrays

TEST(DoubleArray, SortFindNearAndReverse) {
  CRDoubleAr values;
  for (double d : {1.0, 2.4, 2.1}) values.Add(d);
  // The first value within the tolerance is returned, not the nearest: 2.4 at index 1 is 0.4 away
  // and wins over 2.1 at index 2, which is 0.1 away.
  EXPECT_EQ(values.nFindNear(2.0, 0.5), 1);
  EXPECT_EQ(values.nFindNear(3.0, 0.5), -1);
  EXPECT_EQ(values.nFindNear(1.5, 0.5), -1);  // strictly less than the tolerance
  EXPECT_EQ(CRDoubleAr().nFindNear(0, 1), -1);
  // The argument asks for descending order, so false sorts upwards.
  values.vSort(false);
  EXPECT_EQ(values.Vector(), (std::vector<double>{1.0, 2.1, 2.4}));
  values.vSort(true);
  EXPECT_EQ(values.Vector(), (std::vector<double>{2.4, 2.1, 1.0}));
  values.vReverse();
  EXPECT_EQ(values.Vector(), (std::vector<double>{1.0, 2.1, 2.4}));
}

TEST(DoubleArray, StoredWithA16BitCount) {
  CTestProject project;
  CRDoubleAr values;
  values.Add(1.5);
  values.Add(-2.0);
  const auto bytes = project.StoreAt(466, [&](CArchive& ar) { values.Serialize(ar); });
  // A two-byte count, low byte first, is followed by 8 bytes for each value: 18 bytes here.
  ASSERT_EQ(bytes.size(), 2u + 2 * 8);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[1], 0);
  CRDoubleAr read;
  // The 99 must be gone after loading, because reading replaces the contents instead of appending.
  read.Add(99);
  project.LoadAt(466, bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.Vector(), values.Vector());
  // The count promises 3 values, or 24 bytes, but two bytes follow, so the read fails.
  EXPECT_THROW(project.LoadAt(466, {3, 0, 0, 0}, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);

  CRDoubleAr tooMany;
  // 65536 is the first size that 16 bits cannot hold, and storing raises an error instead of
  // writing a wrapped count of 0. The largest size, 65535, still uses the plain two-byte count.
  tooMany.SetSize(65536);
  EXPECT_THROW(project.StoreAt(466, [&](CArchive& ar) { tooMany.Serialize(ar); }), CArchiveException);
  tooMany.SetSize(65535);
  EXPECT_EQ(project.StoreAt(466, [&](CArchive& ar) { tooMany.Serialize(ar); }).size(), 2u + 65535 * 8);
}

TEST(StrArray, StoredAsAStringArray) {
  CTestProject project;
  CRStrArray strings;
  strings.Add("one");
  strings.Add("zwei");
  // Writing through the object pointer puts the class name into the archive as well as the
  // contents. The load can then create the array itself, and the test has to delete it.
  const auto bytes = project.StoreAt(466, [&](CArchive& ar) { ar << static_cast<const CObject*>(&strings); });
  EXPECT_EQ(nCountText(bytes, "CRStrArray"), 1);
  CRStrArray* pRead = nullptr;
  project.LoadAt(466, bytes, [&](CArchive& ar) { ar >> pRead; });
  std::unique_ptr<CRStrArray> read(pRead);
  ASSERT_EQ(read->GetSize(), 2);
  EXPECT_EQ(read->GetAt(1), CString("zwei"));
}

// -------------------------------------------------------- drawing-object list

// Stands for the polygon class, which is stored only from file version 438 on.
class CTestPolygon : public CGCircle {
 public:
  static CObject* pCreate() { return new CTestPolygon; }
  // The runtime class carries the polygon's name, not the C++ name, so that is what reaches the
  // archive. The function-local statics are built on the first call, with rc before init because
  // init takes its address.
  static const CRuntimeClass* pClass() {
    static const CRuntimeClass rc{"CRPolygon", static_cast<int>(sizeof(CTestPolygon)), 1, &CTestPolygon::pCreate,
                                  &CGCircle::GetThisClass};
    static const CClassInit init(&rc);
    return &rc;
  }
  const CRuntimeClass* GetRuntimeClass() const override { return pClass(); }
};

TEST(DrawingObList, ObjectsTheVersionCannotHoldAreLeftOut) {
  CTestProject project;
  CGCircle circle1(CGPoint(1, 0, 0), 1);
  CTestPolygon polygon;
  CGCircle circle2(CGPoint(2, 0, 0), 2);
  CRDrawingObList list;
  list.AddTail(&circle1);
  list.AddTail(&polygon);
  list.AddTail(&circle2);

  const auto old = project.StoreAt(437, [&](CArchive& ar) { list.Serialize(ar); });
  EXPECT_EQ(nCountText(old, "CRPolygon"), 0);
  // Leaving the polygon out affects the stored bytes and not the list being stored.
  EXPECT_EQ(list.GetCount(), 3);
  CRDrawingObList read;
  CGCircle before(CGPoint(), 0);
  read.AddTail(&before);
  project.LoadAt(437, old, [&](CArchive& ar) { read.Serialize(ar); });
  // Loading appends to what the list already holds: one earlier circle plus the two stored ones.
  // The earlier circle is on the stack, so just the other two are taken over for deletion.
  ASSERT_EQ(read.GetCount(), 3);
  POSITION pos = read.GetHeadPosition();
  EXPECT_EQ(read.GetNext(pos), &before);
  std::unique_ptr<CRObject> first(read.GetNext(pos));
  std::unique_ptr<CRObject> second(read.GetNext(pos));
  EXPECT_EQ(static_cast<CGCircle*>(first.get())->m_dRadius, 1);
  EXPECT_EQ(static_cast<CGCircle*>(second.get())->m_dRadius, 2);

  const auto current = project.StoreAt(438, [&](CArchive& ar) { list.Serialize(ar); });
  EXPECT_EQ(nCountText(current, "CRPolygon"), 1);
  CRDrawingObList readCurrent;
  project.LoadAt(438, current, [&](CArchive& ar) { readCurrent.Serialize(ar); });
  ASSERT_EQ(readCurrent.GetCount(), 3);
  while (!readCurrent.IsEmpty()) delete readCurrent.RemoveHead();
}

TEST(DrawingObList, ObjectsThatAreNoDrawingObjectsAreRefused) {
  CTestProject project;
  CRStrArray strings;
  CObList list;
  list.AddTail(&strings);
  // The text array is written first, so that the list holds a reference to it.
  const auto bytes = project.StoreAt(466, [&](CArchive& ar) {
    ar << static_cast<const CObject*>(&strings);
    list.Serialize(ar);
  });
  CRStrArray* pStrings = nullptr;
  CRDrawingObList read;
  // The list's entry refers back to the array read just before it, so the refused object is
  // already held in pStrings and the test can free it after the exception.
  EXPECT_THROW(project.LoadAt(466, bytes,
                              [&](CArchive& ar) {
                                ar >> pStrings;
                                read.Serialize(ar);
                              }),
               CArchiveException);
  EXPECT_TRUE(read.IsEmpty());
  delete pStrings;
}

}  // namespace
