// CRSignLoginDlg: the login of a user of the users file. A name and a
// password given by the caller, or the automatic login of the program INI,
// log in without showing the dialog; a wrong password then shows the dialog
// without a message. A wrong name or password shown in the dialog gets
// message 65179 and an empty password field. Read-only logs in as nobody and
// switches saving off. The password is never written anywhere.
#pragma once

#include "services/project/users.h"
#include "widgets/dlg_help.h"

class QCheckBox;
class QLineEdit;

enum : UINT {
  kIdsLoginCaption = 65177,
  kIdsLoginWrong = 65179,
  kIdsLoginName = 65170,
  kIdsLoginPassword = 65171,
  kIdsLoginReadOnly = 65172,
};

// Logs in when users are active: runs the dialog and answers whether it ended
// with OK; answers true at once when users are not active.
bool bLogin(const CString& sName, const CString& sPassword, const CString& sUsersIni, const CString& sIni,
            QWidget* pParent = nullptr);

class CRSignLoginDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 940;
  static constexpr int kIdName = 1827;
  static constexpr int kIdPassword = 1828;
  static constexpr int kIdReadOnly = 1925;

  CRSignLoginDlg(const CString& sName, const CString& sPassword, const CString& sUsersIni, const CString& sIni,
                 QWidget* pParent = nullptr);

  // The last attempt's outcome.
  ELogin eGetResult() const { return m_eResult; }
  // True when the dialog logged in without being shown.
  bool bWasAutomatic() const { return m_bAutomaticDone; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vTry(bool bAutomatic);

  CString m_sName;
  CString m_sPassword;
  CString m_sUsersIni;
  CString m_sIni;
  ELogin m_eResult = ELogin::wrong;
  bool m_bAutomaticDone = false;
  QLineEdit* m_pName;
  QLineEdit* m_pPassword;
  QCheckBox* m_pReadOnly;
};
