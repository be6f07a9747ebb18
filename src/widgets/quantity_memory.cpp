/*
 * Keeps a table from truss mark to quantity text and uses it to find marks whose quantity has
 * moved on. Recording fills the table, vGetChangedMarks compares it with the current trusses, and
 * vSendChanged passes marks on. All truss access goes through the installed link service, and
 * without one nothing is recorded or sent.
 */
#include "widgets/quantity_memory.h"

#include <algorithm>

#include "util/stringlist.h"

namespace {

CRQuantityLink* pLink() { return TRService<CRQuantityLink>::Get(); }

}  // namespace

std::vector<CString> CRQuantityMemory::Marks(const std::vector<CObject*>& trusses) {
  std::vector<CString> marks;
  if (!pLink()) return marks;
  for (CObject* pTruss : trusses) {
    const CString mark = pLink()->sGetMark(pTruss);
    // The linear search keeps the marks in the order of their first truss, which a set would lose.
    if (std::find(marks.begin(), marks.end(), mark) == marks.end()) marks.push_back(mark);
  }
  return marks;
}

void CRQuantityMemory::vRecordAll(const std::vector<CObject*>& trusses) {
  if (!pLink()) return;
  for (const CString& mark : Marks(trusses)) {
    // The quantity comes from the truss found by mark, not from the one in the list;
    // vGetChangedMarks looks it up the same way, so both compare the same truss.
    CObject* pTruss = pLink()->pFindTrussByMark(m_pDoc, mark);
    if (pTruss) m_quantities[mark] = CString::Formatted("%d", pLink()->nGetQuantity(pTruss));
  }
}

void CRQuantityMemory::vRecord(CObject* pTruss) {
  if (!pLink() || !pTruss) return;
  m_quantities[pLink()->sGetMark(pTruss)] = CString::Formatted("%d", pLink()->nGetQuantity(pTruss));
}

void CRQuantityMemory::vGetChangedMarks(const std::vector<CObject*>& trusses, CStringArray& marks) const {
  for (const CString& mark : Marks(trusses)) {
    const auto it = m_quantities.find(mark);
    if (it != m_quantities.end()) {
      CObject* pTruss = pLink()->pFindTrussByMark(m_pDoc, mark);
      if (pTruss) {
        // A stored "5" against a current 6 counts as changed only if the truss has a design
        // status. A stored mark whose truss is no longer found is added as well.
        const bool bChanged = pLink()->bHasDesignStatus(pTruss) &&
                              pLink()->nGetQuantity(pTruss) != static_cast<int>(lTextToLong(it->second.c_str()));
        if (!bChanged) continue;
      }
    }
    marks.Add(mark);
  }
}

void CRQuantityMemory::vSendChanged(const CStringArray& marks) {
  if (!pLink()) return;
  for (int i = 0; i < marks.GetSize(); ++i)
    if (CObject* pTruss = pLink()->pFindTrussByMark(m_pDoc, marks[i])) pLink()->vWriteFiles(m_pDoc, pTruss);
  // Sent after the loop, so the files are written before the command names their marks.
  pLink()->bSendToKbw(kKbwCmdDesignMarks, sJoinStrings(marks, "|"));
}

CString CRQuantityMemory::sTranslateMark(const CString& mark, const CStringArray& oldNames,
                                         const CStringArray& newNames) {
  for (int i = 0; i < oldNames.GetSize() && i < newNames.GetSize(); ++i)
    if (oldNames[i] == mark) return newNames[i];
  return mark;
}

void CRQuantityMemory::vRenameMarks(const CStringArray& oldNames, const CStringArray& newNames) {
  std::map<CString, CString> renamed;
  // Building a second map lets names be swapped: renaming A to B and B to A in place would
  // overwrite one quantity. If two marks end up with one name, the later in map order wins.
  for (const auto& [mark, quantity] : m_quantities) renamed[sTranslateMark(mark, oldNames, newNames)] = quantity;
  m_quantities = std::move(renamed);
}

bool CRQuantityMemory::bLookup(const CString& mark, CString& quantity) const {
  const auto it = m_quantities.find(mark);
  if (it == m_quantities.end()) return false;
  quantity = it->second;
  return true;
}
