/*
 * Runs the program's dialogs on top of QDialog, with three flags that record whether a dialog was
 * initialised, ended and told of its destruction. DoModal and Create both initialise first; clicks
 * and Qt's accept and reject then arrive at OnCommand, and EndDialog stores the result and closes
 * the window. A modal run goes to the installed driver, to Qt's event loop when somebody can
 * answer, or straight to cancel. The driver is one global pointer that CRScriptedDialogs sets and
 * restores, so such objects must be destroyed in the reverse order of their creation.
 */
#include "platform/qt/dialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <cstdio>

#include "platform/qt/qt_messages.h"
#include "platform/resources.h"

namespace {
CRModalDriver* g_pModalDriver = nullptr;

QString DialogToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }
}  // namespace

CDialog::CDialog(UINT nIDTemplate, QWidget* pParent) : QDialog(pParent), m_nIDTemplate(nIDTemplate) {}

CDialog::~CDialog() {
  if (m_bInitialized && !m_bDestroyed) {
    m_bDestroyed = true;
    OnDestroy();
  }
}

BOOL CDialog::bInitialize() {
  if (m_bInitialized) return TRUE;
  // The flags are set before OnInitDialog runs, so an EndDialog called in there keeps its effect
  // and a nested call does not initialise twice.
  m_bInitialized = true;
  m_bEnded = false;
  m_bDestroyed = false;
  m_nResult = 0;
  return OnInitDialog();
}

int CDialog::DoModal() {
  // When initialisation itself ends the dialog, every branch below is skipped and DoModal answers
  // that result.
  bInitialize();
  if (CRModalDriver* pDriver = g_pModalDriver) {
    // What the dialog posted itself during initialisation arrives first, as it
    // would before the first user input.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    // A message delivered just now may already have ended the dialog.
    if (!m_bEnded) pDriver->vDrive(*this);
    if (!m_bEnded) EndDialog(IDCANCEL);
  } else if (!m_bEnded && bCanAskSomebody()) {
    exec();
  } else if (!m_bEnded) {
    // Nobody to answer and no script: the dialog is cancelled, and says so.
    // Nobody saw it either, so it remembers nothing (its place and size were
    // never laid out: saving them would shrink it at its next real showing).
    std::fprintf(stderr, "%s: cancelled, no one to answer\n", GetWindowText().c_str());
    // Marking it as destroyed makes EndDialog skip OnDestroy.
    m_bDestroyed = true;
    EndDialog(IDCANCEL);
  }
  const int nResult = m_nResult;
  // A dialog object may be run again; it initialises anew then.
  m_bInitialized = false;
  return nResult;
}

bool CDialog::Create() {
  if (!bInitialize()) return false;
  show();
  return true;
}

void CDialog::EndDialog(int nResult) {
  if (m_bEnded) return;
  // Set before OnDestroy is called, so an EndDialog from inside it returns at once and the first
  // result stands.
  m_bEnded = true;
  m_nResult = nResult;
  if (!m_bDestroyed) {
    m_bDestroyed = true;
    OnDestroy();
  }
  // The base class is named on purpose: the override of done() would find m_bEnded set and leave
  // the window open.
  QDialog::done(nResult);
}

void CDialog::done(int r) {
  if (!m_bEnded) EndDialog(r);
}

void CDialog::accept() { OnCommand(IDOK); }

void CDialog::reject() { OnCommand(IDCANCEL); }

BOOL CDialog::OnCommand(int nId) {
  if (nId == IDOK) {
    OnOK();
    return TRUE;
  }
  if (nId == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A refused value keeps the dialog open for the user to correct.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL bRunDataExchange(QWidget* pWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange) {
  CDataExchange dx(pWnd, bSaveAndValidate != FALSE);
  try {
    exchange(&dx);
  } catch (const CUserException&) {
    // The exchange that refused the value told the user and kept its control focused.
    return FALSE;
  }
  return TRUE;
}

void vPostToWindow(QObject* pWnd, std::function<void()> call) {
  // The window is the context of the queued call, so Qt drops the call if the window is destroyed
  // first.
  QMetaObject::invokeMethod(pWnd, std::move(call), Qt::QueuedConnection);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  return bRunDataExchange(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

int CDialog::GetDlgItemInt(int nId, bool* pbOk) const {
  const CString text = GetDlgItemText(nId);
  bool bOk = false;
  // An empty text or "12a" gives 0 with bOk false; only the flag tells this from a typed 0.
  const int n = DialogToQ(text).trimmed().toInt(&bOk);
  if (pbOk) *pbOk = bOk;
  return bOk ? n : 0;
}

void CDialog::SetWindowText(const CString& text) { setWindowTitle(DialogToQ(text)); }

CString CDialog::GetWindowText() const { return CString(windowTitle().toUtf8().toStdString()); }

QAbstractButton* CDialog::pAddButton(int nId, const CString& text, QWidget* pParent) {
  auto* pButton = new QPushButton(DialogToQ(text), pParent ? pParent : this);
  // Qt would otherwise let Enter press whichever push button has the focus; this way OK stays the
  // default.
  pButton->setAutoDefault(false);
  if (nId == IDOK) pButton->setDefault(true);
  vConnectCommand(pButton, nId);
  return pButton;
}

QHBoxLayout* CDialog::pOkCancelRow(std::initializer_list<QWidget*> leading) {
  // The row has no parent yet: the caller must add it to a layout, which then owns it. The new
  // buttons belong to the dialog.
  auto* pRow = new QHBoxLayout;
  for (QWidget* pWidget : leading) pRow->addWidget(pWidget);
  pRow->addStretch();
  pRow->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk)));
  pRow->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel)));
  return pRow;
}

void CDialog::vConnectCommand(QAbstractButton* pButton, int nId) {
  vSetDlgCtrlId(pButton, nId);
  // OnCommand is virtual, so a click reaches the derived dialog's version.
  connect(pButton, &QAbstractButton::clicked, this, [this, nId] { OnCommand(nId); });
}

LRESULT CDialog::OnUserMessage(UINT, WPARAM, LPARAM) { return 0; }

void CDialog::vPostMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  // The parameters are copied, but an object that lParam points to must live until the message
  // arrives.
  vPostToWindow(this, [this, nMessage, wParam, lParam] { OnUserMessage(nMessage, wParam, lParam); });
}

CRModalDriver* pSetModalDriver(CRModalDriver* pDriver) {
  CRModalDriver* pOld = g_pModalDriver;
  g_pModalDriver = pDriver;
  return pOld;
}

CRModalDriver* pGetModalDriver() { return g_pModalDriver; }

CRScriptedDialogs::CRScriptedDialogs() : m_pPrevious(pSetModalDriver(this)) {}

CRScriptedDialogs::~CRScriptedDialogs() { pSetModalDriver(m_pPrevious); }

void CRScriptedDialogs::vQueueCommand(int nId) {
  vQueue([nId](CDialog& dialog) { dialog.OnCommand(nId); });
}

void CRScriptedDialogs::vDrive(CDialog& dialog) {
  m_captions.push_back(dialog.GetWindowText());
  // With no step left the dialog stays open here, and DoModal cancels it; its caption is recorded
  // all the same.
  if (m_steps.empty()) return;
  // The step leaves the queue before it runs, so a dialog opened by this step takes the next one
  // instead of repeating it.
  Step step = std::move(m_steps.front());
  m_steps.pop_front();
  step(dialog);
}

CString sButtonText(UINT nIdsText) {
  // A missing or empty catalogue text falls through to the English words.
  if (const char* psz = pszGetCatalogueText(nIdsText); psz && *psz) return CString(psz);
  switch (nIdsText) {
    case kIdsButtonOk:
      return "OK";
    case kIdsButtonCancel:
      return "Cancel";
    case kIdsButtonApply:
      return "Apply";
    case kIdsButtonHelp:
      return "Help";
    case kIdsButtonYes:
      return "Yes";
    case kIdsButtonNo:
      return "No";
    case kIdsButtonBack:
      return "< Back";
    case kIdsButtonNext:
      return "Next >";
    case kIdsButtonFinish:
      return "Finish";
    default:
      return CString();
  }
}
