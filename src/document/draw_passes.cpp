#include "document/draw_passes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <typeinfo>
#include <vector>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_context_passes.h"
#include "model/object.h"
#include "model/plan_passes.h"
#include "model/truss_main_types.h"
#include "platform/dc.h"

namespace {

// Class codes that have a display item of their own in the drawing lists.

// The check that an array's element is a drawable object, made once per
// class: a pass over thousands of trusses asked the run-time type system the
// same question for each of them, a tenth of a large plan's paint. The
// answer is kept for the last class seen (an array holds one class, or runs
// of a few), found again by the identity of its type record.
class CDrawPassCaster {
 public:
  CRObject* operator()(CObject* p) {
    if (!p) return nullptr;
    const std::type_info* pType = &typeid(*p);
    if (pType != m_pType) {
      CRObject* pObj = dynamic_cast<CRObject*>(p);
      m_pType = pType;
      // The plain cast serves only where it lands where the checked one does.
      m_eKind = !pObj ? kNone : pObj == static_cast<CRObject*>(p) ? kPlain : kChecked;
      return pObj;
    }
    switch (m_eKind) {
      case kPlain:
        return static_cast<CRObject*>(p);
      case kChecked:
        return dynamic_cast<CRObject*>(p);
      default:
        return nullptr;
    }
  }

 private:
  enum EKind { kNone, kPlain, kChecked };
  const std::type_info* m_pType = nullptr;
  EKind m_eKind = kNone;
};

void vDrawEach(const CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pArray) return;
  CDrawPassCaster cast;
  // A pass that fills the lists of the later ones tells them which object is drawn.
  CRLaterPassLists* pLater = pCtx->pGetLaterPassLists();
  CRDrawWalkMarks* pMarks = pCtx->pGetWalkMarks();
  // Each object's first line is asked for eight objects ahead of its turn,
  // and the lines its pass reads four ahead, once that first line is in.
  constexpr int kAhead = 8;
  CDrawPassCaster castAhead;
  for (int i = 0; i < pArray->GetSize(); ++i) {
    if (i + kAhead < pArray->GetSize())
      if (const CObject* pFar = pArray->GetAt(i + kAhead)) __builtin_prefetch(pFar);
    if (i + kAhead / 2 < pArray->GetSize())
      if (const CRObject* pNear = castAhead(pArray->GetAt(i + kAhead / 2))) pNear->vPrefetchDraw(*pCtx, nPass);
    CRObject* pObj = cast(pArray->GetAt(i));
    if (!pObj || pObj->bIsExcluded()) continue;
    if (pLater) pLater->vBegin(pObj);
    if (pMarks) pMarks->vBegin(pObj);
    pObj->vDraw(pDC, pCtx, nMode, nPass);
    if (pMarks) pMarks->vEnd();
    if (pLater) pLater->vEnd();
  }
}

bool bShowsTrusses(const CRDrawContext* pCtx) {
  return pCtx->bIsShown(SHOW_TRUSSES) || pCtx->bIsShown(SHOW_TRUSS_STANDARD) || pCtx->bIsShown(SHOW_TRUSS_OUTLINES);
}

// A design name with every run of digits padded to three with leading zeros,
// so that "T9" sorts before "T10".
std::string sPaddedDesignName(const CString& sName) {
  const std::string s = sName.str();
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
      out += s[i++];
      continue;
    }
    size_t j = i;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j - i < 3) out.append(3 - (j - i), '0');
    out.append(s, i, j - i);
    i = j;
  }
  return out;
}

// Where the elevations start below the base point, and the gap after each.
constexpr double kElevationsStart = 700.0;
constexpr double kElevationsGap = 200.0;

}  // namespace

CRSkipDrawGuard::CRSkipDrawGuard(CObArray* pArray) : m_pArray(pArray) {
  if (!m_pArray) return;
  for (int i = 0; i < m_pArray->GetSize(); ++i)
    if (auto* pObj = dynamic_cast<CRObject*>(m_pArray->GetAt(i))) pObj->vSetExcluded(true);
}

void CRSkipDrawGuard::vRestore() {
  if (!m_pArray) return;
  for (int i = 0; i < m_pArray->GetSize(); ++i)
    if (auto* pObj = dynamic_cast<CRObject*>(m_pArray->GetAt(i))) pObj->vSetExcluded(false);
  m_pArray = nullptr;
}

// Array passes.

void CDocDrawPasses::vDrawMLineArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_DIMENSION_LINES)) vDrawEach(pArray, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawTextArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_TEXTS)) vDrawEach(pArray, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawBraceArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_BRACING)) vDrawEach(pArray, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawCassetteArray(CObArray* pArray, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_CASSETTES)) vDrawEach(pArray, pDC, pCtx, nMode, nPass);
}

// Generic passes.

void CDocDrawPasses::vDrawPlanes(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_ROOF_SURFACES) || pCtx->bIsShown(SHOW_ROOF_PLANES))
    vDrawEach(m_Planes.pGetObArray(), pDC, pCtx, nMode, nPass);
  vDrawEach(m_RoofPlanes.pGetObArray(), pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawObList(CRDrawingObList& list, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CRObject* pObj = list.GetNext(pos);
    if (!pObj || pObj->bIsExcluded()) continue;
    const short nCode = nGetClassCode(pObj);
    const int nItem = nCode == kClassModuleLine        ? SHOW_MODULE_LINES
                      : nCode == kClass3DDrawingObject ? SHOW_3D_DRAWING_OBJECTS
                                                       : SHOW_DRAWING_OBJECTS;
    if (pCtx->bIsShown(nItem)) pObj->vDraw(pDC, pCtx, nMode, nPass);
  }
}

void CDocDrawPasses::vDrawDrawObjs(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawObList(m_DrawObjs, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawDrawObjs2(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawObList(m_DrawObjs2, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawAllDrawObjs(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawDrawObjs(pDC, pCtx, nMode, nPass);
  vDrawDrawObjs2(pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawSelection(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (m_pSelection) m_pSelection->vDraw(pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawDetails(CDC* pDC, CRDrawContext* pCtx, short nMode) {
  auto* pDetails = pDocService<CRDocDetailServices>();
  if (!pDetails) return;
  for (CObject* p : static_cast<CObArray&>(m_Details))
    if (p) pDetails->vDrawDetail(reinterpret_cast<CRDetail*>(p), pDC, pCtx, nMode);
}

// Passes of the model collections.

void CDocDrawPasses::vDrawHelpGeometry(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pCtx->bIsShown(SHOW_HELP_GEOMETRY)) return;
  if (nPass == kPassAll || nPass == kHelpPassLinesAndCircles)
    vDrawEach(m_pData->m_HelpLines.pGetObArray(), pDC, pCtx, nMode, nPass);
  if (nPass == kPassAll || nPass == kHelpPassSpaces)
    vDrawEach(m_pData->m_Spaces.pGetObArray(), pDC, pCtx, nMode, nPass);
  if (nPass == kPassAll || nPass == kHelpPassLinesAndCircles)
    vDrawEach(&m_pData->m_HelpCircles, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawMLines(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawMLineArray(m_pData->m_MLines.pGetObArray(), pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawTexts(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawTextArray(m_pData->m_Texts.pGetObArray(), pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawWalls(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawEach(m_pData->m_Walls.pGetObArray(), pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawTrussArray(CObArray* pTrusses, CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pTrusses || !bShowsTrusses(pCtx)) return;
  if (nPass != kTrussPassMetalWork) {
    vDrawEach(pTrusses, pDC, pCtx, nMode, nPass);
    return;
  }
  if (!pCtx->bIsShown(SHOW_METAL_WORK) || !pCtx->bIsShown(SHOW_TRUSSES)) return;
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return;
  for (int i = 0; i < pTrusses->GetSize(); ++i) {
    auto* pTruss = dynamic_cast<CRObject*>(pTrusses->GetAt(i));
    if (pTruss && (pCtx->bIsShown(SHOW_ALL_LAYERS) || pCtx->bLayerVisible(pTruss->nGetLayer())))
      pExchange->vDrawMetalWork(Doc(), pDC, pCtx, pTruss);
  }
}

void CDocDrawPasses::vDrawTrusses(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawTrussArray(m_pData->m_Trusses.pGetObArray(), pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawBraces(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawBraceArray(&m_pData->m_Braces, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawOpenings(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_OPENINGS)) vDrawEach(&m_pData->m_Openings, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawCassettes(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  vDrawCassetteArray(m_pData->m_Cassettes.pGetObArray(), pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawLowerLoadAreas(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_LOAD_AREAS)) vDrawEach(&m_pData->m_LoadAreas1, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawUpperLoadAreas(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (pCtx->bIsShown(SHOW_LOAD_AREAS)) vDrawEach(&m_pData->m_LoadAreas2, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawGroupmarks(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  if (!pCtx->bIsShown(SHOW_TRUSSES) || !pCtx->bIsShown(SHOW_TRUSS_MARKS)) return;
  pCtx->vSelectBrush(CBrush(RGB(255, 255, 255)));
  vDrawEach(&m_pData->m_Groupmarks, pDC, pCtx, nMode, nPass);
}

void CDocDrawPasses::vDrawBackground(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  // The background draws in its own colours; the deletion flag does not apply.
  const short nRaised = static_cast<short>(nMode + 100);
  pCtx->vShiftMode(true);
  for (POSITION pos = m_BackgroundObjs.GetHeadPosition(); pos;) {
    if (CRObject* pObj = m_BackgroundObjs.GetNext(pos)) pObj->vDraw(pDC, pCtx, nRaised, nPass);
  }
  if (const CObArray* pLines = m_pData->m_BackgroundMLines.pGetObArray()) {
    for (int i = 0; i < pLines->GetSize(); ++i)
      if (auto* pObj = dynamic_cast<CRObject*>(pLines->GetAt(i))) pObj->vDraw(pDC, pCtx, nRaised, nPass);
  }
  pCtx->vShiftMode(false);
}

void CDocDrawPasses::vDrawTrussExtras(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  // Each truss is offered to a per-truss step that draws nothing today.
  (void)pDC, (void)pCtx, (void)nMode, (void)nPass;
}

void CDocDrawPasses::vDrawTimeCase(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  (void)nMode, (void)nPass;
  auto* pLoads = pDocService<CRDocLoadServices>();
  const int n = m_pData->m_nCurTimeCase;
  if (!pLoads || !pCtx || n < 1 || n > pLoads->nGetTimeCaseCount(Doc())) return;
  // What the time case draws is not recorded for snapping.
  const short nWasRecording = pCtx->nSetRecord(0);
  pLoads->vDrawTimeCase(Doc(), n, pDC, pCtx);
  pCtx->nSetRecord(nWasRecording);
}

void CDocDrawPasses::vDrawTrussElevations(CDC* pDC, CRDrawContext* pCtx, short, CObArray& trusses,
                                          const CGPoint& base) {
  auto* pTrusses = pDocService<CRDocTrussServices>();
  if (!pTrusses || !pCtx) return;
  struct CElevation {
    CObject* pTruss;
    CRTrussFacts facts;
    std::string sKey;
  };
  std::vector<CElevation> list;
  for (CObject* p : trusses) {
    CElevation e{p, {}, {}};
    if (!p || !pTrusses->bGetTrussFacts(p, e.facts)) continue;
    e.sKey = sPaddedDesignName(e.facts.sDesignName);
    list.push_back(std::move(e));
  }
  std::stable_sort(list.begin(), list.end(), [](const CElevation& a, const CElevation& b) { return a.sKey < b.sKey; });
  // One elevation per mark: a later truss of a mark already listed goes.
  std::vector<CElevation> kept;
  for (CElevation& e : list)
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const CElevation& k) { return k.facts.sMark.CompareNoCase(e.facts.sMark) == 0; }))
      kept.push_back(std::move(e));
  trusses.RemoveAll();
  for (const CElevation& e : kept) trusses.Add(e.pTruss);

  CGPoint origin(base.x, base.y - kElevationsStart, base.z);
  for (const CElevation& e : kept) {
    if (e.facts.nMainType != kMainTypeJoist) continue;
    pTrusses->vDrawTrussProfile(pDC, *pCtx, e.pTruss, origin);
    origin.y -= kElevationsGap;
  }
}
