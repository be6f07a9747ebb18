// CRInfoDialog: a short information text with a check box that asks not to
// show it again. The choice is kept in the program INI under the caller's
// section and key; once ticked (value 1) the dialog no longer shows.
#pragma once

#include "widgets/dlg_help.h"

class QCheckBox;
class QLabel;

class CRInfoDialog : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 344;
  static constexpr int kIdText = 1300;
  static constexpr int kIdCheck = 1299;

  CRInfoDialog(const CString& sSection, const CString& sKey, QWidget* pParent = nullptr);
  CRInfoDialog(UINT nSectionId, UINT nKeyId, QWidget* pParent = nullptr);

  void vLoadTexts(UINT nCheckTextId, UINT nTitleId);
  void vLoadText(UINT nTextId);
  // 0 at once without a window when the key holds 1; else the dialog's result.
  int DoModal() override;
  // Whether the dialog would show (the key does not hold 1).
  bool bWouldShow() const;
  QCheckBox* pGetCheckBox() const { return m_pCheck; }

  CString m_sText;
  CString m_sTitle;
  CString m_sCheckText;
  CString m_sSection;
  CString m_sKey;

 protected:
  BOOL OnInitDialog() override;
  // OK stores the check box; Cancel stores nothing.
  void OnOK() override;

 private:
  QLabel* m_pTextLabel = nullptr;
  QCheckBox* m_pCheck = nullptr;
};
