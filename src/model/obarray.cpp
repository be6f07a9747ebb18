/*
 * Implements the selections, the number and string helpers, and the list of drawing objects.
 * CRSelAr holds pointers to objects it does not own, while CRSelPntAr owns small CRSelPnt items
 * that pair an object with a point number. pGetItem and pGetObject yield the object in both, so
 * counting and filtering by code work on either kind. Point marks are drawn in XOR, which means
 * that each change of a point selection has to toggle exactly the marks that change.
 */
#include "model/obarray.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/document_link.h"
#include "model/draw_context.h"
#include "model/view_link.h"
#include "platform/dc.h"
#include "platform/exceptions.h"

// The two selection classes get run-time class information without a serial record, as selections
// are not created from an archive.
IMPLEMENT_SERIAL(CRObAr, CObArray, 1)
IMPLEMENT_DYNAMIC(CRSelAr, CRObAr)
IMPLEMENT_DYNAMIC(CRSelPntAr, CRSelAr)
IMPLEMENT_SERIAL(CRStrArray, CStringArray, 1)

namespace {

// vGetByCode's rule: 0 takes every element; help lines also take space lines and help circles.
bool bCodeMatches(short nCode, short nItemCode) {
  if (nCode == 0) return true;
  // This widening works one way: asking for help lines also yields space lines and help circles,
  // but asking for space lines yields space lines alone.
  if (nCode == kClassHelpLine && (nItemCode == kClassSpaceLine || nItemCode == kClassHelpCircle)) return true;
  return nItemCode == nCode;
}

// Unchecked cast: arrays used through it must hold nothing but CRObject pointers.
CRObject* pAsObject(CObject* p) { return static_cast<CRObject*>(p); }

// Sets the main frame's deselecting flag while it lives.
class CDeselecting {
 public:
  // A scope object clears the flag even if drawing throws. The destructor sets false rather than
  // the former value, so an inner instance would end the state for an outer one.
  explicit CDeselecting(CRViewLink* pLink) : m_pLink(pLink) {
    if (m_pLink) m_pLink->vSetDeselecting(true);
  }
  ~CDeselecting() {
    if (m_pLink) m_pLink->vSetDeselecting(false);
  }
  // A copy would clear the flag a second time, at the end of its own life.
  CDeselecting(const CDeselecting&) = delete;
  CDeselecting& operator=(const CDeselecting&) = delete;

 private:
  CRViewLink* m_pLink;
};

// Toggles point marks in XOR.
void vToggleMarks(CDC& dc, const CGViewTransform& transform, const std::vector<CGPoint>& points) {
  // In XOR mode drawing the same mark again erases it, so one function both shows and hides. The
  // former mode is put back because the device context belongs to the caller.
  const int nOldRop = dc.SetROP2(R2_XORPEN);
  for (const CGPoint& p : points) vDrawPntMark(dc, transform, p);
  dc.SetROP2(nOldRop);
}

}  // namespace

// --------------------------------------------------------------------- CRObAr

bool CRObAr::bAnyUsedBy(CRObject* pObj) const {
  if (!pObj) return false;
  for (CObject* p : m_v) {
    // The question goes to pObj about each element, not the other way round.
    if (pObj->bUses(p)) return true;
  }
  return false;
}

// -------------------------------------------------------------------- CRSelAr

namespace {

// The project of the selected objects (the first that knows one); null when none does.
CDocument* pDocOfItems(const CRSelAr& sel) {
  // Null entries and objects without a document are passed over, so one object that knows its
  // project is enough.
  for (int i = 0; i < sel.GetSize(); ++i)
    if (const CRObject* pObj = sel.pGetItem(i); pObj && pObj->pGetDoc()) return pObj->pGetDoc();
  return nullptr;
}

}  // namespace

CRObject* CRSelAr::pGetItem(int i) const { return pAsObject(GetAt(i)); }
CRObject* CRSelAr::pGetObject(int i) const { return pAsObject(GetAt(i)); }

void CRSelAr::vDeselectAll() {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  // Lives until the end of the method, so the flag is still set while the objects are redrawn and
  // the selection is emptied.
  const CDeselecting deselecting(pLink);
  CDocument* pDoc = pDocOfItems(*this);
  if (!IsEmpty() && pDoc && pLink) {
    pLink->vRefreshOtherViews(pDoc);
    pLink->vForEachPlanView(pDoc, [this](CDC& dc, const CRDrawView& view) {
      CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
      for (int i = 0; i < GetSize(); ++i) pGetItem(i)->vDraw(&dc, &ctx, 0, 0);
    });
  }
  // Emptying comes last because the redraw above walks the selection. It happens even without a
  // view link or document, when nothing is drawn.
  RemoveAll();
}

void CRSelAr::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  for (int i = 0; i < GetSize(); ++i) pGetItem(i)->vDraw(pDC, pCtx, nMode, nPass);
}

bool CRSelAr::bSameType() const {
  if (IsEmpty()) return false;
  // Main codes are compared, so a help line and a help circle together count as one type.
  const short nFirst = nGetItemMainCode(0);
  for (int i = 1; i < GetSize(); ++i) {
    if (nGetItemMainCode(i) != nFirst) return false;
  }
  return true;
}

bool CRSelAr::bAllFlagged() const {
  // An empty selection answers false; without this test the loop would fall through to true.
  if (IsEmpty()) return false;
  for (int i = 0; i < GetSize(); ++i) {
    if (!pGetObject(i)->m_bMovesBySymbol) return false;
  }
  return true;
}

// Three separate passes: every object has begun before the first one moves, and none ends until
// all have moved. Joining the loops would let an object finish while others still stand at their
// old place.
void CRSelAr::vMove(double dx, double dy) {
  const int n = GetSize();
  for (int i = 0; i < n; ++i) pGetItem(i)->vBeginMove();
  for (int i = 0; i < n; ++i) pGetItem(i)->vMove(dx, dy);
  for (int i = 0; i < n; ++i) pGetItem(i)->vEndMove();
}

void CRSelAr::vMoveDir(double dAngle, double dDist) {
  const int n = GetSize();
  for (int i = 0; i < n; ++i) pGetItem(i)->vBeginMove();
  for (int i = 0; i < n; ++i) pGetItem(i)->vMoveDir(dAngle, dDist);
  for (int i = 0; i < n; ++i) pGetItem(i)->vEndMove();
}

// Uses the same three passes as vMove, with the rotation's own begin and end calls.
void CRSelAr::vRotate(const CGPoint& centre, double dAngle) {
  const int n = GetSize();
  for (int i = 0; i < n; ++i) pGetItem(i)->vBeginRotate();
  for (int i = 0; i < n; ++i) pGetItem(i)->vRotate(centre, dAngle);
  for (int i = 0; i < n; ++i) pGetItem(i)->vEndRotate();
}

void CRSelAr::vRemoveAll() { RemoveAll(); }
void CRSelAr::vRemoveAt(int i) { RemoveAt(i); }

void CRSelAr::vFilterSel(UINT nCmd) {
  // The loop runs over a copy because each object receives this selection and may change it, which
  // would shift the indices. The copy holds the same pointers and owns nothing.
  const CRSelAr copy(*this);
  for (int i = 0; i < copy.GetSize(); ++i) copy.pGetItem(i)->vFilterSel(nCmd, this);
}

// The code of the selected object (for a point selection the picked object, not the item).
short CRSelAr::nGetItemCode(int i) const { return nGetClassCode(pGetItem(i)); }

short CRSelAr::nGetItemMainCode(int i) const {
  const short nCode = nGetItemCode(i);
  // Folds the two special kinds into help lines, the same grouping that bCodeMatches applies.
  return (nCode == kClassSpaceLine || nCode == kClassHelpCircle) ? kClassHelpLine : nCode;
}

int CRSelAr::nCountCode(short nCode) const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) {
    if (nGetItemCode(i) == nCode) ++n;
  }
  return n;
}

int CRSelAr::nCountOfClass(const CRuntimeClass* pClass) const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) {
    const CRObject* p = pGetItem(i);
    // Compares the exact class, so objects of derived classes are not counted; vGetByClass does
    // include them.
    if (p && p->GetRuntimeClass() == pClass) ++n;
  }
  return n;
}

void CRSelAr::vGetByCode(short nCode, CObArray* pOut) const {
  if (!pOut) throw CInvalidArgException("CRSelAr::vGetByCode: no output array");
  for (int i = 0; i < GetSize(); ++i) {
    // Matches are appended and pOut is not emptied first. In a point selection, an object with two
    // picked points is added twice.
    if (bCodeMatches(nCode, nGetItemCode(i))) pOut->Add(pGetItem(i));
  }
}

void CRSelAr::vGetByClass(const CRuntimeClass* pClass, CObArray* pOut) const {
  if (!pOut) throw CInvalidArgException("CRSelAr::vGetByClass: no output array");
  for (int i = 0; i < GetSize(); ++i) {
    CRObject* p = pGetItem(i);
    // Without a class every entry is taken, null ones included.
    if (!pClass || (p && p->IsKindOf(pClass))) pOut->Add(p);
  }
}

void CRSelAr::vSplitByCode(short nCode, CRSelAr** ppOut) {
  if (!ppOut) throw CInvalidArgException("CRSelAr::vSplitByCode: no output pointer");
  // The result has the same kind as this selection, so that moved CRSelPnt items are again owned
  // and deleted by a point selection. The caller takes over the new selection.
  CRSelAr* pOut = nGetClassCode(this) == kClassSelPntAr ? new CRSelPntAr : new CRSelAr;
  std::vector<CObject*> keep;
  for (int i = 0; i < GetSize(); ++i) {
    if (bCodeMatches(nCode, nGetItemCode(i))) {
      // The raw element is moved, not pGetItem's object, because a point selection must pass on
      // its CRSelPnt items. With items A, B, A and the code of A, pOut gets both A items and B
      // stays.
      pOut->Add(GetAt(i));
    } else {
      keep.push_back(GetAt(i));
    }
  }
  // The vector is replaced directly: vRemoveAt would delete point items that now belong to pOut.
  // Code 0 leaves this selection empty.
  m_v = std::move(keep);
  *ppOut = pOut;
}

bool CRSelAr::bAllowCommand(UINT nCmd) const {
  // No command is allowed on an empty selection; otherwise a single refusal is enough to deny it.
  if (IsEmpty()) return false;
  for (int i = 0; i < GetSize(); ++i) {
    if (!pGetItem(i)->bAllowCommand(nCmd)) return false;
  }
  return true;
}

// ----------------------------------------------------------------- CRSelPntAr

CRSelPntAr::~CRSelPntAr() {
  // Deletes the items this array owns; the cast makes sure they are deleted as CRSelPnt.
  for (CObject* p : m_v) delete static_cast<CRSelPnt*>(p);
}

CRSelPnt* CRSelPntAr::pGetSelPnt(int i) const { return static_cast<CRSelPnt*>(GetAt(i)); }
CRObject* CRSelPntAr::pGetItem(int i) const { return pGetSelPnt(i)->m_pObj; }
CRObject* CRSelPntAr::pGetObject(int i) const { return pGetSelPnt(i)->m_pObj; }

void CRSelPntAr::vDeselectAll() {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  CDocument* pDoc = pDocOfItems(*this);
  if (!IsEmpty() && pDoc && pLink) {
    pLink->vForEachPlanView(pDoc, [this](CDC& dc, const CRDrawView& view) {
      CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
      // The marks are on screen already, so this second XOR drawing removes them. It must run
      // before the items are deleted below.
      vDraw(&dc, &ctx, 0, 0);
    });
  }
  vRemoveAll();
}

void CRSelPntAr::vDraw(CDC*, CRDrawContext* pCtx, short, int) {
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  if (!pCtx || !pLink || IsEmpty()) return;
  // One mark per place: points of several items that coincide share it.
  std::vector<CGPoint> points;
  for (int i = 0; i < GetSize(); ++i) {
    CGPoint p;
    pGetObject(i)->vGetPnt(pGetSelPnt(i)->m_nPnt, p);
    // Two marks at one place would cancel out in XOR and leave nothing visible, as when the shared
    // corner of two objects is picked on both.
    const bool bKnown = std::any_of(points.begin(), points.end(), [&p](const CGPoint& q) { return q.bSame2D(p); });
    if (!bKnown) points.push_back(p);
  }
  // Draws on the client area of the context's view; the device context passed to the method is
  // unused.
  pLink->vWithClientDC(pCtx->GetView(), [&](CDC& dc) { vToggleMarks(dc, pCtx->GetTransform(), points); });
}

// Picking works as a toggle: a point not yet selected is added, and a selected one is removed
// again.
void CRSelPntAr::vAddPnt(CRObject* pObj, int nPnt) {
  if (!pObj) throw CInvalidArgException("CRSelPntAr::vAddPnt: no object");
  int nFound = -1;
  for (int i = 0; i < GetSize() && nFound < 0; ++i) {
    const CRSelPnt* pItem = pGetSelPnt(i);
    if (pItem->m_pObj == pObj && pItem->m_nPnt == nPnt) nFound = i;
  }
  CGPoint p;
  pObj->vGetPnt(nPnt, p);
  bool bShared = false;
  for (int i = 0; i < GetSize() && !bShared; ++i) {
    const CRSelPnt* pItem = pGetSelPnt(i);
    // Skips the object's own items, among them the one about to be removed, so that bShared tells
    // whether another object keeps a mark at this place.
    if (pItem->m_pObj == pObj) continue;
    CGPoint q;
    pItem->m_pObj->vGetPnt(pItem->m_nPnt, q);
    bShared = q.bSame2D(p);
  }
  if (nFound < 0) {
    Add(new CRSelPnt(pObj, nPnt));
  } else {
    // vRemoveAt also deletes the item, which a plain RemoveAt would leave behind.
    vRemoveAt(nFound);
  }
  CRViewLink* pLink = TRService<CRViewLink>::Get();
  CDocument* pDoc = pObj->pGetDoc();
  // A mark shared with another object stays as it is. Picking A and then B at one place toggles
  // once, for A; removing A toggles nothing because B remains, and removing B then erases the
  // mark. The selection itself has changed by now in any case.
  if (bShared || !pLink || !pDoc) return;
  pLink->vForEachPlanView(pDoc, [&p](CDC& dc, const CRDrawView& view) {
    if (view.m_pTransform) vToggleMarks(dc, *view.m_pTransform, {p});
  });
}

void CRSelPntAr::vMove(double dx, double dy) {
  const int n = GetSize();
  for (int i = 0; i < n; ++i) pGetObject(i)->vBeginMove();
  // Moves the picked point instead of the whole object. An object with two picked points gets one
  // call per point, and its begin and end calls are repeated likewise.
  for (int i = 0; i < n; ++i) pGetObject(i)->vMovePnt(pGetSelPnt(i)->m_nPnt, dx, dy);
  for (int i = 0; i < n; ++i) pGetObject(i)->vEndMove();
  // Updating waits until all moves have ended, so it sees the final position of every picked
  // point.
  for (int i = 0; i < n; ++i) pGetObject(i)->vUpdate();
}

void CRSelPntAr::vMoveDir(double dAngle, double dDist) {
  CGPoint delta;
  // Converts direction and distance into an offset from the origin, so that vMove alone holds the
  // order of the passes.
  vPolarPnt(CGPoint(), dDist, dAngle, delta);
  vMove(delta.x, delta.y);
}

void CRSelPntAr::vRotate(const CGPoint& centre, double dAngle) {
  const int n = GetSize();
  for (int i = 0; i < n; ++i) pGetObject(i)->vBeginRotate();
  for (int i = 0; i < n; ++i) pGetObject(i)->vRotatePnt(pGetSelPnt(i)->m_nPnt, centre, dAngle);
  for (int i = 0; i < n; ++i) pGetObject(i)->vEndRotate();
}

void CRSelPntAr::vRemoveAll() {
  // The items are deleted before the pointers are dropped, as nothing else here refers to them.
  for (CObject* p : m_v) delete static_cast<CRSelPnt*>(p);
  RemoveAll();
}

void CRSelPntAr::vRemoveAt(int i) {
  // The pointer must be fetched before RemoveAt, after which index i no longer leads to this item.
  CRSelPnt* pItem = pGetSelPnt(i);
  RemoveAt(i);
  delete pItem;
}

// Deliberately empty: the base method copies into a plain CRSelAr, whose pGetItem would take the
// CRSelPnt items for objects.
void CRSelPntAr::vFilterSel(UINT) {}

// ----------------------------------------------------------------- CRDoubleAr

void CRDoubleAr::vSort(bool bDescending) {
  // Exchange sort: after round i the smallest remaining value stands at i. From 3, 1, 2 the first
  // round gives 1, 3, 2 and the second 1, 2, 3. The work grows with the square of the count.
  const int n = GetSize();
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (m_v[j] < m_v[i]) std::swap(m_v[i], m_v[j]);
    }
  }
  if (bDescending) vReverse();
}

// Returns the first value within the tolerance, not the nearest: for 1.0 and 1.4, x 1.3 and
// tolerance 0.5 give index 0. The comparison is strict, so a tolerance of 0 finds nothing.
int CRDoubleAr::nFindNear(double x, double dTol) const {
  for (int i = 0; i < GetSize(); ++i) {
    if (std::fabs(m_v[i] - x) < dTol) return i;
  }
  return -1;
}

void CRDoubleAr::vReverse() { std::reverse(m_v.begin(), m_v.end()); }

void CRDoubleAr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The count is stored in 16 bits, so 65535 values are the most that fit; a larger count would
    // be cut off by the cast below.
    if (GetSize() > 0xFFFF)
      ar.Fail(CArchiveException::genericException,
              CString::Formatted("%d values cannot be stored with a 16-bit count", GetSize()));
    ar << static_cast<WORD>(GetSize());
    for (double d : m_v) ar << d;
  } else {
    // Reading replaces the former values.
    RemoveAll();
    WORD nCount = 0;
    ar >> nCount;
    // The count comes from the file, so it is checked against the size of the values before memory
    // is reserved for it.
    ar.CheckCount(nCount, sizeof(double));
    m_v.reserve(nCount);
    for (WORD i = 0; i < nCount; ++i) {
      double d = 0.0;
      ar >> d;
      m_v.push_back(d);
    }
  }
}

// ------------------------------------------------------------ CRDrawingObList

namespace {

// The first file version that can hold objects of a class code; 0 for every version.
constexpr std::pair<short, int> kFirstVersions[] = {
    {19, 364},  // CRImageRect
    {84, 419},  // CRGroupObject
    {85, 438},  // CRPolygon
    {86, 438},  // CRLoadArea
    {88, 455},  // CR3DDrawingObject
};
// From this version on every class code can be written.
constexpr int kNewestFirstVersion = [] {
  // Takes the largest version in the table, at present 455, so a new row raises the limit without
  // a change here.
  int n = 0;
  for (const auto& row : kFirstVersions) n = row.second > n ? row.second : n;
  return n;
}();

int nFirstVersionFor(short nCode) {
  for (const auto& [nClassCode, nVersion] : kFirstVersions) {
    if (nClassCode == nCode) return nVersion;
  }
  // A code without a row may be written to every version.
  return 0;
}

}  // namespace

void CRDrawingObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const int v = ar.nGetVersion();
    if (v >= kNewestFirstVersion) {
      // Every kind of object fits this version: write them as they are.
      ar.WriteCount(static_cast<ULONGLONG>(GetCount()));
      ar.ReserveObjects(static_cast<size_t>(GetCount()));
      for (POSITION pos = GetHeadPosition(); pos;) ar.WriteObject(CObList::GetNext(pos));
      return;
    }
    // The objects are gathered first because the count precedes them and must match what follows.
    // At version 440 an object with code 85 is kept, since 438 is reached, while one with code 88
    // is left out.
    std::vector<const CObject*> written;
    for (POSITION pos = GetHeadPosition(); pos;) {
      const CObject* pObj = CObList::GetNext(pos);
      if (v >= nFirstVersionFor(nGetClassCode(pObj))) written.push_back(pObj);
    }
    ar.WriteCount(written.size());
    ar.ReserveObjects(written.size());
    for (const CObject* pObj : written) ar.WriteObject(pObj);
    return;
  }
  // The objects read are appended; the list is not emptied first.
  const ULONGLONG nCount = ar.ReadCount();
  ar.CheckCount(nCount, 2);
  // A class that is no model object is refused before anything is created.
  for (ULONGLONG i = 0; i < nCount; ++i) CObList::AddTail(ar.ReadOwnedObject(RUNTIME_CLASS(CRObject)));
}

// ------------------------------------------------------------- free functions

int nFindPtr(const CObArray& array, const CObject* p) { return array.Find(p); }

bool bAddUnique(CObArray& array, CObject* p) {
  // A pointer already present leaves the array and its order unchanged.
  if (array.Find(p) >= 0) return false;
  array.Add(p);
  return true;
}

int nAppendAll(CObArray& array, const CObArray& other) {
  // The count is taken before the loop, so appending an array to itself ends after doubling it: 3
  // elements become 6, and 3 is returned.
  const int n = other.GetSize();
  for (int i = 0; i < n; ++i) array.Add(other.GetAt(i));
  return n;
}

CObject* pGetNextItem(const CObArray& array, int i) {
  // The last element has no successor and the search does not wrap around; a negative index is
  // refused too, so -1 does not yield the first element.
  if (i < 0 || i >= array.GetSize() - 1) return nullptr;
  return array.GetAt(i + 1);
}

CObject* pGetLastItem(const CObArray& array) { return array.IsEmpty() ? nullptr : array.GetAt(array.GetSize() - 1); }

// A positive n moves items toward the end, with those pushed out returning at the front: a, b, c,
// d with 1 gives d, a, b, c, and with -1 gives b, c, d, a. Zero is accepted even for an empty
// array.
void vRotateItems(CObArray& array, int n) {
  if (n == 0) return;
  if (array.IsEmpty()) throw CInvalidArgException("vRotateItems: empty array");
  const int nCount = array.GetSize();
  if (nCount == 1) return;
  auto& v = array.Vector();
  // The remainder keeps the sign of n: for 4 items, 5 becomes 1 and -5 becomes -1. Multiples of
  // the count give 0 and change nothing.
  const int nShift = n % nCount;
  if (nShift > 0) {
    std::rotate(v.begin(), v.end() - nShift, v.end());
  } else if (nShift < 0) {
    // nShift is negative here, so subtracting it moves forward from the beginning.
    std::rotate(v.begin(), v.begin() - nShift, v.end());
  }
}

// Returns the first match, with equality as CString::Compare defines it.
int nFindStr(const CStringArray& strings, const CString& s) {
  for (int i = 0; i < strings.GetSize(); ++i) {
    if (strings.GetAt(i).Compare(s) == 0) return i;
  }
  return -1;
}

void vSortStrings(CStringArray& strings) {
  auto& v = strings.Vector();
  const size_t n = v.size();
  if (n < 2) return;
  // Exchange sort as in CRDoubleAr::vSort, ascending in the order given by Compare; the strings
  // are swapped in place.
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (v[j].Compare(v[i]) < 0) std::swap(v[i], v[j]);
    }
  }
}
