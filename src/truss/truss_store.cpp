// The blocks trusses are made in.
//
// A plan's paint reads every truss of the project in each of its passes. Made
// by the general heap, a truss of some three kilobytes lies among the many
// small objects made with it (its members, its arrays, its strings), so the
// walk's lines are spread over many more pages than the trusses fill, and the
// processor waits on their address translation as well as on the lines
// themselves. Here trusses are made in blocks of two megabytes, each asked of
// the system as one large page, in the order they are made (the order a
// project is read and drawn in), each truss on a line's boundary.
//
// A block whose trusses are all gone goes back to the system, but for the last
// one, kept for the next truss.
#include "truss/truss_store.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "truss/truss.h"

namespace {

constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
constexpr std::size_t kSlotBytes = (sizeof(CRTruss) + 63) / 64 * 64;
constexpr std::size_t kSlots = kBlockBytes / kSlotBytes;
static_assert(kSlots >= 16, "a block holds many trusses");

struct CBlock {
  char* pBase = nullptr;
  void* pFree = nullptr;  // freed slots, each holding the next one's address
  std::size_t nMade = 0;  // slots handed out from the start, ever
  std::size_t nLive = 0;  // trusses in the block now

  bool bFull() const { return pFree == nullptr && nMade == kSlots; }
};

class CTrussStore {
 public:
  void* pMake() {
    std::lock_guard lock(m_mutex);
    CBlock* pBlock = pBlockWithRoom();
    if (!pBlock) return nullptr;
    void* p = pBlock->pFree;
    if (p)
      pBlock->pFree = *static_cast<void**>(p);
    else
      p = pBlock->pBase + kSlotBytes * pBlock->nMade++;
    ++pBlock->nLive;
    return p;
  }

  // False when p is not a slot of a block here.
  bool bFree(void* p) {
    std::lock_guard lock(m_mutex);
    const char* pBase =
        reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kBlockBytes} - 1));
    const auto it = itFirstFrom(pBase);
    if (it == m_blocks.end() || it->pBase != pBase) return false;
    *static_cast<void**>(p) = it->pFree;
    it->pFree = p;
    if (--it->nLive == 0 && m_blocks.size() > 1) {
      munmap(it->pBase, kBlockBytes);
      m_blocks.erase(it);
      m_nLast = 0;
    }
    return true;
  }

 private:
  CBlock* pBlockWithRoom() {
    if (m_nLast < m_blocks.size() && !m_blocks[m_nLast].bFull()) return &m_blocks[m_nLast];
    for (std::size_t i = 0; i < m_blocks.size(); ++i)
      if (!m_blocks[i].bFull()) return &m_blocks[m_nLast = i];
    char* pBase = pMapBlock();
    if (!pBase) return nullptr;
    CBlock block;
    block.pBase = pBase;
    const auto it = itFirstFrom(block.pBase);
    m_nLast = static_cast<std::size_t>(it - m_blocks.begin());
    m_blocks.insert(it, block);
    return &m_blocks[m_nLast];
  }

  // The first block at pBase or after it.
  std::vector<CBlock>::iterator itFirstFrom(const char* pBase) {
    return std::lower_bound(m_blocks.begin(), m_blocks.end(), pBase,
                            [](const CBlock& b, const char* q) { return b.pBase < q; });
  }

  // A block on its own boundary: twice its size mapped, the rest given back.
  static char* pMapBlock() {
    void* p = mmap(nullptr, 2 * kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto nMapped = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t nBase = (nMapped + kBlockBytes - 1) & ~(std::uintptr_t{kBlockBytes} - 1);
    if (nBase > nMapped) munmap(p, nBase - nMapped);
    munmap(reinterpret_cast<void*>(nBase + kBlockBytes), nMapped + kBlockBytes - nBase);
    // Only a hint: without large pages the block is as any other memory.
    madvise(reinterpret_cast<void*>(nBase), kBlockBytes, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(nBase);
  }

  std::mutex m_mutex;
  std::vector<CBlock> m_blocks;  // by address
  std::size_t m_nLast = 0;
};

CTrussStore& Store() {
  // Never destroyed: trusses may outlive every other static object.
  static CTrussStore* pStore = new CTrussStore;
  return *pStore;
}

}  // namespace

bool bTrussesInBlocks() { return kTrussesInBlocks; }

void* CRTruss::operator new(size_t nBytes) {
  if (kTrussesInBlocks && nBytes == sizeof(CRTruss))
    if (void* p = Store().pMake()) return p;
  return ::operator new(nBytes);
}

void CRTruss::operator delete(void* p) noexcept {
  if (!p) return;
  if (kTrussesInBlocks && Store().bFree(p)) return;
  ::operator delete(p);
}
