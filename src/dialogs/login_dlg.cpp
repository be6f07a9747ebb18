#include "dialogs/login_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "platform/messages.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

bool bLogin(const CString& sName, const CString& sPassword, const CString& sUsersIni, const CString& sIni,
            QWidget* pParent) {
  if (GetUsersSettings().m_nActive == 0) return true;
  CRSignLoginDlg dlg(sName, sPassword, sUsersIni, sIni, pParent);
  return dlg.DoModal() == IDOK;
}

CRSignLoginDlg::CRSignLoginDlg(const CString& sName, const CString& sPassword, const CString& sUsersIni,
                               const CString& sIni, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_sName(sName),
      m_sPassword(sPassword),
      m_sUsersIni(sUsersIni),
      m_sIni(sIni),
      m_pName(new QLineEdit(this)),
      m_pPassword(new QLineEdit(this)),
      m_pReadOnly(new QCheckBox(Text(kIdsLoginReadOnly, "&Read only"), this)) {
  setWindowTitle(Text(kIdsLoginCaption, "Login"));
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pPassword, kIdPassword);
  vSetDlgCtrlId(m_pReadOnly, kIdReadOnly);
  m_pPassword->setEchoMode(QLineEdit::Password);
  m_pName->setMinimumWidth(220);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsLoginName, "&Name:"), m_pName);
  pForm->addRow(Text(kIdsLoginPassword, "&Password:"), m_pPassword);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addWidget(m_pReadOnly);
  pMain->addLayout(pOkCancelRow());
  connect(m_pReadOnly, &QCheckBox::toggled, this, [this](bool bOn) {
    m_pName->setEnabled(!bOn);
    m_pPassword->setEnabled(!bOn);
  });
}

BOOL CRSignLoginDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  CRLoginKeys keys;
  keys.vLoad(m_sIni);
  bool bAutomatic = false;
  if (!m_sName.IsEmpty() && !m_sPassword.IsEmpty()) {
    bAutomatic = true;
  } else if (!keys.sAutoLogin.IsEmpty()) {
    bAutomatic = true;
    if (m_sName.IsEmpty()) {
      m_sName = keys.sAutoLogin;
      m_sPassword = keys.sAutoPassword;
    }
  }
  if (bAutomatic) {
    m_pName->setText(ToQ(m_sName));
    m_pPassword->setText(ToQ(m_sPassword));
    vTry(true);
    if (m_eResult != ELogin::wrong) return TRUE;
  } else if (!keys.sLastUser.IsEmpty()) {
    m_pName->setText(ToQ(keys.sLastUser));
    m_pPassword->setFocus();
  }
  m_pReadOnly->setChecked(keys.bReadOnly);
  return TRUE;
}

void CRSignLoginDlg::vTry(bool bAutomatic) {
  m_eResult =
      eTryLogin(FromQ(m_pName->text()), FromQ(m_pPassword->text()), m_pReadOnly->isChecked(), m_sUsersIni, m_sIni);
  if (m_eResult != ELogin::wrong) {
    m_bAutomaticDone = bAutomatic;
    m_pPassword->clear();
    EndDialog(IDOK);
    return;
  }
  if (!bAutomatic) nMessageBox(kIdsLoginWrong, MB_OK | MB_ICONWARNING);
  m_pPassword->clear();
}

void CRSignLoginDlg::OnOK() { vTry(false); }
