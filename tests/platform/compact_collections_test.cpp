// The containers a project holds by the hundred thousand: a sparse array costs
// one pointer while empty and behaves as an array once filled; a list takes
// its nodes from blocks and stays a correct list through any mix of inserts
// and removals.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <vector>

#include "platform/collections.h"

namespace {

TEST(SparseArray, EmptyCostsOnePointerAndFilledBehavesAsAnArray) {
  static_assert(sizeof(CSparseArray<double>) == sizeof(void*));
  CSparseArray<int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(a.begin(), a.end());
  EXPECT_EQ(a.Find(3), -1);
  EXPECT_THROW(a.GetAt(0), CInvalidArgException);
  EXPECT_THROW(a.RemoveAt(0), CInvalidArgException);
  for (int v : {5, 3, 9, 3}) a.Add(v);
  EXPECT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[2], 9);
  EXPECT_EQ(a.Find(3), 1);
  EXPECT_THROW(a.GetAt(4), CInvalidArgException);
  EXPECT_THROW(a.GetAt(-1), CInvalidArgException);
  EXPECT_THROW(a.RemoveAt(3, 2), CInvalidArgException);
  a.RemoveAt(1, 2);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{5, 3}));
  a[0] = 7;
  EXPECT_EQ(a.GetAt(0), 7);
  // A copy is its own; removing the last element empties the array.
  CSparseArray<int> b = a;
  b.Add(1);
  EXPECT_EQ(a.GetSize(), 2);
  a = b;
  EXPECT_EQ(a.GetSize(), 3);
  a.RemoveAt(0, 3);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(b.GetSize(), 3);
  b = a;
  EXPECT_TRUE(b.IsEmpty());
}

// Random operations on the list and on std::list side by side; the list must
// hold the same elements in both directions after every step.
TEST(ObList, BlocksOfNodesKeepAnyMixOfInsertsAndRemovals) {
  std::vector<std::unique_ptr<CObArray>> objects;
  for (int i = 0; i < 64; ++i) objects.push_back(std::make_unique<CObArray>());
  std::mt19937 random(3);
  CObList list;
  std::list<CObject*> model;
  const auto check = [&] {
    ASSERT_EQ(list.GetCount(), static_cast<int>(model.size()));
    auto it = model.begin();
    for (POSITION pos = list.GetHeadPosition(); pos; ++it) ASSERT_EQ(list.GetNext(pos), *it);
    auto back = model.rbegin();
    for (POSITION pos = list.GetTailPosition(); pos; ++back) ASSERT_EQ(list.GetPrev(pos), *back);
  };
  for (int step = 0; step < 4000; ++step) {
    CObject* p = objects[random() % objects.size()].get();
    const int n = list.GetCount();
    const int at = n ? static_cast<int>(random() % static_cast<unsigned>(n)) : 0;
    switch (random() % 8) {
      case 0:
        list.AddHead(p);
        model.push_front(p);
        break;
      case 1:
      case 2:
        list.AddTail(p);
        model.push_back(p);
        break;
      case 3:
        if (n) {
          list.InsertBefore(list.FindIndex(at), p);
          model.insert(std::next(model.begin(), at), p);
        }
        break;
      case 4:
        if (n) {
          list.InsertAfter(list.FindIndex(at), p);
          model.insert(std::next(model.begin(), at + 1), p);
        }
        break;
      case 5:
        if (n) {
          list.RemoveAt(list.FindIndex(at));
          model.erase(std::next(model.begin(), at));
        }
        break;
      case 6:
        if (n) {
          EXPECT_EQ(list.RemoveHead(), model.front());
          model.pop_front();
        }
        break;
      default:
        if (step % 500 == 7) {
          list.RemoveAll();
          model.clear();
        } else if (n) {
          EXPECT_EQ(list.RemoveTail(), model.back());
          model.pop_back();
        }
        break;
    }
    check();
    if (HasFatalFailure()) return;
  }
  // Emptied one by one, then filled again.
  while (!list.IsEmpty()) list.RemoveHead();
  for (auto& p : objects) list.AddTail(p.get());
  EXPECT_EQ(list.GetCount(), 64);
  EXPECT_EQ(list.GetTail(), objects.back().get());
}

}  // namespace
