#include "exchange/design_job.h"

#include <algorithm>

#include "document/vogdoc.h"
#include "exchange/design_link.h"
#include "exchange/kbi_exchange.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_links.h"

namespace {

bool bKind(const CRTruss* t, short nMain, short nSub) { return t->m_nMainType == nMain && t->m_nSubType == nSub; }

bool bSameMarkNoCase(const CRTruss* a, const CRTruss* b) { return a->m_sMark.CompareNoCase(b->m_sMark) == 0; }

void vAllTrusses(CVogDoc* pDoc, std::vector<CRTruss*>& out) {
  if (CRTrussAr* pAll = pDoc->pGetTrussAr())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
}

}  // namespace

std::vector<std::pair<CString, CString>> DesignJobWaitingSteps() {
  return {
      {"the master truss that stands for a mark (the first truss of the mark stands in)", "master trusses"},
      {"trusses sent alone after their attic master, and trusses that need a master", "master trusses"},
      {"batch preparation from masters (a batch truss without a master is dropped)", "master trusses"},
      {"mark load-transfer data carried over to variants before a design request", "design-file maintenance"},
      {"the next wave of infill trusses", "infill sections"},
      {"the question about carried trusses", "truss change sets"},
      {"layer filtering and the strict designable test of kinds", "plan views' layers and truss kinds"},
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

void CRKbwAutoNew::vFilter(CVogDoc*, std::vector<CRTruss*>& trusses) {
  for (size_t i = trusses.size(); i-- > 0;) {
    CRTruss* t = trusses[i];
    if (!t || (m_bNewOnly && t->bHasDesignStatus())) trusses.erase(trusses.begin() + static_cast<long>(i));
  }
}

void CRKbwAutoNew::vTakeRepresentatives(bool bUndesignedOnly) {
  std::vector<CRTruss*> seen;
  for (CRTruss* t : m_collected) {
    if (std::any_of(seen.begin(), seen.end(), [&](const CRTruss* s) { return bSameMarkNoCase(s, t); })) continue;
    seen.push_back(t);
    if (!bUndesignedOnly || !t->bHasDesignStatus()) m_toSend.push_back(t);
  }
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

void CRKbwAutoNew::vNextWave(CVogDoc*, std::vector<CRTruss*>&) {
  // Infill trusses of the set come with the infill sections; none until then.
}

bool CRKbwAutoNew::bSendOne(CVogDoc* pDoc, CRTruss* pTruss) {
  vWriteDependency(pDoc, pTruss);
  vWriteMarkFiles(pDoc, pTruss, 0);
  if (m_pFrame && m_pFrame->bFindKbw(false))
    m_pFrame->vSendToKbw(m_bVariant ? kKbwReqTakeTrussVariant : kKbwReqTakeTruss, pTruss->sGetDesignName());
  return true;
}

bool CRKbwAutoNew::bSendBatch(CVogDoc* pDoc, std::vector<CRTruss*>& batch) {
  // A truss takes its files from its master before a batch; a truss without a
  // master leaves the batch (trusses of kind (5, 10) stay as they are).
  for (size_t i = batch.size(); i-- > 0;)
    if (!bKind(batch[i], 5, 10)) batch.erase(batch.begin() + static_cast<long>(i));
  CString sText;
  {
    // The files written before the request, "general.kbi" once.
    const CRKbiBatch files;
    for (CRTruss* t : batch) {
      if (bKind(t, 5, 10)) continue;
      vWriteMarkFiles(pDoc, t, kKbiPartsDimensions);
      if (!sText.IsEmpty()) sText += "|";
      sText += t->sGetDesignName();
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
    if (m_nCount > 1 || m_bAll) vNextWave(pDoc, wave);
    if (wave.empty()) {
      if (m_nCount > 0 && m_pFrame) m_pFrame->vPostDone();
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
  // Undesigned trusses one by one.
  if (CRTruss* t = take([](CRTruss* x) { return !x->bHasDesignStatus() && !bKind(x, 5, 10) && x->m_nMainType != 9; }))
    return bSendOne(pDoc, t);
  std::vector<CRTruss*> batch;
  for (size_t i = m_toSend.size(); i-- > 0;) {
    CRTruss* x = m_toSend[i];
    if (!x->bHasDesignStatus() && !bKind(x, 5, 10) && x->m_nMainType != 9) {
      batch.push_back(x);
      m_toSend.erase(m_toSend.begin() + static_cast<long>(i));
    }
  }
  if (!batch.empty()) return bSendBatch(pDoc, batch);
  if (CRTruss* t = take([](CRTruss* x) { return !x->bHasDesignStatus() && bKind(x, 5, 10); })) return bSendOne(pDoc, t);
  if (CRTruss* t = take([](CRTruss* x) { return !x->bHasDesignStatus() && x->m_nMainType == 9; }))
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
    vWriteMarkFiles(pDoc, *it, 0);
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
  if (auto* pOrder = TRService<CRDesignOrderServices>::Get(); pOrder && pDoc) {
    pOrder->vGetDesignOrder(*pDoc, trusses, order, repeat);
  } else {
    // Without the order each design name goes once, in the set's order.
    for (CRTruss* t : trusses) {
      bool bMet = false;
      for (const CString& s : order) bMet = bMet || s == t->sGetDesignName();
      if (!bMet) order.Add(t->sGetDesignName());
    }
  }
  std::vector<CRTruss*> all;
  if (pDoc) vAllTrusses(pDoc, all);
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
  {
    const CRKbiBatch files;
    for (const int i : RequestFileIndices(names, marks))
      if (CRTruss* pOwner = owners[static_cast<size_t>(i)]) vWriteMarkFiles(pDoc, pOwner, 0);
  }
  const CString sText = sMakeDesignRequestText(order, repeat);
  m_bDesignSent = true;
  if (m_pFrame && m_pFrame->bFindKbw(true))
    m_pFrame->vSendToKbw(bVariant ? kKbwReqDesignVariant : kKbwReqDesign, sText);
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
  if (m_bDesignSent) {
    if (bSendRelinkedMarks(pDoc)) return true;
    // The results of the design request come back before the question.
    for (CRTruss* t : m_collected) t->iReadDesignStatus(pDoc);
    if (bNothingToDesignAgain()) return false;
  }
  vSendDesignRequest(pDoc, false);
  m_bBatchPending = true;
  return true;
}

// ---------------------------------------------------------------- dependencies and autofit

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
    // The truss that stands for the mark among the chosen: its first (master trusses stand in later).
    vWriteMarkFiles(pDoc, f, 0);
    names.Add(f->sGetDesignName());
    vWriteDependency(pDoc, f);
  }
  files.bCommit();
  if (pFrame && pFrame->bFindKbw(true))
    pFrame->vSendToKbw(bVariant ? kKbwReqAutofitVariant : kKbwReqAutofit, sJoin(names, "|"));
  return pJob;
}
