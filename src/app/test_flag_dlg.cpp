/*
 * Builds the dialog's controls and moves their contents to two stores under different rules. The
 * list choices are edited as copies and reach the trace settings only in OnOK, while vOnSetFlag
 * writes straight into the shared flag object, which Cancel does not undo. The button steps read
 * the controls themselves, so they act on what is typed at that moment. Flags and settings are
 * held by reference and must outlive the dialog.
 */
#include "app/test_flag_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/test_flags.h"
#include "document/trace_dump.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "services/macro/test_run.h"
#include "util/log.h"

namespace {

// The lists' texts, as the program has always shown them.
const char* const kTargets[] = {"Av", "DebugWin", "TraceWin", "Printer", "Fil"};
// An entry's position is the number kept as the trace level, 0 for the first and 2 for the last,
// so another order would change what a stored level means.
const char* const kLevels[] = {"Högnivå", "Mellannivå", "Lågnivå"};

QComboBox* pList(QWidget* pParent, int nId) {
  auto* pCombo = new QComboBox(pParent);
  vSetDlgCtrlId(pCombo, nId);
  return pCombo;
}

QLineEdit* pNumber(QWidget* pParent, int nId) {
  auto* pEdit = new QLineEdit(pParent);
  vSetDlgCtrlId(pEdit, nId);
  return pEdit;
}

}  // namespace

CRTestFlagDlg::CRTestFlagDlg(CRTestFlags& flags, CRLogSettings& settings, CVogDoc* pDoc, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_nTraceTarget(settings.m_nLogTarget),
      m_nTraceLevel(settings.m_nLogLevel),
      m_flags(flags),
      m_settings(settings),
      m_pDoc(pDoc) {
  vSetName("TestFlags");
  auto* pLayout = new QVBoxLayout(this);
  auto* pForm = new QFormLayout;
  pForm->addRow("Trace target", pList(this, kIdTarget));
  pForm->addRow("Trace level", pList(this, kIdLevel));
  auto* pFlagRow = new QHBoxLayout;
  QLineEdit* pFlag = pNumber(this, kIdFlag);
  pFlagRow->addWidget(pFlag);
  pFlagRow->addWidget(pNumber(this, kIdValue));
  pFlagRow->addWidget(pAddButton(kIdSetFlag, "Set flag", this));
  pForm->addRow("Flag, value", pFlagRow);
  auto* pTraceRow = new QHBoxLayout;
  pTraceRow->addWidget(pList(this, kIdTraceTarget));
  pTraceRow->addWidget(pNumber(this, kIdTraceItem));
  pTraceRow->addWidget(pAddButton(kIdTraceNow, "Trace now", this));
  pForm->addRow("Trace to, item", pTraceRow);
  pLayout->addLayout(pForm);
  pLayout->addLayout(pOkCancelRow());
  // editingFinished comes on Return or loss of focus, not at each keystroke, so half-typed numbers
  // are not looked up.
  connect(pFlag, &QLineEdit::editingFinished, this, [this]() { vOnFlagNumberLeft(); });
}

BOOL CRTestFlagDlg::OnInitDialog() {
  for (const char* psz : kTargets) static_cast<QComboBox*>(GetDlgItem(kIdTarget))->addItem(QString::fromUtf8(psz));
  for (const char* psz : kLevels) static_cast<QComboBox*>(GetDlgItem(kIdLevel))->addItem(QString::fromUtf8(psz));
  for (size_t i = 1; i < std::size(kTargets); ++i)
    static_cast<QComboBox*>(GetDlgItem(kIdTraceTarget))->addItem(QString::fromUtf8(kTargets[i]));
  // The lists are filled by now, so an index transferred into them from here on finds its entry.
  CRDialog::OnInitDialog();
  SetWindowText("Test flags");
  return TRUE;
}

void CRTestFlagDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_CBIndex(pDX, kIdTarget, m_nTraceTarget);
  DDX_CBIndex(pDX, kIdLevel, m_nTraceLevel);
  DDX_CBIndex(pDX, kIdTraceTarget, m_nTraceNowTarget);
  DDX_Text(pDX, kIdTraceItem, m_nTraceItem);
  DDX_Text(pDX, kIdFlag, m_nFlag);
  DDX_Text(pDX, kIdValue, m_nValue);
}

// Text that is no number keeps the previous flag number, whose value is then shown. A number such
// as 100 is taken but shows 0, as nGet answers outside its range.
void CRTestFlagDlg::vOnFlagNumberLeft() {
  bool bOk = false;
  const int n = GetDlgItemInt(kIdFlag, &bOk);
  if (bOk) m_nFlag = n;
  m_nValue = m_flags.nGet(m_nFlag);
  SetDlgItemText(kIdValue, CString::Formatted("%d", m_nValue));
}

// Each field is read by itself; one that holds no number leaves its member as it was, so the value
// last read or looked up is written.
void CRTestFlagDlg::vOnSetFlag() {
  bool bOk = false;
  if (const int n = GetDlgItemInt(kIdFlag, &bOk); bOk) m_nFlag = n;
  if (const int n = GetDlgItemInt(kIdValue, &bOk); bOk) m_nValue = n;
  m_flags.vSet(m_nFlag, m_nValue);
}

namespace {
constexpr int kTraceCountKind = 5;
}  // namespace

// Without the target list the members' present values are used. Item 5 hands back bTraceObjects's
// own answer; other items answer true once vTraceProject has returned.
bool CRTestFlagDlg::bOnTraceNow() {
  if (GetDlgItem(kIdTraceTarget)) {
    m_nTraceNowTarget = nGetCurSel(GetDlgItem(kIdTraceTarget));
    bool bOk = false;
    if (const int n = GetDlgItemInt(kIdTraceItem, &bOk); bOk) m_nTraceItem = n;
  }
  if (m_nTraceNowTarget < 0 || !m_pDoc) return false;
  // The count summary keeps the regression runner's own lines; every other
  // kind is the project's own dump.
  if (m_nTraceItem == kTraceCountKind)
    return bTraceObjects(*m_pDoc, m_nTraceItem, m_nTraceNowTarget + 1, sGetProjectTraceFile(*m_pDoc));
  vTraceProject(*m_pDoc, m_nTraceNowTarget + 1, m_nTraceItem);
  return true;
}

BOOL CRTestFlagDlg::OnCommand(int nId) {
  if (nId == kIdSetFlag) {
    vOnSetFlag();
    return TRUE;
  }
  if (nId == kIdTraceNow) {
    bOnTraceNow();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

// A failed transfer returns before anything is stored, and the base class's OK step does not run.
void CRTestFlagDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_settings.m_nLogTarget = m_nTraceTarget;
  m_settings.m_nLogLevel = m_nTraceLevel;
  CRDialog::OnOK();
}
