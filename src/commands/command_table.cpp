/*
 * Keeps the entries in one vector in the order they were added and searches it anew for each
 * question. Running, enabling, check mark and reason all go through pFind, so they agree on which
 * entry answers for an id.
 */
#include "commands/command_table.h"

void CRCommandTable::vAdd(UINT nID, CRCommandEntry::FnRun fnRun, CRCommandEntry::FnState fnEnabled,
                          CRCommandEntry::FnState fnChecked) {
  vAddRange(nID, nID, std::move(fnRun), std::move(fnEnabled), std::move(fnChecked));
}

void CRCommandTable::vAddRange(UINT nFirst, UINT nLast, CRCommandEntry::FnRun fnRun, CRCommandEntry::FnState fnEnabled,
                               CRCommandEntry::FnState fnChecked) {
  m_entries.push_back({nFirst, nLast, std::move(fnRun), std::move(fnEnabled), std::move(fnChecked)});
}

const CRCommandEntry* CRCommandTable::pFind(UINT nID) const {
  const CRCommandEntry* pRange = nullptr;
  for (const CRCommandEntry& e : m_entries) {
    if (nID < e.nFirst || nID > e.nLast) continue;
    // A range is only remembered while the search goes on: with 10 to 20 added first and 15 alone
    // later, 15 gets the later entry and 16 the range.
    if (e.nFirst == e.nLast) return &e;
    if (!pRange) pRange = &e;
  }
  return pRange;
}

bool CRCommandTable::bRun(const CRInputEvent& ev) const {
  const CRCommandEntry* p = pFind(ev.nID);
  if (!p) return false;
  // An entry without a function does nothing but still counts as handled.
  if (p->fnRun) p->fnRun(ev);
  return true;
}

bool CRCommandTable::bIsEnabled(UINT nID) const {
  const CRCommandEntry* p = pFind(nID);
  return p && (!p->fnEnabled || p->fnEnabled(nID));
}

bool CRCommandTable::bHasCheck(UINT nID) const {
  const CRCommandEntry* p = pFind(nID);
  return p && p->fnChecked;
}

bool CRCommandTable::bIsChecked(UINT nID) const {
  const CRCommandEntry* p = pFind(nID);
  return p && p->fnChecked && p->fnChecked(nID);
}

// For an id that falls to a range, the reason is set for the whole range; an id that is not routed
// is ignored.
void CRCommandTable::vSetReason(UINT nID, CRCommandEntry::FnReason fnReason) {
  // The entry that routes the id: its own when it has one, else its range.
  if (const CRCommandEntry* p = pFind(nID)) const_cast<CRCommandEntry*>(p)->fnReason = std::move(fnReason);
}

CString CRCommandTable::sGetDisabledReason(UINT nID) const {
  const CRCommandEntry* p = pFind(nID);
  if (!p || !p->fnReason || bIsEnabled(nID)) return CString();
  return p->fnReason(nID);
}
