/*
 * Edits the document's line-type table in place while keeping enough to undo it. The constructor
 * records the initial pointers and copies of their values; nNew and nDelete change the table and
 * log what they did. References keep their initial indices throughout the run, until vCommit
 * renumbers them or vRestore rebuilds the table they fit. m_bDone lets only one of these two take
 * effect, and the destructor restores if neither has run.
 */
#include "dialogs/line_type_edit.h"

#include <algorithm>
#include <cstdlib>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "dialogs/dialog_services.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/exceptions.h"

namespace {

// Runs the function on every line-type index of every drawing object.
template <class Fn>
void vForEachIndex(CVogDoc& doc, Fn&& fn) {
  // The function gets a reference to the stored index, so the same walk serves for testing and for
  // renumbering. GetNext moves pos on before the object is looked at.
  for (CRDrawingObList* pList : {&doc.m_DrawObjs, &doc.m_DrawObjs2, &doc.m_BackgroundObjs}) {
    for (POSITION pos = pList->GetHeadPosition(); pos;) {
      CObject* p = pList->GetNext(pos);
      if (auto* pLine = dynamic_cast<CRLine*>(p)) {
        fn(pLine->m_nLineType);
      } else if (auto* pArc = dynamic_cast<CRArc*>(p)) {
        fn(pArc->m_nLineType);
      } else if (auto* pCircle = dynamic_cast<CRCircle*>(p)) {
        fn(pCircle->m_nLineType);
      } else if (auto* pRect = dynamic_cast<CRRectangle*>(p)) {
        fn(pRect->m_nLineType);
      } else if (auto* pPolygon = dynamic_cast<CRPolygon*>(p)) {
        // Polygons keep their indices too: left alone they would draw with
        // whatever line type slid into their place.
        fn(pPolygon->m_nLineType);
        fn(pPolygon->m_nHatchLineType);
      }
    }
  }
}

// Called from the initialiser list of CRLineTypeEdit, so without a table the exception comes
// before any copy has been allocated.
CRLineTypeAr& Table(CVogDoc& doc) {
  CRLineTypeAr* p = doc.pGetLineTypeAr();
  if (!p) throw CNotSupportedException("the document has no line-type table");
  return *p;
}

}  // namespace

int nKindOfEntry(int nEntry) {
  static const int kKinds[] = {1, 2, 3, 0};
  return nEntry >= 0 && nEntry < 4 ? kKinds[nEntry] : -1;
}

// Searches nKindOfEntry instead of keeping a second table, so the two directions cannot drift
// apart.
int nEntryOfKind(int nKind) {
  for (int e = 0; e < 4; ++e)
    if (nKindOfEntry(e) == nKind) return e;
  return -1;
}

bool bDrawingObjectsUse(CVogDoc& doc, int nLineType) {
  bool bUsed = false;
  vForEachIndex(doc, [&](short& n) { bUsed = bUsed || n == nLineType; });
  return bUsed;
}

void vRenumberDrawingObjects(CVogDoc& doc, int nRemoved) {
  vForEachIndex(doc, [&](short& n) {
    // With 2 removed, 5 becomes 4 while 1 stays. An index equal to nRemoved is left alone;
    // bCanDelete keeps types in use from being removed.
    if (n > nRemoved) --n;
  });
}

CRLineTypeEdit::CRLineTypeEdit(CVogDoc& doc) : m_doc(doc), m_table(Table(doc)) {
  for (int i = 0; i < m_table.GetSize(); ++i) {
    CRUserLineType* p = m_table.pGetType(i);
    m_arInitial.push_back(p);
    // The two vectors run in parallel: m_arSaved[i] holds the opening values of m_arInitial[i],
    // which vRestore depends on.
    m_arSaved.push_back(new CRUserLineType(*p));
  }
}

CRLineTypeEdit::~CRLineTypeEdit() {
  // Restoring reads the saved copies, so it must come before they are freed.
  if (!m_bDone) vRestore();
  for (CRUserLineType* p : m_arSaved) delete p;
}

int CRLineTypeEdit::nCount() const { return m_table.GetSize(); }

CRUserLineType* CRLineTypeEdit::pGetType(int nRow) const {
  return nRow >= 0 && nRow < nCount() ? m_table.pGetType(nRow) : nullptr;
}

// Compares pointers, not values; -1 marks a line type created in this run.
int CRLineTypeEdit::nInitialIndex(const CRUserLineType* pType) const {
  const auto it = std::find(m_arInitial.begin(), m_arInitial.end(), pType);
  return it == m_arInitial.end() ? -1 : static_cast<int>(it - m_arInitial.begin());
}

bool CRLineTypeEdit::bCanDelete(int nRow) const {
  const CRUserLineType* p = pGetType(nRow);
  if (!p || nCount() == 1) return false;
  // References still carry the indices of the table as it was on opening.
  const int i = nInitialIndex(p);
  if (i < 0) return true;
  if (bDrawingObjectsUse(m_doc, i)) return false;
  if (m_doc.nGetCommonShort(kCommonShortLineType) == i) return false;
  // The bracing service is optional: without one, no brace can hold the deletion back.
  CRLineTypeBraceServices* pBracing = TRService<CRLineTypeBraceServices>::Get();
  return !(pBracing && pBracing->bUses(m_doc, i));
}

int CRLineTypeEdit::nNew(int nSelectedRow) {
  const CRUserLineType* pSelected = pGetType(nSelectedRow);
  auto* pNew = pSelected ? new CRUserLineType(*pSelected) : new CRUserLineType(1, 20, 20, 0);
  const int nRow = m_table.Add(pNew);
  // The pointer is now both in the table and in m_arAdded, which lets vRestore free it even after
  // nDelete has taken its row out.
  m_arAdded.push_back({pNew, nRow});
  return nRow;
}

int CRLineTypeEdit::nDelete(int nRow) {
  if (!bCanDelete(nRow)) return -2;
  CRUserLineType* p = m_table.pGetType(nRow);
  m_table.RemoveAt(nRow);
  // The object stays alive, since Cancel may need it again. With four rows, deleting row 3 answers
  // 2, while deleting row 1 answers 1, the row that moved up.
  m_arRemoved.push_back({p, nRow});
  if (nCount() == 0) return -1;
  return std::min(nRow, nCount() - 1);
}

void CRLineTypeEdit::vSetKindEntry(int nRow, int nEntry) {
  CRUserLineType* p = pGetType(nRow);
  const int nKind = nKindOfEntry(nEntry);
  if (p && nKind >= 0) p->m_nKind = nKind;
}

bool CRLineTypeEdit::bSetNumbers(int nRow, const char* pszA, const char* pszB, const char* pszC) {
  CRUserLineType* p = pGetType(nRow);
  if (!p) return false;
  const int a = std::atoi(pszA), b = std::atoi(pszB), c = std::atoi(pszC);
  const bool bChanged = a != p->m_nDash || b != p->m_nGap || c != p->m_nDot;
  p->m_nDash = a;
  p->m_nGap = b;
  p->m_nDot = c;
  return bChanged;
}

bool CRLineTypeEdit::bCanAccept(int nRow) const {
  const CRUserLineType* p = pGetType(nRow);
  return !p || p->m_nDash != 0;
}

void CRLineTypeEdit::vCommit() {
  if (m_bDone) return;
  m_bDone = true;
  CRLineTypeBraceServices* pBracing = TRService<CRLineTypeBraceServices>::Get();
  // Each entry carries its index at the moment it was deleted, so renumbering
  // in the same order is right after several deletions.
  for (const SLineTypeIndex& removed : m_arRemoved) {
    // Types created in this run are skipped: nothing was renumbered for them, and they stood
    // behind the initial rows. For an initial table of five, deleting row 1 and then row 2
    // (initially 3) takes a reference of 4 to 3 and then 2, its final row.
    if (nInitialIndex(removed.pType) >= 0) {
      const int r = removed.nIndex;
      vRenumberDrawingObjects(m_doc, r);
      const int nDefault = m_doc.nGetCommonShort(kCommonShortLineType);
      if (nDefault > r) m_doc.vSetCommonShort(kCommonShortLineType, nDefault - 1);
      if (pBracing) pBracing->vRenumber(m_doc, r);
    }
    delete removed.pType;
  }
  m_arRemoved.clear();
  // Only the log is dropped: added types still in the table now belong to it, and deleted ones
  // were freed above.
  m_arAdded.clear();
}

void CRLineTypeEdit::vRestore() {
  if (m_bDone) return;
  m_bDone = true;
  m_table.RemoveAll();
  for (size_t i = 0; i < m_arInitial.size(); ++i) {
    CRUserLineType* p = m_arInitial[i];
    const CRUserLineType* pSaved = m_arSaved[i];
    // Values are copied back into the original objects, so pointers to the initial types remain
    // valid.
    p->m_nDash = pSaved->m_nDash;
    p->m_nGap = pSaved->m_nGap;
    p->m_nDot = pSaved->m_nDot;
    p->m_nKind = pSaved->m_nKind;
    m_table.Add(p);
  }
  // Frees the added types, including those deleted again. m_arRemoved is therefore only cleared:
  // its entries are either freed here or back in the table.
  for (const SLineTypeIndex& added : m_arAdded) delete added.pType;
  m_arAdded.clear();
  m_arRemoved.clear();
}
