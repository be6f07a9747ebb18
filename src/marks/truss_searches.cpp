/*
 * Filters trusses by kind, design, layer, length or scope, and answers yes-or-no questions about
 * marks and truss types. Most searches walk an array once and append the matches in their order,
 * without clearing the output. The scope search feeds the mark search, and the layer test of the
 * document decides what counts as shown. The two checks for mixed marks first gather the trusses
 * of the mark and then look for a difference among them.
 */
#include "marks/truss_searches.h"

#include <cmath>

#include "document/doc_frames.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/kind_tests.h"
#include "marks/mark_lookup.h"
#include "model/display_items.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_small_ops.h"

namespace {

using kinds::TrussOf;

bool bOfKind(const CRTruss& t, short nMain, short nSub) {
  return t.m_nMainType == nMain && (nSub < 0 || t.m_nSubType == nSub);
}

// Class code of trusses in the selection.
constexpr short kTrussCode = 4;

// A CRBasicTruss answers through its count for the group, and any count but 0 is membership; other
// trusses are compared by their own group number.
bool bInGroup(const CRTruss& t, short nGroup) {
  if (const auto* b = dynamic_cast<const CRBasicTruss*>(&t)) return b->nGetGroupCount(nGroup) != 0;
  return t.m_nGroup == nGroup;
}

}  // namespace

void pGetTrussesOfType(const CObArray& trusses, short nMain, short nSub, CObArray& out) {
  for (CObject* p : trusses)
    if (CRTruss* t = TrussOf(p); t && bOfKind(*t, nMain, nSub)) out.Add(t);
}

int nFindLastOfType(const CObArray& trusses, short nMain, short nSub) {
  for (int i = trusses.GetSize() - 1; i >= 0; --i)
    if (CRTruss* t = TrussOf(trusses[i]); t && bOfKind(*t, nMain, nSub)) return i;
  return -1;
}

void vRemoveTrussesOfType(CObArray& trusses, short nMain, short nSub) {
  // Removal shifts the later entries down, so the walk goes from the end and skips none.
  for (int i = trusses.GetSize() - 1; i >= 0; --i) {
    CRTruss* t = TrussOf(trusses[i]);
    // Unlike in bOfKind, a sub-type such as -2 is compared as it stands and does not match every
    // sub-type.
    if (t && t->m_nMainType == nMain && (nSub == -1 || t->m_nSubType == nSub)) trusses.RemoveAt(i);
  }
}

void vGetOneTrussPerVariant(const CObArray& trusses, CObArray& out) {
  // The list of seen names starts empty on each call, so a design already present in out can be
  // added again.
  CStringArray seen;
  for (CObject* p : trusses) {
    CRTruss* t = TrussOf(p);
    if (!t) continue;
    bool bSeen = false;
    for (const CString& s : seen) bSeen = bSeen || s.Compare(t->m_sDesignName) == 0;
    if (bSeen) continue;
    seen.Add(t->m_sDesignName);
    out.Add(t);
  }
}

void vGetTrussesOfSameLength(const CObArray& trusses, const CRTruss& reference, CObArray& out) {
  const double d = reference.dGetLength2D();
  // The difference must stay below 1: against a length of 5000, 5000.9 is taken and 5001 is not.
  for (CObject* p : trusses)
    if (CRTruss* t = TrussOf(p); t && std::fabs(t->dGetLength2D() - d) < 1) out.Add(t);
}

CRTruss* pFindTrussById(const CObArray& trusses, int nId) {
  for (CObject* p : trusses)
    if (CRTruss* t = TrussOf(p); t && t->m_nId == nId) return t;
  return nullptr;
}

bool bGetTrussesOnLayer(CVogDoc& doc, int nLayer, CObArray& out) {
  // The clearing makes the return value mean that this layer has trusses; leftovers from the
  // caller would otherwise count.
  out.RemoveAll();
  if (!doc.pGetTrussAr()) return false;
  for (CObject* p : *doc.pGetTrussAr())
    if (CRTruss* t = TrussOf(p); t && t->nGetLayer() == nLayer) out.Add(t);
  return !out.IsEmpty();
}

void vKeepDocumentTrusses(CVogDoc& doc, CObArray& objects) {
  const CRTrussAr* pTrusses = doc.pGetTrussAr();
  // If the document has no truss array, no entry can belong to it and the list ends up empty.
  for (int i = objects.GetSize() - 1; i >= 0; --i)
    if (!pTrusses || pTrusses->Find(objects[i]) < 0) objects.RemoveAt(i);
}

bool bIsShownInActiveWindow(CVogDoc& doc, CObject* pObject) { return pObject && doc.bPassesLayerTest(pObject); }

void vFilterVisible(CVogDoc& doc, const CObArray& objects, CObArray& out) {
  for (CObject* p : objects)
    if (bIsShownInActiveWindow(doc, p)) out.Add(p);
}

void vGetTrussesInScope(CVogDoc& doc, short nScope, CObArray& out, short nGroup) {
  CVogDoc* pDoc = &doc;
  // The selection is a list of mixed objects, so the item code is checked before the entry is
  // taken as a truss. This branch returns early, and the shown and group tests below do not apply
  // to it.
  if (nScope == kScopeSelected) {
    CRSelAr* pSel = pDoc->m_pSelection;
    if (!pSel) return;
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (pSel->nGetItemCode(i) == kTrussCode)
        if (CRTruss* t = TrussOf(pSel->GetAt(i)); t && t->bHasKbiFile(pDoc)) out.Add(t);
    return;
  }
  // A scope code other than shown or group passes both tests and acts like kScopeAll.
  for (CObject* p : *pDoc->pGetAllTrusses()) {
    CRTruss* t = TrussOf(p);
    if (!t || !t->bHasKbiFile(pDoc)) continue;
    if (nScope == kScopeShown && !bIsShownInActiveWindow(*pDoc, t)) continue;
    if (nScope == kScopeGroup && !bInGroup(*t, nGroup)) continue;
    out.Add(t);
  }
}

void vGetMarksInScope(CVogDoc& doc, short nScope, CStringArray& marks, short nGroup) {
  CObArray trusses;
  vGetTrussesInScope(doc, nScope, trusses, nGroup);
  vGetMarks(trusses, marks);
}

bool bMarkHasMixedVisibility(CVogDoc* pDoc, const CString& sMark) {
  if (!pDoc) return false;
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(*pDoc, &pShowMode, &pLayer);
  const CRLayers* pLayers = pDoc->pGetLayers();
  if (!pLayer || !pLayers) return false;
  // When all layers are shown, the layer setting hides nothing and the mark cannot be mixed.
  if (const auto* pShow = dynamic_cast<const CRShowMode*>(pShowMode); pShow && pShow->bIsOn(SHOW_ALL_LAYERS))
    return false;
  CObArray same;
  vGetTrussesByMark(*pDoc->pGetAllTrusses(), sMark, same);
  // Comparing neighbours is enough: if no pair differs, all are alike. With fewer than two trusses
  // the loop does not run and the answer is false.
  for (int i = 1; i < same.GetSize(); ++i) {
    const bool a = pLayers->bIsVisible(TrussOf(same[i - 1])->nGetLayer(), *pLayer);
    const bool b = pLayers->bIsVisible(TrussOf(same[i])->nGetLayer(), *pLayer);
    if (a != b) return true;
  }
  return false;
}

bool bMarkHasMixedSubGroups(CVogDoc* pDoc, const CString& sMark) {
  if (!pDoc || !pDoc->pGetAllTrusses()) return false;
  CObArray same;
  vGetTrussesByMark(*pDoc->pGetAllTrusses(), sMark, same);
  for (int i = 1; i < same.GetSize(); ++i)
    if (sGetSubGroup(*TrussOf(same[i])) != sGetSubGroup(*TrussOf(same[0]))) return true;
  return false;
}

bool bIsFloorType(short nMain, short nSub) {
  return nMain == kMainTypeJoist || nMain == kMainTypeFloorTruss || nMain == kMainTypeRimJoist ||
         (nMain == kMainTypeInfill && nSub >= 15 && nSub <= 18);
}

bool bIsFloorTypeIndex(CVogDoc& doc, int nTypeIndex) {
  CRFormats* pFormats = doc.pGetFormats();
  if (!pFormats) return false;
  short nGroup = 0, nEntry = 0;
  pFormats->nSplitTypeIndex(nTypeIndex, nGroup, nEntry);
  return bIsFloorType(nGroup, nEntry);
}

bool bIsTrussTypeActive(CVogDoc* pDoc, short nGroup, short nEntry) {
  // The project's formats take precedence. Without them the program's ini file is read anew on
  // each call, which matters to callers that ask in a loop.
  if (pDoc && pDoc->pGetFormats()) return pDoc->pGetFormats()->bIsTypeOffered(nGroup, nEntry, nullptr);
  CRFormats formats;
  formats.vReadActive(sGetProgramIni());
  return formats.bIsTypeOffered(nGroup, nEntry, nullptr);
}
