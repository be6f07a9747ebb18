// CRTrussLinks: the project's record of trusses that share a mark: which
// variant each truss belongs to, how many variants each mark has (stored with
// the project), which marks need their exchange files rewritten and which
// lost a design.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CRTruss;

class CRTrussLinks : public CObject {
  DECLARE_SERIAL(CRTrussLinks)

 public:
  CRTrussLinks() = default;

  // The truss's design name: its mark, with the suffix letter of its variant
  // when the mark has more than one.
  CString sGetLinkedName(const CRTruss& truss) const;
  // The variant count of a mark (exact key); -1 when the map has none.
  int nGetVariantCount(const CString& sMark) const;
  void vSetVariantCount(const CString& sMark, int nCount);
  // The variant index of a truss; -1 when it has none.
  int nGetVariantIndex(const CRTruss* pTruss) const;
  void vSetVariantIndex(const CRTruss* pTruss, int nIndex);
  void vClearMaps();
  int nGetCountEntries() const { return static_cast<int>(m_aCounts.size()); }
  const std::pair<CString, int>& GetCountEntry(int i) const { return m_aCounts[static_cast<size_t>(i)]; }

  void vClearPending() { m_asPending.RemoveAll(); }
  // Appends the pending marks to the list.
  void vTakePending(CStringArray& marks) const;
  void vAddPending(const CString& sMark);
  const CStringArray& GetRedesignMarks() const { return m_asRedesign; }

  // The variant count map: a 32-bit count, then per entry the mark and its
  // count, in the order the entries were made (reading empties it first).
  void Serialize(CArchive& ar) override;

 private:
  std::unordered_map<const CRTruss*, int> m_mapVariant;
  std::vector<std::pair<CString, int>> m_aCounts;
  std::unordered_map<std::string, size_t> m_countIndex;
  CStringArray m_asPending;
  CStringArray m_asRedesign;
};
