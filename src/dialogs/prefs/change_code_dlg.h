// CRChangeCodeDlg: the user picks another design code for the open project.
// The dialog offers every installed code but the project's own and the codes
// 1 and 6, and only answers the code chosen; asking for confirmation and
// applying the code to the project is its caller's work.
#pragma once

#include "widgets/dlg_help.h"

class CVogDoc;
class QComboBox;
class QLabel;

class CRChangeCodeDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 889;
  static constexpr int kIdCode = 1159;
  static constexpr int kIdLabel = 1272;

  // Offers the codes for that project, whichever project is active.
  explicit CRChangeCodeDlg(const CVogDoc& doc, QWidget* pParent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Starts as the project's code; after OK the code chosen (-1: none offered).
  short m_nCode = 0;

  QComboBox* m_pCode;
  QLabel* m_pLabel;

 private:
  const CVogDoc& m_doc;
};
