// The group marks' dialog: the orientation of the label (horizontal,
// vertical, across the mark line, along it) for one group mark or every
// group mark of a selection. The choice shows only when all share it; OK
// with a choice sets it on all of them.
#pragma once

#include "model/obarray.h"
#include "platform/qt/dialog.h"
#include "widgets/dlg_help.h"

class QComboBox;

class CRGroupmarkDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 420;
  static constexpr int kIdOrientation = 1356;
  // The orientation names: the count, then the names.
  static constexpr UINT kIdsOrientations = 64354;

  // The group marks edited (CRGroupmark objects, not owned).
  explicit CRGroupmarkDlg(const CObArray& marks, QWidget* pParent = nullptr);

  QComboBox* pOrientation() const { return m_pOrientation; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CObArray m_marks;
  QComboBox* m_pOrientation;
};
