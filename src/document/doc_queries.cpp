// Small keepers and queries of the document that other subsystems ask: the
// lists of real numbers grown on demand, the save-in version, the picked
// points, the project switches, the objects that belong with a truss, and the
// trusses that the design-program commands work on.

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/setting_warnings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_link.h"
#include "model/obarray.h"
#include "platform/exceptions.h"

namespace {

// The list of real numbers and the element the joist value lives in.
constexpr int kJoistList = 57;
// Counted from zero, so list 57 must hold at least seven values before the joist value can be read
// or written.
constexpr int kJoistElement = 6;

// Asking for a list is also a write: missing lists up to n are added empty, so n = 57 on an empty
// set creates 58 of them. Only a negative n gives null.
CRDoubleAr* pGrowList(CRDoubleArList& lists, int n) {
  if (n < 0) return nullptr;
  while (lists.GetSize() <= n) lists.Add(new CRDoubleAr);
  return lists.GetAt(n);
}

// Answers -1 for null and for objects that are not a CRObject.
int nLayerOf(const CObject* p) {
  const auto* o = dynamic_cast<const CRObject*>(p);
  return o ? o->nGetLayer() : -1;
}

// Appends every object of the array on the layer, or all with bAll.
void vAppendOnLayer(const CObArray* pFrom, int nLayer, bool bAll, CObArray& to) {
  if (!pFrom) return;
  for (CObject* p : *pFrom)
    if (p && (bAll || nLayerOf(p) == nLayer)) to.Add(p);
}

}  // namespace

// ---------------------------------------------------------------- lists of reals

CRDoubleAr* CDocQueries::pGetDblList1(int n) { return pGrowList(m_DblLists1, n); }
CRDoubleAr* CDocQueries::pGetDblList2(int n) { return pGrowList(m_DblLists2, n); }
CRDoubleAr* CDocQueries::pGetDblList3(int n) { return pGrowList(m_DblLists3, n); }

// The list pointer is not null, since 57 is not negative, but a list that was just created is
// empty and ends in the exception.
double CDocQueries::dGetJoistValue() {
  const CRDoubleAr& list = *pGetDblList3(kJoistList);
  if (list.GetSize() <= kJoistElement) throw CInvalidArgException("joist value: list 57 holds fewer than seven values");
  return list[kJoistElement];
}

// Replaces an existing value and does not lengthen the list; whoever fills list 57 has to do so
// first.
void CDocQueries::vSetJoistValue(double dValue) {
  CRDoubleAr& list = *pGetDblList3(kJoistList);
  if (list.GetSize() <= kJoistElement) throw CInvalidArgException("joist value: list 57 holds fewer than seven values");
  list[kJoistElement] = dValue;
}

// ---------------------------------------------------------------- settings and switches

void CDocQueries::vUpdateSaveInVersion() {
  const int nKey = nGetDefaultSaveKey();
  m_pData->m_nSaveVersionKey = nKey;
  m_pData->m_nSaveVersionKey2 = nKey;
}

// The selection counts only while it is a list of points; selected objects, or no selection, give
// 0.
short CDocQueries::nGetPickedPointCount() const {
  const auto* pPoints = dynamic_cast<const CRSelPntAr*>(m_pSelection);
  return pPoints ? static_cast<short>(pPoints->GetSize()) : 0;
}

// Only the value 1 means floor mode; other non-zero values do not, unlike the print lock below,
// where any non-zero value counts.
bool CDocQueries::bIsFloorMode() const { return Doc().nGetCommonShort(kCommonShortFloorMode) == 1; }

bool CDocQueries::bLockPrinting() const { return m_pData->m_bLockPrinting != 0; }

// The three outputs stay as they were when the entry is not found, so callers set their fallback
// values before the call.
void CDocQueries::vGetLineTypeValues(int nIndex, double& d1, double& d2, double& d3) {
  CRLineTypeValues values;
  auto* pAnnotation = pDocService<CRDocAnnotationServices>();
  if (!pAnnotation || !pAnnotation->bGetLineType(Doc(), nIndex, values)) return;
  d1 = values.nDash;
  d2 = values.nGap;
  d3 = values.nDot;
}

// Swapping moves the bytes out and leaves the member empty; a second call gives nothing until a
// new picture is stored.
HPREVIEW CDocQueries::hTakePreview(int bSecond) {
  HPREVIEW taken;
  taken.swap(bSecond ? m_hPreview2 : m_hPreview);
  return taken;
}

// ---------------------------------------------------------------- what belongs with a truss

void CDocQueries::vGetWallsForTruss(CObject* pTruss, CObArray& walls) {
  vAppendOnLayer(m_pData->m_Walls.pGetObArray(), nLayerOf(pTruss),
                 Doc().nGetCommonShort(kCommonShortAllLayersForTruss) != 0, walls);
}

// Results are appended to what the caller's array already holds. A truss that is in the project's
// list is found too when asked about itself.
void CDocQueries::vGetTrussesForTruss(CObject* pTruss, CObArray& trusses) {
  vAppendOnLayer(m_pData->m_Trusses.pGetObArray(), nLayerOf(pTruss),
                 Doc().nGetCommonShort(kCommonShortAllLayersForTruss) != 0, trusses);
}

// Roof planes follow a switch of their own, so they can be limited to the truss's layer while
// walls and trusses are not.
void CDocQueries::vGetRoofPlanesForTruss(CObject* pTruss, CObArray& planes) {
  vAppendOnLayer(m_RoofPlanes.pGetObArray(), nLayerOf(pTruss),
                 Doc().nGetCommonShort(kCommonShortAllRoofPlanesForTruss) != 0, planes);
}

// The two arrays must be different ones, since the result grows while the source is being walked.
void vCollectTrussesWithoutGroupmark(const CObArray& trusses, CObArray& array) {
  auto* pTrusses = pDocService<CRDocTrussServices>();
  if (!pTrusses) return;
  for (CObject* p : trusses) {
    CRTrussFacts facts;
    if (pTrusses->bGetTrussFacts(p, facts) && !facts.pGroupmark) array.Add(p);
  }
}

void CDocQueries::vCollectTrussesWithKbi(CObArray& trusses, bool bAll) {
  auto* pTrussServices = pDocService<CRDocTrussServices>();
  // A selection of objects is used even when it holds no truss; the result then gains nothing
  // instead of falling back to all trusses. Picked points do not count as a selection here.
  if (!bAll && m_pSelection && m_pSelection->GetSize() > 0 && !dynamic_cast<CRSelPntAr*>(m_pSelection)) {
    for (CObject* p : *m_pSelection)
      if (nGetClassCode(p) == kClassTruss) trusses.Add(p);
  } else {
    if (const CObArray* pAll = Doc().pRefillAllTrusses()) trusses.Append(*pAll);
    // Backwards, because RemoveAt shifts later entries down and a forward loop would skip the next
    // one. Selected trusses do not go through this layer test.
    for (int i = trusses.GetSize() - 1; i >= 0; --i)
      if (!Doc().bPassesLayerTest(trusses[i])) trusses.RemoveAt(i);
  }
  // Applies to the whole array, including entries the caller passed in. Without the truss service
  // nothing can be confirmed and the array ends up empty.
  for (int i = trusses.GetSize() - 1; i >= 0; --i)
    if (!pTrussServices || !pTrussServices->bTrussHasKbiFile(Doc(), trusses[i])) trusses.RemoveAt(i);
}

// The setting becomes 1 only when the shell's call returns true; with false, or without a shell,
// it stays 0 and the warning comes again next time.
void vShowChamferWarningOnce(CVogDoc& doc, int nSetting, const CString& sText) {
  if (doc.nGetCommonShort(nSetting) != 0) return;
  auto* pShell = pDocService<CRDocShellServices>();
  if (pShell && pShell->bChamferWarning(sText)) doc.vSetCommonShort(nSetting, 1);
}
