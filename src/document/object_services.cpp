// Small services of the document on its collections: drawing order, taking
// the background back into the model, time cases and the current wall type.

#include <vector>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/layers.h"
#include "model/object.h"
#include "platform/resources.h"

namespace {

// Message of the status bar: current time case and their number.
constexpr UINT kIdsTimeCaseStatus = 62159;

bool bRemoveFromList(CRDrawingObList& list, CObject* p) {
  POSITION pos = list.Find(p);
  if (!pos) return false;
  list.RemoveAt(pos);
  return true;
}

}  // namespace

// Each kind keeps its order in containers read from bottom to top. Load areas run from the start
// of m_LoadAreas1 to the end of m_LoadAreas2, drawing objects from the head of m_DrawObjs to the
// tail of m_DrawObjs2, and trusses from index 0 to the last index of one array. bIsOnTop and
// bIsAtBottom look at the same ends, so a change here must be made there too.
void CDocObjectServices::vSetDrawOrder(CObject* p, int bToBottom) {
  if (!p) return;
  CRProjectData& d = *m_pData;
  if (nGetClassCode(p) == kClassLoadArea) {
    // Removal has to come before the insertion: it searches both arrays and would otherwise take
    // the new entry out again.
    Doc().vRemoveLoadArea(p);
    if (bToBottom)
      static_cast<CObArray&>(d.m_LoadAreas1).InsertAt(0, p);
    else
      static_cast<CObArray&>(d.m_LoadAreas2).Add(p);
    return;
  }
  const auto* o = dynamic_cast<const CRObject*>(p);
  if (o && o->bIsDrawObj()) {
    // Only a member of the drawing-object lists moves: a drawing object kept
    // elsewhere (a hoist-load line, a cassette) or not in the project would
    // otherwise join the list and be drawn and saved twice.
    if (!m_DrawObjs.Find(p) && !m_DrawObjs2.Find(p)) return;
    Doc().vRemoveDrawObj(p);
    if (bToBottom)
      m_DrawObjs.CObList::AddHead(p);
    else
      m_DrawObjs2.CObList::AddTail(p);
    return;
  }
  // With trusses A, B, C, sending B to the bottom removes index 1 and gives B, A, C; sending it to
  // the top gives A, C, B. An object that is not in the array leaves the order untouched.
  CObArray* pTrusses = d.m_Trusses.pGetObArray();
  const int n = pTrusses ? pTrusses->Find(p) : -1;
  if (n < 0) return;
  pTrusses->RemoveAt(n);
  if (bToBottom)
    pTrusses->InsertAt(0, p);
  else
    pTrusses->Add(p);
}

// Runs in two steps: the walks change layers and add the objects to the model, and only then do
// the entries leave the background containers, so the list position stays valid during the walk.
void CDocObjectServices::OnTakeOverBackground() {
  auto* pGroups = pDocService<CRDocGroupServices>();
  CRLayers* pLayers = Doc().pGetLayers();
  if (!pLayers) return;
  CArray<int> moved;
  std::vector<CObject*> taken;
  for (POSITION pos = m_BackgroundObjs.GetHeadPosition(); pos; pos = pos->pNext) {
    CObject* p = pos->data;
    if (nGetClassCode(p) == kClassGroupObject) {
      // A group is always taken; its visible members come back to normal layers.
      CObArray members;
      if (pGroups) pGroups->vGetMembers(p, members);
      for (CObject* m : members)
        if (Doc().bPassesLayerTest(m)) vMoveToNormalLayer(m, *pLayers, moved);
    } else if (Doc().bPassesLayerTest(p)) {
      vMoveToNormalLayer(p, *pLayers, moved);
    } else {
      continue;
    }
    if (auto* o = dynamic_cast<CRObject*>(p)) o->vAdd(&Doc());
    taken.push_back(p);
  }
  std::vector<CObject*> takenDims;
  if (CObArray* pDims = m_pData->m_BackgroundMLines.pGetObArray()) {
    // The count is fixed before the loop and the size is tested again on each pass, so entries
    // that vAdd appends are not visited and a shrinking array is not read past its end.
    const int nCount = pDims->GetSize();
    for (int i = 0; i < nCount && i < pDims->GetSize(); ++i) {
      CObject* p = pDims->GetAt(i);
      if (!Doc().bPassesLayerTest(p)) continue;
      vMoveToNormalLayer(p, *pLayers, moved);
      if (auto* o = dynamic_cast<CRObject*>(p)) o->vAdd(&Doc());
      takenDims.push_back(p);
    }
    for (CObject* p : takenDims) vRemoveObjectFromArray(*pDims, p);
  }
  for (CObject* p : taken) bRemoveFromList(m_BackgroundObjs, p);
  // The old layer numbers were noted by vMoveToNormalLayer; they go last, when the moved objects
  // already carry their new numbers.
  for (int i = 0; i < moved.GetSize(); ++i) pLayers->bRemove(moved[i]);
  Doc().vUpdateExtents();
  Doc().vSetChanged();
  if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->vUpdateAllViews(Doc());
}

int CDocObjectServices::nGetCurTimeCase() const { return m_pData->m_nCurTimeCase; }

// The time cases are the loads library's record: it counts them.
int CDocObjectServices::nGetTimeCaseCount() {
  auto* pLoads = pDocService<CRDocLoadServices>();
  return pLoads ? pLoads->nGetTimeCaseCount(Doc()) : 0;
}

// Going from 3 to 5 cases with case 2 current formats the text with 2 and 5. With no cases left
// the text stays empty, which clears the status bar.
void CDocObjectServices::vShowTimeCaseCount(int nBefore) {
  const int nCount = nGetTimeCaseCount();
  if (nCount == nBefore) return;
  auto* pShell = pDocService<CRDocShellServices>();
  if (!pShell) return;
  CString text;
  if (nCount > 0) text.Format(kIdsTimeCaseStatus, m_pData->m_nCurTimeCase, nCount);
  pShell->vSetStatusText(text);
}

// Values wrap around with "none" between last and first: with 24 cases, -1 becomes 24 and 25
// becomes 0. Without cases every n ends at 0. An unchanged value returns before the views are
// updated.
void CDocObjectServices::vSetCurTimeCase(int n) {
  const int nCount = nGetTimeCaseCount();
  if (n < 0) n = nCount;
  if (n > nCount) n = 0;
  if (n == m_pData->m_nCurTimeCase) return;
  m_pData->m_nCurTimeCase = n;
  if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->vUpdateAllViews(Doc());
  if (auto* pShell = pDocService<CRDocShellServices>()) {
    CString text;
    text.Format(kIdsTimeCaseStatus, n, nCount);
    pShell->vSetStatusText(text);
  }
}

// Kinds 0 and 1 go back or forward by a tenth of the count in integer division: 24 cases give
// steps of 2, fewer than 10 give 0 and change nothing. The result may leave the range, as
// vSetCurTimeCase wraps it: from case 1 back by 2 is -1, so case 24.
void CDocObjectServices::vJumpTimeCase(int nKind) {
  const int c = nGetTimeCaseCount();
  const int n = m_pData->m_nCurTimeCase;
  switch (nKind) {
    case 0:
      vSetCurTimeCase(n - c / 10);
      break;
    case 1:
      vSetCurTimeCase(n + c / 10);
      break;
    case 2:
      vSetCurTimeCase(0);
      break;
    case 3:
      vSetCurTimeCase(c);
      break;
    default:
      break;
  }
}

void CDocObjectServices::vStepTimeCase(int nStep) { vSetCurTimeCase(m_pData->m_nCurTimeCase + nStep); }

// A current type that is already set is kept. A type from the dialog joins m_WallTypes before it
// becomes the current one, so the list holds it for later calls.
bool CDocObjectServices::bEnsureWallType() {
  CObArray* pTypes = m_WallTypes.pGetObArray();
  if (!pTypes) return false;
  if (pTypes->IsEmpty()) {
    auto* pDialog = pDocService<CRDocWallTypeDialog>();
    CObject* pNew = pDialog ? pDialog->pNewWallType(Doc()) : nullptr;
    if (!pNew) return false;
    pTypes->Add(pNew);
    m_pWallType = pNew;
    return true;
  }
  if (!m_pWallType) m_pWallType = pTypes->GetAt(0);
  return true;
}
