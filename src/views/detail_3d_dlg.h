// CR3dDetailDlg: the view a 3-D page detail shows (dialog 567): the current
// 3-D settings or one of the project's bookmarks, in one drop-down list.
#pragma once

#include <vector>

#include "opengl/detail_3d.h"
#include "widgets/dlg_help.h"

class QComboBox;

class CR3dDetailDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 567;
  static constexpr int kIdList = 1626;

  CR3dDetailDlg(const std::vector<CString>& entries, int nSelected, QWidget* pParent = nullptr);
  int nGetSelected() const { return m_nSelected; }
  QComboBox* pGetList() const { return m_pList; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<CString> m_entries;
  int m_nSelected;
  QComboBox* m_pList;
};

// The dialog as the 3-D details ask for it.
class CR3dDetailViewChoice final : public CR3dDetailDialogServices {
 public:
  int nChooseView(const std::vector<CString>& entries, int nPreselected) override;
  // The display-settings sheet in its 3-D mode, with no view behind it.
  bool bEditShowMode(CVogDoc& doc, CRShowMode& showMode) override;
};
