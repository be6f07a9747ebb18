// The document's own rules over its trusses and layer copies: the map of
// flagged trusses, the warning about variants that trusses and basic trusses
// share, and the layer tables that page details and saved 3-D views copy.
// What a truss is made of comes through the trusses' document services.

#include <vector>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/setting_warnings.h"
#include "document/vogdoc.h"
#include "model/layers.h"
#include "platform/messages.h"

namespace {

// The catalogue text of the shared-variant warning: the variant, then the list of its basic trusses.
constexpr UINT kIdsSharedVariant = 64792;

bool bFacts(CObject* pTruss, CRTrussFacts& facts) {
  auto* pTrusses = pDocService<CRDocTrussServices>();
  return pTruss && pTrusses && pTrusses->bGetTrussFacts(pTruss, facts);
}

void vClearFlag(CObject* pTruss) {
  if (auto* pTrusses = pDocService<CRDocTrussServices>()) pTrusses->vClearSpecialFlag(pTruss);
}

bool bHas(const CArray<int>& numbers, int n) {
  for (int i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i] == n) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- flagged trusses

void CDocTrussSets::vClearFlaggedTrusses() {
  CMapStringToOb& map = m_pData->m_FlaggedTrusses;
  for (const auto& [mark, pArray] : map) delete static_cast<CObArray*>(pArray);
  map.RemoveAll();
}

void CDocTrussSets::vRebuildFlaggedTrusses() {
  vClearFlaggedTrusses();
  const CObArray* pAll = Doc().pRefillAllTrusses();
  if (!pAll) return;
  CMapStringToOb& map = m_pData->m_FlaggedTrusses;
  for (CObject* pTruss : *pAll) {
    CRTrussFacts facts;
    if (!bFacts(pTruss, facts) || !facts.bSpecialFlag) continue;
    CObject* pEntry = nullptr;
    if (!map.Lookup(facts.sMark, pEntry)) {
      pEntry = new CObArray;
      map.SetAt(facts.sMark, pEntry);
    }
    auto& slots = *static_cast<CObArray*>(pEntry);
    if (facts.nGroup >= 1) {
      // The group number is the truss's 1-based slot among the flagged trusses of its mark.
      if (slots.GetSize() < facts.nGroup) slots.SetSize(facts.nGroup);
      if (slots[facts.nGroup - 1] == nullptr)
        slots[facts.nGroup - 1] = pTruss;
      else
        vClearFlag(pTruss);
    } else if (slots.IsEmpty()) {
      slots.Add(pTruss);
    } else {
      vClearFlag(pTruss);
    }
  }
}

CObject* CDocTrussSets::pFindFlaggedTruss(const CString& sMark, int nIndex) {
  CObject* pEntry = nullptr;
  if (m_pData->m_FlaggedTrusses.Lookup(sMark, pEntry)) {
    const auto& slots = *static_cast<CObArray*>(pEntry);
    if (nIndex >= 1 && nIndex <= slots.GetSize() && slots[nIndex - 1]) return slots[nIndex - 1];
    for (CObject* p : slots)
      if (p) return p;
  }
  if (const CObArray* pAll = Doc().pRefillAllTrusses())
    for (CObject* pTruss : *pAll) {
      CRTrussFacts facts;
      if (bFacts(pTruss, facts) && facts.sMark.CompareNoCase(sMark) == 0) return pTruss;
    }
  return nullptr;
}

// ---------------------------------------------------------------- shared variants

void CRProjectData::vWarnSharedVariants() {
  auto* pLists = pDocService<CRDocTrussListServices>();
  const CObArray* pTrusses = m_Trusses.pGetObArray();
  const CObArray* pBasic = m_BasicTrusses.pGetObArray();
  if (!pTrusses || !pBasic || pTrusses->IsEmpty() || pBasic->IsEmpty() || !pLists) return;
  CStringArray trussVariants;
  CStringArray basicVariants;
  pLists->vGetVariants(*pTrusses, trussVariants);
  pLists->vGetVariants(*pBasic, basicVariants);
  for (int i = 0; i < basicVariants.GetSize(); ++i) {
    bool bShared = false;
    for (int j = 0; j < trussVariants.GetSize() && !bShared; ++j) bShared = trussVariants[j] == basicVariants[i];
    if (!bShared) continue;
    const CString list = pLists->sVariantListText(*m_pDoc, *pBasic, basicVariants[i]);
    CString text;
    text.Format(kIdsSharedVariant, basicVariants[i], list);
    nMessageBoxText(text, MB_OK);
  }
}

// ---------------------------------------------------------------- trusses on each other

namespace {

// Common setting that silences the warning for the project once the user ticked it.
constexpr int kCommonNoChamferWarning = 188;
constexpr UINT kIdsChamferOfMark = 64911;

}  // namespace

void CRProjectData::vCheckChamfers() {
  const CObArray* pTrusses = m_Trusses.pGetObArray();
  if (!pTrusses || pTrusses->IsEmpty()) return;
  CStringArray marks;
  for (CObject* p : *pTrusses) {
    CRTrussFacts facts;
    if (!bFacts(p, facts)) continue;
    bool bKnown = false;
    for (int i = 0; i < marks.GetSize() && !bKnown; ++i) bKnown = marks[i].CompareNoCase(facts.sMark) == 0;
    if (!bKnown) marks.Add(facts.sMark);
  }
  for (int i = 0; i < marks.GetSize(); ++i) vCheckChamfersOfMark(*pTrusses, marks[i]);
}

void CRProjectData::vCheckChamfersOfMark(const CObArray& trusses, const CString& sMark) {
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  if (!pGeometry) return;
  std::vector<CRTrussPlace> places;
  for (CObject* p : trusses) {
    CRTrussFacts facts;
    CRTrussPlace place;
    if (bFacts(p, facts) && facts.sMark.CompareNoCase(sMark) == 0 && pGeometry->bGetTrussPlace(p, place))
      places.push_back(place);
  }
  for (size_t i = 0; i < places.size(); ++i)
    for (size_t j = i + 1; j < places.size(); ++j) {
      if (m_Common.nGetShort(kCommonNoChamferWarning) != 0) return;
      if (!bSameTrussPlace(places[i], places[j])) continue;
      CString text;
      text.Format(kIdsChamferOfMark, sMark, static_cast<int>((places[i].pntStart.x + places[i].pntEnd.x) / 2),
                  static_cast<int>((places[i].pntStart.y + places[i].pntEnd.y) / 2));
      if (m_pDoc) vShowChamferWarningOnce(*m_pDoc, kCommonNoChamferWarning, text);
    }
}

// ---------------------------------------------------------------- layer copies

void vSyncLayerCopy(CRLayers& copy, int& nCopyCurrent, const CRLayers& project, int nLayer) {
  for (const bool bBackground : {false, true}) {
    CArray<int> projectNumbers;
    CArray<int> copyNumbers;
    if (bBackground) {
      project.vGetBackgroundNumbers(projectNumbers);
      copy.vGetBackgroundNumbers(copyNumbers);
    } else {
      project.vGetNormalNumbers(projectNumbers);
      copy.vGetNormalNumbers(copyNumbers);
    }
    for (int i = 0; i < copyNumbers.GetSize(); ++i) {
      const int n = copyNumbers[i];
      if (bHas(projectNumbers, n)) continue;
      copy.bRemove(n);
      if (!bBackground && n == nCopyCurrent) nCopyCurrent = nLayer;
    }
    CArray<int> kept;
    copy.vGetLayerNumbers(kept);
    for (int i = 0; i < projectNumbers.GetSize(); ++i) {
      const int n = projectNumbers[i];
      const bool bVisible = bHas(kept, n) ? copy.bIsShown(n) : project.bIsShown(n);
      copy.vSet(n, project.sGetName(n), bVisible, bBackground);
    }
  }
}

void CDocTrussSets::vSyncLayerCopies(int nLayer) {
  const CRLayers* pProject = Doc().pGetLayers();
  if (!pProject) return;
  std::vector<CRLayerCopy> copies;
  if (auto* p = pDocService<CRDocDetailServices>()) p->vCollectDetailLayerCopies(Doc(), copies);
  if (auto* p = pDocService<CRDoc3DViewServices>()) p->vCollectBookmarkLayerCopies(Doc(), copies);
  for (const CRLayerCopy& c : copies)
    if (c.pLayers && c.pCurrentLayer) vSyncLayerCopy(*c.pLayers, *c.pCurrentLayer, *pProject, nLayer);
}

// ---------------------------------------------------------------- truss pairs and load lines

void CDocTrussSets::vDropSecondPairs(const CObArray& trusses) {
  auto* pGeometry = pDocService<CRDocTrussGeometryServices>();
  if (!pGeometry) return;
  for (CObject* pTruss : trusses)
    if (pTruss) pGeometry->vDropPair(Doc(), pTruss);
}

void vCollectDistinctLoadLines(const CObArray& lines, const CObArray& trusses, CObArray& target) {
  auto* pTrusses = pDocService<CRDocTrussServices>();
  // The owner of each line of the target, with its design name and whether it is free of transfer.
  struct COwner {
    CObject* pTruss = nullptr;
    CString sDesignName;
    bool bFree = false;
  };
  const auto owner = [&](CObject* pLine) {
    COwner o;
    o.pTruss = pTrusses ? pTrusses->pGetLoadLineTruss(pLine) : nullptr;
    CRTrussFacts facts;
    if (o.pTruss && pTrusses->bGetTrussFacts(o.pTruss, facts)) o.sDesignName = facts.sDesignName;
    o.bFree = o.pTruss && pTrusses->bIsTransferFree(o.pTruss, trusses);
    return o;
  };
  std::vector<COwner> taken;
  for (CObject* p : target) taken.push_back(owner(p));
  for (CObject* pLine : lines) {
    if (!pLine) continue;
    const COwner o = owner(pLine);
    bool bSeen = false;
    if (o.bFree)
      for (const COwner& t : taken)
        if (t.pTruss == o.pTruss || (t.bFree && t.sDesignName.Compare(o.sDesignName) == 0)) {
          bSeen = true;
          break;
        }
    if (bSeen) continue;
    target.Add(pLine);
    taken.push_back(o);
  }
}
