// The trace dump's kinds whose work belongs to the model libraries.
#include "wiring/trace_services.h"

#include "document/trace_dump.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "loads/time_case.h"
#include "marks/change_set.h"
#include "marks/find_matching.h"
#include "model/class_codes.h"
#include "model/obarray.h"
#include "roof/auto_planes.h"
#include "truss/truss.h"
#include "util/log.h"
#include "wiring/exchange_services.h"

namespace {

constexpr int kTraceMatches = 29;
constexpr int kTraceAutoPlanes = 31;
constexpr int kTraceCarried = 35;
constexpr int kTraceTimeCases = 40;
constexpr int kTraceKbpOrderCode = 22;
constexpr int kRecalcRoofKind = 4;

void vWriteLines(const CStringArray& lines) {
  for (int i = 0; i < lines.GetSize(); ++i) vWriteLog(kLogLevelHigh, lines[i]);
}

class CRModelTraces final : public CRDocTraceServices {
 public:
  // True means the kind is handled here, even if there was nothing to log; false is left for kinds
  // this switch doesn't know.
  bool bTraceSpecial(CVogDoc& doc, int nKind) override {
    switch (nKind) {
      case kTraceMatches: {
        CStringArray lines;
        CRFindMatching(&doc).vTraceMatches(lines);
        vWriteLines(lines);
        return true;
      }
      case kTraceAutoPlanes: {
        CObArray* pPlanes = doc.m_RoofPlanes.pGetObArray();
        // The count taken before creation marks where the new planes start: with 12 planes
        // present, tracing begins at index 12. This relies on new planes being appended at the
        // end.
        const int nBefore = pPlanes ? static_cast<int>(pPlanes->GetSize()) : 0;
        vCreateAutoPlanes(&doc);
        doc.vRecalc(kRecalcRoofKind);
        // Fetched again because the first pointer predates the creation and recalculation; a null
        // array ends the loop at once.
        pPlanes = doc.m_RoofPlanes.pGetObArray();
        for (int i = nBefore; pPlanes && i < pPlanes->GetSize(); ++i)
          if (auto* p = dynamic_cast<const CRObject*>(pPlanes->GetAt(i))) p->vTrace(nKind);
        return true;
      }
      case kTraceCarried: {
        CRTrussChangeSet* pSet = doc.pGetKbwQueue();
        if (!pSet) return true;
        // The set belongs to the document, not to this trace. It is emptied first so that only the
        // selection counts, and again afterwards so that no traced truss stays queued; earlier
        // entries are dropped.
        pSet->vClear();
        if (CRSelAr* pSelection = doc.m_pSelection) {
          for (int i = 0; i < pSelection->GetSize(); ++i) {
            auto* pObject = dynamic_cast<CRObject*>(pSelection->GetAt(i));
            // The class code is what makes the static_cast valid; other selected objects are
            // passed over.
            if (pObject && nGetClassCode(pObject) == kClassTruss)
              pSet->vAddChanged(&doc, static_cast<CRTruss*>(pObject));
          }
        }
        // Runs after the selected trusses are in the set and before the trace, so that the log
        // shows both.
        pSet->vAddCarried(&doc);
        pSet->vTrace(&doc);
        pSet->vClear();
        // The trace also clears the user's selection.
        if (doc.m_pSelection) doc.m_pSelection->RemoveAll();
        return true;
      }
      case kTraceTimeCases: {
        CRTimeCaseAr* pCases = doc.pGetTimeCases();
        // Numbered from one: two cases log #1 and #2.
        for (int i = 0; pCases && i < pCases->nGetSize(); ++i)
          vWriteLog(kLogLevelHigh, CString::Formatted("TimeCase #%d", i + 1));
        return true;
      }
      default:
        return false;
    }
  }

  // The kind passed in is ignored; the order is traced under its own fixed code.
  void vTraceKbpOrder(CVogDoc& doc, int) override {
    std::vector<CString> lines;
    GetKbpOrder(doc).vTrace(kTraceKbpOrderCode, lines);
    for (const CString& s : lines) vWriteLog(kLogLevelHigh, s);
  }
};

CRModelTraces g_traces;

}  // namespace

void vInstallTraceServices() { TRService<CRDocTraceServices>::Set(&g_traces); }
