/*
 * Fills a combo box with the codes the project can change to and leaves the picked one in m_nCode
 * on OK. The constructor sets raw texts with "%s" and "...", and OnInitDialog completes them.
 */
#include "dialogs/prefs/change_code_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "widgets/control_utils.h"

namespace {

// Codes that are listed but never offered for a change.
bool bChangeCodeNeverOffered(short nCode) { return nCode == 1 || nCode == 6; }

}  // namespace

CRChangeCodeDlg::CRChangeCodeDlg(const CVogDoc& doc, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pCode(new QComboBox(this)),
      m_pLabel(new QLabel(QString("%s"), this)),
      m_doc(doc) {
  m_nCode = doc.m_nDesignCode;
  vSetDlgCtrlId(m_pCode, kIdCode);
  vSetDlgCtrlId(m_pLabel, kIdLabel);
  m_pLabel->setText(QString("The project is designed to %s. New design code:"));
  SetWindowText("Change design code...");
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pLabel);
  pLayout->addWidget(m_pCode);
  pLayout->addLayout(pOkCancelRow());
}

BOOL CRChangeCodeDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  const short nCurrent = m_doc.m_nDesignCode;
  m_pCode->clear();
  // Each item carries its code as data, because left-out codes make the row differ from the code.
  for (const CRCodeFileEntry& e : ListCodeFileEntries())
    if (e.nCode != nCurrent && !bChangeCodeNeverOffered(e.nCode))
      m_pCode->addItem(dlgutil::ToQ(e.sName), QVariant(static_cast<qlonglong>(e.nCode)));
  m_pCode->setCurrentIndex(m_pCode->count() > 0 ? 0 : -1);
  CString sCaption = GetWindowText();
  sCaption.Replace("...", "");
  SetWindowText(sCaption);
  const CString sFormat = dlgutil::FromQ(m_pLabel->text());
  CString sLabel = sFormat;
  // The finished text replaces the pattern in the label, so the "%s" can be filled in only once.
  sLabel.Replace("%s", sGetCodeName(nCurrent));
  m_pLabel->setText(dlgutil::ToQ(sLabel));
  return TRUE;
}

void CRChangeCodeDlg::OnOK() {
  // An empty list has index -1, and then no item data is read.
  m_nCode = static_cast<short>(m_pCode->currentIndex() >= 0 ? nGetComboSelData(m_pCode) : -1);
  CRDialog::OnOK();
}
