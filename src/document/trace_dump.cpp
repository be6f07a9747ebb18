// CVogDoc::vTrace: the project's objects dumped through the trace output for
// tracking down faults, and the special kinds whose lines the regression
// tests collect into a ".uts" file beside the project.
#include <algorithm>
#include <memory>

#include "document/common.h"
#include "document/doc_services.h"
#include "document/project_data.h"
#include "document/trace_dump.h"
#include "document/undo.h"
#include "document/vogdoc.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/object.h"
#include "util/log.h"
#include "util/log_scope.h"

namespace {

constexpr int kTraceClipboardMLines = -2;
constexpr int kTraceCountSummary = 5;
constexpr int kTraceRecords = 14;
constexpr int kTraceBraces = 25;
constexpr int kTraceTrussInBraces = 27;
constexpr int kTraceNothing = 38;
constexpr int kTraceSelection = 39;
constexpr int kDesignCodeWithTrussBraceTrace = 15;

bool bIsSpecialKind(int nKind) { return (nKind >= 24 && nKind <= 35) || (nKind >= 37 && nKind <= 41) || nKind == 43; }

// Kinds that trace each truss with the kind.
bool bTracesEachTruss(int nKind) {
  return nKind == 24 || nKind == 26 || nKind == 27 || (nKind >= 32 && nKind <= 34) || nKind == 37 || nKind == 41 ||
         nKind == 43;
}

void vTraceArray(const CObArray* pArray, int nKind) {
  if (!pArray) return;
  for (int i = 0; i < pArray->GetSize(); ++i)
    if (auto* p = dynamic_cast<const CRObject*>(pArray->GetAt(i))) p->vTrace(nKind);
}

void vTraceList(const CRDrawingObList& list, int nKind) {
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext)
    if (auto* p = dynamic_cast<const CRObject*>(pos->data)) p->vTrace(nKind);
}

int nCountOf(const CObArray* pArray) { return pArray ? static_cast<int>(pArray->GetSize()) : 0; }

int nCountOf(const CRDrawingObList& list) {
  int n = 0;
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) ++n;
  return n;
}

CString sWithoutExtension(const CString& sPath) {
  const int nDot = sPath.ReverseFind('.');
  const int nSlash = std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\'));
  return nDot > nSlash ? sPath.Left(nDot) : sPath;
}

}  // namespace

void vGetProjectCountSummary(CVogDoc& doc, CStringArray& lines) {
  CRProjectData& d = *doc.m_pData;
  auto* pShell = pDocService<CRDocTraceShellServices>();
  lines.Add(CString::Formatted("Stödlinjer %d", nCountOf(d.m_HelpLines.pGetObArray())));
  lines.Add(CString::Formatted("Väggtyper %d", nCountOf(doc.m_WallTypes.pGetObArray())));
  lines.Add(CString::Formatted("Väggar %d", nCountOf(d.m_Walls.pGetObArray())));
  lines.Add(CString::Formatted("Måttlinjer %d", nCountOf(d.m_MLines.pGetObArray())));
  lines.Add(CString::Formatted("Takytor %d", nCountOf(doc.m_RoofPlanes.pGetObArray())));
  lines.Add(CString::Formatted("Takstolar %d+%d", nCountOf(d.m_Trusses.pGetObArray()),
                               nCountOf(d.m_BasicTrusses.pGetObArray())));
  lines.Add(CString::Formatted("Texter %d", nCountOf(d.m_Texts.pGetObArray())));
  lines.Add(CString::Formatted("Drawing Objects, Bottom: %d", nCountOf(doc.m_DrawObjs)));
  lines.Add(CString::Formatted("Drawing Objects, Top: %d", nCountOf(doc.m_DrawObjs2)));
  lines.Add(CString::Formatted("Background Objects: %d", nCountOf(doc.m_BackgroundObjs)));
  lines.Add(CString::Formatted("Avstyvningar %d", static_cast<int>(d.m_Braces.GetSize())));
  lines.Add(CString::Formatted("Markerade %d", nCountOf(doc.m_pSelection)));
  lines.Add(CString::Formatted("Clipboard %d\n", pShell ? pShell->nGetClipboardCount() : 0));
}

void vTraceProject(CVogDoc& doc, int nTarget, int nKind) {
  auto* pShell = pDocService<CRDocTraceShellServices>();
  if (nKind == kTraceClipboardMLines) {
    if (pShell) pShell->vTraceClipboardMLines();
    return;
  }
  const CRLogTargetScope target(nTarget);
  CRProjectData& d = *doc.m_pData;
  const CObArray* pTrusses = d.m_Trusses.pGetObArray();

  if (bIsSpecialKind(nKind)) {
    // Only the file target collects: the lines of this run alone end up in
    // the ".uts" file, which the regression tests compare with their reference.
    std::unique_ptr<CRLogCapture> pCapture;
    if (nTarget == kLogTargetFile && !doc.GetPathName().IsEmpty())
      pCapture = std::make_unique<CRLogCapture>(sWithoutExtension(doc.GetPathName()) + ".uts");
    if (nKind == kTraceBraces) {
      vTraceArray(&d.m_Braces, nKind);
      if (doc.m_nDesignCode == kDesignCodeWithTrussBraceTrace) vTraceArray(pTrusses, kTraceTrussInBraces);
    } else if (nKind == kTraceNothing) {
      // Reserved: writes nothing.
    } else if (nKind == kTraceSelection) {
      if (doc.m_pSelection && doc.m_pSelection->GetSize() > 0)
        vTraceArray(doc.m_pSelection, nKind);
      else
        vTraceArray(pTrusses, nKind);
    } else if (nKind == 30) {
      vTraceArray(doc.m_RoofPlanes.pGetObArray(), nKind);
    } else if (bTracesEachTruss(nKind)) {
      vTraceArray(pTrusses, nKind);
    } else if (auto* pModel = pDocService<CRDocTraceServices>()) {
      pModel->bTraceSpecial(doc, nKind);
    }
    return;
  }
  if (nKind == kTraceCountSummary) return;  // the summary is formatted on request only

  vTraceArray(d.m_HelpLines.pGetObArray(), nKind);
  vTraceArray(doc.m_WallTypes.pGetObArray(), nKind);
  vTraceArray(d.m_Walls.pGetObArray(), nKind);
  vTraceArray(d.m_MLines.pGetObArray(), nKind);
  vTraceArray(doc.m_Planes.pGetObArray(), nKind);
  vTraceArray(doc.m_RoofPlanes.pGetObArray(), nKind);
  vTraceArray(pTrusses, nKind);
  vTraceArray(d.m_BasicTrusses.pGetObArray(), nKind);
  vTraceList(doc.m_DrawObjs, nKind);
  vTraceList(doc.m_DrawObjs2, nKind);
  vTraceList(doc.m_BackgroundObjs, nKind);
  vTraceArray(d.m_Texts.pGetObArray(), nKind);
  vTraceArray(&d.m_Braces, nKind);
  d.m_Common.vTrace(nKind);
  if (pShell) pShell->vTraceActiveView(doc, nKind);
  d.m_Undo.vTrace(nKind);
  if (nKind == kTraceRecords) {
    for (CRRecordSlot* pSlot : {&d.m_DeadLoad, &d.m_LiveLoad, &d.m_Bracing, &d.m_Dimensions})
      if (auto* p = dynamic_cast<const CRObject*>(pSlot->pGet())) p->vTrace(nKind);
  }
  if (auto* pModel = pDocService<CRDocTraceServices>()) pModel->vTraceKbpOrder(doc, nKind);
  if (CRLayers* pLayers = doc.pGetLayers()) pLayers->vTrace(nKind);
}
