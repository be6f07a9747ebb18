/*
 * Answers questions about trusses that arrive as generic object and document pointers: each method
 * casts to the concrete type, then asks the truss, the mark lookup or the design program's window.
 * The class keeps no state, so calls may come in any order.
 */
#include "wiring/program/quantity_link.h"

#include "app/kbw_link.h"
#include "document/vogdoc.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "widgets/quantity_memory.h"

namespace {

class CRQuantityLinkOfMarks final : public CRQuantityLink {
 public:
  CString sGetMark(CObject* pTruss) override {
    const CRTruss* t = dynamic_cast<CRTruss*>(pTruss);
    // A null pointer or an object of another class gives an empty mark.
    return t ? t->m_sMark : CString();
  }
  int nGetQuantity(CObject* pTruss) override {
    CRTruss* t = dynamic_cast<CRTruss*>(pTruss);
    return t ? t->nGetQuantity(true, 0) : 0;
  }
  bool bHasDesignStatus(CObject* pTruss) override {
    const CRTruss* t = dynamic_cast<CRTruss*>(pTruss);
    return t && t->bHasDesignStatus();
  }
  CObject* pFindTrussByMark(CDocument* pDoc, const CString& mark) override {
    auto* pVog = dynamic_cast<CVogDoc*>(pDoc);
    CRTrussAr* pAll = pVog ? pVog->pGetAllTrusses() : nullptr;
    // The leading :: reaches the free function; the bare name would find this method.
    return pAll ? ::pFindTrussByMark(mark, *pAll) : nullptr;
  }
  void vWriteFiles(CDocument* pDoc, CObject* pTruss) override {
    if (auto* pVog = dynamic_cast<CVogDoc*>(pDoc)) ::vWriteFiles(*pVog, dynamic_cast<CRTruss*>(pTruss), true, 0, false);
  }
  bool bSendToKbw(int nCommand, const CString& text) override {
    // Looked up anew for each command and released on return; with no window found, nothing is
    // sent and the result is false.
    const std::unique_ptr<CRKbwWindow> pWindow = pFindKbwPeer();
    return pWindow && bSendKbwCommand(*pWindow, nCommand, text);
  }
};

}  // namespace

void vInstallQuantityLink() { ProvideService<CRQuantityLink, CRQuantityLinkOfMarks>(); }
