// The table of objects a storing archive keeps: many objects referring to each
// other in every direction read back as the same graph, however large the
// table grows, and saving again (which reuses the last table) writes the same
// bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/archive.h"
#include "platform/collections.h"
#include "support/archive_io.h"

namespace {

class CTableNode : public CObject {
  DECLARE_SERIAL(CTableNode)

 public:
  int m_nValue = 0;
  CTableNode* m_pFar = nullptr;
  CTableNode* m_pPrevious = nullptr;

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_nValue << m_pFar << m_pPrevious;
    } else {
      ar >> m_nValue >> m_pFar >> m_pPrevious;
    }
  }
};
IMPLEMENT_SERIAL(CTableNode, CObject, 1)

// n nodes; node i refers to a node far ahead or behind and to node i-1.
std::vector<std::unique_ptr<CTableNode>> Graph(int n) {
  std::vector<std::unique_ptr<CTableNode>> nodes;
  for (int i = 0; i < n; ++i) {
    nodes.push_back(std::make_unique<CTableNode>());
    nodes.back()->m_nValue = i;
  }
  for (int i = 0; i < n; ++i) {
    nodes[static_cast<size_t>(i)]->m_pFar = nodes[static_cast<size_t>((i * 7919 + 13) % n)].get();
    if (i > 0) nodes[static_cast<size_t>(i)]->m_pPrevious = nodes[static_cast<size_t>(i - 1)].get();
  }
  return nodes;
}

std::vector<BYTE> Store(const std::vector<std::unique_ptr<CTableNode>>& nodes) {
  return StoreAt(466, [&](CArchive& ar) {
    ar.WriteCount(nodes.size());
    // Written from the last: most references are to objects not written yet.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) ar << it->get();
  });
}

TEST(ArchiveTable, AGraphOfManyObjectsReadsBackAsTheSameGraph) {
  for (const int n : {1, 7, 600, 5000}) {
    SCOPED_TRACE(n);
    const auto nodes = Graph(n);
    std::vector<CTableNode*> read;
    LoadAt(466, Store(nodes), [&](CArchive& ar) {
      const ULONGLONG count = ar.ReadCount();
      for (ULONGLONG i = 0; i < count; ++i) {
        CTableNode* p = nullptr;
        ar >> p;
        read.push_back(p);
      }
      // Every object read once, referenced or not, is owned by the test now.
      std::vector<CObject*> all = ar.UnownedObjects();
      ASSERT_EQ(all.size(), static_cast<size_t>(n));
    });
    ASSERT_EQ(read.size(), static_cast<size_t>(n));
    std::vector<CTableNode*> byValue(static_cast<size_t>(n));
    for (CTableNode* p : read) byValue[static_cast<size_t>(p->m_nValue)] = p;
    for (int i = 0; i < n; ++i) {
      const CTableNode* p = byValue[static_cast<size_t>(i)];
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->m_pFar, byValue[static_cast<size_t>((i * 7919 + 13) % n)]);
      EXPECT_EQ(p->m_pPrevious, i > 0 ? byValue[static_cast<size_t>(i - 1)] : nullptr);
    }
    for (CTableNode* p : byValue) delete p;
  }
}

TEST(ArchiveTable, SavingAgainWritesTheSameBytes) {
  const auto small = Graph(5);
  const auto large = Graph(20000);
  const std::vector<BYTE> smallFirst = Store(small);
  const std::vector<BYTE> largeFirst = Store(large);
  EXPECT_EQ(Store(large), largeFirst);
  EXPECT_EQ(Store(small), smallFirst);
  EXPECT_EQ(Store(large), largeFirst);
}

TEST(ArchiveTable, AnObjectWrittenTwiceInOneArchiveIsOneObject) {
  CTableNode node;
  node.m_pFar = &node;  // refers to itself while it is being written
  CObArray array;
  for (int i = 0; i < 3; ++i) array.Add(&node);
  const std::vector<BYTE> bytes = StoreAt(466, [&](CArchive& ar) {
    ar.ReserveObjects(1000);  // a reservation changes nothing stored
    ar << &array;
  });
  EXPECT_EQ(bytes, StoreAt(466, [&](CArchive& ar) { ar << &array; }));
  LoadAt(466, bytes, [&](CArchive& ar) {
    CObArray* pArray = nullptr;
    ar >> pArray;
    ASSERT_NE(pArray, nullptr);
    ASSERT_EQ(pArray->GetSize(), 3);
    auto* p = static_cast<CTableNode*>(pArray->GetAt(0));
    EXPECT_EQ(pArray->GetAt(1), p);
    EXPECT_EQ(pArray->GetAt(2), p);
    EXPECT_EQ(p->m_pFar, p);
    delete p;
    delete pArray;
  });
}

}  // namespace
