// The noggin command's dialog: the distance of the first noggin from the
// start of a piece, of the last from its end, and the spacing between them.
#pragma once

#include "widgets/dlg_help.h"

class CParsedEdit;

class CRNogginDlg : public CRDialog {
 public:
  explicit CRNogginDlg(QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 977;
  static constexpr int kIdFirst = 1000;
  static constexpr int kIdLast = 1001;
  static constexpr int kIdSpacing = 1002;

  double m_dFirst = 0;
  double m_dLast = 0;
  double m_dSpacing = 600;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CParsedEdit* m_pFields[3];
};
