// CRSelectSupportDlg: the manual load transfer's choice among the supports
// that reach a picked point. One line per candidate in a drop-down list, the
// first selected; OK gives the chosen candidate's index, -1 when none is
// selected (the caller takes -1 as the first candidate and Cancel as none).
#pragma once

#include <vector>

#include "loads/support_pick.h"
#include "widgets/dlg_help.h"

class QComboBox;

enum : UINT {
  kIdsSelectSupportCaption = 64760,  // "Select support"
  kIdsSelectSupportLabel = 64761,    // "&Support:"
};

class CRSelectSupportDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 568;
  static constexpr int kIdSupports = 1022;

  CRSelectSupportDlg(const std::vector<CRSupportPick>& candidates, QWidget* pParent = nullptr);

  int nGetResult() const { return m_nResult; }
  QComboBox* pList() const { return m_pList; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const std::vector<CRSupportPick>& m_candidates;
  int m_nResult = -1;
  QComboBox* m_pList;
};

// Runs the dialog over the candidates: the index chosen (-1 when OK left
// nothing selected), or false on Cancel.
bool bSelectSupport(const std::vector<CRSupportPick>& candidates, int& nIndex);
