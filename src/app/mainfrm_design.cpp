// The main frame's commands of the design exchange: writing and reading the
// exchange files of the selected trusses, and the automatic design jobs.
#include <QMessageBox>
#include <QTimer>

#include "app/design_jobs.h"
#include "app/doc_frames.h"
#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "commands/menu_ids.h"
#include "document/vogdoc.h"
#include "exchange/design_result.h"
#include "exchange/kbi_exchange.h"
#include "model/obarray.h"
#include "platform/resources.h"
#include "truss/truss.h"
#include "util/log.h"
#include "widgets/confirm_dlg.h"

namespace {

// The message that a mark is no design name, and the question whether to design again.
constexpr UINT kIdBadDesignName = 62966;
constexpr UINT kIdDesignAgain = 64723;

QString CatalogueText(UINT nId, const char* pszFallback) {
  const char* psz = pszGetCatalogueText(nId);
  return QString::fromUtf8(psz && *psz ? psz : pszFallback);
}

std::vector<CRTruss*> SelectedTrusses(CVogDoc& doc) {
  std::vector<CRTruss*> out;
  if (CRSelAr* pSel = doc.m_pSelection)
    for (CObject* p : *pSel)
      if (auto* t = dynamic_cast<CRTruss*>(p)) out.push_back(t);
  return out;
}

void vDeselect(CVogDoc& doc) {
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
}

}  // namespace

// ---------------------------------------------------------------- the job host

CRDesignJobHost::CRDesignJobHost(CMainFrame& frame) : m_frame(frame), m_link(sGetKbwSocket()) {}

CRDesignJobHost::~CRDesignJobHost() = default;

bool CRDesignJobHost::bFindKbw(bool) { return m_link.bFind(); }

void CRDesignJobHost::vSendToKbw(int nCode, const CString& sText) {
  CString why;
  int nAnswer = 0;
  if (!m_link.bSend(nCode, sText, nAnswer, why)) {
    vWriteLog(kLogLevelHigh, CString::Formatted("VOGCMD %d was not handled by the design program: %s", nCode, why));
    return;
  }
  m_bSent = true;
  m_nAnswer = nAnswer;
  if (m_pJob) m_pJob->vRequestDelivered();
}

void CRDesignJobHost::vPostDone() {
  m_bDonePosted = true;
  m_frame.vPostCommand(ID_AUTO_JOB_DONE);
}

bool CRDesignJobHost::bAskDesignAgain() {
  return QMessageBox::question(&m_frame, m_frame.windowTitle(),
                               CatalogueText(kIdDesignAgain, "Some trusses are not designed yet. Design again?"),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int CRDesignJobHost::nAskAutofitVariant(const std::vector<CRTruss*>& firsts) {
  std::vector<CRConfirmTruss> kinds;
  for (const CRTruss* t : firsts) kinds.push_back({t->m_nMainType, t->m_nSubType});
  CRConfirmDlg dlg(kinds, 2, &m_frame);
  return dlg.DoModal();
}

void CRDesignJobHost::vSayBadDesignNames() {
  QMessageBox::warning(&m_frame, m_frame.windowTitle(),
                       CatalogueText(kIdBadDesignName, "A truss mark is no valid design name."));
}

void CRDesignJobHost::vStartAutoFit(CVogDoc* pDoc, const std::vector<CRTruss*>& chosen,
                                    const std::vector<CRTruss*>& autofit) {
  vDeleteJob();
  if (!pDoc) return;
  m_bSent = false;
  std::unique_ptr<CRKbwAutoFitDesign> pJob = StartAutoFit(this, pDoc, chosen, autofit);
  if (!pJob) return;
  m_pJob = std::move(pJob);
  m_pDoc = pDoc;
  // The autofit request's answer steps the job, once the current command is over.
  if (m_bSent) {
    const int nAnswer = m_nAnswer;
    QTimer::singleShot(0, &m_frame, [this, nAnswer]() { vStep(nAnswer); });
  }
}

void CRDesignJobHost::vDeleteJob() {
  m_pJob.reset();
  m_pDoc = nullptr;
  m_bDonePosted = false;
}

void CRDesignJobHost::vStartJob(CVogDoc* pDoc, bool bDesign) {
  vDeleteJob();
  if (!pDoc) return;
  std::unique_ptr<CRKbwAutoNew> pJob =
      bDesign ? std::make_unique<CRKbwAutoNewDesign>(this) : std::make_unique<CRKbwAutoNew>(this);
  const bool bCollected = pJob->bCollect(pDoc);
  vDeselect(*pDoc);
  if (!bCollected) return;
  if (!pJob->bCheckNames()) {
    vSayBadDesignNames();
    return;
  }
  if (pJob->nGetJobCount() <= 0) return;
  m_pJob = std::move(pJob);
  m_pDoc = pDoc;
  bFindKbw(true);
  vStep(0);
}

void CRDesignJobHost::vStep(int nCode) {
  // A job whose project is no longer the active one ends.
  if (!m_pJob || m_frame.pGetActiveDocument() != m_pDoc) {
    vDeleteJob();
    return;
  }
  // Trusses deleted since the last step leave the job.
  std::vector<CRTruss*> gone;
  const CRTrussAr* pAll = m_pDoc->pGetTrussAr();
  for (CRTruss* t : m_pJob->GetCollected())
    if (!pAll || pAll->Find(t) < 0) gone.push_back(t);
  for (CRTruss* t : m_pJob->GetToSend())
    if (!pAll || pAll->Find(t) < 0) gone.push_back(t);
  for (CRTruss* t : gone) m_pJob->vRemoveTruss(t);
  m_bSent = false;
  const bool bGoOn = m_pJob->bDoNextStep(m_pDoc, nCode);
  // The trusses show what came back.
  for (CRTruss* t : m_pJob->GetCollected()) t->iReadDesignStatus(m_pDoc);
  vUpdateAllViews(*m_pDoc);
  if (!bGoOn) {
    if (!m_bDonePosted) vDeleteJob();
    return;
  }
  // The design program's answer steps the job, once the current command is over.
  if (m_bSent) {
    const int nAnswer = m_nAnswer;
    QTimer::singleShot(0, &m_frame, [this, nAnswer]() { vStep(nAnswer); });
  }
}

void CRDesignJobHost::vDone() {
  if (!m_pJob) return;
  m_pJob->vSendDone();
  vDeleteJob();
}

// ---------------------------------------------------------------- the commands

CRDesignJobHost& CMainFrame::GetDesignJobs() {
  if (!m_pDesignJobs) m_pDesignJobs = std::make_unique<CRDesignJobHost>(*this);
  return *m_pDesignJobs;
}

void CMainFrame::vAddDesignCommands() {
  const auto withDocument = [this](UINT) { return pGetActiveDocument() != nullptr; };
  m_commands.vAdd(
      ID_WRITE_EXCHANGE_FILES,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        {
          const CRKbiBatch batch;  // "general.kbi" once for all of them
          for (CRTruss* t : SelectedTrusses(*pDoc)) vExchangeKbi(*t, pDoc, true, 0, false);
        }
        vDeselect(*pDoc);
        vUpdateAllViews(*pDoc);
      },
      withDocument);
  m_commands.vAdd(
      ID_READ_EXCHANGE_FILES,
      [this](const CRInputEvent&) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc) return;
        for (CRTruss* t : SelectedTrusses(*pDoc)) {
          vExchangeKbi(*t, pDoc, false, 0, false);
          CRDesignResult result;
          CString why;
          bReadDesignResults(*t, pDoc, result, why);  // a refused file is logged and changes nothing
        }
        vDeselect(*pDoc);
        vUpdateAllViews(*pDoc);
      },
      withDocument);
  m_commands.vAdd(
      ID_AUTO_NEW_JOB, [this](const CRInputEvent&) { GetDesignJobs().vStartJob(pGetActiveDocument(), false); },
      withDocument);
  m_commands.vAdd(
      ID_AUTO_DESIGN_JOB, [this](const CRInputEvent&) { GetDesignJobs().vStartJob(pGetActiveDocument(), true); },
      withDocument);
  m_commands.vAdd(ID_AUTO_JOB_DONE, [this](const CRInputEvent&) { GetDesignJobs().vDone(); });
}
