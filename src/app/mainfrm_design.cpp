// The main frame's commands of the design exchange: writing and reading the
// exchange files of the selected trusses, and the automatic design jobs.
#include <QMessageBox>
#include <QTimer>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/childfrm.h"
#include "app/design_jobs.h"
#include "app/doc_frames.h"
#include "app/kbw_link.h"
#include "app/list_form.h"
#include "app/mainfrm.h"
#include "commands/menu_ids.h"
#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "dialogs/dlg_util.h"
#include "dialogs/prefs/change_code_dlg.h"
#include "document/vogdoc.h"
#include "exchange/design_link.h"
#include "exchange/design_result.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbp_order.h"
#include "loads/design_takeover.h"
#include "marks/change_set.h"
#include "marks/design_master.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/size_order.h"
#include "marks/truss_searches.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/folder_names.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/project/users.h"
#include "truss/code_data.h"
#include "truss/truss.h"
#include "truss/truss_links.h"
#include "util/format.h"
#include "util/log.h"
#include "widgets/confirm_dlg.h"
#include "widgets/menus.h"

namespace {

// The design states of a job's trusses read again after a step, and those of
// every other truss of the same designs: they share the exchange file, and
// the truss list shows a design by the state of its first truss.
void vRereadJobDesignStates(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  const auto lower = [](const CRTruss& t) {
    CString s = t.sGetDesignName();
    s.MakeLower();
    return s.str();
  };
  std::set<std::string> designs;
  for (CRTruss* t : trusses) {
    if (!t) continue;
    t->iReadDesignStatus(&doc);
    designs.insert(lower(*t));
  }
  const std::set<const CRTruss*> done(trusses.begin(), trusses.end());
  if (const CRTrussAr* pAll = doc.pGetAllTrusses())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p); t && !done.count(t) && designs.count(lower(*t)))
        t->iReadDesignStatus(&doc);
}

// The message that a mark is no design name, and the question whether to design again.
constexpr UINT kIdBadDesignName = 62966;
// A design request over trusses none of which has a design order.
constexpr UINT kIdNoDesignOrder = 64663;
// The test flag that shows a design request's text instead of sending it.
constexpr int kTestFlagShowRequest = 11;
// The show-mode item of a plan window that keeps the trusses' links as they are.
constexpr int kShowKeepLinks = 29;
constexpr UINT kIdDesignAgain = 64723;
// The question whether the trusses of a mark carried by a changed girder are designed again.
constexpr UINT kIdCarriedCaption = 64699;
constexpr UINT kIdCarriedText = 64700;
// The question before design results are removed, and the missing source of a paste.
constexpr UINT kIdDeleteDesignQuestion = IDS_ASK_REMOVE_DESIGN;
constexpr UINT kIdPasteSourceGone = 64891;
// The question whether a variant is designed through the master truss the layout policy picks.
constexpr UINT kIdDesignMasterQuestion = 64778;
// The question whether the trusses of a mark on hidden layers count too.
constexpr UINT kIdMarkOnHiddenLayers = IDS_MARK_ON_HIDDEN_LAYERS;
// The requests that send marks: all of a set, the selected trusses' marks in
// scope, and the marks in the order of their sizes.
constexpr int kKbwReqSendTrusses = 32;
constexpr int kKbwReqSendScopeMarks = 34;
constexpr int kKbwReqSendKindMarks = 36;
constexpr int kKbwReqSendTrusses917 = 35;
constexpr int kKbwReqSendWithMode = 37;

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

bool bMarkMet(const std::vector<CString>& marks, const CString& sMark) {
  return std::any_of(marks.begin(), marks.end(), [&](const CString& m) { return m.CompareNoCase(sMark) == 0; });
}

// The distinct marks of the trusses (compared without regard to case), in order.
std::vector<CString> DistinctMarks(const std::vector<CRTruss*>& trusses) {
  std::vector<CString> marks;
  for (const CRTruss* t : trusses)
    if (!bMarkMet(marks, t->m_sMark)) marks.push_back(t->m_sMark);
  return marks;
}

CString sJoin(const std::vector<CString>& names, const char* pszSeparator) {
  CString s;
  for (size_t i = 0; i < names.size(); ++i) s += (i == 0 ? CString() : CString(pszSeparator)) + names[i];
  return s;
}

std::vector<CRConfirmTruss> ConfirmKinds(const std::vector<CRTruss*>& trusses) {
  std::vector<CRConfirmTruss> kinds;
  for (const CRTruss* t : trusses) kinds.push_back({t->m_nMainType, t->m_nSubType});
  return kinds;
}

// The wait cursor for the life of a command.
class CWaitCursor {
 public:
  CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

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
  vRequestDelivered(nCode);
}

void CRDesignJobHost::vRequestDelivered(int nCode) {
  if (nCode == kKbwReqDesign || nCode == kKbwReqDesignVariant)
    if (CVogDoc* pDoc = m_frame.pGetActiveDocument())
      if (CRTrussLinks* pLinks = pDoc->pGetTrussLinks()) pLinks->vClearPending();
  if (m_pJob) m_pJob->vRequestDelivered();
}

void CRDesignJobHost::vPostDone() {
  m_bDonePosted = true;
  m_frame.vPostCommand(ID_AUTO_JOB_DONE);
}

bool CRDesignJobHost::bAskDesignAgain() {
  return QMessageBox::question(&m_frame, m_frame.windowTitle(),
                               dlgutil::Text(kIdDesignAgain, "Some trusses are not designed yet. Design again?"),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int CRDesignJobHost::nAskAutofitVariant(const std::vector<CRTruss*>& firsts) {
  CRConfirmDlg dlg(firsts.empty() ? nullptr : pDocOf(*firsts.front()), ConfirmKinds(firsts), 2, &m_frame);
  return dlg.DoModal();
}

void CRDesignJobHost::vSayBadDesignNames() {
  QMessageBox::warning(&m_frame, m_frame.windowTitle(),
                       dlgutil::Text(kIdBadDesignName, "A truss mark is no valid design name."));
}

int CRDesignJobHost::nGetTestFlag(int n) const { return m_frame.m_TestFlags.nGet(n); }

int CRDesignJobHost::nAskCarriedMark(int i, int n, const CString& sMark) {
  const QString sCaption = QString::fromUtf8(
      CString::Formatted(dlgutil::Text(kIdCarriedCaption, "Carried trusses %d of %d").toUtf8().constData(), i + 1, n)
          .c_str());
  const QString sText = QString::fromUtf8(
      CString::Formatted(
          dlgutil::Text(kIdCarriedText, "A girder that carries mark %s has changed.").toUtf8().constData(),
          sMark.c_str())
          .c_str());
  QMessageBox box(QMessageBox::Question, sCaption, sText,
                  QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel, &m_frame);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::YesToAll:
      return kIdYesToAll;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return IDNO;
  }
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
  // The variant question when two or more marks go in.
  pJob->vSetVariant(false);
  if (DistinctMarks(pJob->GetToSend()).size() >= 2) {
    CRConfirmDlg dlg(pDoc, ConfirmKinds(pJob->GetCollected()), 0, &m_frame);
    const int nAnswer = dlg.DoModal();
    if (nAnswer == IDCANCEL) return;
    pJob->vSetVariant(nAnswer == IDOK);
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
  // The trusses show what came back, in the plan and in the truss lists.
  vRereadJobDesignStates(*m_pDoc, m_pJob->GetCollected());
  vUpdateAllViews(*m_pDoc);
  if (!bGoOn) {
    if (!m_bDonePosted) vDeleteJob();
    return;
  }
  // The design program's answer steps the job, once the current command is over.
  if (m_bSent) {
    const int nAnswer = m_nAnswer;
    QTimer::singleShot(0, &m_frame, [this, nAnswer]() {
      // The answer says the design program has handled the request: a batch
      // or design request that was outstanding is finished.
      if (m_pJob) m_pJob->vRequestDelivered();
      vStep(nAnswer);
    });
  }
}

void CRDesignJobHost::vDone() {
  if (!m_pJob) return;
  m_pJob->vSendDone();
  vDeleteJob();
}

// ---------------------------------------------------------------- the link commands

namespace {

// The exchange files of every variant of the truss's mark written.
void vWriteMarkFilesOf(CVogDoc& doc, CRTruss* pTruss, int nMode) {
  const CRKbiBatch batch;  // "general.kbi" once for all of them
  vWriteFiles(doc, pTruss, true, nMode, false);
}

// Sends one request to the design program when it runs; false when it does not.
bool bSendRequest(CMainFrame& frame, int nCode, const CString& sText) {
  const std::unique_ptr<CRKbwWindow> pWindow = frame.pFindKbwWindow(1, 0);
  if (!pWindow) return false;
  frame.vSendToKbw(pWindow.get(), nCode, sText, true);
  return true;
}

bool bCheckDesignName(CMainFrame& frame, const CRTruss& truss) {
  if (bIsValidDesignName(truss.m_sMark)) return true;
  QMessageBox::warning(&frame, frame.windowTitle(),
                       dlgutil::Text(kIdBadDesignName, "A truss mark is no valid design name."));
  return false;
}

// One truss into the design program (code 3).
bool bSendTruss(CMainFrame& frame, CVogDoc& doc, CRTruss* pTruss) {
  if (!bCheckDesignName(frame, *pTruss)) return false;
  vWriteMarkFilesOf(doc, pTruss, 0);
  return bSendRequest(frame, kKbwReqSendTruss, pTruss->sGetDesignName());
}

// One truss designed (code 4), and the project's current time case told (code 41).
bool bDesignTruss(CMainFrame& frame, CVogDoc& doc, CRTruss* pTruss) {
  if (!bCheckDesignName(frame, *pTruss)) return false;
  vWriteMarkFilesOf(doc, pTruss, 0);
  if (!bSendRequest(frame, kKbwReqDesignTruss, pTruss->sGetDesignName())) return false;
  if (const int nCase = doc.nGetCurTimeCase(); nCase != 0)
    bSendRequest(frame, kKbwReqTimeCase, CString::Formatted("%s|%d", doc.GetPathName(), nCase));
  return true;
}

// Command 32861: the selected trusses of one mark go to the design program.
void OnSendTruss(CMainFrame& frame, CVogDoc& doc) {
  const std::vector<CRTruss*> sel = SelectedTrusses(doc);
  vDeselect(doc);
  if (sel.empty() || DistinctMarks(sel).size() != 1) return;
  bSendTruss(frame, doc, sel.front());
}

// The truss whose design stands for the given one; with bAsk the user
// confirms a master other than the truss itself (No keeps the truss, Cancel
// designs nothing).
CRTruss* pChooseDesignTruss(CVogDoc& doc, CRTruss* pTruss, const CObArray& trusses, bool bAsk) {
  DesignMasterAsk ask;
  if (bAsk)
    ask = [](const CRTruss& truss, const CRTruss& candidate) {
      const char* pszFormat = pszGetCatalogueText(kIdDesignMasterQuestion);
      const int nAnswer = nMessageBoxText(CString::Formatted(pszFormat && *pszFormat ? pszFormat : "%s %s",
                                                             truss.sGetDesignName().c_str(), candidate.m_sMark.c_str()),
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
      return nAnswer == IDYES  ? EDesignMasterAnswer::Yes
             : nAnswer == IDNO ? EDesignMasterAnswer::No
                               : EDesignMasterAnswer::Cancel;
    };
  return pGetDesignMaster(doc, pTruss, trusses, ask);
}

// Command 32862: the first selected truss, designed already, is designed again
// through the truss whose design stands for it.
void OnDesignTruss(CMainFrame& frame, CVogDoc& doc) {
  const std::vector<CRTruss*> sel = SelectedTrusses(doc);
  vDeselect(doc);
  if (sel.empty() || !sel.front()->bHasDesignStatus()) return;
  CRTruss* pTruss = pChooseDesignTruss(doc, sel.front(), *doc.pGetTrussAr(), sel.size() == 1);
  if (!pTruss) return;
  vWriteDependency(&doc, pTruss);
  // The design program steps on from this mark.
  if (CRKbpOrder* pOrder = doc.pGetKbpOrder()) pOrder->vMoveToCurrent(pTruss->m_sMark, &doc);
  bDesignTruss(frame, doc, pTruss);
}

// Command 32863: the design results of the selected trusses (one per mark) removed.
void OnDeleteDesign(CMainFrame& frame, CVogDoc& doc) {
  frame.vEnableObjectInfo(false);
  const std::vector<CRTruss*> trusses = DesignedOnePerMark(doc, SelectedTrusses(doc));
  if (trusses.empty() || nMessageBox(kIdDeleteDesignQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    vDeselect(doc);
    return;
  }
  vDeleteDesignResults(doc, trusses);
}

// Command 33281: the design the copy command took is copied to the marks of
// the selected trusses; a source that is gone is forgotten, and said so.
void OnPasteDesign(CMainFrame&, CVogDoc& doc) {
  CObArray selected;
  for (CRTruss* t : SelectedTrusses(doc)) selected.Add(t);
  vDeselect(doc);
  const CRDesignCopySource source = GetCopyFiles();
  if (source.bIsEmpty()) return;
  if (!std::filesystem::exists(source.sKbp.str())) {
    const char* pszFormat = pszGetCatalogueText(kIdPasteSourceGone);
    nMessageBoxText(CString::Formatted(pszFormat && *pszFormat ? pszFormat : "%s", source.sKbp.c_str()),
                    MB_OK | MB_ICONWARNING);
    vForgetCopyFiles();
    return;
  }
  CStringArray marks;
  vGetMarks(selected, marks);
  vCopyDesignToMarks(doc, sGetMenuText(ID_PASTE_DESIGN, 0), source, marks, true);
}

// Command 32864: the selected designed trusses designed in load-transfer order.
void OnDesignRequest(CMainFrame& frame, CVogDoc& doc) {
  CWaitCursor wait;
  if (CChildFrame* pChild = frame.pGetActiveChildFrame(); pChild && !pChild->bGetShowMode(kShowKeepLinks))
    doc.vRecalc(kRecalcAfterUndo);
  std::vector<CRTruss*> trusses;
  for (CRTruss* t : SelectedTrusses(doc))
    if (t->bHasDesignStatus()) trusses.push_back(t);
  CStringArray order;
  CStringArray repeat;
  vGetRequestOrder(&doc, trusses, order, repeat);
  vDeselect(doc);
  if (order.IsEmpty()) {
    if (trusses.empty()) return;
    QMessageBox::information(&frame, frame.windowTitle(),
                             dlgutil::Text(kIdNoDesignOrder, "The trusses have no design order; they go by mark."));
    for (const CString& m : DistinctMarks(trusses)) order.Add(m);
  }
  if (CRTrussChangeSet* pSet = doc.pGetKbwQueue()) pSet->vClear();
  vWriteRequestFiles(&doc, repeat, order);
  const CString sText = sMakeDesignRequestText(order, repeat);
  // The trusses of the ordered design names, for the question.
  std::vector<CRTruss*> named;
  if (CRTrussAr* pAll = doc.pGetAllTrusses())
    for (int i = 0; i < pAll->GetSize(); ++i)
      for (const CString& s : order)
        if (pAll->pGetTruss(i)->sGetDesignName().Compare(s) == 0) {
          named.push_back(pAll->pGetTruss(i));
          break;
        }
  bool bVariant = false;
  if (order.GetSize() > 1) {
    CRConfirmDlg dlg(&doc, ConfirmKinds(named), 1, &frame);
    const int nAnswer = dlg.DoModal();
    if (nAnswer == IDCANCEL) return;
    bVariant = nAnswer == IDOK;
  }
  if (frame.m_TestFlags.nGet(kTestFlagShowRequest)) {
    QMessageBox::information(&frame, frame.windowTitle(), QString::fromUtf8(sText.c_str()));
    return;
  }
  bSendRequest(frame, bVariant ? kKbwReqDesignVariant : kKbwReqDesign, sText);
}

// Command 32886: the selected trusses' design names for an autofit (codes 11 and 12).
void OnSendNames(CMainFrame& frame, CVogDoc& doc) {
  const std::vector<CRTruss*> sel = SelectedTrusses(doc);
  vDeselect(doc);
  std::vector<CString> names;
  std::vector<CRTruss*> owners;
  for (CRTruss* t : sel)
    if (t->bHasKbiFile(&doc) &&
        std::none_of(names.begin(), names.end(), [&](const CString& n) { return n == t->sGetDesignName(); })) {
      names.push_back(t->sGetDesignName());
      owners.push_back(t);
    }
  if (names.empty()) return;
  bool bAll = false;
  if (names.size() >= 2) {
    CRConfirmDlg dlg(&doc, ConfirmKinds(owners), 2, &frame);
    const int nAnswer = dlg.DoModal();
    if (nAnswer == IDCANCEL) return;
    bAll = nAnswer == IDOK;
  }
  CWaitCursor wait;
  for (size_t i = 0; i < owners.size(); ++i) {
    vWriteMarkFilesOf(doc, owners[i], 0);
    names[i] = owners[i]->sGetDesignName();
    vWriteDependency(&doc, owners[i]);
  }
  bSendRequest(frame, bAll ? kKbwReqAutofitVariant : kKbwReqAutofit, sJoin(names, "|"));
}

// Command 32892: the designed trusses' marks, sorted, as design names (code 13).
void OnSendDesigned(CMainFrame& frame, CVogDoc& doc) {
  CWaitCursor wait;
  std::vector<CString> marks;
  for (CRTruss* t : SelectedTrusses(doc))
    if (t->m_nDesignStatus > 1 &&
        std::none_of(marks.begin(), marks.end(), [&](const CString& m) { return m == t->m_sMark; }))
      marks.push_back(t->m_sMark);
  vDeselect(doc);
  if (marks.empty()) return;
  // A mark shown in part: once, whether its hidden trusses count too.
  int nMode = 0;
  for (const CString& m : marks) {
    if (!bMarkHasMixedVisibility(&doc, m)) continue;
    const int nAnswer = nMessageBox(kIdMarkOnHiddenLayers, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nAnswer == IDCANCEL) return;
    if (nAnswer == IDNO) nMode = kKbiPartsVisibleOnly;
    break;
  }
  std::sort(marks.begin(), marks.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  CRTrussAr* pAll = doc.pGetAllTrusses();
  for (CString& m : marks)
    if (CRTruss* t = pAll ? pFindTrussByMark(m, *pAll) : nullptr) {
      vWriteMarkFilesOf(doc, t, nMode);
      m = t->sGetDesignName();
    }
  bSendRequest(frame, kKbwReqSendDesigned, sJoin(marks, "|"));
}

// Command 33392: the design names of the selected trusses with a design status (code 47).
void OnSendStatusNames(CMainFrame& frame, CVogDoc& doc) {
  std::vector<CString> names;
  for (CRTruss* t : SelectedTrusses(doc))
    if (t->bHasDesignStatus()) names.push_back(t->sGetDesignName());
  vDeselect(doc);
  if (!names.empty()) bSendRequest(frame, kKbwReqStatusNames, sJoin(names, "|"));
}

// One member of the family of sends that name a set of trusses by mark: the
// request code, whether every shown truss counts (else the selection does,
// when there is one), whether the marks' exchange files are written first,
// and the digit the text starts with (none when negative).
struct CRSendVariant {
  int nCode = 0;
  bool bAll = false;
  bool bWrite = true;
  int nPrefix = -1;
};

constexpr CRSendVariant kSendSelectedMarks{kKbwReqSendMarks, false, true, -1};
constexpr CRSendVariant kSendTrusses{kKbwReqSendTrusses, false, true, -1};
constexpr CRSendVariant kSendTrusses917{kKbwReqSendTrusses917, false, true, -1};

// The variants of the send with a mode digit, by command.
bool bGetModeVariant(UINT nID, CRSendVariant& variant) {
  struct CRModeRow {
    UINT nID;
    CRSendVariant variant;
  };
  static constexpr CRModeRow kRows[] = {
      {ID_SEND_MARKS_MODE_1, {kKbwReqSendWithMode, false, true, 1}},
      {ID_SEND_MARKS_MODE_0, {kKbwReqSendWithMode, false, true, 0}},
      {ID_SEND_ALL_MARKS_MODE_2, {kKbwReqSendWithMode, true, true, 2}},
      {ID_SEND_MARKS_MODE_2, {kKbwReqSendWithMode, false, true, 2}},
      {ID_SEND_PASTED_MARKS, {kKbwReqSendWithMode, false, false, 3}},
  };
  for (const CRModeRow& row : kRows)
    if (row.nID == nID) {
      variant = row.variant;
      return true;
    }
  return false;
}

// The trusses a send takes: the selected ones, or with none selected (or
// bAll) every one the active window shows; only those with an exchange file.
CObArray SendSet(CVogDoc& doc, bool bAll) {
  CObArray set;
  doc.vCollectTrussesWithKbi(set, bAll);
  return set;
}

// The marks of the set, each replaced by the design name of the project's
// first truss of that mark after its exchange files were written (when the
// variant writes them); the mark is shown in the status bar meanwhile.
void vMarksToDesignNames(CMainFrame& frame, CVogDoc& doc, CStringArray& marks, bool bWrite) {
  CRTrussAr* pAll = doc.pGetAllTrusses();
  for (CString& m : marks)
    if (CRTruss* t = pAll ? pFindTrussByMark(m, *pAll) : nullptr) {
      frame.vSetMessageText(m);
      if (bWrite) vWriteMarkFilesOf(doc, t, 0);
      m = t->sGetDesignName();
    }
}

CString sJoinNames(const CStringArray& names) {
  CString s;
  for (int i = 0; i < names.GetSize(); ++i) s += (i == 0 ? CString() : CString("|")) + names[i];
  return s;
}

// Commands 32968 and 33260: the marks of the set as design names, with the
// variant's code.
void vSendMarks(CMainFrame& frame, CVogDoc& doc, const CRSendVariant& variant) {
  CWaitCursor wait;
  const CObArray set = SendSet(doc, variant.bAll);
  // As every other send of trusses, the selection is emptied.
  vDeselect(doc);
  CStringArray marks;
  vGetMarks(set, marks);
  if (marks.IsEmpty()) return;
  doc.vRecalc(kRecalcAll);
  vMarksToDesignNames(frame, doc, marks, variant.bWrite);
  const CString sPrefix = variant.nPrefix >= 0 ? CString::Formatted("%d|", variant.nPrefix) : CString();
  bSendRequest(frame, variant.nCode, sPrefix + sJoinNames(marks));
}

void vSendSelectedMarks(CMainFrame& frame, CVogDoc& doc) { vSendMarks(frame, doc, kSendSelectedMarks); }
void OnSendTrusses(CMainFrame& frame, CVogDoc& doc) { vSendMarks(frame, doc, kSendTrusses); }
void OnSendTrusses917(CMainFrame& frame, CVogDoc& doc) { vSendMarks(frame, doc, kSendTrusses917); }

// Commands 943, 944, 945, 968 (and 984) and 988: the marks after a mode digit.
void vSendMarksWithMode(CMainFrame& frame, CVogDoc& doc, UINT nID) {
  CRSendVariant variant;
  if (bGetModeVariant(nID == ID_SEND_MARKS_MODE_2_MENU ? UINT(ID_SEND_MARKS_MODE_2) : nID, variant))
    vSendMarks(frame, doc, variant);
}

// A user of the users file who may review is signed in.
bool bReviewerMaySend() {
  const CRUser& user = GetCurrentUser();
  return GetUsersSettings().m_nActive != 0 && !user.m_sUser.IsEmpty() && user.m_nStatus == 1;
}

// Command 33308: the marks of the set in the order of their sizes (code 36).
void OnSendKindMarks(CMainFrame& frame, CVogDoc& doc) {
  CWaitCursor wait;
  const CObArray set = SendSet(doc, false);
  vDeselect(doc);
  CStringArray marks;
  vGetMarks(set, marks);
  if (marks.IsEmpty()) return;
  vSortMarksBySize(set, marks);
  if (marks.IsEmpty()) return;
  vMarksToDesignNames(frame, doc, marks, true);
  bSendRequest(frame, kKbwReqSendKindMarks, sJoinNames(marks));
}

// Command 33306: the marks of the selected trusses, sorted, as design names
// (code 34); nothing is written while the design program does not run.
void OnSendScopeMarks(CMainFrame& frame, CVogDoc& doc) {
  if (!frame.pFindKbwWindow(1, 0)) return;
  CStringArray marks;
  vGetMarksInScope(doc, kScopeSelected, marks, 0);
  vSortStringArray(marks);
  CString sText;
  CRTrussAr* pAll = doc.pGetAllTrusses();
  for (const CString& m : marks)
    if (CRTruss* t = pAll ? pFindTrussByMark(m, *pAll) : nullptr) {
      vWriteMarkFilesOf(doc, t, 0);
      sText += t->sGetDesignName() + "|";
    }
  if (sText.Right(1) == "|") sText = sText.Left(sText.GetLength() - 1);
  bSendRequest(frame, kKbwReqSendScopeMarks, sText);
}

// Command 888: another design code for the project.
constexpr UINT ID_CHANGE_DESIGN_CODE = 888;
constexpr UINT kIdsConfirmCodeChange = 65114;
// After a code change every truss goes to the design program again (code 33).
constexpr int kKbwReqSendAfterCodeChange = 33;
constexpr CRSendVariant kSendAfterCodeChange{kKbwReqSendAfterCodeChange, true, true, -1};
// The snow load the codes DS and D6 bring, in the code file's exchange section.
constexpr UINT kIdsCodeSnowSection = IDS_KBI_CODE_SECTION;
constexpr UINT kIdsCodeSnowKey = IDS_KBI_SNOW_LOAD_KEY;

void OnChangeDesignCode(CMainFrame& frame, CVogDoc& doc) {
  CRChangeCodeDlg dlg(doc, &frame);
  if (dlg.DoModal() != IDOK) return;
  if (nMessageBox(kIdsConfirmCodeChange, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const short nCode = dlg.m_nCode;
  if (nCode < 0 || nCode == doc.m_nDesignCode) return;
  // The design program's shared data files of the project go unless a
  // national code is replaced by its Eurocode (NS to ECNO, BK to ECSE, EP to
  // ECPL): that waits for the marks' removal of those files, which is not
  // part of the program yet, so the files stay.
  doc.vSetDesignCode(nCode);
  vSendMarks(frame, doc, kSendAfterCodeChange);
  CRTrussAr* pAll = doc.pGetAllTrusses();
  const auto eachTruss = [pAll](const auto& change) {
    if (pAll)
      for (CObject* o : *pAll)
        if (auto* t = dynamic_cast<CRTruss*>(o); t && change(*t)) t->vResetDesignStatus();
  };
  const CString sCodeFile = doc.sGetCodeFilePath();
  if (nCode == kCodeDS || nCode == kCodeD6) {
    const CString sSnow =
        sGetIniString(sLoadString(kIdsCodeSnowSection), sLoadString(kIdsCodeSnowKey), "", sCodeFile).Left(31);
    const double dSnow = std::atof(sSnow.c_str()) * 1000;
    doc.vSetCommonDouble(kCommonRealSnow, dSnow);
    eachTruss([dSnow](CRTruss& t) {
      CRCodeData* p = t.pGetLoadSettings();
      if (p->dSnowLoad == dSnow) return false;
      p->dSnowLoad = dSnow;
      return true;
    });
  }
  if (nGetIniInt("BuildingType", "Show", 0, sCodeFile) != 0) {
    const short nType = nGetDefaultBuildingType(&doc);
    if (nCode == kCodeD6) doc.vSetCommonShort(kCommonShortBuildingType, nType);
    eachTruss([nType](CRTruss& t) {
      t.m_nBuildingType = nType;
      return true;
    });
  }
  if (nCode == kCodeD4) {
    doc.vSetCommonShort(kCommonShortShort178, 0);
    eachTruss([](CRTruss& t) {
      CRCodeData* p = t.pGetLoadSettings();
      if (p->nLastSystem != 1) return false;
      p->nLastSystem = 0;
      return true;
    });
  }
  doc.vSetChanged();
}

// Offered when a code other than the project's is installed.
bool bCanChangeDesignCode(const CVogDoc* pDoc) {
  CStringArray names;
  std::vector<short> codes;
  const int n = nListCodeFiles(names, codes);
  return pDoc && (n > 1 || (n == 1 && codes[0] != pDoc->m_nDesignCode));
}

}  // namespace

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
        {
          // The project folder's names are read once for all the trusses.
          const CRFolderNamesScope names;
          for (CRTruss* t : SelectedTrusses(*pDoc)) {
            CRDesignResult result;
            CString why;
            bReadBackDesign(*t, pDoc, 0, result, why);  // a refused file is logged and changes nothing
          }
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
  // The design-program link commands of the truss menu, each on the active project.
  const auto onDoc = [this](void (*fn)(CMainFrame&, CVogDoc&)) {
    return [this, fn](const CRInputEvent&) {
      if (CVogDoc* pDoc = pGetActiveDocument()) {
        fn(*this, *pDoc);
        vUpdateAllViews(*pDoc);
      }
    };
  };
  // Each is offered while the selection holds trusses it can send.
  const auto whenSelected = [this](bool (*fnTest)(const std::vector<CRTruss*>&)) {
    return [this, fnTest](UINT) {
      CVogDoc* pDoc = pGetActiveDocument();
      return pDoc && fnTest(SelectedTrusses(*pDoc));
    };
  };
  const auto oneMark = [](const std::vector<CRTruss*>& s) { return !s.empty() && DistinctMarks(s).size() == 1; };
  const auto oneDesignedMark = [](const std::vector<CRTruss*>& s) {
    return !s.empty() && s.front()->bHasDesignStatus() && DistinctMarks(s).size() == 1;
  };
  const auto anyWithStatus = [](const std::vector<CRTruss*>& s) {
    return std::any_of(s.begin(), s.end(), [](const CRTruss* t) { return t->bHasDesignStatus(); });
  };
  const auto anyDesigned = [](const std::vector<CRTruss*>& s) {
    return std::any_of(s.begin(), s.end(), [](const CRTruss* t) { return t->m_nDesignStatus > 1; });
  };
  const auto anyTruss = [](const std::vector<CRTruss*>& s) { return !s.empty(); };
  m_commands.vAdd(ID_SEND_TRUSS, onDoc(&OnSendTruss), whenSelected(oneMark));
  m_commands.vAdd(ID_SEND_SELECTED_TRUSS, onDoc(&OnDesignTruss), whenSelected(oneDesignedMark));
  m_commands.vAdd(ID_DESIGN_REQUEST, onDoc(&OnDesignRequest), whenSelected(anyWithStatus));
  m_commands.vAdd(ID_DELETE_DESIGN_RESULTS, onDoc(&OnDeleteDesign), whenSelected(anyWithStatus));
  m_commands.vAdd(ID_PASTE_DESIGN, onDoc(&OnPasteDesign), [](UINT) { return !GetCopyFiles().bIsEmpty(); });
  m_commands.vAdd(ID_SEND_NAMES, onDoc(&OnSendNames), whenSelected(anyWithStatus));
  m_commands.vAdd(ID_SEND_DESIGNED_TRUSSES, onDoc(&OnSendDesigned), whenSelected(anyDesigned));
  m_commands.vAdd(ID_SEND_STATUS_NAMES, onDoc(&OnSendStatusNames), whenSelected(anyWithStatus));
  // The sends by mark take the selected trusses, or every shown one with none
  // selected, that have an exchange file.
  const auto whenSendSet = [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && SendSet(*pDoc, false).GetSize() > 0;
  };
  m_commands.vAdd(ID_SEND_SELECTED_MARKS, onDoc(&vSendSelectedMarks), whenSendSet);
  m_commands.vAdd(ID_SEND_TRUSSES, onDoc(&OnSendTrusses), whenSendSet);
  m_commands.vAdd(ID_SEND_KIND_MARKS, onDoc(&OnSendKindMarks), [this, whenSendSet](UINT nID) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && !pDoc->bIsFloorMode() && whenSendSet(nID);
  });
  m_commands.vAdd(ID_SEND_MARKS_IN_SCOPE, onDoc(&OnSendScopeMarks), whenSelected(anyWithStatus));
  m_commands.vAdd(ID_SEND_TRUSSES_917, onDoc(&OnSendTrusses917), whenSendSet);
  m_commands.vAdd(ID_CHANGE_DESIGN_CODE, onDoc(&OnChangeDesignCode),
                  [this](UINT) { return bCanChangeDesignCode(pGetActiveDocument()); });
  const auto withMode = [this](const CRInputEvent& ev) {
    if (CVogDoc* pDoc = pGetActiveDocument()) {
      vSendMarksWithMode(*this, *pDoc, ev.nID);
      vUpdateAllViews(*pDoc);
    }
  };
  m_commands.vAddRange(ID_SEND_MARKS_MODE_1, ID_SEND_MARKS_MODE_0, withMode,
                       [whenSendSet](UINT nID) { return bReviewerMaySend() && whenSendSet(nID); });
  m_commands.vAdd(ID_SEND_MARKS_MODE_2, withMode, whenSendSet);
  m_commands.vAdd(ID_SEND_MARKS_MODE_2_MENU, withMode, whenSendSet);
  // Sent by other commands (signing again, pasting trusses), never from a menu.
  m_commands.vAdd(ID_SEND_ALL_MARKS_MODE_2, withMode);
  m_commands.vAdd(ID_SEND_PASTED_MARKS, withMode);
  m_commands.vAdd(
      ID_EDIT_TRUSS_LABEL,
      [this](const CRInputEvent&) {
        if (CChildFrame* pChild = pGetActiveChildFrame())
          if (CRListFormFace* pList = pChild->pGetListFormFace()) pList->vEditLabel();
      },
      whenSelected(anyTruss));
}
