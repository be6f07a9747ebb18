// CRBasicTruss: a truss that exists only as an entry of the project's lists
// (ordered by number, never placed or drawn). It adds a count, a count
// override and a count per delivery group.
#pragma once

#include "platform/collections.h"
#include "truss/truss.h"

class CRBasicTruss : public CRTruss {
  DECLARE_SERIAL(CRBasicTruss)

 public:
  // Count 0, quantity lock 0, no override; the document-less defaults.
  CRBasicTruss();
  // The same with the project's defaults, of the project (not added to it).
  explicit CRBasicTruss(CVogDoc* pDoc);
  // Count 1, quantity 1, quantity lock 0, no override, no ladder input.
  CRBasicTruss(CVogDoc* pDoc, const CRTrussKind& kind);

  // The project's defaults as for a placed truss, the quantity lock still 0.
  void vTakeArchiveDocument(CDocument* pDoc) override;
  void vDraw(CDC*, CRDrawContext*, short, int) override {}
  // Leaves the document's basic-truss list; nothing else is unlinked.
  void vOnRemove(CDocument* pDoc) override;
  // Trace level 21 formats the mark and the count.
  void vTrace(int nLevel) const override;
  // The drawing-order commands have nothing to order in a list.
  bool bAllowCommand(UINT nCmd) const override;
  bool bCountInPlan() const override;
  double dGetFacingDistance() const override { return 0; }
  double dGetSpacing() const override { return 0; }
  // Kept for the order of the entry's operations; they do nothing.
  void vNoOp1() {}
  void vNoOp2() {}
  void vNoOp3() {}
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void Serialize(CArchive& ar) override;

  void vAfterRead(CVogDoc* pDoc, CObArray* pDefinitions) override;
  int nGetCount() const override { return bHasCountOverride() ? m_nCountOverride : nGetQuantity(); }
  bool bHasCountOverride() const override { return m_nCountOverride != -1; }
  int nGetCountOverride() const override { return m_nCountOverride; }
  void vSetCountOverride(int n) override { m_nCountOverride = n; }
  void vSetChamfer(bool) override {}
  bool bHasChamfer() const override { return false; }
  bool bQuantityLocked() const override { return false; }
  void vLockQuantity(bool) override { m_nQuantityLock = 0; }
  bool bInPlan() const override { return false; }
  int nGetPieces(bool bWithPlies) const override { return bWithPlies ? nGetQuantity() * m_nPlies : nGetQuantity(); }
  bool bIsBasic() const override { return true; }
  CString sGetTypeCode() const override { return CRTruss::sGetTypeCode() + ",1"; }

  // Plies times the quantity; 0 unless bAll when the entry's layer is hidden
  // in the active plan view.
  int nGetVisibleCount(bool bAll) const;
  // The quantity of a group (0 when the entry has none for it).
  int nGetGroupCount(int nGroup) const;
  void vSetGroupCount(int nGroup, int nCount) { m_GroupCounts[nGroup] = nCount; }
  // Every entry of the list has the same count for the group.
  static bool bSameGroupCount(const CObArray& entries, int nGroup);

  int m_nCount = 0;
  int m_nCountOverride = -1;
  CMap<int, int, int, int> m_GroupCounts;
};
