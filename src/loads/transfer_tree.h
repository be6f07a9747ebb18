// The load transfer between trusses as edges: a truss hands the reaction of
// a support to another truss through an automatic pair (receiver, support)
// or a manual transfer. CRTransferTargets keeps the automatic pairs of every
// source; CRTransferIndex turns the edges round (who hands load to a truss);
// CRLoadTransTree holds the trusses a receiver depends on as a tree whose
// cycles end in a leaf; vFindCycles lists the closed cycles through a truss.
//
// The design order of the truss lists reads the edges through these typed
// accessors: CRTransferTargets::vCollectReceivers (a source's receivers),
// CRTransferIndex::GetSources (a receiver's sources, in truss-array order),
// and the trees grown from them.
#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/tstring.h"

class CObArray;
class CRTruss;

using CRTransferPair = std::pair<CRTruss*, int>;  // receiver (null: lost), own support index

class CRTransferTargets {
 public:
  // Pairs kept here, apart from the trusses (for a trial choice).
  CRTransferTargets() = default;
  // The project's own pairs: each source's pairs live in its load container
  // (CRTrussLoads::m_aTargets), so they die with the truss.
  static CRTransferTargets InTrusses() { return CRTransferTargets(true); }

  // The automatic pairs of a source, in the order they were chosen.
  const std::vector<CRTransferPair>& GetTargets(const CRTruss* pSource) const;
  void vClear(const CRTruss* pSource);
  void vClearAll() { m_map.clear(); }
  void vAdd(const CRTruss* pSource, CRTruss* pReceiver, int nSupport);

  // The receivers of a source: its pairs in order, then its manual transfers
  // in order, leaving out entries without a receiver.
  void vCollectReceivers(const CRTruss& source, std::vector<CRTruss*>& out) const;
  // The source hands load to the truss by a pair or a manual transfer.
  bool bTransfersTo(const CRTruss& source, const CRTruss* pTruss) const;
  // Two trusses must not hand load to each other: when the candidate already
  // hands load to the source, its pairs to the source lose their receiver,
  // and the source's support gets none (the caller's answer is false). True
  // when the candidate hands no load to the source.
  bool bBreakReturnTransfer(const CRTruss& candidate, const CRTruss& source);

 private:
  explicit CRTransferTargets(bool bInTrusses) : m_bInTrusses(bInTrusses) {}
  std::vector<CRTransferPair>* pPairs(const CRTruss* pSource, bool bCreate);

  bool m_bInTrusses = false;
  std::unordered_map<const CRTruss*, std::vector<CRTransferPair>> m_map;
};

// The edges turned round: for every truss, the trusses that hand load to it,
// in the order of the project's truss array.
class CRTransferIndex {
 public:
  CRTransferIndex(const CObArray& trusses, const CRTransferTargets& targets);
  const std::vector<CRTruss*>& GetSources(const CRTruss* pReceiver) const;

 private:
  std::unordered_map<const CRTruss*, std::vector<CRTruss*>> m_sources;
};

class CRLoadTransTree {
 public:
  explicit CRLoadTransTree(CRTruss* pTruss) : m_pTruss(pTruss) {}
  virtual ~CRLoadTransTree() = default;
  CRLoadTransTree(const CRLoadTransTree&) = delete;
  CRLoadTransTree& operator=(const CRLoadTransTree&) = delete;

  void vAddChild(std::unique_ptr<CRLoadTransTree> pChild);
  // Deletes the children and takes this node out of its parent (which deletes it).
  void vDetach();
  bool bIsRoot() const { return m_pParent == nullptr; }
  bool bIsLeaf() const { return m_children.empty(); }
  // The truss is this node's or an ancestor's.
  bool bOnPath(const CRTruss* pTruss) const;
  CString sGetMark() const;
  void vCollectLeaves(std::vector<const CRLoadTransTree*>& out) const;
  std::unique_ptr<CRLoadTransTree> pClone() const;
  bool bCarriesDesign(const CString& sDesignName) const;
  bool bContainsMark(const CString& sMark) const;
  bool bChildContainsOwnMark() const;
  bool bMarkRepeats(const CString& sMark) const;
  void vCollectByMark(const CString& sMark, std::vector<const CRLoadTransTree*>& out) const;
  void vCollectCarriers(const CString& sMark, std::vector<CRTruss*>& out) const;

  CRTruss* pGetTruss() const { return m_pTruss; }
  const CRLoadTransTree* pGetParent() const { return m_pParent; }
  int nGetChildCount() const { return static_cast<int>(m_children.size()); }
  const CRLoadTransTree* pGetChild(int i) const { return m_children[static_cast<size_t>(i)].get(); }

 private:
  void vCollectByMarkFrom(const CString& sMark, std::vector<const CRLoadTransTree*>& out) const;

  CRTruss* m_pTruss = nullptr;
  CRLoadTransTree* m_pParent = nullptr;
  std::vector<std::unique_ptr<CRLoadTransTree>> m_children;
};

// Grows the node of a receiver: the trusses that hand load to it become
// children (the last found first), grown in turn; a truss already on the
// path becomes a leaf without growing, so every cycle ends.
void vGrowTree(CRLoadTransTree& node, const CRTransferIndex& index);

// Every closed cycle of transfers through the truss, once per distinct path.
void vFindCycles(CRTruss& start, const CRTransferTargets& targets, std::vector<std::vector<CRTruss*>>& cycles);
