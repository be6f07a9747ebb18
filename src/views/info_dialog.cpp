#include "views/info_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "util/format.h"

namespace {
// The application's title, shown when the caller gives none.
constexpr UINT IDS_APP_TITLE = 57344;
}  // namespace

CRInfoDialog::CRInfoDialog(const CString& sSection, const CString& sKey, QWidget* pParent)
    : QDialog(pParent), m_sSection(sSection), m_sKey(sKey) {
  vBuild();
}

CRInfoDialog::CRInfoDialog(UINT nSectionId, UINT nKeyId, QWidget* pParent)
    : CRInfoDialog(sLoadString(nSectionId), sLoadString(nKeyId), pParent) {}

void CRInfoDialog::vBuild() {
  auto* pLayout = new QVBoxLayout(this);
  m_pTextLabel = new QLabel(this);
  m_pTextLabel->setWordWrap(true);
  m_pCheck = new QCheckBox(this);
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pLayout->addWidget(m_pTextLabel);
  pLayout->addWidget(m_pCheck);
  pLayout->addWidget(pButtons);
}

void CRInfoDialog::vLoadTexts(UINT nCheckTextId, UINT nTitleId) {
  m_sCheckText = sLoadString(nCheckTextId);
  m_sTitle = nTitleId ? sLoadString(nTitleId) : CString();
}

void CRInfoDialog::vLoadText(UINT nTextId) { m_sText = sLoadString(nTextId); }

bool CRInfoDialog::bWouldShow() const { return nGetIniInt(m_sSection, m_sKey, 0, sGetProgramIni()) != 1; }

void CRInfoDialog::vInitDialog() {
  setWindowTitle(QString::fromUtf8((m_sTitle.IsEmpty() ? sLoadString(IDS_APP_TITLE) : m_sTitle).c_str()));
  m_pTextLabel->setText(QString::fromUtf8(m_sText.c_str()));
  m_pCheck->setText(QString::fromUtf8(m_sCheckText.c_str()));
}

int CRInfoDialog::DoModal() {
  if (!bWouldShow()) return 0;
  vInitDialog();
  return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CRInfoDialog::accept() {
  if (m_pCheck) bWriteIniInt(m_sSection, m_sKey, m_pCheck->isChecked() ? 1 : 0, sGetProgramIni());
  QDialog::accept();
}
