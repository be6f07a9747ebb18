/*
 * Keeps a list of marks together with an iterator to the current entry; the two must change
 * together, since erasing a node invalidates iterators to it. A rebuild keeps the leaf texts that
 * name a truss with an exchange file, then looks up the former current mark again by its text.
 * Sending a mark moves its entry within the list, and stepping back wraps round to the last entry.
 */
#include "exchange/kbp_order.h"

#include "document/vogdoc.h"
#include "truss/truss.h"

namespace {

// The empty function tests false, so until a source is installed vRebuild leaves the list as it
// is.
CRKbpOrder::FnLeafTexts& LeafTextSource() {
  static CRKbpOrder::FnLeafTexts fn;
  return fn;
}

// The first truss of the document with the mark (without regard to case).
CRTruss* pFindByMark(CVogDoc* pDoc, const CString& sMark) {
  CRTrussAr* pAll = pDoc ? pDoc->pGetTrussAr() : nullptr;
  if (!pAll) return nullptr;
  for (CObject* p : *pAll)
    if (auto* t = dynamic_cast<CRTruss*>(p); t && t->m_sMark.CompareNoCase(sMark) == 0) return t;
  return nullptr;
}

}  // namespace

void CRKbpOrder::vSetLeafTextSource(FnLeafTexts fn) { LeafTextSource() = std::move(fn); }

void CRKbpOrder::vRebuild(CVogDoc* pDoc) {
  if (!pDoc) {
    m_names.clear();
    m_current = m_names.end();
    return;
  }
  std::vector<CString> texts;
  if (!LeafTextSource() || !LeafTextSource()(pDoc, texts)) return;
  vRebuildFrom(pDoc, texts);
}

void CRKbpOrder::vRebuildFrom(CVogDoc* pDoc, const std::vector<CString>& leafTexts) {
  const bool bHadCurrent = m_current != m_names.end();
  // The text is copied before the clear, which invalidates m_current.
  const CString sCurrent = sGetCurrent();
  m_names.clear();
  for (const CString& s : leafTexts) {
    CRTruss* t = pFindByMark(pDoc, s);
    if (t && t->bHasKbiFile(pDoc)) m_names.push_back(s);
  }
  m_current = m_names.end();
  if (!bHadCurrent) return;
  for (auto it = m_names.begin(); it != m_names.end(); ++it)
    if (*it == sCurrent) {
      m_current = it;
      break;
    }
}

void CRKbpOrder::vRemoveUnknown(CVogDoc* pDoc) {
  for (auto it = m_names.begin(); it != m_names.end();) {
    if (pFindByMark(pDoc, *it)) {
      ++it;
      continue;
    }
    // The iterator must leave the entry before the erase. A lone entry steps back onto itself, so
    // then there is no current entry.
    if (it == m_current) {
      vStepBack();
      if (m_current == it) m_current = m_names.end();
    }
    it = m_names.erase(it);
  }
}

void CRKbpOrder::vMoveToCurrent(const CString& sMark, CVogDoc* pDoc) {
  if (m_names.empty()) vRebuild(pDoc);
  auto it = m_names.begin();
  while (it != m_names.end() && *it != sMark) ++it;
  if (it == m_names.end() || it == m_current) return;
  m_names.erase(it);
  // From A B C D with B current, sending D gives A B D C with D current. Without a current entry
  // the mark goes to the front.
  const auto at = m_current == m_names.end() ? m_names.begin() : std::next(m_current);
  m_current = m_names.insert(at, sMark);
}

void CRKbpOrder::vStepBack() {
  if (m_current != m_names.end() && m_current != m_names.begin())
    --m_current;
  else
    m_current = m_names.empty() ? m_names.end() : std::prev(m_names.end());
}

void CRKbpOrder::vTrace(int nCode, std::vector<CString>& lines) const {
  if (nCode != 22) return;
  for (auto it = m_names.begin(); it != m_names.end(); ++it)
    lines.push_back(CString(it == std::list<CString>::const_iterator(m_current) ? "->" : "  ") + *it);
}
