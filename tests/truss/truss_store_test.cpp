// The blocks trusses are made in: trusses made one after another lie side by
// side on line boundaries, and making and deleting many of them, across
// blocks and with a block emptied, leaves every truss its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_store.h"

namespace {

std::uintptr_t nAddress(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(TrussStoreTest, TrussesMadeTogetherLieSideBySideOnLineBoundaries) {
  if (!bTrussesInBlocks()) GTEST_SKIP() << "under the address sanitizer trusses are made by the heap";
  constexpr std::uintptr_t kSlot = (sizeof(CRTruss) + 63) / 64 * 64;
  std::vector<std::unique_ptr<CRTruss>> trusses;
  for (int i = 0; i < 40; ++i) trusses.push_back(std::make_unique<CRTruss>());
  int nBeside = 0;
  for (size_t i = 0; i < trusses.size(); ++i) {
    EXPECT_EQ(nAddress(trusses[i].get()) % 64, 0u) << i;
    if (i > 0 && nAddress(trusses[i].get()) == nAddress(trusses[i - 1].get()) + kSlot) ++nBeside;
  }
  // One step may cross into a new block.
  EXPECT_GE(nBeside, 38);

  // A truss deleted leaves its place to the next one made.
  const void* pFreed = trusses[7].get();
  trusses[7].reset();
  trusses[7] = std::make_unique<CRTruss>();
  EXPECT_EQ(trusses[7].get(), pFreed);
}

TEST(TrussStoreTest, ManyTrussesAcrossBlocksKeepTheirOwnValues) {
  // More than a few blocks' worth, so that some blocks empty on the way.
  constexpr int kCount = 3000;
  std::vector<std::unique_ptr<CRTruss>> trusses;
  const auto vMake = [&](int n) {
    auto p = std::make_unique<CRTruss>();
    p->m_nId = n;
    p->m_dDepth = n * 0.5;
    p->m_sMark.Format("T%d", n);
    trusses.push_back(std::move(p));
  };
  for (int i = 0; i < kCount; ++i) vMake(i);
  // Every other one, then a whole run, then trusses of a derived class between new ones.
  for (int i = 0; i < kCount; i += 2) trusses[static_cast<size_t>(i)].reset();
  for (int i = 1000; i < 2200; ++i) trusses[static_cast<size_t>(i)].reset();
  std::vector<std::unique_ptr<CRBasicTruss>> basics;
  for (int i = kCount; i < kCount + 1500; ++i) {
    vMake(i);
    if (i % 100 == 0) basics.push_back(std::make_unique<CRBasicTruss>());
  }
  std::set<const void*> places;
  int nLive = 0;
  for (size_t i = 0; i < trusses.size(); ++i) {
    const CRTruss* p = trusses[i].get();
    if (!p) continue;
    ++nLive;
    EXPECT_TRUE(places.insert(p).second) << "two trusses in one place";
    EXPECT_EQ(p->m_nId, static_cast<int>(i));
    EXPECT_EQ(p->m_dDepth, static_cast<double>(i) * 0.5);
    CString sMark;
    sMark.Format("T%d", static_cast<int>(i));
    EXPECT_EQ(p->m_sMark, sMark);
  }
  EXPECT_EQ(nLive, kCount / 2 - 600 + 1500);
  for (const auto& p : basics) EXPECT_TRUE(places.insert(p.get()).second);
}

}  // namespace
