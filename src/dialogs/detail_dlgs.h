// CRScaleDlg: the scale of a page detail, 1 : scale, between 1 and 10000
// (the range check keeps the dialog open on anything else).
#pragma once

#include "widgets/dlg_help.h"

class QLineEdit;

class CRScaleDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 331;
  static constexpr int kIdScale = 1269;
  static constexpr double kMinScale = 1;
  static constexpr double kMaxScale = 10000;

  CRScaleDlg(const CString& sCaption, double dScale, QWidget* pParent = nullptr);
  double m_dScale;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  QLineEdit* m_pScale;
};
