// CRKbpOrder: the ordered list of marks that the design program works
// through, with one entry marked as the current one. It follows the truss list
// view (the marks of the trusses that have an exchange file, in the view's
// order); a mark sent to the design program moves right behind the current
// entry and becomes current, so the design program's previous and next steps
// walk the marks in the order of the user's sends. Not saved.
#pragma once

#include <functional>
#include <list>
#include <vector>

#include "platform/tstring.h"

class CVogDoc;

class CRKbpOrder {
 public:
  CRKbpOrder() = default;
  virtual ~CRKbpOrder() = default;

  // Rebuilds from the document's truss list view: the leaf texts the view
  // shows, in tree order. No document: empty. No list view: unchanged.
  void vRebuild(CVogDoc* pDoc);
  // The same from leaf texts given (what the list view hands over).
  void vRebuildFrom(CVogDoc* pDoc, const std::vector<CString>& leafTexts);
  // Removes the entries whose mark no truss of the document carries (without regard to case).
  void vRemoveUnknown(CVogDoc* pDoc);
  // The mark (exact) moves right behind the current entry and becomes current.
  void vMoveToCurrent(const CString& sMark, CVogDoc* pDoc);
  // The current entry one back; from the first (or none), the last.
  void vStepBack();
  // The trace lines of code 22: "->" before the current mark, "  " before the others.
  void vTrace(int nCode, std::vector<CString>& lines) const;

  const std::list<CString>& GetNames() const { return m_names; }
  // The current mark; empty when there is none.
  CString sGetCurrent() const { return m_current == m_names.end() ? CString() : *m_current; }

  // The leaf texts of a document's truss list view; none installed: there is
  // no list view yet (it comes with the truss list view).
  using FnLeafTexts = std::function<bool(CVogDoc*, std::vector<CString>&)>;
  static void vSetLeafTextSource(FnLeafTexts fn);

 private:
  std::list<CString> m_names;
  std::list<CString>::iterator m_current = m_names.end();
};
