#include "exchange/design_job.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "exchange/design_link.h"
#include "exchange/kbi_exchange.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_links.h"
#include "util/log.h"

namespace {

CRDesignJobServices* pServices() { return TRService<CRDesignJobServices>::Get(); }

bool bSameMarkNoCase(const CRTruss* a, const CRTruss* b) { return a->m_sMark.CompareNoCase(b->m_sMark) == 0; }

void vAllTrusses(CVogDoc* pDoc, std::vector<CRTruss*>& out) {
  if (CRTrussAr* pAll = pDoc->pGetTrussAr())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
}

}  // namespace

std::vector<std::pair<CString, CString>> DesignJobWaitingSteps() {
  if (TRService<CRDesignJobServices>::bInstalled()) return {};
  return {
      {"masters of marks and trusses, batches, waves of infill trusses, carried trusses", "truss marks"},
  };
}

void vWriteMarkFiles(CVogDoc* pDoc, CRTruss* pTruss, int nParts) {
  if (!pDoc || !pTruss) return;
  std::vector<CRTruss*> all;
  vAllTrusses(pDoc, all);
  const CRKbiBatch batch;  // "general.kbi" once for all variants
  CStringArray done;
  const auto write = [&](CRTruss* t) {
    for (int i = 0; i < done.GetSize(); ++i)
      if (done[i] == t->sGetDesignName()) return;
    done.Add(t->sGetDesignName());
    vExchangeKbi(*t, pDoc, true, nParts, false);
  };
  write(pTruss);
  for (CRTruss* t : all)
    if (bSameMarkNoCase(t, pTruss)) write(t);
}

// ---------------------------------------------------------------- CRKbwAutoNew

bool CRKbwAutoNew::bCheckNames() const {
  for (const CRTruss* t : m_collected)
    if (!bIsValidDesignName(t->m_sMark)) return false;
  return true;
}

void CRKbwAutoNew::vFilter(CVogDoc* pDoc, std::vector<CRTruss*>& trusses) {
  CRDesignJobServices* pJobs = pDoc ? pServices() : nullptr;
  for (size_t i = trusses.size(); i-- > 0;) {
    CRTruss* t = trusses[i];
    bool bDrop = !t || (m_bNewOnly && t->bHasDesignStatus());
    if (!bDrop && pJobs) bDrop = !pJobs->bIsShown(*pDoc, *t) || !pJobs->bIsDesignable(*pDoc, *t, false);
    if (bDrop) trusses.erase(trusses.begin() + static_cast<long>(i));
  }
}

void CRKbwAutoNew::vTakeRepresentatives(bool bUndesignedOnly) {
  vAppendRepresentatives(m_collected, bUndesignedOnly, m_toSend);
}

void CRKbwAutoNew::vAppendRepresentatives(const std::vector<CRTruss*>& trusses, bool bUndesignedOnly,
                                          std::vector<CRTruss*>& out) {
  CRDesignJobServices* pJobs = pServices();
  std::vector<CRTruss*> seen;
  for (CRTruss* t : trusses) {
    if (!t) continue;
    if (std::any_of(seen.begin(), seen.end(), [&](const CRTruss* s) { return bSameMarkNoCase(s, t); })) continue;
    seen.push_back(t);
    // The truss that stands for the mark: the master of the mark when known, else its first truss.
    CRTruss* pRep = pJobs ? pJobs->pGetMarkMaster(t->m_sMark, trusses) : t;
    if (pRep && (!bUndesignedOnly || !pRep->bHasDesignStatus())) out.push_back(pRep);
  }
}

void CRKbwAutoNew::vWriteFilesOf(CVogDoc* pDoc, CRTruss* pTruss, int nParts) {
  if (!pDoc || !pTruss) return;
  if (CRDesignJobServices* pJobs = pServices())
    pJobs->vWriteFiles(*pDoc, *pTruss, nParts);
  else
    vWriteMarkFiles(pDoc, pTruss, nParts);
}

bool CRKbwAutoNew::bCollect(CVogDoc* pDoc) {
  m_bFromDocument = false;
  m_collected.clear();
  m_toSend.clear();
  if (CRSelAr* pSel = pDoc->m_pSelection)
    for (CObject* p : *pSel)
      if (auto* t = dynamic_cast<CRTruss*>(p)) m_collected.push_back(t);
  if (m_collected.empty()) {
    m_bFromDocument = true;
    vAllTrusses(pDoc, m_collected);
  }
  vFilter(pDoc, m_collected);
  std::vector<CRTruss*> all;
  vAllTrusses(pDoc, all);
  m_bAll = m_collected.size() == all.size();
  vTakeRepresentatives(false);
  m_nCount = static_cast<int>(m_toSend.size());
  return !m_toSend.empty();
}

void CRKbwAutoNew::vRemoveTruss(CRTruss* pTruss) {
  for (auto* v : {&m_toSend, &m_collected}) v->erase(std::remove(v->begin(), v->end(), pTruss), v->end());
}

void CRKbwAutoNew::vSendDone() {
  if (!m_pFrame || !m_pFrame->bFindKbw(true)) return;
  const CString s = CString::Formatted("%d", m_nCount);
  m_nCount = 0;
  m_pFrame->vSendToKbw(kKbwReqDone, s);
}

void CRKbwAutoNew::vNextWave(CVogDoc* pDoc, std::vector<CRTruss*>& wave) {
  CRDesignJobServices* pJobs = pServices();
  if (!pJobs || !pDoc) return;
  if (m_nCount <= 1 && !m_bAll) return;
  std::vector<CRTruss*> infill;
  pJobs->vGetInfillTrusses(*pDoc, m_collected, infill);
  std::vector<CRTruss*> rest;
  for (CRTruss* t : infill)
    if (t && !t->bHasDesignStatus() && std::find(rest.begin(), rest.end(), t) == rest.end()) rest.push_back(t);
  if (rest.empty()) return;
  // Identical infill trusses share a mark, and so one design.
  if (pDoc->nGetCommonShort(kCommonShortMatchNewTrusses) != 0) pJobs->bMatchIdentical(*pDoc, rest);
  vAppendRepresentatives(rest, false, wave);
}

bool CRKbwAutoNew::bSendOne(CVogDoc* pDoc, CRTruss* pTruss) {
  vWriteDependency(pDoc, pTruss);
  vWriteFilesOf(pDoc, pTruss, 0);
  if (m_pFrame && m_pFrame->bFindKbw(false))
    m_pFrame->vSendToKbw(m_bVariant ? kKbwReqTakeTrussVariant : kKbwReqTakeTruss, pTruss->sGetDesignName());
  return true;
}

bool CRKbwAutoNew::bSendBatch(CVogDoc* pDoc, std::vector<CRTruss*>& batch) {
  // A truss takes the files of its master before a batch: the design program
  // starts it from the master's design. A truss without a master cannot be
  // designed from one and leaves the batch (trusses of kind (5, 10) stay as
  // they are).
  CRDesignJobServices* pJobs = pServices();
  for (size_t i = batch.size(); i-- > 0;) {
    CRTruss* t = batch[i];
    if (!t || CRTrussKind(t).bIsInfillPost()) continue;
    CRTruss* pMaster = pJobs && pDoc ? pJobs->pGetMaster(*pDoc, *t) : nullptr;
    if (!pMaster || pMaster == t) {
      batch.erase(batch.begin() + static_cast<long>(i));
      continue;
    }
    if (!pJobs->bTakeMasterFiles(*pDoc, *pMaster, *t)) {
      // The master's files could not be taken over (none yet, or not inside
      // the project folder): the truss goes with its own files, which keep
      // their load transfer.
      vWriteLog(kLogLevelMiddle, CString::Formatted("The design files of %s were not copied to %s.",
                                                    pMaster->sGetDesignName(), t->sGetDesignName()));
      continue;
    }
    // Its cached design data and load transfer belonged to its own old design.
    if (CMapStringToPtr* pNames = pDoc->pGetNameMap()) pNames->RemoveKey(t->sGetDesignName());
    {
      CRKbiSession w(t->sGetKbiPath(pDoc));
      w.vDeleteSection("Load_Trans");
    }
    if (CRTrussAr* pAll = pDoc->pGetTrussAr())
      for (CObject* p : *pAll)
        if (auto* u = dynamic_cast<CRTruss*>(p); u && bSameMarkNoCase(u, t)) u->m_nDesignStatus = 1;
  }
  CString sText;
  if (!batch.empty() && pDoc) {
    const bool bReread = pDoc->nGetCommonShort(kCommonShortLoadTransfer) != 0;
    {
      // The files written before the request, "general.kbi" once.
      const CRKbiBatch files;
      for (CRTruss* t : batch) {
        if (!t || CRTrussKind(t).bIsInfillPost()) continue;
        vWriteFilesOf(pDoc, t, kKbiPartsDimensions);
        if (!sText.IsEmpty()) sText += "|";
        sText += t->sGetDesignName();
        if (bReread) t->iReadDesignStatus(pDoc);
      }
    }
    if (bReread) {
      pDoc->vRecalc(kRecalcAfterUndo);
      for (CRTruss* t : batch)
        if (t && !CRTrussKind(t).bIsInfillPost()) vWriteDependency(pDoc, t);
    }
  }
  batch.clear();
  if (m_pFrame && m_pFrame->bFindKbw(false)) {
    m_pFrame->vSendToKbw(m_bVariant ? kKbwReqTakeBatchVariant : kKbwReqTakeBatch, sText);
    m_bBatchPending = true;
  }
  return true;
}

bool CRKbwAutoNew::bDoNextStep(CVogDoc* pDoc, int) {
  if (m_bBatchPending) return true;
  if (m_toSend.empty()) {
    std::vector<CRTruss*> wave;
    vNextWave(pDoc, wave);
    if (wave.empty()) {
      if (CRDesignJobServices* pJobs = pServices(); pJobs && pJobs->bCopyMarkLoadTrans(*pDoc))
        pDoc->vRecalc(kRecalcAfterUndo);
      if (m_nCount > 0 && m_pFrame) m_pFrame->vPostDone();
      if (m_pFrame && m_pFrame->nGetTestFlag(kTestFlagJobRecalc) != 0) pDoc->vRecalc(kRecalcAll);
      return false;
    }
    m_toSend.insert(m_toSend.end(), wave.begin(), wave.end());
  }
  const auto take = [&](auto pred) -> CRTruss* {
    const auto it = std::find_if(m_toSend.begin(), m_toSend.end(), pred);
    if (it == m_toSend.end()) return nullptr;
    CRTruss* t = *it;
    m_toSend.erase(it);
    return t;
  };
  CRDesignJobServices* pJobs = pServices();
  const auto bPlain = [](const CRTruss* x) {
    return !x->bHasDesignStatus() && !CRTrussKind(x).bIsInfillPost() && x->m_nMainType != kMainTypeWallPanel;
  };
  // Undesigned trusses the design program designs on their own, one by one.
  if (CRTruss* t = take([&](CRTruss* x) { return bPlain(x) && (!pJobs || pJobs->bIsDesignable(*pDoc, *x, true)); }))
    return bSendOne(pDoc, t);
  if (pJobs) {
    // A truss that follows an attic master goes alone, before the batch.
    if (CRTruss* t = take([&](CRTruss* x) {
          if (!CRTrussKind(x).bIs0Sub1or5() || x->bIsAtticTruss()) return false;
          CRTruss* m = pJobs->pGetMaster(*pDoc, *x);
          return m && m->bIsAtticTruss();
        }))
      return bSendOne(pDoc, t);
    // Without setting 142 a truss that needs a master and has none goes alone.
    if (pDoc->nGetCommonShort(kCommonShortMastersSmart) == 0)
      if (CRTruss* t = take([&](CRTruss* x) { return pJobs->bNeedsMaster(*x) && !pJobs->pGetMaster(*pDoc, *x); }))
        return bSendOne(pDoc, t);
  }
  std::vector<CRTruss*> batch;
  for (size_t i = m_toSend.size(); i-- > 0;) {
    CRTruss* x = m_toSend[i];
    if (bPlain(x)) {
      batch.push_back(x);
      m_toSend.erase(m_toSend.begin() + static_cast<long>(i));
    }
  }
  if (!batch.empty()) return bSendBatch(pDoc, batch);
  if (CRTruss* t = take([](CRTruss* x) { return !x->bHasDesignStatus() && CRTrussKind(x).bIsInfillPost(); }))
    return bSendOne(pDoc, t);
  if (CRTruss* t = take([](CRTruss* x) { return !x->bHasDesignStatus() && x->m_nMainType == kMainTypeWallPanel; }))
    return bSendOne(pDoc, t);
  return false;
}

// ---------------------------------------------------------------- CRKbwAutoNewDesign

bool CRKbwAutoNewDesign::bCollect(CVogDoc* pDoc) {
  CRKbwAutoNew::bCollect(pDoc);
  m_toSend.clear();
  vTakeRepresentatives(true);
  m_nCount = static_cast<int>(m_toSend.size());
  return !m_collected.empty();
}

bool CRKbwAutoNewDesign::bNothingToDesignAgain() {
  m_collected.erase(
      std::remove_if(m_collected.begin(), m_collected.end(), [](const CRTruss* t) { return t->m_nDesignStatus >= 2; }),
      m_collected.end());
  if (m_collected.empty()) return true;
  if (m_pFrame && m_pFrame->bAskDesignAgain()) {
    m_bDesignSent = false;
    return false;
  }
  return true;
}

bool CRKbwAutoNewDesign::bSendRelinkedMarks(CVogDoc* pDoc) {
  CRTrussLinks* pLinks = pDoc->pGetTrussLinks();
  if (!pLinks) return false;
  CStringArray marks;
  pLinks->vTakePending(marks);
  if (marks.GetSize() == 0) return false;
  pLinks->vClearPending();
  if (m_collected.size() <= 1) return false;
  std::vector<CRTruss*> all;
  vAllTrusses(pDoc, all);
  CString sText;
  CRKbiBatch files;
  for (int i = 0; i < marks.GetSize(); ++i) {
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const CRTruss* t) { return t->m_sMark.CompareNoCase(marks[i]) == 0; });
    if (it == all.end()) continue;
    vWriteFilesOf(pDoc, *it, 0);
    if (!sText.IsEmpty()) sText += "|";
    sText += (*it)->sGetDesignName();
  }
  files.bCommit();
  if (!m_pFrame || !m_pFrame->bFindKbw(true)) return false;
  m_pFrame->vSendToKbw(kKbwReqRelinked, sText);
  return true;
}

void CRKbwAutoNewDesign::vSendDesignRequest(CVogDoc* pDoc, bool bVariant) {
  if (m_bDesignSent) return;
  std::vector<CRTruss*> trusses;
  for (CRTruss* t : m_collected)
    if (!m_bFromDocument || t->m_nDesignStatus < 2) trusses.push_back(t);
  CStringArray order;
  CStringArray repeat;
  vGetRequestOrder(pDoc, trusses, order, repeat);
  vWriteRequestFiles(pDoc, repeat, order);
  const CString sText = sMakeDesignRequestText(order, repeat);
  m_bDesignSent = true;
  if (m_pFrame && m_pFrame->bFindKbw(true))
    m_pFrame->vSendToKbw(bVariant ? kKbwReqDesignVariant : kKbwReqDesign, sText);
}

bool CRKbwAutoNewDesign::bAskCarried(CVogDoc* pDoc, std::vector<CRTruss*>& carried) {
  CRDesignJobServices* pJobs = pServices();
  if (!pJobs || !pDoc) return true;
  CStringArray marks;
  pJobs->vGetCarriedMarks(*pDoc, marks);
  if (marks.GetSize() == 0) return true;
  const int n = marks.GetSize();
  CStringArray taken;
  for (int i = 0; i < n; ++i) {
    const int nAnswer = m_pFrame ? m_pFrame->nAskCarriedMark(i, n, marks[i]) : IDCANCEL;
    if (nAnswer == IDCANCEL) {
      pJobs->vClearChangeSet(*pDoc);
      return false;
    }
    if (nAnswer == IDYES) taken.Add(marks[i]);
    if (nAnswer == kIdYesToAll) {
      for (int j = i; j < n; ++j) taken.Add(marks[j]);
      break;
    }
  }
  for (const CString& sMark : taken)
    if (CRTruss* t = pJobs->pGetCarriedByMark(*pDoc, sMark)) carried.push_back(t);
  pJobs->vClearChangeSet(*pDoc);
  return true;
}

bool CRKbwAutoNewDesign::bDoNextStep(CVogDoc* pDoc, int nCode) {
  if (!m_toSend.empty() || m_bBatchPending) return CRKbwAutoNew::bDoNextStep(pDoc, nCode);
  std::vector<CRTruss*> wave;
  vNextWave(pDoc, wave);
  if (!wave.empty()) {
    m_collected.insert(m_collected.end(), wave.begin(), wave.end());
    m_toSend.insert(m_toSend.end(), wave.begin(), wave.end());
    return CRKbwAutoNew::bDoNextStep(pDoc, nCode);
  }
  if (CRDesignJobServices* pJobs = pServices(); pJobs && pDoc && pJobs->bCopyMarkLoadTrans(*pDoc))
    pDoc->vRecalc(kRecalcAfterUndo);
  std::vector<CRTruss*> carried;
  if (!bAskCarried(pDoc, carried)) return false;
  if (!carried.empty()) return bSendBatch(pDoc, carried);
  if (m_bDesignSent) {
    if (bSendRelinkedMarks(pDoc)) return true;
    // The results of the design request come back before the question.
    for (CRTruss* t : m_collected) t->iReadDesignStatus(pDoc);
    if (bNothingToDesignAgain()) return false;
  }
  if (m_pFrame && pDoc && m_pFrame->nGetTestFlag(kTestFlagJobRecalc) != 0) pDoc->vRecalc(kRecalcAll);
  vSendDesignRequest(pDoc, false);
  m_bBatchPending = true;
  return true;
}

// ---------------------------------------------------------------- dependencies and autofit

void vWriteRequestFiles(CVogDoc* pDoc, const CStringArray& repeat, const CStringArray& order) {
  if (!pDoc) return;
  std::vector<CRTruss*> all;
  vAllTrusses(pDoc, all);
  // The files of the repeat names, then of the order names: the last name of each mark.
  CStringArray names;
  CStringArray marks;
  std::vector<CRTruss*> owners;
  for (const CStringArray* pList : {&repeat, &order})
    for (const CString& s : *pList) {
      CRTruss* pOwner = nullptr;
      for (CRTruss* t : all)
        if (t->sGetDesignName().Compare(s) == 0) {
          pOwner = t;
          break;
        }
      names.Add(s);
      marks.Add(pOwner ? pOwner->m_sMark : CString());
      owners.push_back(pOwner);
    }
  const CRKbiBatch files;
  for (const int i : RequestFileIndices(names, marks))
    if (CRTruss* pOwner = owners[static_cast<size_t>(i)]) CRKbwAutoNew::vWriteFilesOf(pDoc, pOwner, 0);
}

void vGetRequestOrder(CVogDoc* pDoc, std::vector<CRTruss*>& trusses, CStringArray& order, CStringArray& repeat) {
  if (auto* pOrder = TRService<CRDesignOrderServices>::Get(); pOrder && pDoc) {
    pOrder->vGetDesignOrder(*pDoc, trusses, order, repeat);
    return;
  }
  // Without the order each design name goes once, in the set's order.
  for (CRTruss* t : trusses) {
    bool bMet = false;
    for (const CString& s : order) bMet = bMet || s == t->sGetDesignName();
    if (!bMet) order.Add(t->sGetDesignName());
  }
}

namespace {

// The designs that must be designed again with a truss: the repeat list of
// the design order of the truss alone.
CStringArray DesignDependents(CVogDoc* pDoc, CRTruss* pTruss) {
  CStringArray repeat;
  auto* pOrder = TRService<CRDesignOrderServices>::Get();
  if (!pOrder || !pDoc || !pTruss) return repeat;
  std::vector<CRTruss*> one{pTruss};
  CStringArray order;
  pOrder->vGetDesignOrder(*pDoc, one, order, repeat);
  return repeat;
}

CString sJoin(const CStringArray& names, const char* pszSeparator) {
  CString s;
  for (int i = 0; i < names.GetSize(); ++i) s += (i == 0 ? CString() : CString(pszSeparator)) + names[i];
  return s;
}

}  // namespace

void vWriteDependency(CVogDoc* pDoc, CRTruss* pTruss) {
  if (!pDoc || !pTruss) return;
  const CString sDepend = sJoin(DesignDependents(pDoc, pTruss), "?");
  std::vector<const CRTruss*> variants;
  vGetVariantTrusses(pDoc, *pTruss, variants);
  for (const CRTruss* v : variants) {
    const CString sPath = v->sGetKbiPath(pDoc);
    if (sPath.IsEmpty()) continue;
    CRKbiSession w(sPath);
    w.vSet("Load_Trans", "Depend", sDepend);
  }
}

bool CRKbwAutoFitDesign::bSetTrusses(CVogDoc*, const std::vector<CRTruss*>& trusses) {
  m_collected.insert(m_collected.end(), trusses.begin(), trusses.end());
  m_toSend.clear();
  vTakeRepresentatives(true);
  m_nCount = static_cast<int>(m_toSend.size());
  return !m_toSend.empty();
}

bool CRKbwAutoFitDesign::bDoNextStep(CVogDoc* pDoc, int nCode) {
  if (nCode != kKbwNoteAutofitDone) return true;  // waits for the autofit to be done
  if (m_bDesignSent) return false;
  if (CRDesignJobServices* pJobs = pServices(); pJobs && pDoc && pJobs->bCopyMarkLoadTrans(*pDoc))
    pDoc->vRecalc(kRecalcAfterUndo);
  if (m_pFrame && pDoc && m_pFrame->nGetTestFlag(kTestFlagJobRecalc) != 0) pDoc->vRecalc(kRecalcAll);
  vSendDesignRequest(pDoc, m_bVariant);
  return true;
}

std::unique_ptr<CRKbwAutoFitDesign> StartAutoFit(CRKbwJobFrame* pFrame, CVogDoc* pDoc,
                                                 const std::vector<CRTruss*>& chosen,
                                                 const std::vector<CRTruss*>& autofit) {
  if (!pDoc) return nullptr;
  auto pJob = std::make_unique<CRKbwAutoFitDesign>(pFrame);
  if (!pJob->bSetTrusses(pDoc, autofit)) return nullptr;
  if (!pJob->bCheckNames()) {
    if (pFrame) pFrame->vSayBadDesignNames();
    return nullptr;
  }
  if (pJob->nGetJobCount() <= 0) return nullptr;
  // The distinct marks (exact) of the chosen trusses with an exchange file, each with its first truss.
  std::vector<CRTruss*> firsts;
  for (CRTruss* t : chosen)
    if (t && t->bHasKbiFile(pDoc) &&
        std::none_of(firsts.begin(), firsts.end(), [&](const CRTruss* f) { return f->m_sMark == t->m_sMark; }))
      firsts.push_back(t);
  bool bVariant = false;
  if (firsts.size() >= 2 && pFrame) {
    const int nAnswer = pFrame->nAskAutofitVariant(firsts);
    if (nAnswer == IDCANCEL)
      firsts.clear();
    else
      bVariant = nAnswer == IDOK;
  }
  pJob->vSetVariant(bVariant);
  if (firsts.empty()) return pJob;
  CStringArray names;
  CRKbiBatch files;
  for (CRTruss* f : firsts) {
    // The truss that stands for the mark among the chosen trusses.
    if (CRDesignJobServices* pJobs = pServices())
      if (CRTruss* pRep = pJobs->pGetMarkMaster(f->m_sMark, chosen)) f = pRep;
    CRKbwAutoNew::vWriteFilesOf(pDoc, f, 0);
    names.Add(f->sGetDesignName());
    vWriteDependency(pDoc, f);
  }
  files.bCommit();
  if (pFrame && pFrame->bFindKbw(true))
    pFrame->vSendToKbw(bVariant ? kKbwReqAutofitVariant : kKbwReqAutofit, sJoin(names, "|"));
  return pJob;
}
