/*
 * Stores which truss hands which support to which receiver, and derives from that the reverse
 * index, the load trees and the cycles. Pairs live either in each source's loads or in the
 * object's own map, and pPairs hides the difference from the other methods. Manual targets are
 * read alongside the pairs but not altered here. CRTransferIndex turns the relation round, so
 * vGrowTree can go from a receiver down to its sources, while vFindCycles follows the targets from
 * source to receiver. The index must be built after the pairs are complete, as it does not follow
 * later changes.
 */
#include "loads/transfer_tree.h"

#include <algorithm>

#include "truss/truss.h"
#include "truss/truss_loads.h"

namespace {

// Lets GetTargets return a reference even when a source has no list; kNoTrusses does the same for
// GetSources.
const std::vector<CRTransferPair> kNoPairs;
const std::vector<CRTruss*> kNoTrusses;

}  // namespace

// ---------------------------------------------------------------- the pairs

std::vector<CRTransferPair>* CRTransferTargets::pPairs(const CRTruss* pSource, bool bCreate) {
  // In this mode bCreate has no effect: a source without loads yields null, and vAdd then stores
  // nothing.
  if (m_bInTrusses) {
    CRTrussLoads* pLoads = pSource ? pSource->pGetLoads() : nullptr;
    return pLoads ? &pLoads->m_aTargets : nullptr;
  }
  if (bCreate) return &m_map[pSource];
  const auto it = m_map.find(pSource);
  return it == m_map.end() ? nullptr : &it->second;
}

const std::vector<CRTransferPair>& CRTransferTargets::GetTargets(const CRTruss* pSource) const {
  // The cast leaves the object unchanged, because with bCreate false pPairs adds no map entry.
  const std::vector<CRTransferPair>* p = const_cast<CRTransferTargets*>(this)->pPairs(pSource, false);
  return p ? *p : kNoPairs;
}

void CRTransferTargets::vClear(const CRTruss* pSource) {
  if (std::vector<CRTransferPair>* p = pPairs(pSource, false)) p->clear();
  // Map mode drops the entry too, so a reference taken earlier from GetTargets is no longer valid.
  if (!m_bInTrusses) m_map.erase(pSource);
}

void CRTransferTargets::vAdd(const CRTruss* pSource, CRTruss* pReceiver, int nSupport) {
  if (std::vector<CRTransferPair>* p = pPairs(pSource, true)) p->emplace_back(pReceiver, nSupport);
}

// Appends without clearing out, skips pairs that were nulled, and lists a receiver once per pair,
// so duplicates are possible.
void CRTransferTargets::vCollectReceivers(const CRTruss& source, std::vector<CRTruss*>& out) const {
  for (const CRTransferPair& p : GetTargets(&source))
    if (p.first) out.push_back(p.first);
  if (const CRTrussLoads* pLoads = source.pGetLoads())
    for (const CRTransferData& t : pLoads->m_aManual)
      if (t.m_pTruss) out.push_back(t.m_pTruss);
}

bool CRTransferTargets::bTransfersTo(const CRTruss& source, const CRTruss* pTruss) const {
  // Without this test a null truss would match a nulled pair.
  if (!pTruss) return false;
  for (const CRTransferPair& p : GetTargets(&source))
    if (p.first == pTruss) return true;
  if (const CRTrussLoads* pLoads = source.pGetLoads())
    for (const CRTransferData& t : pLoads->m_aManual)
      if (t.m_pTruss == pTruss) return true;
  return false;
}

// True means there was no return transfer. Otherwise stored pairs back to the source are nulled,
// not erased, so the other pairs keep their positions. Manual targets stay, so a manual return
// transfer gives false on every call.
bool CRTransferTargets::bBreakReturnTransfer(const CRTruss& candidate, const CRTruss& source) {
  if (!bTransfersTo(candidate, &source)) return true;
  if (std::vector<CRTransferPair>* pairs = pPairs(&candidate, false))
    for (CRTransferPair& p : *pairs)
      if (p.first == &source) p.first = nullptr;
  return false;
}

CRTransferIndex::CRTransferIndex(const CObArray& trusses, const CRTransferTargets& targets) {
  std::vector<CRTruss*> receivers;
  for (CObject* p : trusses) {
    auto* pSource = dynamic_cast<CRTruss*>(p);
    if (!pSource) continue;
    receivers.clear();
    targets.vCollectReceivers(*pSource, receivers);
    for (CRTruss* pReceiver : receivers) {
      // Looking at the last entry is enough, since all receivers of one source are handled before
      // the next source begins.
      std::vector<CRTruss*>& sources = m_sources[pReceiver];
      // A source that hands several supports to one receiver counts once.
      if (sources.empty() || sources.back() != pSource) sources.push_back(pSource);
    }
  }
}

const std::vector<CRTruss*>& CRTransferIndex::GetSources(const CRTruss* pReceiver) const {
  const auto it = m_sources.find(pReceiver);
  return it == m_sources.end() ? kNoTrusses : it->second;
}

// ---------------------------------------------------------------- the tree

void CRLoadTransTree::vAddChild(std::unique_ptr<CRLoadTransTree> pChild) {
  pChild->m_pParent = this;
  m_children.push_back(std::move(pChild));
}

// The parent owns this node, so erasing it there destroys it; the caller must not use the node
// afterwards. A root has no parent and only loses its children.
void CRLoadTransTree::vDetach() {
  m_children.clear();
  if (CRLoadTransTree* pParent = m_pParent) {
    m_pParent = nullptr;
    auto& siblings = pParent->m_children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; }),
                   siblings.end());
  }
}

// The node itself counts as part of the path, so a truss that feeds itself is also caught.
bool CRLoadTransTree::bOnPath(const CRTruss* pTruss) const {
  for (const CRLoadTransTree* p = this; p; p = p->m_pParent)
    if (p->m_pTruss == pTruss) return true;
  return false;
}

CString CRLoadTransTree::sGetMark() const { return m_pTruss ? m_pTruss->m_sMark : CString(); }

void CRLoadTransTree::vCollectLeaves(std::vector<const CRLoadTransTree*>& out) const {
  if (bIsLeaf()) {
    out.push_back(this);
    return;
  }
  for (const auto& c : m_children) c->vCollectLeaves(out);
}

// The nodes are new, but both trees point to the same trusses.
std::unique_ptr<CRLoadTransTree> CRLoadTransTree::pClone() const {
  auto p = std::make_unique<CRLoadTransTree>(m_pTruss);
  for (const auto& c : m_children) p->vAddChild(c->pClone());
  return p;
}

// A leaf does not count even if its design name matches, because nothing hands load to it in this
// tree.
bool CRLoadTransTree::bCarriesDesign(const CString& sDesignName) const {
  if (bIsLeaf()) return false;
  if (m_pTruss && m_pTruss->sGetDesignName().CompareNoCase(sDesignName) == 0) return true;
  return std::any_of(m_children.begin(), m_children.end(),
                     [&](const auto& c) { return c->bCarriesDesign(sDesignName); });
}

bool CRLoadTransTree::bContainsMark(const CString& sMark) const {
  if (m_pTruss && m_pTruss->m_sMark.CompareNoCase(sMark) == 0) return true;
  return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) { return c->bContainsMark(sMark); });
}

bool CRLoadTransTree::bChildContainsOwnMark() const {
  const CString sOwn = sGetMark();
  return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) { return c->bContainsMark(sOwn); });
}

// The first match on a branch settles that branch: true for a leaf or when the mark recurs below
// it. In a chain A, B, A the mark A gives true; in A, B it gives false, while B gives true as a
// leaf.
bool CRLoadTransTree::bMarkRepeats(const CString& sMark) const {
  if (m_pTruss && m_pTruss->m_sMark.CompareNoCase(sMark) == 0) return bIsLeaf() || bChildContainsOwnMark();
  return std::any_of(m_children.begin(), m_children.end(), [&](const auto& c) { return c->bMarkRepeats(sMark); });
}

// The node it is called on is left out; matches below it come parent before child.
void CRLoadTransTree::vCollectByMark(const CString& sMark, std::vector<const CRLoadTransTree*>& out) const {
  for (const auto& c : m_children) c->vCollectByMarkFrom(sMark, out);
}

void CRLoadTransTree::vCollectByMarkFrom(const CString& sMark, std::vector<const CRLoadTransTree*>& out) const {
  if (m_pTruss && m_pTruss->m_sMark.CompareNoCase(sMark) == 0) out.push_back(this);
  for (const auto& c : m_children) c->vCollectByMarkFrom(sMark, out);
}

void CRLoadTransTree::vCollectCarriers(const CString& sMark, std::vector<CRTruss*>& out) const {
  const bool bCarries = std::any_of(m_children.begin(), m_children.end(),
                                    [&](const auto& c) { return c->m_pTruss && c->m_pTruss->m_sMark == sMark; });
  // The search stops at the first carrier on each branch. Carriers are listed once per mark, so a
  // second truss with the same mark is not added.
  if (bCarries) {
    const CString sOwn = sGetMark();
    const bool bListed = std::any_of(out.begin(), out.end(), [&](const CRTruss* p) { return p->m_sMark == sOwn; });
    if (!bListed && m_pTruss) out.push_back(m_pTruss);
    return;
  }
  for (const auto& c : m_children) c->vCollectCarriers(sMark, out);
}

// Sources are added last to first, and those already on the path follow as leaves. If A and B feed
// each other, root A gets child B, which gets leaf A, and the recursion ends there.
void vGrowTree(CRLoadTransTree& node, const CRTransferIndex& index) {
  const std::vector<CRTruss*>& sources = index.GetSources(node.pGetTruss());
  std::vector<CRTruss*> setAside;
  for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
    if (node.bOnPath(*it)) {
      setAside.push_back(*it);
      continue;
    }
    auto pChild = std::make_unique<CRLoadTransTree>(*it);
    // The reference is taken before the move empties pChild. The child must be attached before it
    // grows, as bOnPath climbs through the parent pointers.
    CRLoadTransTree& child = *pChild;
    node.vAddChild(std::move(pChild));
    vGrowTree(child, index);
  }
  // A truss already on the path closes a cycle: a leaf, not grown again.
  for (CRTruss* p : setAside) node.vAddChild(std::make_unique<CRLoadTransTree>(p));
}

namespace {

// One path vector serves the whole recursion, so each call must pop what it pushed. Loops that do
// not return to start are cut off by the path search and not recorded.
void vWalkCycles(CRTruss& cur, const CRTruss& start, const CRTransferTargets& targets, std::vector<CRTruss*>& path,
                 std::vector<std::vector<CRTruss*>>& cycles) {
  path.push_back(&cur);
  std::vector<CRTruss*> next;
  targets.vCollectReceivers(cur, next);
  for (CRTruss* p : next) {
    if (p == &start)
      cycles.push_back(path);
    else if (std::find(path.begin(), path.end(), p) == path.end())
      vWalkCycles(*p, start, targets, path, cycles);
  }
  path.pop_back();
}

}  // namespace

// Cycles are appended to the list. Each begins with start and does not repeat it at the end: A to
// B to A is stored as {A, B}.
void vFindCycles(CRTruss& start, const CRTransferTargets& targets, std::vector<std::vector<CRTruss*>>& cycles) {
  std::vector<CRTruss*> path;
  vWalkCycles(start, start, targets, path, cycles);
}
