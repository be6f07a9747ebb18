// CRScaleCmdDlg: the factor of the scale command and its reciprocal. Typing
// in either field brings the other up to date (only the field being typed in
// writes the other, so the text never bounces back); OK is enabled exactly
// when the factor is a number of at least 0.00001 in magnitude.
#pragma once

#include "widgets/dlg_help.h"

class QLineEdit;

enum : UINT {
  kIdsScaleCaption = 62217,     // "Scale" (when the command names none)
  kIdsScaleFactor = 62218,      // "&Factor:"
  kIdsScaleReciprocal = 62219,  // "&Reciprocal:"
};

// The reciprocal of a typed number with at most 4 decimals; empty for an
// empty text or a number below 0.00001 in magnitude.
CString sScaleReciprocal(const CString& sText);

// Runs the dialog: the factor in and out; false on Cancel.
bool bAskScaleFactor(const CString& sCaption, double& dFactor);

class CRScaleCmdDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 613;
  static constexpr int kIdReciprocal = 1145;
  static constexpr int kIdFactor = 1180;

  CRScaleCmdDlg(const CString& sCaption, double dFactor, QWidget* pParent = nullptr);

  double dGetFactor() const { return m_dFactor; }
  // The text of one field changed by the user: the other follows, OK follows the result.
  void vSyncReciprocal(int nFromId, int nToId);
  QLineEdit* pFactor() const { return m_pFactor; }
  QLineEdit* pReciprocal() const { return m_pReciprocal; }
  bool bOkEnabled() const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_sCaption;
  double m_dFactor = 1.0;
  QLineEdit* m_pFactor;
  QLineEdit* m_pReciprocal;
};
