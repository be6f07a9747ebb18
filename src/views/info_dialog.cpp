/*
 * Builds a message window from labels and buttons, fills it with texts the caller sets beforehand,
 * and skips it when the stored setting says so. The texts are copied into the controls only as the
 * dialog initialises, so load or assign them before DoModal.
 */
#include "views/info_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace {
// The application's title, shown when the caller gives none.
}  // namespace

CRInfoDialog::CRInfoDialog(const CString& sSection, const CString& sKey, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_sSection(sSection), m_sKey(sKey) {
  auto* pLayout = new QVBoxLayout(this);
  m_pTextLabel = new QLabel(this);
  m_pTextLabel->setWordWrap(true);
  m_pTextLabel->setMinimumWidth(320);
  // OnInitDialog fills the label and check box by these ids, and OnOK looks the check box up the
  // same way.
  vSetDlgCtrlId(m_pTextLabel, kIdText);
  m_pCheck = new QCheckBox(this);
  vSetDlgCtrlId(m_pCheck, kIdCheck);
  pLayout->addWidget(m_pTextLabel);
  pLayout->addWidget(m_pCheck);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(pAddButton(IDOK, sButtonText(kIdsButtonOk), this));
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), this));
  pLayout->addLayout(pButtons);
}

CRInfoDialog::CRInfoDialog(UINT nSectionId, UINT nKeyId, QWidget* pParent)
    : CRInfoDialog(sLoadString(nSectionId), sLoadString(nKeyId), pParent) {}

void CRInfoDialog::vLoadTexts(UINT nCheckTextId, UINT nTitleId) {
  m_sCheckText = sLoadString(nCheckTextId);
  // Id 0 leaves the title empty, which makes OnInitDialog fall back to the application title.
  m_sTitle = nTitleId ? sLoadString(nTitleId) : CString();
}

void CRInfoDialog::vLoadText(UINT nTextId) { m_sText = sLoadString(nTextId); }

// A missing key reads as 0 and so shows the dialog; so does any other value but 1, such as 2.
bool CRInfoDialog::bWouldShow() const { return nGetIniInt(m_sSection, m_sKey, 0, sGetProgramIni()) != 1; }

BOOL CRInfoDialog::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(m_sTitle.IsEmpty() ? sLoadString(IDS_APP_TITLE) : m_sTitle);
  SetDlgItemText(kIdText, m_sText);
  SetDlgItemText(kIdCheck, m_sCheckText);
  return TRUE;
}

int CRInfoDialog::DoModal() {
  // 0 differs from both IDOK and IDCANCEL, so callers can tell a suppressed dialog from an
  // answered one.
  if (!bWouldShow()) return 0;
  return CRDialog::DoModal();
}

void CRInfoDialog::OnOK() {
  // An unticked box writes 0, so the dialog shows again next time.
  if (GetDlgItem(kIdCheck)) bWriteIniInt(m_sSection, m_sKey, m_pCheck->isChecked() ? 1 : 0, sGetProgramIni());
  CRDialog::OnOK();
}
